// The dialog server's main loop: the toolkit's event loop sleeps until an event comes or the server's
// reader wakes it, and between dispatches every request that has arrived is handled. Free of the
// toolkit, so that it can be driven by a stand-in pump.
#pragma once

#include "ipc/Server.h"

namespace OrvSignerDlg {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Waits until an event or a wake-up comes and dispatches what came: 1, or 0 when the loop has been
  // asked to exit.
  virtual int Dispatch() = 0;
  // Any thread: ends the wait in progress, or else the next one, at once.
  virtual void WakeUp() = 0;
  // Any thread: ends the modal run in progress, on the loop's thread, and every later one as it starts.
  virtual void EndModalRuns() = 0;
};

// Returns when the server's input has ended and every request that came before the end is answered, or
// when the pump reports an exit request. A modal run in progress when the input ends is ended.
void RunMainLoop(OrvIpcComm::Server::Server& server, EventPump& pump);

}  // namespace OrvSignerDlg
