// The certificate table and details: holders from the certificates themselves, and the statuses of data
// that is missing or no certificate.
#include <gtest/gtest.h>

#include <memory>

#include "SystemCertificate.h"
#include "prompthost-core/CertificateChoice.h"

namespace {

using namespace PromptHost;
using OrvDialogs::Certificate;
using testkit::SystemCertificateDer;

// The name given here is deliberately not the holder's, so a row that took its name from the
// caller instead of the certificate bytes would not match.
Certificate WithData(std::vector<unsigned char> data, const char* notAfter = "1.1.2030") {
  return Certificate(std::move(data), "caller's name", notAfter, "", false, false);
}

TEST(CertificateChoice, RowsNameTheHolderFromTheCertificate) {
  const std::vector<Certificate> certs{WithData(SystemCertificateDer("ISRG_Root_X1.pem"), "4.6.2035"),
                                       WithData(SystemCertificateDer("DigiCert_Global_Root_CA.pem"), "10.11.2031")};
  std::vector<CertificateRow> rows;
  ASSERT_EQ(LoadCertificateRows(certs, rows), 0);
  ASSERT_EQ(rows.size(), 2U);
  EXPECT_EQ(rows[0].cn, "ISRG Root X1");
  // The date, unlike the name, is the caller's text unchanged: the certificate itself would give a
  // full time, not "4.6.2035".
  EXPECT_EQ(rows[0].notAfter, "4.6.2035");
  EXPECT_EQ(rows[1].cn, "DigiCert Global Root CA");
}

TEST(CertificateChoice, RowsStopAtACertificateWithoutSummary) {
  // The middle entry is an empty DER sequence, well formed but no certificate. Reading stops there
  // with 4: the row before it stays in `rows`, and the valid third certificate is not added.
  const std::vector<Certificate> certs{WithData(SystemCertificateDer("ISRG_Root_X1.pem")), WithData({0x30, 0x00}),
                                       WithData(SystemCertificateDer("ISRG_Root_X1.pem"))};
  std::vector<CertificateRow> rows;
  EXPECT_EQ(LoadCertificateRows(certs, rows), 4);
  EXPECT_EQ(rows.size(), 1U);
}

TEST(CertificateChoice, ChosenCertificateStatuses) {
  CertificateInfo info;
  // No bytes at all give 5 and bytes that can't be read give 4, so a caller can tell missing data
  // from damaged data.
  EXPECT_EQ(ReadChosenCertificate(WithData({}), info), 5);
  EXPECT_EQ(ReadChosenCertificate(WithData({1, 2, 3}), info), 4);
  EXPECT_EQ(ReadChosenCertificate(WithData(SystemCertificateDer("ISRG_Root_X1.pem")), info), 0);
  EXPECT_EQ(info.subjectSummary, "ISRG Root X1");
}

TEST(CertificateChoice, ValidityNeedsAttentionWhenRenewalIsDueOrRequired) {
  // The first pair spells out its type, from which the element type of the whole list is deduced.
  // The four pairs are all the combinations of the two flags.
  for (const auto& [force, warn] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
    SCOPED_TRACE(testing::Message() << force << warn);
    EXPECT_EQ(ValidityNeedsAttention(Certificate({1}, "a", "b", "c", force, warn)), force || warn);
  }
}

}  // namespace
