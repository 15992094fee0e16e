#include "signerdlg/app/MainLoop.h"

#include "log/OrvLog.h"

namespace OrvSignerDlg {

namespace {
// Bounds how long an arriving request waits while the toolkit is idle.
constexpr unsigned long kSliceMilliseconds = 5;
}  // namespace

void RunMainLoop(OrvIpcComm::Server::Server& server, EventPump& pump) {
  for (;;) {
    // Taken before the queue is drained: the reader queues every request before it marks the end, so the
    // requests that came before the end (or before a message that ended the connection) are answered.
    const bool inputEnded = server.IsEof();
    if (!inputEnded && pump.DispatchTimeout(kSliceMilliseconds) == 0) {
      OrvLog::Info() << "wxEventLoop signaled exit";
      return;
    }
    while (server.HandleIncoming()) {
    }
    if (inputEnded) {
      return;
    }
  }
}

}  // namespace OrvSignerDlg
