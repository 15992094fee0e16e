// The certificate as a user checks it before signing: holder and issuer, serial number, validity, key,
// key usage and fingerprints. The panel also serves the detail views of the certificate windows.
#pragma once

#include <wx/dialog.h>
#include <wx/panel.h>

#include <vector>

#include "prompthost-core/CertificateInfo.h"
#include "prompthost/BoundedText.h"

namespace PromptHost {

class CertificateDetailsPanel : public wxPanel {
 public:
  // language: 0 Czech, 1 Slovak, other English, for the field names.
  CertificateDetailsPanel(wxWindow* parent, int language);
  void ShowCertificate(const CertificateInfo& info);

 private:
  std::vector<BoundedText> m_values;
};

// Modal, with the subject summary as its title and heading; Return and Escape close it.
class CertificateViewDialog : public wxDialog {
 public:
  CertificateViewDialog(const CertificateInfo& info, int language);
};

}  // namespace PromptHost
