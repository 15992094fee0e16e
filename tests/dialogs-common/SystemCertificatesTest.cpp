// Real certificates of the system's CA bundle through the transfer format; OpenSSL supplies the DER
// bytes and checks what comes back.
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "dialogs-common/Certificate.h"

namespace {

using namespace OrvDialogs;

Certificate::Bytes DerOfPemFile(const std::filesystem::path& path) {
  const std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "r"), &std::fclose);
  if (!file) {
    return {};
  }
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(PEM_read_X509(file.get(), nullptr, nullptr, nullptr),
                                                                &X509_free);
  if (!certificate) {
    return {};
  }
  unsigned char* der = nullptr;
  const int length = i2d_X509(certificate.get(), &der);
  Certificate::Bytes bytes(der, der + std::max(length, 0));
  OPENSSL_free(der);
  return bytes;
}

TEST(SystemCertificates, RoundTripThroughTheTransferFormat) {
  std::vector<Certificate> certificates;
  for (const auto& entry : std::filesystem::directory_iterator("/etc/ssl/certs")) {
    if (entry.path().extension() != ".pem") {
      continue;
    }
    Certificate::Bytes der = DerOfPemFile(entry.path());
    if (!der.empty()) {
      certificates.emplace_back(std::move(der), entry.path().stem().string(), "2030-01-01", "", false, false);
    }
  }
  ASSERT_GE(certificates.size(), 20U) << "the ca-certificates package provides the CA bundle";

  std::string text;
  ASSERT_EQ(Certificate::encodeCertificateArrayToPropertyList(certificates, text), 0);
  std::vector<Certificate> decoded;
  ASSERT_EQ(Certificate::decodeCertificateArrayFromPropertyList(text, decoded), 0);
  ASSERT_EQ(decoded, certificates);
  for (const Certificate& certificate : decoded) {
    const unsigned char* cursor = certificate.data().data();
    const std::unique_ptr<X509, decltype(&X509_free)> parsed(
        d2i_X509(nullptr, &cursor, static_cast<long>(certificate.data().size())), &X509_free);
    EXPECT_NE(parsed, nullptr) << *certificate.subjectStr();
  }
}

}  // namespace
