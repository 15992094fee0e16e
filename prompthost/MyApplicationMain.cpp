#include "prompthost/MyApplicationMain.h"

#include <wx/init.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "controls/WindowSystem.h"
#include "dialogs-common/Status.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/ToolkitLanguage.h"
#include "prompthost/HostWindows.h"
#include "prompthost/MyApplication.h"
#include "prompthost/ToolkitDiagnostics.h"
#include "widgetdump/WidgetDump.h"

namespace PromptHost {
namespace {

using OrvDialogs::Status::kFailure;

// The toolkit's own texts in the window's language, else the user's. Only the messages change: numbers
// and everything else keep the "C" conventions the toolkit starts in.
void FollowLanguageInToolkitTexts(std::optional<int> language) {
  const char* userLocale = std::setlocale(LC_MESSAGES, "");
  const std::optional<std::string> userLocaleCopy = userLocale ? std::optional<std::string>(userLocale) : std::nullopt;
  const char* userLocaleName = nullptr;
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      userLocaleName = value;
      break;
    }
  }
  const ToolkitLanguage chosen =
      ChooseToolkitLanguage(language, userLocaleCopy ? userLocaleCopy->c_str() : nullptr, userLocaleName);
  std::setlocale(LC_MESSAGES, chosen.messagesLocale.c_str());
  if (!chosen.languageList.empty()) {
    ::setenv("LANGUAGE", chosen.languageList.c_str(), 1);
  }
}

// Starts the toolkit, shows the window and cleans up. The toolkit sees only the program path: the values of
// our command line are not its options.
int RunWithToolkit(char* program, HostWindow& window) {
  FollowLanguageInToolkitTexts(window.language());
  auto* application = new MyApplication;
  wxApp::SetInstance(application);
  RouteToolkitAssertionsToLog();
  OrvSignerDlg::wxExtensions::PreferXServer();
  int toolkitArgc = 1;
  char* toolkitArgv[] = {program, nullptr};
  if (!wxEntryStart(toolkitArgc, toolkitArgv)) {
    HostLog::LogLine("The window system could not be started.");
    return static_cast<int>(kFailure);
  }
  RouteToolkitLogToLog();
  int status = static_cast<int>(kFailure);
  if (application->CallOnInit()) {
    const std::unique_ptr<wxTimer> widgetDump = WidgetDump::StartFromEnvironment();
    status = window.show(*application);
  }
  application->OnExit();
  wxEntryCleanup();
  return status;
}

}  // namespace

int MyApplicationMain(int argc, char** argv) {
  // An answer to a caller that has gone must not kill the host before it reports its status.
  std::signal(SIGPIPE, SIG_IGN);
  AppUtils::setArguments(std::vector<std::string>(argv + 1, argv + argc));
  return HostWindows().Open([program = argv[0]](HostWindow& window) { return RunWithToolkit(program, window); });
}

}  // namespace PromptHost
