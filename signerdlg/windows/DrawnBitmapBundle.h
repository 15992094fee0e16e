// Images drawn with vector paths at the size each display needs: a display scaled by 2 (GDK_SCALE=2) gets
// a bitmap of its own pixels, not a small one doubled up, and every other integer scale does too.
#pragma once

#include <functional>

#include <wx/bmpbndl.h>
#include <wx/graphics.h>

namespace OrvSignerDlg {

// A picture in its own units: `size` of them across, the origin at the top left.
struct Artwork {
  wxSize size;
  std::function<void(wxGraphicsContext&)> draw;
};

// One bitmap of `pixels` with `artwork` scaled to fill it, transparent where the artwork leaves it.
wxBitmap DrawArtwork(const Artwork& artwork, const wxSize& pixels);

// Shown at `logicalSize` at every scale; each bitmap the toolkit asks for is drawn anew at its size and
// carries the scale it was drawn for.
wxBitmapBundle DrawnBitmapBundle(Artwork artwork, const wxSize& logicalSize);

}  // namespace OrvSignerDlg
