// Certificate reading against the openssl command line on real certificates of the system's CA bundle.
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "SystemCertificate.h"
#include "prompthost-core/CertificateInfo.h"

namespace {

using namespace PromptHost;
namespace fs = std::filesystem;

using testkit::CertificateDerOfPemFile;
using testkit::kSystemCertificates;
using testkit::SystemCertificateDer;

// One line of `openssl x509 <options>` for the file, without its "name=" prefix and line end.
std::string OpensslField(const fs::path& path, const std::string& options) {
  // The command goes through a shell, so the path is quoted to stay one word.
  const std::string command = "openssl x509 -noout " + options + " -in '" + path.string() + "'";
  // The deleter closes the pipe and waits for the command on each way out. If the pipe can't be
  // opened, the loop below is skipped and the result is an empty string, which then fails the
  // comparison.
  const std::unique_ptr<FILE, decltype(&::pclose)> pipe(::popen(command.c_str(), "r"), &::pclose);
  std::string output;
  std::array<char, 512> buffer{};
  // A line longer than the buffer arrives in pieces of up to 511 characters, which are joined
  // here. Reading goes on to the end of the output although only the first line is used.
  while (pipe && std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) {
    output += buffer.data();
  }
  output = output.substr(0, output.find('\n'));
  // Cuts at the first equals sign only, so "subject=C = US, O = X" gives "C = US, O = X". Without
  // an equals sign, find returns npos, and npos + 1 is 0, so the whole line is returned.
  return output.substr(output.find('=') + 1);
}

// The parameter is a file name within the directory of the system's certificates.
class SystemCertificate : public testing::TestWithParam<const char*> {};

TEST_P(SystemCertificate, AgreesWithTheOpensslCommand) {
  const fs::path path = kSystemCertificates / GetParam();
  const std::optional<CertificateInfo> info = ReadCertificateInfo(CertificateDerOfPemFile(path));
  ASSERT_TRUE(info.has_value());
  // The option -esc_msb with its minus switches off the escaping of non-ASCII bytes that oneline
  // turns on. Without it the accented letters of the Hungarian certificate would come out as
  // escapes and not match the UTF-8 of the reader.
  EXPECT_EQ(info->subject, OpensslField(path, "-subject -nameopt oneline,-esc_msb"));
  EXPECT_EQ(info->issuer, OpensslField(path, "-issuer -nameopt oneline,-esc_msb"));
  EXPECT_EQ(info->sha256Fingerprint, OpensslField(path, "-fingerprint -sha256"));
  EXPECT_EQ(info->sha1Fingerprint, OpensslField(path, "-fingerprint -sha1"));
  std::string serial = info->serialNumber;
  // The reader puts colons between the bytes of the serial number and openssl prints the digits
  // without them, so they are removed before the comparison.
  std::erase(serial, ':');
  EXPECT_EQ(serial, OpensslField(path, "-serial"));
  // Dates are checked for their form only, because openssl prints them in another layout; exact
  // values are compared for one known certificate below.
  EXPECT_FALSE(info->notBefore.empty());
  EXPECT_TRUE(info->notAfter.ends_with(" UTC")) << info->notAfter;
  EXPECT_FALSE(info->subjectSummary.empty());
}

// The choice covers RSA and elliptic curve keys, and a file name with equals signs and accented
// letters that has to survive the shell.
INSTANTIATE_TEST_SUITE_P(Bundle, SystemCertificate,
                         testing::Values("ISRG_Root_X1.pem", "NetLock_Arany_=Class_Gold=_Főtanúsítvány.pem",
                                         "Certum_EC-384_CA.pem", "DigiCert_Global_Root_CA.pem"));

TEST(CertificateInfo, FieldsOfAKnownCertificate) {
  const std::optional<CertificateInfo> info = ReadCertificateInfo(SystemCertificateDer("ISRG_Root_X1.pem"));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->subjectSummary, "ISRG Root X1");
  EXPECT_EQ(info->subject, "C = US, O = Internet Security Research Group, CN = ISRG Root X1");
  EXPECT_EQ(info->notBefore, "2015-06-04 11:04:38 UTC");
  EXPECT_EQ(info->notAfter, "2035-06-04 11:04:38 UTC");
  EXPECT_EQ(info->publicKey, "RSA, 4096 bits");
  EXPECT_EQ(info->keyUsage, (std::vector<std::string>{"Certificate signing", "CRL signing"}));

