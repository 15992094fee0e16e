#include "dialogs-lib/HostRun.h"

#include <stdexcept>

#include "dialogs-common/CallStack.h"
#include "dialogs-common/Utf8.h"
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

HostOutput RunHost(const ArgumentList& arguments, RunOptions options) {
  AppLauncher& launcher = StartHost(arguments);
  launcher.WaitUntilExit();
  const std::int64_t status =
      options.rawExitStatus ? launcher.GetRawTerminationStatus() : launcher.GetTerminationStatus();
  return {status, launcher.TakeOutput()};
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
