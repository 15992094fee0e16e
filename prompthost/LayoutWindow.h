// A window built from its registered layout: what the application's run needs to show it. Its controller
// sets the delegate's lastError before it closes, and clears the delegate's window when it goes.
#pragma once

#include <wx/toplevel.h>

#include "prompthost-core/OpenWindow.h"

namespace PromptHost {

class LayoutWindow : public OpenWindow {
 public:
  // The window to show; null when the controller already closed it while it was being set up (an argument
  // error), so that there is nothing to show.
  virtual wxTopLevelWindow* window() = 0;
  // The control that gets the keyboard once the window is shown; null leaves it to the toolkit.
  virtual wxWindow* initialFocus() { return nullptr; }
  // Called right after the window is shown: the PKCS#12 window opens with no control holding the keyboard.
  virtual void removeFocusFromControls() {}
  // Whether the caller ends the window itself (the re-insert-card prompt), so that it is worth showing
  // even where no one can answer it.
  virtual bool closedByTheCaller() const { return false; }
};

// Logged when a controller window cannot be built.
inline constexpr const char* kNoControllerLogLine = "winController == nil when trying to open";

}  // namespace PromptHost
