// The certificate and item lists as PromptHost receives them: base64 of a property list. The first byte
// says whether the rest is the transfer text itself or the property list bytes (encoded here, so that the
// fuzzer reaches the property list reader directly); every decoded certificate is read as X.509.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs-common/Base64.h"
#include "dialogs-common/Certificate.h"
#include "dialogs-common/PropertyList.h"
#include "fuzz/FuzzCheck.h"
#include "prompthost-core/CertificateInfo.h"

using namespace OrvDialogs;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) {
    return 0;
  }
  const bool plistBytes = (data[0] & 1) != 0;
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string text = plistBytes ? Base64::Encode(data + 1, size - 1) : rest;

  std::vector<Certificate> certificates;
  const int certStatus = Certificate::decodeCertificateArrayFromPropertyList(text, certificates);
  ORV_FUZZ_CHECK(certStatus == 0 || certStatus == 7);
  ORV_FUZZ_CHECK(certStatus == 0 || certificates.empty());
  for (const Certificate& certificate : certificates) {
    PromptHost::ReadCertificateInfo(certificate.data());
  }
  if (certStatus == 0) {
    // What was decoded travels again and reads back the same.
    std::string again;
    if (Certificate::encodeCertificateArrayToPropertyList(certificates, again) == 0) {
      std::vector<Certificate> decoded;
      ORV_FUZZ_CHECK(Certificate::decodeCertificateArrayFromPropertyList(again, decoded) == 0);
      ORV_FUZZ_CHECK(decoded.size() == certificates.size());
    }
  }

  std::vector<std::string> items;
  const int itemStatus = DecodeStringArray(text, items);
  ORV_FUZZ_CHECK(itemStatus == 0 || itemStatus == 7);
  ORV_FUZZ_CHECK(itemStatus == 0 || items.empty());
  PromptHost::ReadCertificateInfo(std::vector<unsigned char>(data + 1, data + size));
  return 0;
}
