// The certificates the system ships in its CA bundle, read with OpenSSL, as DER bytes for the code under test.
#pragma once

#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace testkit {

inline const std::filesystem::path kSystemCertificates = "/etc/ssl/certs";

using X509Pointer = std::unique_ptr<X509, decltype(&X509_free)>;

// The first certificate of a PEM file; null when the file is missing or holds none.
X509Pointer ReadPemCertificate(const std::filesystem::path& path);

// The certificate's DER encoding; empty for null.
std::vector<unsigned char> DerOf(const X509* certificate);

// The DER bytes of the first certificate of a PEM file; empty when there is none.
std::vector<unsigned char> CertificateDerOfPemFile(const std::filesystem::path& path);

// The DER bytes of a certificate of the system's bundle, by file name; empty when it is missing.
std::vector<unsigned char> SystemCertificateDer(const std::string& file);

}  // namespace testkit
