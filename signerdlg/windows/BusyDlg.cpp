/*
 * Puts a centred busy indicator into the content area of a dialog that stays on top and has no
 * exit button, and refuses modal runs.
 */
#include "signerdlg/windows/BusyDlg.h"

#include <stdexcept>

namespace OrvSignerDlg {

BusyDlg::BusyDlg()
    : OrvSignerDlg::Dialog(TitleBarWithTextNoLogoFactory(), true, false),
      m_indicator(new wxExtensions::OrvBusyIndicator(GetFrame())) {
  GetContentSizer()->Add(m_indicator, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, 25);
}

BusyDlg::~BusyDlg() = default;

void BusyDlg::ShowModal() {
  throw std::logic_error(
      "ShowModal is not available on a busy dialog: nothing in it ends a modal run; use Show");
}

}  // namespace OrvSignerDlg
