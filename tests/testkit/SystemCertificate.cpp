/*
 * Turns PEM certificate files into DER bytes through OpenSSL. A file that cannot be opened or
 * parsed becomes a null certificate and then an empty vector, so callers see failure only as empty
 * bytes.
 */
#include "SystemCertificate.h"

#include <openssl/pem.h>

#include <algorithm>
#include <cstdio>

namespace testkit {

X509Pointer ReadPemCertificate(const std::filesystem::path& path) {
  const std::unique_ptr<FILE, decltype(&std::fclose)> pem(std::fopen(path.c_str(), "r"), &std::fclose);
  return X509Pointer(pem ? PEM_read_X509(pem.get(), nullptr, nullptr, nullptr) : nullptr, &X509_free);
}

std::vector<unsigned char> DerOf(const X509* certificate) {
  unsigned char* der = nullptr;
  // With `der` null, OpenSSL allocates the buffer itself; a negative length on failure is clamped
  // below to an empty range.
  const int length = certificate ? i2d_X509(certificate, &der) : 0;
  std::vector<unsigned char> bytes(der, der + std::max(length, 0));
  OPENSSL_free(der);
  return bytes;
}

std::vector<unsigned char> CertificateDerOfPemFile(const std::filesystem::path& path) {
  return DerOf(ReadPemCertificate(path).get());
}

std::vector<unsigned char> SystemCertificateDer(const std::string& file) {
  return CertificateDerOfPemFile(kSystemCertificates / file);
}

}  // namespace testkit
