// The entry routine of OrvSignerDlg: reads the command line, sets up logging, serves the dialog
// protocol on standard input and output until the input ends, and returns the exit status.
#pragma once

namespace OrvSignerDlg {

// 3: wrong argument count; 2: log threshold not an integer or log file not writable; 1: the toolkit
// cannot start; 0 otherwise, also after an exception (which is logged).
int RunDialogServer(int argc, char** argv);

}  // namespace OrvSignerDlg
