#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "dialogs-common/Status.h"
#include "prompthost/MyApplicationMain.h"
#include "prompthost/ResolvedCommandLine.h"

namespace {

// A standard descriptor the starter left closed would be taken by the next file opened, the display
// connection among them, and the toolkit's warnings would then be written into it.
void OpenMissingStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) < 0 && errno == EBADF) {
      // The lowest free number is `fd` itself.
      ::open("/dev/null", O_RDWR);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  OpenMissingStandardDescriptors();
  // The windows draw nothing with OpenGL; left enabled, the toolkit loads the whole GL stack at start-up
  // to choose a visual (on a software renderer some 50 MB and tens of milliseconds). A setting of the
  // user's own is kept.
  ::setenv("GDK_GL", "disable", 0);
  PromptHost::ResolvedCommandLine commandLine(argc, argv);
  // A value that came by reference and could not be read is refused whole, an optional one as well.
  if (!commandLine.Complete()) {
    return static_cast<int>(OrvDialogs::Status::kInvalidArgument);
  }
  return PromptHost::MyApplicationMain(commandLine.Count(), commandLine.Values());
}
