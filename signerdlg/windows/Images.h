// The program's images, decoded from the PNG bytes compiled into it (nothing is read from disk).
// Needs the PNG image handler, which the application registers at start.
#pragma once

#include <span>

#include <wx/bitmap.h>

namespace OrvSignerDlg {

// Throws std::runtime_error when the bytes are not a PNG image the toolkit can decode.
wxBitmap DecodePng(std::span<const unsigned char> png);

// 17 x 17.
wxBitmap LogoBitmap();
// 48 x 48, green on transparent.
wxBitmap CheckMarkBitmap();

}  // namespace OrvSignerDlg
