/*
 * Binds a focus handler that either lets the event through or, while focusing is off, sends a
 * button event and hands the focus back.
 */
#include "controls/OrvBitmapButton.h"

namespace OrvSignerDlg::wxExtensions {

OrvBitmapButton::OrvBitmapButton(wxWindow* parent, int id, const wxBitmap& bitmap,
                                 const wxPoint& pos, const wxSize& size, long style,
                                 const wxValidator& validator, const wxString& name)
    : wxBitmapButton(parent, id, bitmap, pos, size, style, validator, name) {
  Bind(wxEVT_SET_FOCUS, &OrvBitmapButton::OnSetFocus, this);
}

OrvBitmapButton::~OrvBitmapButton() = default;

void OrvBitmapButton::OnSetFocus(wxFocusEvent& event) {
  if (m_canFocus) {
    event.Skip();
    return;
  }
  wxWindow* previous = event.GetWindow();
  // With no previous window to return the focus to, no click is sent either.
  if (!previous) return;
  wxCommandEvent click(wxEVT_BUTTON, GetId());
  click.SetEventObject(this);
  ProcessWindowEvent(click);
  previous->SetFocus();
}

}  // namespace OrvSignerDlg::wxExtensions
