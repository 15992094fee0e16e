#pragma once

#include <wx/toplevel.h>

#include <cstdint>

#include "prompthost-core/AppDelegate.h"
#include "prompthost-core/WindowController.h"

namespace PromptHost {

// Ends a controller window: the delegate gets the status and forgets the controller, the window goes, and
// with it the run. A window that is already going is left alone, so a second request to close does nothing.
void EndControllerWindow(wxTopLevelWindow& window, WindowController& controller, AppDelegate& delegate,
                         std::int32_t status);

// Whether EndControllerWindow has been called for the window.
bool IsEnded(const wxTopLevelWindow& window);

}  // namespace PromptHost
