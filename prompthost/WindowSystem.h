// A modal run where someone can answer it: on a display without input devices (see controls/WindowSystem.h)
// the host answers as cancelled instead.
#pragma once

#include <wx/dialog.h>

namespace PromptHost {

inline constexpr const char* kNoInputDevicesLogLine =
    "The display has no input devices: the window is not shown and answers as cancelled.";

// Runs the dialog modally and returns the id it ended with; on a display without input devices it logs
// why, shows nothing and returns `cancelId`, the id the dialog's Cancel (or close box) ends it with.
int ShowModalOrCancel(wxDialog& dialog, int cancelId);

}  // namespace PromptHost
