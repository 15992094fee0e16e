// A borderless native text field inside a rounded, filled box drawn by the program; the text-field
// operations go to the inner field.
#pragma once

#include <wx/textctrl.h>
#include <wx/window.h>

namespace OrvSignerDlg::wxExtensions {

class OrvRoundTextBox : public wxWindow {
 public:
  // `textStyle` is added to the inner field's style.
  OrvRoundTextBox(wxWindow* parent, wxString value, int radius, long textStyle);
  ~OrvRoundTextBox() override;

  wxTextCtrl* GetInnerTextCtrl() const { return m_textCtrl; }
  wxWindowList& GetInnerCtrlChildren() { return m_textCtrl->GetChildren(); }

  void SetValue(const wxString& value) { m_textCtrl->SetValue(value); }
  wxString GetValue() const { return m_textCtrl->GetValue(); }
  void AppendText(const wxString& text) { m_textCtrl->AppendText(text); }
  void SetEditable(bool editable) { m_textCtrl->SetEditable(editable); }
  void SetMaxLength(int length) { m_textCtrl->SetMaxLength(length); }
  // Removes the last character, if there is one.
  void RemoveLast();

  int GetRadius() const { return m_radius; }
  void SetRadius(int radius);

  void SetFocus() override { m_textCtrl->SetFocus(); }
  bool HasFocus() const override { return m_textCtrl->HasFocus(); }
  void SetValidator(const wxValidator& validator) override { m_textCtrl->SetValidator(validator); }
  wxValidator* GetValidator() override { return m_textCtrl->GetValidator(); }
  bool SetFont(const wxFont& font) override;

 protected:
  wxSize DoGetBestSize() const override;

 private:
  void BindEvents();
  void OnPaint(wxPaintEvent& event);
  void OnFocus(wxFocusEvent& event);
  void OnInnerKeyDown(wxKeyEvent& event);

  wxTextCtrl* m_textCtrl;
  int m_radius;
};

}  // namespace OrvSignerDlg::wxExtensions
