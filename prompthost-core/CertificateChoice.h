// The certificate windows' view of the transferred list: the table rows, the details of the chosen
// certificate, and how its validity sentence is shown.
#pragma once

#include <string>
#include <vector>

#include "dialogs-common/Certificate.h"
#include "prompthost-core/CertificateInfo.h"

namespace PromptHost {

struct CertificateRow {
  // The holder as the certificate itself names it (its subject summary), not the caller's text.
  std::string cn;
  std::string notAfter;
};

// One row per certificate, in order. Returns 0, or 4 (and the rows read so far) at the first certificate
// without a subject summary.
int LoadCertificateRows(const std::vector<OrvDialogs::Certificate>& certs, std::vector<CertificateRow>& rows);

// The details of the chosen certificate. Returns 0, 5 for a certificate without data, or 4 for data that
// is no certificate.
int ReadChosenCertificate(const OrvDialogs::Certificate& certificate, CertificateInfo& info);

// The validity sentence is emphasised (red and bold) when renewal is required or recommended.
bool ValidityNeedsAttention(const OrvDialogs::Certificate& certificate);

}  // namespace PromptHost
