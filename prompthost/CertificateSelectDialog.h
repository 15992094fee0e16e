// The certificate selection window shared by the stand-alone window and the sheet over the confirmation
// window: a two-column table (holder, valid to), the details of the selected certificate below it, OK and
// Cancel. How the window ends is the subclass's (closeSheet).
#pragma once

#include <wx/dialog.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogs-common/Certificate.h"
#include "prompthost-core/AppStrings.h"
#include "prompthost-core/CertificateChoice.h"
#include "prompthost/AcceptGuard.h"
#include "prompthost/CertificateView.h"
#include "prompthost/TextTable.h"

namespace PromptHost {

class CertificateSelectDialog : public wxDialog {
 public:
  std::uint32_t selectedCertIndex() const { return m_selectedCertIndex; }

 protected:
  CertificateSelectDialog(wxWindow* parent, const AppStrings& strings);

  // Fills the table once; false after raiseError 4 (a certificate without subject summary).
  bool loadCerts();
  bool rowsLoaded() const { return m_rowsLoaded; }
  TextTable* tableView() const { return m_tableView; }
  // Selects the row of selectedCertIndex and shows its details; false after raiseError.
  bool selectCurrentRow();

  void setCertificates(std::vector<OrvDialogs::Certificate> certs, std::uint32_t selectedCertIndex);
  void raiseError(std::int32_t status);
  // 1 ends the window with OK, 0 otherwise.
  virtual void closeSheet(int code) = 0;

  std::int32_t m_lastErr = 0;
  bool m_returnCode = false;

 private:
  bool refreshCertDetail();
  void ok();
  void cancel();

  std::vector<OrvDialogs::Certificate> m_certs;
  std::uint32_t m_selectedCertIndex = 0;
  bool m_rowsLoaded = false;
  std::vector<CertificateRow> m_tableContents;
  TextTable* m_tableView = nullptr;
  CertificateDetailsPanel* m_details = nullptr;
  std::unique_ptr<AcceptGuard> m_acceptGuard;
};

}  // namespace PromptHost
