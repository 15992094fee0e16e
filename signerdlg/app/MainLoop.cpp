#include "signerdlg/app/MainLoop.h"

#include "log/OrvLog.h"

namespace OrvSignerDlg {

namespace {
// Bounds how long an arriving request waits while the toolkit is idle.
constexpr unsigned long kSliceMilliseconds = 5;
}  // namespace

void RunMainLoop(OrvIpcComm::Server::Server& server, EventPump& pump) {
  while (!server.IsEof()) {
    if (pump.DispatchTimeout(kSliceMilliseconds) == 0) {
      OrvLog::Info() << "wxEventLoop signaled exit";
      return;
    }
    while (server.HandleIncoming()) {
    }
  }
}

}  // namespace OrvSignerDlg
