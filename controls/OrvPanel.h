// A panel that is itself skipped by keyboard navigation unless told otherwise; its focusable children
// are still reached.
#pragma once

#include <wx/panel.h>

namespace OrvSignerDlg::wxExtensions {

class OrvPanel : public wxPanel {
 public:
  OrvPanel(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
           const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER,
           const wxString& name = wxPanelNameStr);
  ~OrvPanel() override;

  bool AcceptsFocus() const override { return m_canFocus; }
  bool AcceptsFocusFromKeyboard() const override { return m_canFocus; }
  void SetCanFocus(bool canFocus) override;

 private:
  bool m_canFocus = false;
};

}  // namespace OrvSignerDlg::wxExtensions
