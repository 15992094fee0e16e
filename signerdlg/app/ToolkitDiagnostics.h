// The toolkit's own log messages and failed assertions go to the server's log: on a server that the
// user did not start, a message box about them would only block the requests.
#pragma once

namespace OrvSignerDlg {

// Call before the toolkit starts.
void RouteToolkitDiagnosticsToLog();

}  // namespace OrvSignerDlg
