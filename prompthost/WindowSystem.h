// What the host asks of the window system before and while it shows a window: the display backend it
// starts on, and whether anyone can answer a window at all.
#pragma once

#include <wx/dialog.h>

namespace PromptHost {

// An X server where there is one (Xwayland under a Wayland session), so that windows are placed as on
// any X desktop; a GDK_BACKEND the user set wins. Call before the toolkit starts.
void PreferXServer();

// False on a display without input devices (a headless Wayland compositor): no one can answer a window
// there, and the toolkit fails inside every modal run.
bool DisplayHasInputDevices();
inline constexpr const char* kNoInputDevicesLogLine =
    "The display has no input devices: the window is not shown and answers as cancelled.";

// Runs the dialog modally and returns the id it ended with; on a display without input devices it logs
// why, shows nothing and returns `cancelId`, the id the dialog's Cancel (or close box) ends it with.
int ShowModalOrCancel(wxDialog& dialog, int cancelId);

}  // namespace PromptHost
