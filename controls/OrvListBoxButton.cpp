/*
 * Paints a list entry in layers: the list box's colour over the whole entry, the colour behind the
 * list box over the part at the list's outer edge, then the entry's own rounded rectangle and its
 * label. The draw style decides only that second layer. The look in use comes from the base class,
 * which swaps it on pointer events and calls Draw from its paint handler.
 */
#include "controls/OrvListBoxButton.h"

#include <cmath>

#include <wx/brush.h>
#include <wx/graphics.h>

namespace OrvSignerDlg::wxExtensions {

namespace {
constexpr double kLabelX = 17;
}

OrvListBoxButton::OrvListBoxButton(wxWindow* parent, int id, const wxString& label,
                                   OrvRoundButtonViewInfo viewInfo, DrawStyle drawStyle)
    : OrvRoundButton(parent, id, label, viewInfo), m_drawStyle(drawStyle) {}

OrvListBoxButton::~OrvListBoxButton() = default;

void OrvListBoxButton::SetDrawStyle(DrawStyle drawStyle) {
  if (drawStyle == m_drawStyle) return;
  m_drawStyle = drawStyle;
  Refresh(true);
}

// The 41 pixels of extra width include the 17 left of the label, which leaves 24 on the right: a
// 60x15 label gives 101x33.
wxSize OrvListBoxButton::DoGetBestSize() const { return GetTextExtent(GetLabel()) + wxSize(41, 18); }

void OrvListBoxButton::Draw(wxGraphicsContext& gc) {
  const double w = GetSize().x;
  const double h = GetSize().y;
  const OrvRoundButtonViewInfo& v = GetCurrentViewInfo();
  const wxWindow* listBox = GetParent();

  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(listBox->GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  gc.DrawRectangle(0, 0, w, h);

  // The list's outer corners are rounded against what lies behind the list box.
  const wxWindow* behind = listBox->GetParent() ? listBox->GetParent() : listBox;
  // For First at height 34 this covers y 0 to 17, so the top corners show the outer colour and the
  // bottom ones keep the list's.
  gc.SetBrush(wxBrush(behind->GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  switch (m_drawStyle) {
    case DrawStyle::First:
      gc.DrawRectangle(0, 0, w, h / 2);
      break;
    case DrawStyle::Last:
      gc.DrawRectangle(0, h / 2, w, h / 2);
      break;
    case DrawStyle::Only:
      gc.DrawRectangle(0, 0, w, h);
      break;
    case DrawStyle::Middle:
      break;
  }

  gc.SetBrush(wxBrush(v.backgroundColour, wxBRUSHSTYLE_SOLID));
  gc.DrawRoundedRectangle(0, 0, w, h, v.radius);
  gc.Flush();

  gc.SetFont(GetFont(), v.textColour);
  double textWidth = 0, textHeight = 0;
  gc.GetTextExtent(GetLabel(), &textWidth, &textHeight);
  gc.DrawText(GetLabel(), kLabelX, std::floor((h - textHeight) / 2));
}

}  // namespace OrvSignerDlg::wxExtensions
