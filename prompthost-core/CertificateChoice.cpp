/*
 * Reads the DER data of transferred certificates through ReadCertificateInfo and turns failures
 * into status numbers. LoadCertificateRows insists on a subject summary, whereas
 * ReadChosenCertificate accepts a certificate without one.
 */
#include "prompthost-core/CertificateChoice.h"

#include "dialogs-common/Status.h"

namespace PromptHost {

using namespace OrvDialogs;

int LoadCertificateRows(const std::vector<Certificate>& certs, std::vector<CertificateRow>& rows) {
  rows.clear();
  for (const Certificate& certificate : certs) {
    const std::optional<CertificateInfo> info = ReadCertificateInfo(certificate.data());
    if (!info || info->subjectSummary.empty()) {
      return static_cast<int>(Status::kNoCertificateData);
    }
    // A missing expiry text leaves its cell empty and does not stop the list.
    rows.push_back(CertificateRow{info->subjectSummary, certificate.notAfterStr().value_or("")});
  }
  return 0;
}

int ReadChosenCertificate(const Certificate& certificate, CertificateInfo& info) {
  if (certificate.data().empty()) {
    return static_cast<int>(Status::kCertificateWithoutData);
  }
  std::optional<CertificateInfo> read = ReadCertificateInfo(certificate.data());
  if (!read) {
    return static_cast<int>(Status::kNoCertificateData);
  }
  // Reached only after a successful read, so info keeps its old content on failure.
  info = std::move(*read);
  return 0;
}

bool ValidityNeedsAttention(const Certificate& certificate) {
  return certificate.forceRenew() || certificate.warnRenew();
}

}  // namespace PromptHost
