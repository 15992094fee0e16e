#include "signerdlg/windows/Images.h"

#include <wx/brush.h>
#include <wx/colour.h>
#include <wx/pen.h>

namespace OrvSignerDlg {

// Coordinates are those of the pixels' centres at the artwork's own size, hence the halves.

Artwork LogoArtwork() {
  return {wxSize(17, 17), [](wxGraphicsContext& gc) {
            gc.SetPen(*wxTRANSPARENT_PEN);
            gc.SetBrush(wxBrush(wxColour(21, 101, 192)));
            gc.DrawEllipse(0.5, 0.5, 16, 16);

            wxGraphicsPath signature = gc.CreatePath();
            signature.MoveToPoint(4.5, 11.5);
            signature.AddCurveToPoint(6.5, 4.5, 8.5, 13.5, 10.5, 7.5);
            // The second control point mirrors the first curve's last one, for a smooth join.
            signature.AddCurveToPoint(12.5, 1.5, 12.5, 11.5, 13.5, 9.5);
            gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(*wxWHITE, 1.6).Cap(wxCAP_BUTT)));
            gc.SetBrush(*wxTRANSPARENT_BRUSH);
            gc.StrokePath(signature);
          }};
}

Artwork CheckMarkArtwork() {
  return {wxSize(48, 48), [](wxGraphicsContext& gc) {
            wxGraphicsPath mark = gc.CreatePath();
            mark.MoveToPoint(9.5, 25.5);
            mark.AddLineToPoint(19.5, 35.5);
            mark.AddLineToPoint(39.5, 13.5);
            gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(wxColour(5, 168, 51), 6).Cap(wxCAP_ROUND).Join(wxJOIN_ROUND)));
            gc.StrokePath(mark);
          }};
}

wxBitmapBundle LogoBitmap() { return wxExtensions::DrawnBitmapBundle(LogoArtwork(), wxSize(17, 17)); }

wxBitmapBundle CheckMarkBitmap(const wxSize& size) { return wxExtensions::DrawnBitmapBundle(CheckMarkArtwork(), size); }

}  // namespace OrvSignerDlg
