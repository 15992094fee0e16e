// The re-insert-card prompt: the one window that stays open after its call and takes commands on the
// host's standard input.
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {

std::int64_t Dialog::displayReinsertCardDialog(const char* readerAndCard) {
  return Guarded([&]() -> std::int64_t {
    const std::string language = LanguageArgument();
    if (g_appPath.empty()) {
      return Status::kAppPathNotSet;
    }
    if (readerAndCard == nullptr) {
      return Status::kInvalidArgument;
    }
    const ArgumentList arguments{"-window", "ReinsertCard", "-lang", language, "-message",
                                 TextArgument(readerAndCard, "reader and card")};
    appLchr = std::make_unique<AppLauncher>();
    appLchr->Launch(g_appPath, arguments);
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
    appLchr->WriteCommand(insert == 1 ? "ReinsertCard insert" : "ReinsertCard remove");
    return Status::kOk;
  });
}

std::int64_t Dialog::closeReinsertCardDialog() {
  return Guarded([&]() -> std::int64_t {
    if (!appLchr) {
      return Status::kNoReinsertDialog;
    }
    appLchr->WriteCommand("ReinsertCard close");
    appLchr->CloseInput();
    appLchr->WaitUntilExit();
    return appLchr->GetTerminationStatus();
  });
}

}  // namespace OrvDialogs
