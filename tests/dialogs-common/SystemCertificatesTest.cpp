// Real certificates of the system's CA bundle through the transfer format; OpenSSL supplies the DER
// bytes and checks what comes back.
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "SystemCertificate.h"
#include "dialogs-common/Certificate.h"

namespace {

using namespace OrvDialogs;
using testkit::CertificateDerOfPemFile;

TEST(SystemCertificates, RoundTripThroughTheTransferFormat) {
  std::vector<Certificate> certificates;
  for (const auto& entry : std::filesystem::directory_iterator(testkit::kSystemCertificates)) {
    if (entry.path().extension() != ".pem") {
      continue;
    }
    Certificate::Bytes der = CertificateDerOfPemFile(entry.path());
    // A file that yields no certificate is passed over; the minimum count below keeps this from
    // hiding a general failure.
    if (!der.empty()) {
      certificates.emplace_back(std::move(der), entry.path().stem().string(), "2030-01-01", "", false, false);
    }
  }
  // Without this minimum, an empty directory would leave the loop below with nothing to check.
  ASSERT_GE(certificates.size(), 20U) << "the ca-certificates package provides the CA bundle";

  std::string text;
  ASSERT_EQ(Certificate::encodeCertificateArrayToPropertyList(certificates, text), 0);
  std::vector<Certificate> decoded;
  ASSERT_EQ(Certificate::decodeCertificateArrayFromPropertyList(text, decoded), 0);
  ASSERT_EQ(decoded, certificates);
  for (const Certificate& certificate : decoded) {
    // d2i_X509 moves the pointer it is given past the bytes it has read, so it gets a local copy.
    const unsigned char* cursor = certificate.data().data();
    const std::unique_ptr<X509, decltype(&X509_free)> parsed(
        d2i_X509(nullptr, &cursor, static_cast<long>(certificate.data().size())), &X509_free);
    // subjectStr may be read without a check: the comparison above has shown that it holds the
    // file's stem.
    EXPECT_NE(parsed, nullptr) << *certificate.subjectStr();
  }
}

}  // namespace
