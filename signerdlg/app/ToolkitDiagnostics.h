// The toolkit's own log messages and failed assertions go to the server's log: on a server that the
// user did not start, a message box about them would only block the requests (a modal box stops the
// main loop, so no request is answered and the end of input is never seen).
#pragma once

namespace OrvSignerDlg {

// Call before the toolkit starts, so that an assertion during start-up is logged too.
void RouteToolkitAssertionsToLog();
// Call right after the toolkit has started and before anything else of it runs: its start-up puts a
// log target of its own in place and then drops it, and without ours the next message would create the
// toolkit's on-screen log. No log target is created on demand afterwards.
void RouteToolkitLogToLog();

}  // namespace OrvSignerDlg
