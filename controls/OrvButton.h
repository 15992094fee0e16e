// Base of the owner-drawn buttons: a borderless window that turns a left click, a double click or
// Return into an ordinary button event, and whose focusability can be switched off.
#pragma once

#include <cstdint>

#include <wx/window.h>

namespace OrvSignerDlg::wxExtensions {

class OrvButton : public wxWindow {
 public:
  // How subclasses outline the button while it has the keyboard focus.
  struct FocusBorderParams {
    std::int64_t width = 1;
    wxColour colour = *wxBLACK;
  };

  OrvButton(wxWindow* parent, int id);
  ~OrvButton() override;

  bool AcceptsFocus() const override { return m_canFocus; }
  bool AcceptsFocusFromKeyboard() const override { return AcceptsFocus(); }
  void SetCanFocus(bool canFocus) override;

  const FocusBorderParams& GetFocusBorderParams() const { return m_focusBorderParams; }
  void SetFocusBorderParams(const FocusBorderParams& params);
  // Sends the button's event, as a click does.
  void SendClick();

 protected:
  void OnMouseClick(wxMouseEvent& event);
  void OnKeyDown(wxKeyEvent& event);

 private:
  void BindEvents();

  FocusBorderParams m_focusBorderParams;
  bool m_canFocus = true;
};

}  // namespace OrvSignerDlg::wxExtensions
