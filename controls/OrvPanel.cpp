#include "controls/OrvPanel.h"

namespace OrvSignerDlg::wxExtensions {

OrvPanel::OrvPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                   const wxString& name)
    : wxPanel(parent, id, pos, size, style, name) {
  // The toolkit's own traversal then passes over the panel but still visits its children.
  m_container.DisableSelfFocus();
  m_canFocus = false;
}

OrvPanel::~OrvPanel() = default;

void OrvPanel::SetCanFocus(bool canFocus) {
  m_canFocus = canFocus;
  wxPanel::SetCanFocus(canFocus);
}

}  // namespace OrvSignerDlg::wxExtensions
