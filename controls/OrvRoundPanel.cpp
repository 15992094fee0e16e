/*
 * Paints a panel as a rounded rectangle on top of four corner squares filled with the colour
 * behind them. That colour is found by climbing the window tree: as long as the square also lies
 * in a corner of an enclosing round panel, the search moves on to that panel's parent.
 * CornerSquare gives the search and the painting the same geometry.
 */
#include "controls/OrvRoundPanel.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/graphics.h>

namespace OrvSignerDlg::wxExtensions {

// For a 200x100 window the bottom right square is at (190, 90) and measures 10x10.
wxRect CornerSquare(const wxSize& size, bool bottom, bool right) {
  const int side = OrvRoundPanel::kCornerSquare;
  const int x0 = right ? size.x - side : 0;
  const int y0 = bottom ? size.y - side : 0;
  return wxRect(x0, y0, side, side);
}

namespace {

// The colour behind `square` (given in the coordinates of a child at `offset` inside `window`): the
// window's own colour, unless the square also lies in a rounded corner of the window, in which case
// the window's parent is asked in turn.
wxColour ColourBehind(const wxWindow* window, wxPoint offset, const wxRect& square) {
  const wxSize size = window->GetSize();
  const int left = square.GetLeft() + offset.x;
  // Left plus width is one past the last pixel, so it equals the window's width when the square
  // touches the right edge. GetRight would give one less.
  const int right = square.GetLeft() + square.GetWidth() + offset.x;
  const int top = square.GetTop() + offset.y;
  const int bottom = square.GetTop() + square.GetHeight() + offset.y;
  const bool atSide = left == 0 || right == size.x;
  const bool atTopOrBottom = top == 0 || bottom == size.y;
  const wxWindow* parent = window->GetParent();
  // The square has to touch both edges exactly: a child set in by one pixel gets this window's own
  // colour.
  if (!atSide || !atTopOrBottom || !dynamic_cast<const OrvRoundPanel*>(window) || !parent)
    return window->GetBackgroundColour();
  // The square keeps the first child's coordinates and only the offset grows: a child at (0, 0) in
  // a round panel at (20, 30) is looked up at offset (20, 30) in that panel's parent.
  return ColourBehind(parent, offset + window->GetPosition(), square);
}

}  // namespace

OrvRoundPanel::OrvRoundPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name) {
  Bind(wxEVT_PAINT, &OrvRoundPanel::Paint, this);
}

OrvRoundPanel::~OrvRoundPanel() = default;

wxColour OrvRoundPanel::CornerColour(bool bottom, bool right) const {
  const wxWindow* parent = GetParent();
  if (!parent) return GetBackgroundColour();
  return ColourBehind(parent, GetPosition(), CornerSquare(GetSize(), bottom, right));
}

void OrvRoundPanel::Paint(wxPaintEvent&) {
  wxPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc->SetInterpolationQuality(wxINTERPOLATION_BEST);
  // The squares go first, since painted after the rounded rectangle they would cut square notches
  // into it.
  PaintCorner(*gc, false, false);
  PaintCorner(*gc, true, false);
  PaintCorner(*gc, false, true);
  PaintCorner(*gc, true, true);

  const wxSize size = GetSize();
  gc->SetPen(*wxTRANSPARENT_PEN);
  gc->SetBrush(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  // The radius of 9 is less than the 10 pixel square, so whatever the curve leaves uncovered has
  // already been filled.
  gc->DrawRoundedRectangle(0, 0, size.x, size.y, kCornerRadius);
}

void OrvRoundPanel::PaintCorner(wxGraphicsContext& gc, bool bottom, bool right) {
  const wxRect square = CornerSquare(GetSize(), bottom, right);
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(CornerColour(bottom, right), wxBRUSHSTYLE_SOLID));
  gc.DrawRectangle(square.x, square.y, square.width, square.height);
}

}  // namespace OrvSignerDlg::wxExtensions
