/*
 * Scales a bitmap by way of an image to exactly the given size, whatever its proportions were.
 */
#include "signerdlg/windows/ResizeBitmap.h"

#include <wx/image.h>

namespace OrvSignerDlg {

wxBitmap ResizeBitmap(wxBitmap bitmap, unsigned int width, unsigned int height) {
  const wxImage scaled = bitmap.ConvertToImage().Scale(static_cast<int>(width),
                                                       static_cast<int>(height),
                                                       wxIMAGE_QUALITY_NORMAL);
  // The scale factor 1.0 makes the logical size equal the pixel size.
  return wxBitmap(scaled, wxBITMAP_SCREEN_DEPTH, 1.0);
}

}  // namespace OrvSignerDlg
