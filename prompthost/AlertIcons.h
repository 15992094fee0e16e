// The alerts' icons, compiled into the program. Taken from the toolkit's icon theme, one small picture
// would read the theme's index and image loaders from disk: a third of the question's start-up and 2 MB.
#pragma once

#include <wx/bmpbndl.h>
#include <wx/statbmp.h>

namespace PromptHost {

enum class AlertIcon { Information, Warning, Error, Question };

// 48 × 48 at every scale of the display: its own 2× form on a doubled display, the nearest form resized
// at any other scale, so that no display gets a small picture blown up pixel by pixel.
wxBitmapBundle AlertIconBundle(AlertIcon icon);
// The icon as an image in `parent`, described for screen readers by what it stands for.
wxStaticBitmap* CreateAlertIcon(wxWindow* parent, AlertIcon icon);

}  // namespace PromptHost
