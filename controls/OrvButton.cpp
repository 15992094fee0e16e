/*
 * Turns mouse presses and Return into one wxEVT_BUTTON, and repaints on focus changes so that
 * subclasses can redraw their focus outline. Both input handlers go through SendClick, as does
 * OrvDialog's Escape handling; drawing is left to the subclasses.
 */
#include "controls/OrvButton.h"

namespace OrvSignerDlg::wxExtensions {

OrvButton::OrvButton(wxWindow* parent, int id)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTRANSPARENT_WINDOW,
               "panel") {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  BindEvents();
}

OrvButton::~OrvButton() = default;

void OrvButton::BindEvents() {
  Bind(wxEVT_LEFT_DOWN, &OrvButton::OnMouseClick, this);
  // The second press of a quick pair arrives as a double click, not as another left down; unbound,
  // it would be lost.
  Bind(wxEVT_LEFT_DCLICK, &OrvButton::OnMouseClick, this);
  Bind(wxEVT_CHAR_HOOK, &OrvButton::OnKeyDown, this);
  // Subclasses paint their whole area.
  Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
  auto repaintOnFocusChange = [this](wxFocusEvent& event) {
    Refresh(true);
    event.Skip();
  };
  Bind(wxEVT_SET_FOCUS, repaintOnFocusChange);
  Bind(wxEVT_KILL_FOCUS, repaintOnFocusChange);
}

void OrvButton::SetCanFocus(bool canFocus) {
  m_canFocus = canFocus;
  wxWindow::SetCanFocus(canFocus);
}

void OrvButton::SetFocusBorderParams(const FocusBorderParams& params) {
  m_focusBorderParams = params;
  if (HasFocus()) Refresh(true);
}

void OrvButton::SendClick() {
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
}

void OrvButton::OnMouseClick(wxMouseEvent&) { SendClick(); }

void OrvButton::OnKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_RETURN) SendClick();
  // Passed on whatever the key, so that parent windows still see it: OrvDialog looks for Escape
  // there.
  event.Skip();
}

}  // namespace OrvSignerDlg::wxExtensions
