// Command lines the host refuses: status 1, nothing on standard output (or the controller window's answer
// with the values it read), and no window system needed to say so.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "Base64Text.h"
#include "HostProcess.h"
#include "dialogs-common/ArgumentReference.h"
#include "dialogs-common/Base64.h"
#include "dialogs-common/Certificate.h"
#include "dialogs-common/PropertyList.h"

namespace {

using HostTest::RunHost;

// One refused command line. The name becomes the suffix of the test's name through the generator
// at the end of the table, so it must be unique and hold only letters, digits and underscores.
struct Case {
  const char* name;
  std::vector<std::string> arguments;
  // Every row of the table below expects 1.
  int status;
};

// Carries the parameters only. These lines are kept apart from ControllerRefusal's because the
// host must print nothing for them, while a controller window still prints an answer.
class ArgumentFailure : public testing::TestWithParam<Case> {};

TEST_P(ArgumentFailure, EndsBeforeAnyWindowWithoutAnswer) {
  // No display: the host must not need one to refuse its arguments.
  char* environment[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
  // The environment array is the child's whole environment and ends with a null pointer. With PATH
  // alone in it, neither DISPLAY nor WAYLAND_DISPLAY reaches the host, even when the test itself
  // runs on a desktop.
  const HostTest::HostResult result = RunHost(GetParam().arguments, environment);
  EXPECT_EQ(result.status, GetParam().status);
  // A caller reads standard output as the window's answer, so even a partial line here would be a
  // failure.
  EXPECT_EQ(result.output, "");
}

// Rows differ from a plausible command line by one missing or bad value, which the row's name
// tells. 4294967296 is 2 to the 32nd: cut to 32 bits it would become 0, a language the host takes,
// so the number must be refused before it is narrowed. "caf\xE9" ends in a lead byte with no
// continuation bytes, hence is not UTF-8. The literal "Message\xFF\xFE" "Box" is split because B
// is a hexadecimal digit and would otherwise be read as part of the escape.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ArgumentFailure,
    testing::Values(
        Case{"NoArguments", {}, 1}, Case{"NoWindow", {"-message", "x", "-icon", "0"}, 1},
        Case{"EmptyWindow", {"-window", ""}, 1}, Case{"UnknownWindow", {"-window", "Nothing", "-lang", "0"}, 1},
        Case{"MessageWithoutText", {"-window", "MessageBox", "-icon", "0"}, 1},
        Case{"MessageWithEmptyText", {"-window", "MessageBox", "-message", "", "-icon", "0"}, 1},
        Case{"MessageIconThree", {"-window", "MessageBox", "-message", "x", "-icon", "3"}, 1},
        Case{"MessageIconNegative", {"-window", "MessageBox", "-message", "x", "-icon", "-1"}, 1},
        Case{"MessageWithoutIcon", {"-window", "MessageBox", "-message", "x"}, 1},
        Case{"QuestionLanguageFive", {"-window", "YesNoDialog", "-lang", "5", "-message", "x", "-button", "0"}, 1},
        Case{"QuestionWithoutLanguage", {"-window", "YesNoDialog", "-message", "x", "-button", "0"}, 1},
        Case{"QuestionButtonTwo", {"-window", "YesNoDialog", "-lang", "0", "-message", "x", "-button", "2"}, 1},
        Case{"QuestionWithoutMessage", {"-window", "YesNoDialog", "-lang", "0", "-button", "1"}, 1},
        Case{"OpenWithoutTitle", {"-window", "FileOpen", "-lang", "0", "-fileFilter", ""}, 1},
        Case{"SaveWithoutLanguage", {"-window", "FileSave", "-message", "x"}, 1},
        Case{"CertificateMissing", {"-window", "DisplayCert"}, 1},
        Case{"CertificateWithoutBytes", {"-window", "DisplayCert", "-cert", "!!=="}, 1},
        Case{"MessageNotUtf8", {"-window", "MessageBox", "-message", "caf\xE9", "-icon", "0"}, 1},
        Case{"CardWithoutMessage", {"-window", "ReinsertCard", "-lang", "0"}, 1},
        Case{"CardLanguageFour", {"-window", "ReinsertCard", "-lang", "4", "-message", "Reader"}, 1},
        // Values a caller should never send: empty, negative, huge, cut off, not base64, not UTF-8.
        Case{"KeyWithoutValueAtTheEnd", {"-window", "MessageBox", "-icon", "0", "-message"}, 1},
        Case{"IconHuge", {"-window", "MessageBox", "-message", "x", "-icon", "99999999999999999999999"}, 1},
        Case{"IconHugeNegative", {"-window", "MessageBox", "-message", "x", "-icon", "-99999999999999999999999"}, 1},
        Case{"IconEmpty", {"-window", "MessageBox", "-message", "x", "-icon", ""}, 1},
        Case{"HugeMessageWithBadIcon", {"-window", "MessageBox", "-message", std::string(100000, 'm'), "-icon", "7"}, 1},
        Case{"QuestionLanguageNegative", {"-window", "YesNoDialog", "-lang", "-1", "-message", "x", "-button", "0"}, 1},
        Case{"QuestionLanguageHuge",
             {"-window", "YesNoDialog", "-lang", "4294967296", "-message", "x", "-button", "0"}, 1},
        Case{"QuestionButtonNegative", {"-window", "YesNoDialog", "-lang", "0", "-message", "x", "-button", "-2"}, 1},
        Case{"QuestionMessageEmpty", {"-window", "YesNoDialog", "-lang", "0", "-message", "", "-button", "0"}, 1},
        Case{"OpenLanguageEmpty", {"-window", "FileOpen", "-lang", "", "-message", "x"}, 1},
        Case{"SaveLanguageNegative", {"-window", "FileSave", "-lang", "-5", "-message", "x", "-filename", "a"}, 1},
        Case{"CertificateEmpty", {"-window", "DisplayCert", "-cert", ""}, 1},
        Case{"CertificateNotBase64", {"-window", "DisplayCert", "-cert", "!!!! ???? ****"}, 1},
        Case{"WindowNotUtf8", {"-window", "Message\xFF\xFE" "Box", "-message", "x", "-icon", "0"}, 1},
        Case{"WindowHuge", {"-window", std::string(100000, 'W')}, 1}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// One command line refused by a controller window. There is no status field, as the test expects 1
// for all of them.
struct Refusal {
  const char* name;
  std::vector<std::string> arguments;
  // The answer up to, but without, " -log ", which the test appends. Spaces at its end count:
  // "SelectPKCS12  " must be followed by a third space before -log.
  std::string answer;
  // The log as plain text, each message ended by a newline; the host writes it in base64.
  std::string log;
};

class ControllerRefusal : public testing::TestWithParam<Refusal> {};

// The controller windows answer a refused command line with the values they read, and end with 1.
TEST_P(ControllerRefusal, AnswersWithTheValuesRead) {
  char* environment[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
  const HostTest::HostResult result = RunHost(GetParam().arguments, environment);
  // The answer does not turn the refusal into a success: the caller gets both the line and the
  // failing status.
  EXPECT_EQ(result.status, 1);
  const std::string prefix = GetParam().answer + " -log ";
  // An assertion that ends the test, because the substr below throws when the output is shorter
  // than the prefix.
  ASSERT_TRUE(result.output.starts_with(prefix)) << result.output;
  // The whole log is compared, so a message too many, one missing or a changed order fails as
  // well.
  EXPECT_EQ(OrvDialogs::Base64::DecodeSkippingForeign(result.output.substr(prefix.size())), GetParam().log);
}

using testkit::Base64;

// One certificate record; its bytes are never read before the window opens.
std::string OneCertificate() {
  std::string text;
  // A list of one record makes 0 the only valid index, and 1 the first one past the end, which the
  // IndexEqualToCount cases use.
  OrvDialogs::Certificate::encodeCertificateArrayToPropertyList(
      {OrvDialogs::Certificate({1, 2, 3}, "Jan Novák", "1.1.2030", "", false, false)}, text);
  return text;
}

// Two entries, so index 2 is the first that is out of range. As a -certs value the same list is
// well formed but holds texts where certificate records are expected.
const std::string kTwoItems = OrvDialogs::EncodeStringArray({"Účet 1", "Účet 2"});
// Stands for a value that does not decode to a list. The case using it expects only the general
// failure in the log, and the index 3 it was given in the answer.
const std::string kNoList = "bm90IGEgbGlzdA==";
// Property lists whose root is no array, and arrays whose elements are of the wrong kind.
const std::string kDictionaryRoot =
    Base64("<plist version=\"1.0\"><dict><key>data</key><data>AQID</data></dict></plist>");
// As an item list this fails when item 0 is fetched, not when the list is decoded: the expected
// log names the index.
const std::string kTextRoot = Base64("<plist version=\"1.0\"><string>Účet 1</string></plist>");
// Given to both kinds of list, which refuse it at different points: the item list logs that it
// cannot get index 0, the certificate list only that the arguments cannot be processed.
const std::string kArrayOfNumbers = Base64("<plist version=\"1.0\"><array><integer>7</integer></array></plist>");
// The part shared by the confirmation cases. It has no -rtf, so each of their logs begins with
// "object rtf not found"; the messages after it show that the reading goes on past that.
const std::string kSignatureLine[] = {"-window", "SignatureConfirm", "-lang", "2", "-version", "1.0", "-data", "eA==",
                                      "-hashAlg", "SHA-256", "-hashVal", "00"};

// Completes the shared line with a selection and a list. The index is passed as text, exactly as
// it would stand on a command line.
std::vector<std::string> SignatureConfirm(const std::string& index, const std::string& certs) {
  std::vector<std::string> line(std::begin(kSignatureLine), std::end(kSignatureLine));
  line.insert(line.end(), {"-selectedCert", index, "-certs", certs});
  return line;
}

// The answers show how far the reading got. For ListIndexTwoOfTwo the index 2 was read before it
// was found out of range, so it is echoed. For ListWithoutLanguage the line says 1 but the answer
// says 0, because the missing language ends the reading before the selection is taken. Likewise
// the PKCS12 answer lacks the file name that was given.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, ControllerRefusal,
    testing::Values(
        Refusal{"ListIndexTwoOfTwo",
                {"-window", "SelectItem", "-lang", "0", "-selectedItem", "2", "-items", kTwoItems},
                "SelectItem -selectedItem 2",
                "ListSelCtrl: Unable to get item at index 2\nListSelCtrl: Unable to process input args\n"},
        Refusal{"ListWithoutLanguage", {"-window", "SelectItem", "-selectedItem", "1", "-items", kTwoItems},
                "SelectItem -selectedItem 0", "object lang not found\nListSelCtrl: Unable to process input args\n"},
        Refusal{"SelectionUndecodableList",
                {"-window", "CertificateSelect", "-lang", "1", "-selectedCert", "3", "-certs", kNoList},
                "CertificateSelect -selectedCert 3", "CertSelCtrl: Unable to process input args\n"},
        Refusal{"ConfirmWithoutCertificates",
                {"-window", "SignatureConfirm", "-lang", "2", "-version", "1.0", "-data", "eA==", "-hashAlg", "SHA-256",
                 "-hashVal", "00", "-selectedCert", "1"},
                "SignatureConfirm -result 0 -selectedCert 1",
                "object rtf not found\nobject certs not found\nCertSelCtrl: Unable to process input args\n"},
        Refusal{"PKCS12WithoutLanguage", {"-window", "SelectPKCS12", "-filename", "/tmp/a.p12"}, "SelectPKCS12  ",
                "object lang not found\n"},
        Refusal{"PKCS12LanguageNegative", {"-window", "SelectPKCS12", "-lang", "-1", "-filename", ""}, "SelectPKCS12  ",
                "unknown language number -1\n"},
        Refusal{"SelectionListOfADictionary",
                {"-window", "CertificateSelect", "-lang", "0", "-selectedCert", "0", "-certs", kDictionaryRoot},
                "CertificateSelect -selectedCert 0", "CertSelCtrl: Unable to process input args\n"},
        Refusal{"SelectionListOfTexts",
                {"-window", "CertificateSelect", "-lang", "0", "-selectedCert", "0", "-certs", kTwoItems},
                "CertificateSelect -selectedCert 0", "CertSelCtrl: Unable to process input args\n"},
        Refusal{"SelectionIndexEqualToCount",
                {"-window", "CertificateSelect", "-lang", "1", "-selectedCert", "1", "-certs", OneCertificate()},
                "CertificateSelect -selectedCert 1",
                "CertSelCtrl: Unable to get cert at index 1\nCertSelCtrl: Unable to process input args\n"},
        Refusal{"ConfirmListOfADictionary", SignatureConfirm("0", kDictionaryRoot),
                "SignatureConfirm -result 0 -selectedCert 0",
                "object rtf not found\nCertSelCtrl: Unable to process input args\n"},
        Refusal{"ConfirmListOfNumbers", SignatureConfirm("0", kArrayOfNumbers),
                "SignatureConfirm -result 0 -selectedCert 0",
                "object rtf not found\nCertSelCtrl: Unable to process input args\n"},
        Refusal{"ConfirmIndexEqualToCount", SignatureConfirm("1", OneCertificate()),
                "SignatureConfirm -result 0 -selectedCert 1",
                "object rtf not found\nCertSelCtrl: Unable to get cert at index 1\n"
                "CertSelCtrl: Unable to process input args\n"},
        Refusal{"ListOfOneText",
                {"-window", "SelectItem", "-lang", "0", "-selectedItem", "0", "-items", kTextRoot},
                "SelectItem -selectedItem 0",
                "ListSelCtrl: Unable to get item at index 0\nListSelCtrl: Unable to process input args\n"},
        Refusal{"ListOfNumbers",
                {"-window", "SelectItem", "-lang", "0", "-selectedItem", "0", "-items", kArrayOfNumbers},
                "SelectItem -selectedItem 0",
                "ListSelCtrl: Unable to get item at index 0\nListSelCtrl: Unable to process input args\n"},
        Refusal{"ListOfCertificates",
                {"-window", "SelectItem", "-lang", "0", "-selectedItem", "0", "-items", OneCertificate()},
                "SelectItem -selectedItem 0",
                "ListSelCtrl: Unable to get item at index 0\nListSelCtrl: Unable to process input args\n"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A value by reference that cannot be read refuses the whole command line, an optional value as well;
// a claim beyond what the host takes is refused before anything is held (a sealed sparse file of a
// terabyte holds nothing).
TEST(ReferencedValues, UnreadableOrTooLargeAreRefusedWithOne) {
  // Without MFD_ALLOW_SEALING the kernel would refuse the seals added below. MFD_CLOEXEC is left
  // out, as the descriptor has to survive the start of the host.
  const int terabyte = ::memfd_create("sparse", MFD_ALLOW_SEALING);  // inherited by the host
  // The shift is done in off_t because 1 << 40 does not fit an int. It gives 1099511627776 bytes,
  // all of them a hole.
  ASSERT_EQ(::ftruncate(terabyte, off_t{1} << 40), 0);
  // Size and content are now fixed, and F_SEAL_SEAL fixes the set of seals. The file really has
  // the size claimed for it, so the claim is true and merely too large.
  ASSERT_EQ(::fcntl(terabyte, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE), 0);
  namespace Ref = OrvDialogs::ArgumentReference;
  // The second reference claims only 10 bytes, so its size is no reason to refuse it. It relies on
  // descriptor 900 not being open in the test process, from which the host would inherit it.
  const struct {
    const char* name;
    std::string reference;
  } references[] = {
      {"a terabyte", Ref::Format({terabyte, std::size_t{1} << 40})},
      {"a closed descriptor", Ref::Format({900, 10})},
  };
  char* environment[] = {const_cast<char*>("PATH=/usr/bin:/bin"), nullptr};
  for (const auto& r : references) {
    // Two references under two keys make four runs.
    for (const char* key : {"-message", "-info"}) {
      SCOPED_TRACE(std::string(r.name) + " as " + key);
      // This line has both the text and the icon whose absence the first table refuses, which
      // leaves the reference as the reason for a refusal.
      std::vector<std::string> arguments{"-window", "MessageBox", "-message", "x", "-icon", "0"};
      if (std::string(key) == "-info") {
        // The plain message stays, so the host has a text it could show; it must still refuse
        // instead of dropping the unreadable extra.
        arguments.insert(arguments.end(), {"-info", r.reference});
      } else {
        // Element 3 is the "x" after -message.
        arguments[3] = r.reference;
      }
      // The file has to stay open until the last run, hence the close after both loops.
      const HostTest::HostResult result = RunHost(arguments, environment);
      EXPECT_EQ(result.status, 1);
      EXPECT_EQ(result.output, "");
    }
  }
  ::close(terabyte);
}

}  // namespace
