// The controller windows' command lines: what each reads, and the status and log lines of each refusal.
#include <gtest/gtest.h>

#include <functional>

#include "Base64Text.h"
#include "HostLogFixture.h"
#include "dialogs-common/Base64.h"
#include "dialogs-common/PropertyList.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/ControllerArguments.h"

namespace {

using namespace PromptHost;
using OrvDialogs::Certificate;

using testkit::Base64;

// Serves both as the source of the encoded list and as the expected result of reading it. There
// are two entries, so 0 and 1 are the valid indexes and 2 is the first one refused; the refusal
// cases below count on that.
const std::vector<Certificate>& TwoCertificates() {
  static const std::vector<Certificate> certs{
      Certificate({1, 2, 3}, "Jan Novák", "31.12.2030", "Platnost vašeho certifikátu vyprší 31.12.2030.", false, false),
      Certificate({4, 5}, "Eva Malá", "1.2.2025", "Obnovte si hned svůj certifikát.", true, false)};
  return certs;
}

std::string CertificateList() {
  std::string text;
  Certificate::encodeCertificateArrayToPropertyList(TwoCertificates(), text);
  return text;
}

const std::string kItems = OrvDialogs::EncodeStringArray({"Účet 1", "Účet 2"});

// A complete command line but for the optional RTF. The index is passed as text so that a case can
// give "2" or "-1", and `extra` is added at the end, where further keys are still found.
std::vector<std::string> SignatureConfirmLine(const std::string& selected, std::vector<std::string> extra = {}) {
  std::vector<std::string> line{"-window",  "SignatureConfirm", "-lang",    "0",        "-version",
                                "2.4.1",    "-data",            Base64("Převod 100 Kč"), "-hashAlg", "SHA-256",
                                "-hashVal", "AB:CD",            "-selectedCert", selected, "-certs", CertificateList()};
  line.insert(line.end(), extra.begin(), extra.end());
  return line;
}

class ControllerArguments : public HostLogFixture {};

TEST_F(ControllerArguments, SignatureConfirmReadsEverything) {
  // The RTF is Base64 like the plain text, since its backslashes and braces are to arrive
  // unchanged.
  AppUtils::setArguments(SignatureConfirmLine("1", {"-rtf", Base64(R"({\rtf1 x})")}));
  SignatureConfirmArguments arguments;
  EXPECT_EQ(ReadSignatureConfirmArguments(arguments), 0);
  EXPECT_EQ(arguments.version, "2.4.1");
  EXPECT_EQ(arguments.plainText, "Převod 100 Kč");
  EXPECT_EQ(arguments.rtfText, R"({\rtf1 x})");
  EXPECT_EQ(arguments.hashAlg, "SHA-256");
  EXPECT_EQ(arguments.hashValue, "AB:CD");
  EXPECT_EQ(arguments.selectedCertIndex, 1U);
  // Compares whole certificates, so the texts and both flags have to survive the encoding, not
  // just the bytes.
  EXPECT_EQ(arguments.certs, TwoCertificates());
  EXPECT_EQ(Logged(), "CertSelCtrl: arguments processed.\n");
}

TEST_F(ControllerArguments, SignatureConfirmWithoutPreview) {
  AppUtils::setArguments(SignatureConfirmLine("0"));
  SignatureConfirmArguments arguments;
  EXPECT_EQ(ReadSignatureConfirmArguments(arguments), 0);
  // A missing RTF does not refuse the command line: the optional stays without a value, which
  // differs from an empty preview. The getter still logs the missing key, so that line stands
  // before the success line.
  EXPECT_FALSE(arguments.rtfText.has_value());
  EXPECT_EQ(Logged(), "object rtf not found\nCertSelCtrl: arguments processed.\n");
}

TEST_F(ControllerArguments, SelectionWindowsReadListAndIndex) {
  AppUtils::setArguments({"-window", "CertificateSelect", "-lang", "1", "-selectedCert", "1", "-certs", CertificateList()});
  CertificateSelectArguments certificates;
  EXPECT_EQ(ReadCertificateSelectArguments(certificates), 0);
  EXPECT_EQ(certificates.language, 1);
  EXPECT_EQ(certificates.selectedCertIndex, 1U);
  EXPECT_EQ(certificates.certs, TwoCertificates());

  AppUtils::setArguments({"-window", "SelectItem", "-lang", "2", "-selectedItem", "1", "-items", kItems});
  ListSelectArguments items;
  EXPECT_EQ(ReadListSelectArguments(items), 0);
  EXPECT_EQ(items.items, (std::vector<std::string>{"Účet 1", "Účet 2"}));
  EXPECT_EQ(items.selectedEntryIndex, 1U);
  // Both reads write to one log, so their lines are compared together in the order of the calls.
  // The certificate selection logs under the same prefix as the signature confirmation.
  EXPECT_EQ(Logged(), "CertSelCtrl: arguments processed.\nListSelCtrl: arguments processed.\n");
}

TEST_F(ControllerArguments, PKCS12AndCardWindows) {
  AppUtils::setArguments({"-window", "SelectPKCS12", "-lang", "0", "-filename", "/home/jan/podpis.p12"});
  SelectPKCS12Arguments pkcs12;
  EXPECT_EQ(ReadSelectPKCS12Arguments(pkcs12), 0);
  EXPECT_EQ(pkcs12.defaultFilePath, "/home/jan/podpis.p12");

  // An empty path counts as absent, as for the other keys, yet here it must not turn the status
  // into 1.
  AppUtils::setArguments({"-window", "SelectPKCS12", "-lang", "0", "-filename", ""});
  // Clears the path of the first read. Otherwise an untouched field would still hold
  // "/home/jan/podpis.p12" and the check for an empty one would fail.
  pkcs12 = {};
  EXPECT_EQ(ReadSelectPKCS12Arguments(pkcs12), 0) << "the proposed path is optional";
  EXPECT_EQ(pkcs12.defaultFilePath, "");

  AppUtils::setArguments({"-window", "ReinsertCard", "-lang", "2", "-message", "Reader 1 / Card A"});
  ReinsertCardArguments card;
  EXPECT_EQ(ReadReinsertCardArguments(card), 0);
  EXPECT_EQ(card.readerCardText, "Reader 1 / Card A");
  EXPECT_EQ(card.language, 2);
}

// One refused command line with the window that reads it. The name becomes part of the test's
// name, so it has to be unique and consist of letters, digits and underscores.
struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  std::function<int()> read;
  int status;
  std::string log;
};

