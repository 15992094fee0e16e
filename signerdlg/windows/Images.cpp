#include "signerdlg/windows/Images.h"

#include <stdexcept>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "signerdlg/windows/EmbeddedImages.h"

namespace OrvSignerDlg {

wxBitmap DecodePng(std::span<const unsigned char> png) {
  wxMemoryInputStream stream(png.data(), png.size());
  wxImage image;
  {
    // A failure is reported by the exception below, not by a toolkit message box.
    wxLogNull quiet;
    image.LoadFile(stream, wxBITMAP_TYPE_PNG);
  }
  if (!image.IsOk()) throw std::runtime_error("Cannot decode a PNG image of " + std::to_string(png.size()) + " bytes");
  return wxBitmap(image);
}

wxBitmap LogoBitmap() { return DecodePng(EmbeddedImages::LogoPng()); }

wxBitmap CheckMarkBitmap() { return DecodePng(EmbeddedImages::CheckMarkPng()); }

}  // namespace OrvSignerDlg
