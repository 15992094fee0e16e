#include <csignal>
#include <cstdlib>
#include <iostream>

#include "signerdlg/app/Entry.h"

int main(int argc, char** argv) {
  // A client that closes its end must not kill the server in the middle of a write: the writer sees
  // the failed write and stops instead.
  std::signal(SIGPIPE, SIG_IGN);
  // Answers are written through std::cout, on the writer thread only; it needs no synchronisation with C
  // stdio and buffers a batch of answers itself. (Requests are read from the descriptor, not std::cin.)
  std::ios_base::sync_with_stdio(false);
  // The dialogs draw nothing with OpenGL; left enabled, the toolkit loads the whole GL stack at start-up
  // to choose a visual (on a software renderer some 50 MB). A setting of the user's own is kept.
  ::setenv("GDK_GL", "disable", 0);
  return OrvSignerDlg::RunDialogServer(argc, argv);
}
