#include <csignal>

#include "signerdlg/app/Entry.h"

int main(int argc, char** argv) {
  // A client that closes its end must not kill the server in the middle of a write: the writer sees
  // the failed write and stops instead.
  std::signal(SIGPIPE, SIG_IGN);
  return OrvSignerDlg::RunDialogServer(argc, argv);
}