  const std::optional<CertificateInfo> ec = ReadCertificateInfo(SystemCertificateDer("Certum_EC-384_CA.pem"));
  ASSERT_TRUE(ec.has_value());
  EXPECT_EQ(ec->publicKey, "EC, 384 bits");
}

TEST(CertificateInfo, SummaryIsTheNameAsUtf8) {
  const std::optional<CertificateInfo> info =
      ReadCertificateInfo(SystemCertificateDer("NetLock_Arany_=Class_Gold=_Főtanúsítvány.pem"));
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->subjectSummary, "NetLock Arany (Class Gold) Főtanúsítvány");
}

TEST(CertificateInfo, SummaryFallsBackToEmailThenUnitThenOrganisation) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> entries;
    const char* summary;
  };
  // Each case drops the field that won in the one before. The entries are added from the least to
  // the most preferred, so a reader that simply took the first one would fail. A name with the
  // country alone still reads as a certificate, with an empty summary.
  for (const Case& c : {Case{{{"O", "Org"}, {"OU", "Unit"}, {"emailAddress", "a@b.cz"}, {"CN", "Jan Novák"}}, "Jan Novák"},
                        Case{{{"O", "Org"}, {"OU", "Unit"}, {"emailAddress", "a@b.cz"}}, "a@b.cz"},
                        Case{{{"O", "Org"}, {"OU", "Unit"}}, "Unit"}, Case{{{"O", "Org"}}, "Org"},
                        Case{{{"C", "CZ"}}, ""}}) {
    SCOPED_TRACE(c.summary);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
    // A new P-256 key for each case, which both goes into the certificate and signs it.
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    ASSERT_TRUE(certificate && key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    for (const auto& [field, value] : c.entries) {
      // The length -1 lets the library measure the string, the position -1 appends the entry, and
      // the final 0 makes it a name part of its own.
      X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value), -1, -1, 0);
    }
    X509_set_issuer_name(certificate.get(), name);
    // Offsets in seconds from now: the certificate is valid from this moment for one hour.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    // Signing comes last because the signature covers the name, dates and key set above. The call
    // returns the size of the signature, so success is any number above 0.
    ASSERT_GT(X509_sign(certificate.get(), key.get(), EVP_sha256()), 0);
    const std::optional<CertificateInfo> info = ReadCertificateInfo(testkit::DerOf(certificate.get()));
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->subjectSummary, c.summary);
    EXPECT_TRUE(info->keyUsage.empty()) << "no key usage extension";
  }
}

TEST(CertificateInfo, BytesThatAreNotExactlyOneCertificateGiveNothing) {
  std::vector<unsigned char> der = SystemCertificateDer("ISRG_Root_X1.pem");
  // Guards `der.end() - 1` below, which would be undefined for an empty vector.
  ASSERT_FALSE(der.empty());
  std::vector<unsigned char> truncated(der.begin(), der.end() - 1);
  std::vector<unsigned char> trailing = der;
  trailing.push_back(0);
  // The four inputs are nothing, a well-formed DER sequence that is no certificate, a certificate
  // short of its last byte, and one with a byte too many. The last needs a check of its own in the
  // reader, as a DER parser stops at the end of the certificate and leaves the rest unread.
  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{}, std::vector<unsigned char>{0x30, 0x03, 0x02, 0x01, 0x00}, truncated, trailing}) {
    EXPECT_FALSE(ReadCertificateInfo(bytes).has_value()) << bytes.size() << " bytes";
  }
}

}  // namespace
