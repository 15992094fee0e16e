#include <cstdlib>

#include "prompthost/MyApplicationMain.h"
#include "prompthost/ResolvedCommandLine.h"

int main(int argc, char** argv) {
  // The windows draw nothing with OpenGL; left enabled, the toolkit loads the whole GL stack at start-up
  // to choose a visual (on a software renderer some 50 MB and tens of milliseconds). A setting of the
  // user's own is kept.
  ::setenv("GDK_GL", "disable", 0);
  PromptHost::ResolvedCommandLine commandLine(argc, argv);
  return PromptHost::MyApplicationMain(commandLine.Count(), commandLine.Values());
}
