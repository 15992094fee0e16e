#include "signerdlg/app/Entry.h"

#include <unistd.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "controls/WindowSystem.h"
#include "ipc/Schemas.h"
#include "ipc/Server.h"
#include "log/LoggerImplSimpleFile.h"
#include "log/OrvLog.h"
#include "signerdlg/app/CommandLine.h"
#include "signerdlg/app/Implementation.h"
#include "signerdlg/app/MainLoop.h"
#include "signerdlg/app/OrvSignerDlgApp.h"
#include "signerdlg/app/ToolkitDiagnostics.h"
#include "signerdlg/app/WxEventPump.h"
#include "widgetdump/WidgetDump.h"

namespace OrvSignerDlg {

namespace {

// The server's threads run only within: the toolkit sets environment variables as it starts, and the
// application sets the locale as it starts and ends. A thread that read either meanwhile (the time zone of a
// log record, the number format of a request) could read freed or half-changed memory.
void ServeWhileTheToolkitRuns(Implementation& implementation, wxEventLoopBase& loop) {
  OrvIpcComm::Server::Server server(STDIN_FILENO, std::cout, implementation);
  WxEventPump pump(loop, wxGetApp());
  const std::unique_ptr<wxTimer> widgetDump = WidgetDump::StartFromEnvironment();
  RunMainLoop(server, pump);
  // Windows still open belong to their remote objects and go with the server, while the toolkit is still up:
  // its cleanup does not delete them a second time.
}

int Serve(char** argv) {
  try {
    OrvIpcComm::SetSchemasPath(argv[2]);
    Implementation implementation;

    RouteToolkitAssertionsToLog();
    wxExtensions::PreferXServer();
    wxApp::SetInstance(new OrvSignerDlgApp);
    // The toolkit sees only the program name, never the server's own arguments.
    int toolkitArgc = 1;
    if (!wxEntryStart(toolkitArgc, argv)) {
      // Nothing reads the input yet: a client that waits for its first answer finds the output closed.
      OrvLog::Error() << "The window toolkit failed to start";
      std::cerr << "OrvSignerDlg: the window toolkit failed to start (is there a display?)\n";
      return 1;
    }
    // Before OnInit, whose locale set-up complains when the user's locale is missing.
    RouteToolkitLogToLog();
    // The server works without whatever OnInit reports.
    static_cast<void>(wxTheApp->CallOnInit());
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    ServeWhileTheToolkitRuns(implementation, *loop);
    wxEntryCleanup();
    loop.reset();
    return 0;
  } catch (const std::exception& exception) {
    OrvLog::Error() << "Process ending with exception: " << exception.what();
  } catch (...) {
    OrvLog::Error() << "Process ending with an unknown exception";
  }
  return 0;
}

}  // namespace

int RunDialogServer(int argc, char** argv) {
  if (argc != kExpectedArgumentCount) {
    std::cerr << "Expects 3 arguments, got " << argc << "\n";
    return 3;
  }
  const std::optional<OrvLog::LogLevel> level = ParseLogLevel(argv[1]);
  if (!level) {
    std::cerr << "OrvSignerDlg: the log threshold must be a decimal integer, got \"" << argv[1] << "\"\n";
    return 2;
  }
  OrvLog::SetLevel(*level);
  try {
    OrvLog::SetLogger(new OrvLog::LoggerImplSimpleFile(std::string(argv[3])));
  } catch (const std::exception&) {
    std::cerr << "OrvSignerDlg: cannot open the log file \"" << argv[3] << "\"\n";
    return 2;
  }
  return Serve(argv);
}

}  // namespace OrvSignerDlg
