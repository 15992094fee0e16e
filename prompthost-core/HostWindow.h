// One window the host can open, as the front door sees it. Its arguments are read before the window system
// starts, so that a refused command line ends the run without needing a display; then the toolkit starts in
// the window's language and shows it.
#pragma once

#include <optional>

namespace PromptHost {

// The toolkit's application, which shows the windows (prompthost/MyApplication.h).
class MyApplication;

class HostWindow {
 public:
  virtual ~HostWindow() = default;

  // 0, or the status the run ends with; the window's answer, where it has one, is then already written.
  virtual int readArguments() = 0;
  // The language of the toolkit's own texts (0 Czech, 1 Slovak, 2 English) once the arguments are read;
  // none for the windows asked for without one.
  virtual std::optional<int> language() const = 0;
  // Shows the window in the started toolkit and returns the exit status.
  virtual int show(MyApplication& application) = 0;
};

}  // namespace PromptHost
