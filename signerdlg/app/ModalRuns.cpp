/*
 * Follows the running modal dialog through the toolkit's hook calls, so that EndAll can end it and
 * Enter can refuse later ones.
 */
#include "signerdlg/app/ModalRuns.h"

namespace OrvSignerDlg {

ModalRuns::ModalRuns() { Register(); }

void ModalRuns::EndAll() {
  m_ended = true;
  if (m_running) {
    m_running->EndModal(wxID_CANCEL);
  }
}

int ModalRuns::Enter(wxDialog* dialog) {
  // Any id but wxID_NONE makes ShowModal return that id without showing the dialog.
  if (m_ended) {
    return wxID_CANCEL;
  }
  m_running = dialog;
  return wxID_NONE;
}

void ModalRuns::Exit(wxDialog* dialog) {
  if (m_running == dialog) {
    m_running = nullptr;
  }
}

}  // namespace OrvSignerDlg