// The wrappers of this group hide the type of the arguments, which differs from window to window,
// so that one table can hold them all. What was read is dropped, as a refusal is judged by its
// status and log alone.
int ReadSignature() {
  SignatureConfirmArguments arguments;
  return ReadSignatureConfirmArguments(arguments);
}
int ReadCertificates() {
  CertificateSelectArguments arguments;
  return ReadCertificateSelectArguments(arguments);
}
int ReadItems() {
  ListSelectArguments arguments;
  return ReadListSelectArguments(arguments);
}
int ReadPKCS12() {
  SelectPKCS12Arguments arguments;
  return ReadSelectPKCS12Arguments(arguments);
}
int ReadCard() {
  ReinsertCardArguments arguments;
  return ReadReinsertCardArguments(arguments);
}

class ControllerRefusal : public HostLogFixture, public testing::WithParamInterface<Refusal> {};

// The log is compared whole, so an extra line fails the test as well as a missing one. This is
// what pins down where reading stops.
TEST_P(ControllerRefusal, EndsWithItsStatusAndLogLines) {
  AppUtils::setArguments(GetParam().arguments);
  EXPECT_EQ(GetParam().read(), GetParam().status);
  EXPECT_EQ(Logged(), GetParam().log);
}

// Closing line that the certificate windows add after the line naming the cause. The item list has
// its own below, while the PKCS12 and card windows add none, so their cases expect the cause
// alone.
const std::string kCertRefused = "CertSelCtrl: Unable to process input args\n";
const std::string kItemsRefused = "ListSelCtrl: Unable to process input args\n";
// Valid Base64 around a property list that breaks off, so the refusal comes from decoding the list
// and not from the Base64.
const std::string kUndecodable = Base64("<plist><array>");

