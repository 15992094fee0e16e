#pragma once

#include <wx/bitmap.h>

namespace OrvSignerDlg {

// A new bitmap of `width` x `height` scaled from `bitmap` with the toolkit's normal resampling.
wxBitmap ResizeBitmap(wxBitmap bitmap, unsigned int width, unsigned int height);

}  // namespace OrvSignerDlg
