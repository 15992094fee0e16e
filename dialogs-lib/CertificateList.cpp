/*
 * Checks the caller's certificate records and copies them into Certificate objects, which are then
 * serialized into one transfer text.
 */
#include "dialogs-lib/CertificateList.h"

#include <vector>

#include "dialogs-common/Certificate.h"
#include "dialogs-lib/HostRun.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {

// The validity sentence is not tested here; a missing one shows up as an exception while encoding.
// With `count` 0 the result is true and `certs` is not read.
bool RecordsComplete(const OGD_Certificate* certs, unsigned int count) {
  for (unsigned int i = 0; i < count; ++i) {
    const OGD_Certificate& record = certs[i];
    if (record.data == nullptr || record.dataLen == 0 || record.notAfterStr == nullptr ||
        record.subjectStr == nullptr) {
      return false;
    }
  }
  return true;
}

std::int64_t EncodeCertificateList(const OGD_Certificate* certs, unsigned int count, std::string& text) {
  std::vector<Certificate> certificates;
  certificates.reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    const OGD_Certificate& record = certs[i];
    // Builds a byte range from pointer and length, so `data` must point to at least `dataLen`
    // readable bytes.
    certificates.emplace_back(Certificate::Bytes(record.data, record.data + record.dataLen),
                              TextArgument(record.subjectStr, "certificate holder"),
                              TextArgument(record.notAfterStr, "certificate validity end"),
                              TextArgument(record.certValidityMsgStr, "certificate validity sentence"),
                              record.forceRenew, record.warnRenew);
  }
  // An empty text counts as a failure even when the serializer reports success.
  if (Certificate::encodeCertificateArrayToPropertyList(certificates, text) != Status::kOk || text.empty()) {
    AppendLogLine("Nepodařilo se serializovat pole certifikátů.");
    return Status::kFailure;
  }
  return Status::kOk;
}

}  // namespace OrvDialogs
