#pragma once

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The DER bytes of a certificate the system ships in /etc/ssl/certs; empty when it is missing.
inline std::vector<unsigned char> SystemCertificateDer(const char* file) {
  const std::string path = std::string("/etc/ssl/certs/") + file;
  const std::unique_ptr<FILE, decltype(&std::fclose)> pem(std::fopen(path.c_str(), "r"), &std::fclose);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(
      pem ? PEM_read_X509(pem.get(), nullptr, nullptr, nullptr) : nullptr, &X509_free);
  unsigned char* der = nullptr;
  const int length = certificate ? i2d_X509(certificate.get(), &der) : 0;
  std::vector<unsigned char> bytes(der, der + std::max(length, 0));
  OPENSSL_free(der);
  return bytes;
}
