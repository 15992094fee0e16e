// The program's images, drawn with vector paths at the size the display needs (nothing is read from disk).
#pragma once

#include <wx/bmpbndl.h>

#include "controls/ScaledBitmapBundle.h"

namespace OrvSignerDlg {

using wxExtensions::Artwork;

// A blue disc with a white signature stroke, 17 units across.
Artwork LogoArtwork();
// A green check mark on transparent, 48 units across.
Artwork CheckMarkArtwork();

// Shown at 17 x 17.
wxBitmapBundle LogoBitmap();
// Shown at `size`.
wxBitmapBundle CheckMarkBitmap(const wxSize& size);

}  // namespace OrvSignerDlg
