// Our transfer format against Python's plistlib, in both directions.
#include <gtest/gtest.h>

#include "PlistTool.h"
#include "dialogs-common/Base64.h"
#include "dialogs-common/Certificate.h"
#include "dialogs-common/PropertyList.h"

namespace {

using namespace OrvDialogs;
using nlohmann::json;

// Takes off the Base64 layer, leaving the bare property list document that plistlib can read.
std::string Unwrap(const std::string& transferText) { return Base64::DecodeSkippingForeign(transferText); }

// The reverse of Unwrap: makes transfer text of a document plistlib wrote, be it XML or binary.
std::string Wrap(const std::string& document) {
  return Base64::Encode(reinterpret_cast<const unsigned char*>(document.data()), document.size());
}

TEST(PlistInterop, PlistlibReadsOurCertificateList) {
  const std::vector<Certificate> certificates{
      Certificate({0x30, 0x03, 0x02, 0x01, 0x00}, "Žofie Černá", "1. 2. 2027",
                  "Platnost <vyprší> & \"brzy\"", false, true),
      Certificate({0xFF}, "B", "C", "", true, false)};
  std::string text;
  ASSERT_EQ(Certificate::encodeCertificateArrayToPropertyList(certificates, text), 0);

  // The data is expected as Base64 text and the flags as true booleans. Byte FF alone gives
  // "/w==", which also takes the "/" of the alphabet through.
  const json expected = json::array(
      {{{"data", "MAMCAQA="},
        {"subjectStr", "Žofie Černá"},
        {"notAfterStr", "1. 2. 2027"},
        {"certValidityMsgStr", "Platnost <vyprší> & \"brzy\""},
        {"forceRenew", false},
        {"warnRenew", true}},
       {{"data", "/w=="}, {"subjectStr", "B"}, {"notAfterStr", "C"}, {"certValidityMsgStr", ""},
        {"forceRenew", true}, {"warnRenew", false}}});
  // Whole values are compared, so an extra key, a missing key or a flag sent as a number fails
  // too.
  EXPECT_EQ(PlistTool::Read(Unwrap(text)), expected);
}

TEST(PlistInterop, PlistlibReadsOurItemList) {
  const std::vector<std::string> items{"Účet 123/456", "Second & <third>", ""};
  EXPECT_EQ(PlistTool::Read(Unwrap(EncodeStringArray(items))), json(items));
}

// The parameter names the format PlistTool::Write is to produce.
class PlistlibWritten : public testing::TestWithParam<std::string> {};

TEST_P(PlistlibWritten, CertificateListDecodes) {
  const json list = json::array(
      {{{"warnRenew", true}, {"data", "MIIBCgKCAQEA"}, {"notAfterStr", "30.6.2031"},
        {"subjectStr", "Petr Svoboda"}, {"forceRenew", false}, {"certValidityMsgStr", "Vše v pořádku"}}});
  std::vector<Certificate> decoded;
  // The decoder gets only the text and is not told the format, so it must recognise both by
  // itself.
  ASSERT_EQ(Certificate::decodeCertificateArrayFromPropertyList(Wrap(PlistTool::Write(list, GetParam())), decoded), 0);
  ASSERT_EQ(decoded.size(), 1U);
  // The constructor takes forceRenew before warnRenew; the two differ here, so exchanging them
  // would fail.
  const Certificate expected(Certificate::b64StringToData("MIIBCgKCAQEA"), "Petr Svoboda", "30.6.2031",
                             "Vše v pořádku", false, true);
  EXPECT_EQ(decoded[0], expected);
}

TEST_P(PlistlibWritten, ItemListDecodes) {
  const std::vector<std::string> items{"Jedna", "Dvě", "Tři"};
  std::vector<std::string> decoded;
  ASSERT_EQ(DecodeStringArray(Wrap(PlistTool::Write(json(items), GetParam())), decoded), 0);
  EXPECT_EQ(decoded, items);
}

// Both tests above run once for each format, which makes four runs.
INSTANTIATE_TEST_SUITE_P(Formats, PlistlibWritten, testing::Values("xml", "binary"));

}  // namespace
