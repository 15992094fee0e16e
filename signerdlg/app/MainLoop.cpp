#include "signerdlg/app/MainLoop.h"

#include "log/OrvLog.h"

namespace OrvSignerDlg {

namespace {

// The server wakes the pump for as long as the loop runs, and never after.
class WakeUpConnection {
 public:
  WakeUpConnection(OrvIpcComm::Server::Server& server, EventPump& pump) : m_server(server) {
    m_server.SetWakeUp([&server, &pump] {
      pump.WakeUp();
      // A modal run holds up its own answer and every later request: with the client gone, nobody
      // would end it.
      if (server.IsEof()) {
        pump.EndModalRuns();
      }
    });
  }
  ~WakeUpConnection() { m_server.SetWakeUp({}); }
  WakeUpConnection(const WakeUpConnection&) = delete;
  WakeUpConnection& operator=(const WakeUpConnection&) = delete;

 private:
  OrvIpcComm::Server::Server& m_server;
};

}  // namespace

void RunMainLoop(OrvIpcComm::Server::Server& server, EventPump& pump) {
  const WakeUpConnection connection(server, pump);
  for (;;) {
    // Taken before the queue is drained: the reader queues every request before it marks the end, so the
    // requests that came before the end (or before a message that ended the connection) are answered.
    const bool inputEnded = server.IsEof();
    if (!inputEnded && pump.Dispatch() == 0) {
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
