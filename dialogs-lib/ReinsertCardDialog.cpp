// The re-insert-card prompt: the one window that stays open after its call and takes commands on the
// host's standard input.
#include <chrono>

#include "dialogs-common/HostProtocol.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {
namespace {

namespace Command = HostProtocol::Command;

// How long the window gets to close after the command: enough for a host that is still starting on a
// loaded machine, which reads the command once its window is up.
constexpr std::chrono::seconds kCloseLimit{10};

}  // namespace

std::int64_t Dialog::displayReinsertCardDialog(const char* readerAndCard) {
  return Guarded([&]() -> std::int64_t {
    // Whatever happens below, switch and close must not reach the window of an earlier dialog.
    appLchr.reset();
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (readerAndCard == nullptr) {
      return Status::kInvalidArgument;
    }
    const ArgumentList arguments = WindowArguments(
        HostProtocol::Window::kReinsertCard,
        {{HostProtocol::Key::kLanguage, language},
         {HostProtocol::Key::kMessage, TextArgument(readerAndCard, "reader and card")}});
    StartHost(arguments);
    return Status::kOk;
  });
}

std::int64_t Dialog::switchTextReinsertCardDialog(int insert) {
  return Guarded([&]() -> std::int64_t {
    if (!appLchr) {
      return Status::kNoReinsertDialog;
    }
    if (static_cast<unsigned>(insert) > 1) {
      return Status::kInvalidArgument;
    }
    // A host that has already ended is not an error here; closing reports its status.
    appLchr->WriteCommand(HostProtocol::CardCommand(insert == 1 ? Command::kInsert : Command::kRemove));
    return Status::kOk;
  });
}

std::int64_t Dialog::closeReinsertCardDialog() {
  return Guarded([&]() -> std::int64_t {
    if (!appLchr) {
      return Status::kNoReinsertDialog;
    }
    appLchr->WriteCommand(HostProtocol::CardCommand(Command::kClose));
    appLchr->CloseInput();
    if (!appLchr->WaitUntilExit(kCloseLimit)) {
      appLchr->End();
      AppendLogLine("The re-insert-card window did not close within " + std::to_string(kCloseLimit.count()) +
                    " s; its host was ended.");
      return Status::kFailure;
    }
    return appLchr->GetTerminationStatus();
  });
}

}  // namespace OrvDialogs