// The expected logs show the order of reading: a bad language ends it at once, data is read before
// the RTF and the RTF before the hash value, so only later failures are preceded by the missing
// RTF line. The index is checked last, against the decoded list: 2 of 2 is refused, and "-1"
// appears as 4294967295. An undecodable certificate list is refused without an index line, whereas
// an undecodable item list, or one holding certificates, is reported as having no item at index 0.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ControllerRefusal,
    testing::Values(
        Refusal{"ConfirmIndexEqualToCount", SignatureConfirmLine("2"), ReadSignature, 1,
                "object rtf not found\nCertSelCtrl: Unable to get cert at index 2\n" + kCertRefused},
        Refusal{"ConfirmNegativeIndex", SignatureConfirmLine("-1"), ReadSignature, 1,
                "object rtf not found\nCertSelCtrl: Unable to get cert at index 4294967295\n" + kCertRefused},
        Refusal{"ConfirmUndecodableList",
                {"-lang", "0", "-version", "1", "-data", "eA==", "-hashAlg", "a", "-hashVal", "b", "-selectedCert",
                 "0", "-certs", kUndecodable},
                ReadSignature, 1, "object rtf not found\n" + kCertRefused},
        Refusal{"ConfirmWithoutLanguage",
                {"-version", "1", "-data", "eA==", "-hashAlg", "a", "-hashVal", "b", "-selectedCert", "0", "-certs",
                 CertificateList()},
                ReadSignature, 1, "object lang not found\n" + kCertRefused},
        Refusal{"ConfirmLanguageFive", {"-lang", "5"}, ReadSignature, 1, "unknown language number 5\n" + kCertRefused},
        Refusal{"ConfirmWithoutHashValue",
                {"-lang", "0", "-version", "1", "-data", "eA==", "-hashAlg", "a", "-selectedCert", "0", "-certs",
                 CertificateList()},
                ReadSignature, 1, "object rtf not found\nobject hashVal not found\n" + kCertRefused},
        Refusal{"ConfirmDataNotUtf8",
                {"-lang", "0", "-version", "1", "-data", Base64("caf\xE9")}, ReadSignature, 1,
                "value of data is not valid UTF-8\n" + kCertRefused},
        Refusal{"SelectIndexEqualToCount", {"-lang", "0", "-selectedCert", "2", "-certs", CertificateList()},
                ReadCertificates, 1, "CertSelCtrl: Unable to get cert at index 2\n" + kCertRefused},
        Refusal{"SelectUndecodableList", {"-lang", "0", "-selectedCert", "0", "-certs", kUndecodable}, ReadCertificates,
                1, kCertRefused},
        Refusal{"SelectWithoutList", {"-lang", "0", "-selectedCert", "0"}, ReadCertificates, 1,
                "object certs not found\n" + kCertRefused},
        Refusal{"SelectWithoutLanguage", {"-selectedCert", "0", "-certs", CertificateList()}, ReadCertificates, 1,
                "object lang not found\n" + kCertRefused},
        Refusal{"ItemIndexEqualToCount", {"-lang", "0", "-selectedItem", "2", "-items", kItems}, ReadItems, 1,
                "ListSelCtrl: Unable to get item at index 2\n" + kItemsRefused},
        Refusal{"ItemsUndecodable", {"-lang", "0", "-selectedItem", "0", "-items", kUndecodable}, ReadItems, 1,
                "ListSelCtrl: Unable to get item at index 0\n" + kItemsRefused},
        Refusal{"ItemsOfCertificates", {"-lang", "0", "-selectedItem", "0", "-items", CertificateList()}, ReadItems, 1,
                "ListSelCtrl: Unable to get item at index 0\n" + kItemsRefused},
        Refusal{"ItemsWithoutLanguage", {"-selectedItem", "0", "-items", kItems}, ReadItems, 1,
                "object lang not found\n" + kItemsRefused},
        Refusal{"PKCS12WithoutLanguage", {"-filename", "/a.p12"}, ReadPKCS12, 1, "object lang not found\n"},
        Refusal{"PKCS12LanguageThree", {"-lang", "3"}, ReadPKCS12, 1, "unknown language number 3\n"},
        Refusal{"CardWithoutMessage", {"-lang", "0"}, ReadCard, 1, "object message not found\n"},
        Refusal{"CardWithoutLanguage", {"-message", "Reader"}, ReadCard, 1, "object lang not found\n"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
