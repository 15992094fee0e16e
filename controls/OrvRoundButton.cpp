/*
 * Turns pointer events into one of three looks and paints the button in it. OnPointer asks
 * LookAfter for the look, ViewInfoFor maps that to a member record, and SetCurrentViewInfo stores
 * the record's address and asks for a repaint, which reaches Draw through OnPaint. The looks are
 * told apart by address, not by value, so the records must stay members of the button and be
 * passed by reference. Draw is virtual: a subclass replaces the painting and keeps the event
 * handling.
 */
#include "controls/OrvRoundButton.h"

#include <memory>
#include <stdexcept>

#include <wx/dcbuffer.h>
#include <wx/graphics.h>

namespace OrvSignerDlg::wxExtensions {

namespace {

constexpr int kStyleRadius = 13;
constexpr int kStyleFocusWidth = 3;

struct StyleLooks {
  OrvRoundButtonViewInfo normal, hover, click;
  wxColour focus;
};

// Everything but Filled gets the outlined looks, so CreateButton turns unknown styles away before
// calling this.
StyleLooks LooksOf(OrvRoundButtonStyle style) {
  const wxColour none = NoBorderColour();
  if (style == OrvRoundButtonStyle::Filled)
    return {{wxColour(39, 117, 189), *wxWHITE, kStyleRadius, false, none},
            {wxColour(0, 116, 223), *wxWHITE, kStyleRadius, false, none},
            {wxColour(54, 94, 131), wxColour(137, 165, 190), kStyleRadius, false, none},
            wxColour(177, 199, 219)};
  const wxColour dark(3, 3, 3), grey(97, 97, 97);
  return {{*wxWHITE, dark, kStyleRadius, true, dark},
          {*wxWHITE, grey, kStyleRadius, true, grey},
          {*wxWHITE, dark, kStyleRadius, true, grey},
          wxColour(157, 157, 157)};
}

}  // namespace

// The pointer is set before the record it points to is constructed, which is fine because only the
// address is taken. All three looks start as copies of the same record, so pointer events change
// nothing visible until a hover or click look is set. The other constructors delegate here, so the
// events are bound once.
OrvRoundButton::OrvRoundButton(wxWindow* parent, int id, OrvRoundButtonViewInfo viewInfo)
    : OrvButton(parent, id),
      m_currentViewInfo(&m_normalViewInfo),
      m_normalViewInfo(viewInfo),
      m_hoverViewInfo(viewInfo),
      m_clickViewInfo(viewInfo) {
  BindEvents();
}

OrvRoundButton::OrvRoundButton(wxWindow* parent, int id, const wxString& label,
                               OrvRoundButtonViewInfo viewInfo)
    : OrvRoundButton(parent, id, viewInfo) {
  SetLabel(label);
}

OrvRoundButton::OrvRoundButton(wxWindow* parent, int id, const wxBitmap& bitmap,
                               OrvRoundButtonViewInfo viewInfo)
    : OrvRoundButton(parent, id, viewInfo) {
  m_bitmap = bitmap;
}

OrvRoundButton::~OrvRoundButton() = default;

OrvRoundButton* OrvRoundButton::CreateButton(wxWindow* parent, int id, const wxString& label,
                                             OrvRoundButtonStyle style) {
  if (style != OrvRoundButtonStyle::Filled && style != OrvRoundButtonStyle::Outlined) return nullptr;
  const StyleLooks looks = LooksOf(style);
  auto* button = new OrvRoundButton(parent, id, label, looks.normal);
  button->SetHoverViewInfo(looks.hover);
  button->SetClickViewInfo(looks.click);
  button->SetFocusBorderParams({kStyleFocusWidth, looks.focus});
  return button;
}

void OrvRoundButton::BindEvents() {
  Bind(wxEVT_PAINT, &OrvRoundButton::OnPaint, this);
  // Bound after the base class's click handlers, so these run first; the left-button ones let the
  // event go on to the click handling.
  const std::pair<wxEventTypeTag<wxMouseEvent>, PointerAction> actions[] = {
      {wxEVT_ENTER_WINDOW, PointerAction::Enter},
      {wxEVT_LEAVE_WINDOW, PointerAction::Leave},
      {wxEVT_LEFT_DOWN, PointerAction::LeftDown},
      {wxEVT_LEFT_DCLICK, PointerAction::LeftDoubleClick},
      {wxEVT_LEFT_UP, PointerAction::LeftUp},
  };
  // The lambda copies the action, since the loop variable is gone by the time an event arrives.
  for (const auto& [type, action] : actions)
    Bind(type, [this, action = action](wxMouseEvent& event) { OnPointer(event, action); });
}

void OrvRoundButton::OnPointer(wxMouseEvent& event, PointerAction action) {
  SetCurrentViewInfo(ViewInfoFor(LookAfter(action)));
  const bool leftButton = action == PointerAction::LeftDown || action == PointerAction::LeftDoubleClick ||
                          action == PointerAction::LeftUp;
  // Enter and leave events stop here, while left-button events are skipped so that the click
  // handlers bound earlier still receive them.
  event.Skip(leftButton);
}

// Returns a reference to the member, never a copy, because SetCurrentViewInfo accepts a look by
// its address.
const OrvRoundButtonViewInfo& OrvRoundButton::ViewInfoFor(RoundButtonLook look) const {
  switch (look) {
    case RoundButtonLook::Hover:
      return m_hoverViewInfo;
    case RoundButtonLook::Click:
      return m_clickViewInfo;
    case RoundButtonLook::Normal:
      break;
  }
  return m_normalViewInfo;
}

void OrvRoundButton::SetButtonViewInfo(OrvRoundButtonViewInfo& target, const OrvRoundButtonViewInfo& source) {
  target = source;
  // Compares addresses because two looks may hold equal values, as all three do after
  // construction, while only one is in use.
  if (&target == m_currentViewInfo) Refresh(true);
}

void OrvRoundButton::SetNormalViewInfo(const OrvRoundButtonViewInfo& viewInfo) {
  SetButtonViewInfo(m_normalViewInfo, viewInfo);
}

void OrvRoundButton::SetHoverViewInfo(const OrvRoundButtonViewInfo& viewInfo) {
  SetButtonViewInfo(m_hoverViewInfo, viewInfo);
}

void OrvRoundButton::SetClickViewInfo(const OrvRoundButtonViewInfo& viewInfo) {
  SetButtonViewInfo(m_clickViewInfo, viewInfo);
}

void OrvRoundButton::SetCurrentViewInfo(const OrvRoundButtonViewInfo& viewInfo) {
  // A copy with the same values as one of the looks is refused too: its address differs, and the
  // stored pointer could outlive it.
  if (&viewInfo != &m_normalViewInfo && &viewInfo != &m_hoverViewInfo && &viewInfo != &m_clickViewInfo)
    throw std::invalid_argument("OrvRoundButton::SetCurrentViewInfo: not a look of this button");
  // Staying in the same look costs no repaint, for example when a button release follows an enter
  // event without a press in between.
  if (&viewInfo == m_currentViewInfo) return;
  m_currentViewInfo = &viewInfo;
  Refresh(true);
}

// Writes the fields directly instead of going through SetButtonViewInfo, so one repaint serves all
// three looks.
void OrvRoundButton::SetRadius(int radius) {
  m_normalViewInfo.radius = radius;
  m_hoverViewInfo.radius = radius;
  m_clickViewInfo.radius = radius;
  Refresh(true);
}

bool OrvRoundButton::SetFont(const wxFont& font) {
  const bool changed = OrvButton::SetFont(font);
  Refresh(true);
  return changed;
}

wxSize OrvRoundButton::DoGetBestSize() const {
  // A valid bitmap takes precedence over the label, here as in Draw. It gets 8 pixels on each
  // side, so a 24x24 image asks for 40x40; a 60x15 label asks for 101x25.
  if (m_bitmap.IsOk()) return m_bitmap.GetSize() + wxSize(16, 16);
  return GetTextExtent(GetLabel()) + wxSize(41, 10);
}

void OrvRoundButton::OnPaint(wxPaintEvent&) {
  // Created ahead of the early return, because a paint handler on Windows needs a paint DC even
  // when it draws nothing; otherwise the area stays invalid and the event keeps coming. The
  // graphics context is declared later and so is destroyed first, while the DC it draws to still
  // exists.
  wxAutoBufferedPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  gc->SetInterpolationQuality(wxINTERPOLATION_BEST);
  Draw(*gc);
}

void OrvRoundButton::Draw(wxGraphicsContext& gc) {
  const double w = GetSize().x;
  const double h = GetSize().y;
  const OrvRoundButtonViewInfo& v = *m_currentViewInfo;

  // The area outside the rounded corners shows the parent.
  gc.SetPen(*wxTRANSPARENT_PEN);
  gc.SetBrush(wxBrush(GetParent()->GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  gc.DrawRectangle(0, 0, w, h);

  const FocusBorderParams& focus = GetFocusBorderParams();
  // Focus wins over the look's own border. With a focus width of 3, a 100x30 button gets a
  // rectangle at (2, 1) of 96x27, which leaves room for the thick pen.
  const RoundButtonOutline outline = OutlineFor(HasFocus(), focus.width, v.border);
  switch (outline.pen) {
    case RoundButtonOutline::Pen::Focus:
      gc.SetPen(wxPen(focus.colour, static_cast<int>(focus.width), wxPENSTYLE_SOLID));
      break;
    case RoundButtonOutline::Pen::Border:
      gc.SetPen(wxPen(v.borderColour, 1, wxPENSTYLE_SOLID));
      break;
    // The transparent pen set for the background stays in force, so the shape is filled without an
    // outline.
    case RoundButtonOutline::Pen::None:
      break;
  }
  gc.SetBrush(wxBrush(v.backgroundColour, wxBRUSHSTYLE_SOLID));
  gc.DrawRoundedRectangle(outline.x, outline.y, w - outline.dw, h - outline.dh, v.radius);
  gc.Flush();

  gc.SetFont(GetFont(), v.textColour);
  if (m_bitmap.IsOk()) {
    gc.DrawBitmap(m_bitmap, (w - m_bitmap.GetWidth()) / 2, (h - m_bitmap.GetHeight()) / 2,
                  m_bitmap.GetWidth(), m_bitmap.GetHeight());
    // A button with a bitmap never draws its label.
    return;
  }
  double textWidth = 0, textHeight = 0;
  gc.GetTextExtent(GetLabel(), &textWidth, &textHeight);
  gc.DrawText(GetLabel(), (w - textWidth) / 2, (h - textHeight) / 2);
}

}  // namespace OrvSignerDlg::wxExtensions
