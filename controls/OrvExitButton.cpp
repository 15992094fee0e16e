/*
 * Draws a cross over the parent's background colour and switches its colour as the pointer enters
 * and leaves. The base class sends the click; the code here handles the look. The hover handlers
 * and colour setters change state and request a repaint, and OnPaint reads that state when it
 * runs.
 */
#include "controls/OrvExitButton.h"

#include <memory>

#include <wx/dcclient.h>
#include <wx/graphics.h>

#include "controls/AccessibleWidget.h"

namespace OrvSignerDlg::wxExtensions {

OrvExitButton::OrvExitButton(wxWindow* parent, int id) : OrvButton(parent, id) {
  BindEvents();
  SetCanFocus(false);
  Accessible::SetRole(*this, Accessible::Role::PushButton);
  Accessible::SetName(*this, "Close");
}

OrvExitButton::~OrvExitButton() = default;

void OrvExitButton::BindEvents() {
  Bind(wxEVT_PAINT, &OrvExitButton::OnPaint, this);
  Bind(wxEVT_ENTER_WINDOW, [this](wxMouseEvent&) { UseColour(&m_hoverColour); });
  Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) { UseColour(&m_normalColour); });
}

void OrvExitButton::UseColour(const wxColour* colour) {
  m_currentColour = colour;
  Refresh(true);
}

void OrvExitButton::SetNormalColour(const wxColour& colour) {
  m_normalColour = colour;
  // m_currentColour points at one of the two colour members, so the new value is already in use
  // here; a repaint is needed only if this colour is the one on show.
  if (m_currentColour == &m_normalColour) Refresh(true);
}

void OrvExitButton::SetHoverColour(const wxColour& colour) {
  m_hoverColour = colour;
  if (m_currentColour == &m_hoverColour) Refresh(true);
}

void OrvExitButton::OnPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  const double w = GetSize().x;
  const double h = GetSize().y;

  double inset = 0;
  if (HasFocus()) {
    const FocusBorderParams& focus = GetFocusBorderParams();
    gc->SetPen(wxPen(focus.colour, static_cast<int>(focus.width), wxPENSTYLE_SOLID));
    inset = 1;
  } else {
    gc->SetPen(*wxTRANSPARENT_PEN);
  }
  gc->SetBrush(wxBrush(GetParent()->GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
  gc->DrawRectangle(0, 0, w - inset, h - inset);

  // Pixels count from 0, so the far corner is at w - 1: a 20 x 20 button gets lines between 0 and
  // 19, or between 1 and 18 when it has the focus.
  gc->SetPen(wxPen(*m_currentColour, 1, wxPENSTYLE_SOLID));
  gc->StrokeLine(inset, inset, w - 1 - inset, h - 1 - inset);
  gc->StrokeLine(w - 1 - inset, inset, inset, h - 1 - inset);
}

}  // namespace OrvSignerDlg::wxExtensions
