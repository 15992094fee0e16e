#include "prompthost/MyApplicationMain.h"

#include <wx/init.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "controls/WindowSystem.h"
#include "dialogs-common/Certificate.h"
#include "dialogs-common/Status.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"
#include "prompthost-core/ToolkitLanguage.h"
#include "prompthost-core/WindowDispatch.h"
#include "prompthost/MyApplication.h"
#include "prompthost/ToolkitDiagnostics.h"
#include "prompthost/WindowSystem.h"
#include "prompthost/WindowRegistry.h"
#include "prompthost/WxText.h"
#include "widgetdump/WidgetDump.h"

namespace PromptHost {
namespace {

using OrvDialogs::Status::kFailure;
using OrvDialogs::Status::kInvalidArgument;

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

// Starts the toolkit, runs `show` and cleans up. The toolkit sees only the program path: the values of our
// command line are not its options. `language` is the window's, where it has one.
int RunWithToolkit(char* program, std::optional<int> language, const std::function<int(MyApplication&)>& show) {
  FollowLanguageInToolkitTexts(language);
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
    status = show(*application);
  }
  application->OnExit();
  wxEntryCleanup();
  return status;
}

int ShowMessageBox(char* program) {
  std::string message;
  std::string info;
  int icon = 0;
  if (AppUtils::getCmdMessage(message) != 0) {
    return static_cast<int>(kInvalidArgument);
  }
  AppUtils::getCmdInfo(info);
  if (AppUtils::getCmdIcon(icon) != 0) {
    return static_cast<int>(kInvalidArgument);
  }
  return RunWithToolkit(program, std::nullopt,
                        [&](MyApplication& app) { return app.DisplayMessageBox(message, info, icon); });
}

int ShowYesNoDialog(char* program) {
  int language = 0;
  std::string message;
  std::string info;
  int button = 0;
  if (AppUtils::getCmdLanguage(language) != 0 || AppUtils::getCmdMessage(message) != 0) {
    return static_cast<int>(kInvalidArgument);
  }
  AppUtils::getCmdInfo(info);
  if (AppUtils::getCmdButton(button) != 0) {
    return static_cast<int>(kInvalidArgument);
  }
  return RunWithToolkit(program, language, [&](MyApplication& app) {
    return app.DisplayYesNoDialog(language, message, info, button);
  });
}

int ShowFileDialog(char* program, bool save) {
  int language = 0;
  std::string title;
  std::string filter;
  std::string filename;
  if (AppUtils::getCmdLanguage(language) != 0 || AppUtils::getCmdMessage(title) != 0) {
    return static_cast<int>(kInvalidArgument);
  }
  AppUtils::getCmdFileFilter(filter);
  if (!save) {
    return RunWithToolkit(program, language,
                          [&](MyApplication& app) { return app.DisplayFileOpenDialog(language, title, filter); });
  }
  AppUtils::getCmdDefaultFilename(filename);
  return RunWithToolkit(program, language, [&](MyApplication& app) {
    return app.DisplayFileSaveDialog(language, title, filter, filename);
  });
}

int ShowCertificate(char* program) {
  std::string encoded;
  if (AppUtils::getCmdCertificate(encoded) != 0) {
    return static_cast<int>(kInvalidArgument);
  }
  const OrvDialogs::Certificate::Bytes der = OrvDialogs::Certificate::b64StringToData(encoded);
  if (der.empty()) {
    return static_cast<int>(kInvalidArgument);
  }
  return RunWithToolkit(program, std::nullopt, [&](MyApplication& app) { return app.DisplayCertificate(der); });
}

int ShowControllerWindow(char* program, const WindowTarget& target) {
  const std::unique_ptr<ControllerLayout> layout = ControllerLayouts().Create(target.resourceName);
  if (!layout) {
    HostLog::LogLine(kNoControllerLogLine);
    return static_cast<int>(kFailure);
  }
  if (const int status = layout->processArgs(); status != 0) {
    return status;
  }
  return RunWithToolkit(program, layout->language(),
                        [&](MyApplication& app) { return app.RunControllerWindow(target, *layout); });
}

}  // namespace

int MyApplicationMain(int argc, char** argv) {
  // An answer to a caller that has gone must not kill the host before it reports its status.
  std::signal(SIGPIPE, SIG_IGN);
  AppUtils::setArguments(std::vector<std::string>(argv + 1, argv + argc));

  std::string windowName;
  if (AppUtils::getCmdWindow(windowName) != 0) {
    return static_cast<int>(kInvalidArgument);
  }
  const WindowTarget target = ResolveWindow(windowName);
  switch (target.kind) {
    case WindowKind::Controller:
      return ShowControllerWindow(argv[0], target);
    case WindowKind::DisplayCert:
      return ShowCertificate(argv[0]);
    case WindowKind::MessageBox:
      return ShowMessageBox(argv[0]);
    case WindowKind::YesNoDialog:
      return ShowYesNoDialog(argv[0]);
    case WindowKind::FileOpen:
      return ShowFileDialog(argv[0], false);
    case WindowKind::FileSave:
      return ShowFileDialog(argv[0], true);
    case WindowKind::Unknown:
      break;
  }
  HostLog::LogLine(FormatText("Trying to open unknown window: %@", {windowName}));
  return static_cast<int>(kInvalidArgument);
}

}  // namespace PromptHost
