#include "dialogs-lib/HostRun.h"

#include <stdexcept>

#include "dialogs-common/CallStack.h"
#include "dialogs-common/Utf8.h"
#include "dialogs-common/Wipe.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {

AppLauncher& StartHost(const ArgumentList& arguments) {
  // A host that cannot be started leaves no launcher behind: switch and close then report that no dialog
  // was started.
  appLchr.reset();
  auto launcher = std::make_unique<AppLauncher>();
  launcher->Launch(g_appPath, arguments);
  appLchr = std::move(launcher);
  return *appLchr;
}

HostReply RunHost(std::string_view window, const ArgumentList& arguments, RunOptions options) {
  AppLauncher& launcher = StartHost(arguments);
  launcher.WaitUntilExit();
  const std::int64_t status =
      options.rawExitStatus ? launcher.GetRawTerminationStatus() : launcher.GetTerminationStatus();

  std::string answer;
  const std::int64_t readResult = launcher.GetStdoutResponse(window, answer);
  std::int64_t logResult = Status::kOk;
  if (readResult == Status::kOk) {
    if (options.logAnswer) {
      AppendLogLine(answer);
    }
    logResult = ProcessLogFromGUI(answer);
  }

  if (status != Status::kOk || readResult != Status::kOk || logResult != Status::kOk) {
    // An answer that is not parsed may still carry a password.
    WipeText(answer);
    return {status != Status::kOk ? status : readResult, std::nullopt};
  }
  return {Status::kOk, std::move(answer)};
}

std::string TextArgument(const char* text, const char* what) {
  if (text == nullptr) {
    throw std::invalid_argument(std::string(what) + " is missing");
  }
  if (!IsValidUtf8(text)) {
    throw std::invalid_argument(std::string(what) + " is not valid UTF-8");
  }
  return text;
}

std::string OptionalTextArgument(const char* text, const char* what) {
  return text == nullptr ? std::string() : TextArgument(text, what);
}

void LogException(const char* what) noexcept {
  try {
    AppendLogLine(std::string("Exception occured:\n") + what + "\n" + CallStack());
  } catch (...) {
    // Out of memory while logging: the status code still reports the failure.
  }
}

}  // namespace OrvDialogs
