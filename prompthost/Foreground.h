#pragma once

#include <wx/toplevel.h>

namespace PromptHost {

// Once the window is shown: raise it above other windows and give `focus` (or the window) the keyboard.
void BringToFrontWhenShown(wxTopLevelWindow& window, wxWindow* focus);

}  // namespace PromptHost
