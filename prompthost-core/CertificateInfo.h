// What the certificate windows show of an X.509 certificate, read from its DER bytes with OpenSSL. Texts
// are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace PromptHost {

struct CertificateInfo {
  // Common name, else e-mail address, else organisational unit, else organisation; may be empty.
  std::string subjectSummary;
  // Distinguished names on one line in forward order, "C = CZ, O = ..., CN = ...".
  std::string subject;
  std::string issuer;
  // Hexadecimal bytes separated by colons.
  std::string serialNumber;
  // "YYYY-MM-DD hh:mm:ss UTC".
  std::string notBefore;
  std::string notAfter;
  // "RSA, 2048 bits"; the algorithm's short name alone when its size is unknown.
  std::string publicKey;
  // The key usages the certificate names, in the extension's bit order; empty without the extension.
  std::vector<std::string> keyUsage;
  std::string sha256Fingerprint;
  std::string sha1Fingerprint;
};

// Nothing when the bytes are not exactly one DER-encoded certificate.
std::optional<CertificateInfo> ReadCertificateInfo(const std::vector<unsigned char>& der);

}  // namespace PromptHost
