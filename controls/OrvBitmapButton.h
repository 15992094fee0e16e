// A native bitmap button that, when it is not meant to take the focus, turns a focus change into a
// click and gives the focus back.
#pragma once

#include <wx/bmpbuttn.h>

namespace OrvSignerDlg::wxExtensions {

class OrvBitmapButton : public wxBitmapButton {
 public:
  OrvBitmapButton(wxWindow* parent, int id, const wxBitmap& bitmap,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                  long style = 0, const wxValidator& validator = wxDefaultValidator,
                  const wxString& name = wxButtonNameStr);
  ~OrvBitmapButton() override;

  bool AcceptsFocus() const override { return m_canFocus; }
  bool AcceptsFocusFromKeyboard() const override { return m_canFocus; }
  void SetCanFocus(bool canFocus) override { m_canFocus = canFocus; }

 private:
  void OnSetFocus(wxFocusEvent& event);

  bool m_canFocus = false;
};

}  // namespace OrvSignerDlg::wxExtensions
