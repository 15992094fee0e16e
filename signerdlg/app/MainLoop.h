// The dialog server's main loop: short slices of the toolkit's event loop, and between them every
// request that has arrived. Free of the toolkit, so that it can be driven by a stand-in pump.
#pragma once

#include "ipc/Server.h"

namespace OrvSignerDlg {

class EventPump {
 public:
  virtual ~EventPump() = default;
  // Dispatches at most one event, waiting at most `milliseconds` for one: 1 when one was dispatched,
  // -1 when none came in time, 0 when the loop has been asked to exit.
  virtual int DispatchTimeout(unsigned long milliseconds) = 0;
};

// Returns when the server's input has ended and every request that came before the end is answered, or
// when the pump reports an exit request.
void RunMainLoop(OrvIpcComm::Server::Server& server, EventPump& pump);

}  // namespace OrvSignerDlg
