// Bitmap bundles that make each bitmap at the pixels the display's scale needs: a display scaled by 2
// (GDK_SCALE=2) gets a bitmap of its own pixels, not a small one doubled up, and every other scale does too.
// A bundle of fixed forms would hand a display scaled by 3 the 2x form as it is, shown smaller than at 1x.
#pragma once

#include <functional>

#include <wx/bmpbndl.h>
#include <wx/graphics.h>

namespace OrvSignerDlg::wxExtensions {

// Makes the bitmap of exactly `pixels`; an invalid bitmap when it cannot, and the picture goes without it.
using BitmapForm = std::function<wxBitmap(const wxSize& pixels)>;

// Shown at `logicalSize` at every scale; each bitmap the toolkit asks for is made by `form` at its size and
// carries the scale it was made for.
wxBitmapBundle ScaledBitmapBundle(const wxSize& logicalSize, BitmapForm form);

// A picture in its own units: `size` of them across, the origin at the top left.
struct Artwork {
  wxSize size;
  std::function<void(wxGraphicsContext&)> draw;
};

// One bitmap of `pixels` with `artwork` scaled to fill it, transparent where the artwork leaves it.
wxBitmap DrawArtwork(const Artwork& artwork, const wxSize& pixels);

// The artwork drawn anew, with vector paths, at each size asked for.
wxBitmapBundle DrawnBitmapBundle(Artwork artwork, const wxSize& logicalSize);

}  // namespace OrvSignerDlg::wxExtensions
