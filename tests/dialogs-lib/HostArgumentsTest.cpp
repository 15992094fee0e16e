// The exact command line every operation gives the host.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "Certificates.h"
#include "FakeHostFixture.h"
#include "PlistTool.h"
#include "dialogs-common/ArgumentReference.h"

namespace {

using namespace FakeHost;
using OrvDialogs::Dialog;
using Arguments = std::vector<std::string>;

// Calls each dialog against the fake host, which first resolves the references in its arguments
// and then records them, and compares that record with the expected list. Each test sets up the
// answer before the call, because doing so also deletes the previous run's records. List arguments
// are decoded and read back as property lists instead of being compared as text. The last test
// also reads the unresolved command line, to tell what was sent openly from what was sent by
// reference.
class CommandLine : public Fixture {};

TEST_F(CommandLine, SimpleDialogs) {
  char path[64];
  bool answer = false;
  unsigned char der[] = {0x30, 0x03, 0x02, 0x01, 0x00};
  const std::string message = Protocol::MessageBoxAnswer("");
  const std::string opened = Protocol::FileDialogAnswer(Protocol::Window::kFileOpen, "", "");
  const std::string saved = Protocol::FileDialogAnswer(Protocol::Window::kFileSave, "", "");
  // Each row pairs a call with an answer its window accepts, so that the call returns 0 and the
  // arguments are the only thing in question. Null and empty info both leave out "-info", while a
  // null filter or file name is still sent, as an empty value.
  const struct {
    const char* name;
    std::function<std::int64_t()> call;
    std::string answer;
    Arguments expected;
  } cases[] = {
      {"message with info", [] { return Dialog::displayMessage("Hello", "More text", 1); }, message,
       {"-window", "MessageBox", "-message", "Hello", "-info", "More text", "-icon", "1"}},
      {"message, null info", [] { return Dialog::displayMessage("Hello", nullptr, 0); }, message,
       {"-window", "MessageBox", "-message", "Hello", "-icon", "0"}},
      {"message, empty info", [] { return Dialog::displayMessage("Hello", "", 2); }, message,
       {"-window", "MessageBox", "-message", "Hello", "-icon", "2"}},
      {"question with info", [&] { return Dialog::displayConfirmDialog("Sign?", "Really", 1, &answer); },
       Protocol::YesNoDialogAnswer(true, ""),
       {"-window", "YesNoDialog", "-lang", "2", "-message", "Sign?", "-info", "Really", "-button", "1"}},
      {"question without info", [&] { return Dialog::displayConfirmDialog("Sign?", "", 0, &answer); },
       Protocol::YesNoDialogAnswer(false, ""),
       {"-window", "YesNoDialog", "-lang", "2", "-message", "Sign?", "-button", "0"}},
      {"open, null filter",
       [&] { return Dialog::displayFileOpenDialog("Pick one", "ignored", path, sizeof path, nullptr); }, opened,
       {"-window", "FileOpen", "-lang", "2", "-message", "Pick one", "-fileFilter", ""}},
      {"open with filter",
       [&] { return Dialog::displayFileOpenDialog("Pick", nullptr, path, sizeof path, "PDF (pdf)|Text (txt)"); },
       opened, {"-window", "FileOpen", "-lang", "2", "-message", "Pick", "-fileFilter", "PDF (pdf)|Text (txt)"}},
      {"save, null name and filter",
       [&] { return Dialog::displayFileSaveDialog("Save as", nullptr, path, sizeof path, nullptr); }, saved,
       {"-window", "FileSave", "-lang", "2", "-message", "Save as", "-fileFilter", "", "-filename", ""}},
      {"save with name",
       [&] { return Dialog::displayFileSaveDialog("Save as", "out file.pdf", path, sizeof path, "PDF (pdf)"); },
       saved,
       {"-window", "FileSave", "-lang", "2", "-message", "Save as", "-fileFilter", "PDF (pdf)", "-filename",
        "out file.pdf"}},
      {"certificate", [&] { return Dialog::displayCertificate(der, sizeof der); }, Protocol::DisplayCertAnswer(""),
       {"-window", "DisplayCert", "-cert", "MAMCAQA="}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the call: it removes the old "args" record, so a host that never ran cannot
    // pass with the arguments of the previous row.
    Answer(c.answer);
    EXPECT_EQ(c.call(), 0);
    EXPECT_EQ(HostArguments(), c.expected);
  }
}

TEST_F(CommandLine, ReinsertCard) {
  // In this mode the fake host goes on reading standard input until it gets the close command or
  // the input ends. It records its arguments before that, so they can be read after the close.
  NoAnswer(0, "stdin");
  ASSERT_EQ(Dialog::displayReinsertCardDialog("Reader 1 / card 0042"), 0);
  EXPECT_EQ(Dialog::closeReinsertCardDialog(), 0);
  EXPECT_EQ(HostArguments(), (Arguments{"-window", "ReinsertCard", "-lang", "2", "-message", "Reader 1 / card 0042"}));
}

TEST_F(CommandLine, SelectCertificateSendsAListThatPlistlibReads) {
  const auto certs = ThreeCertificates();
  // The index goes both ways: its value on entry is sent as "-selectedCert", and the answer must
  // name an entry of the list.
  unsigned int index = 1;
  Answer(Protocol::CertificateSelectAnswer(1, ""));
  ASSERT_EQ(Dialog::displaySelectCertificateDialog(certs.data(), 3, &index), 0);
  const Arguments arguments = HostArguments();
  // Seven fixed arguments and the encoded list; stopping here keeps the access to arguments[7]
  // within bounds.
  ASSERT_EQ(arguments.size(), 8U);
  EXPECT_EQ(Arguments(arguments.begin(), arguments.begin() + 7),
            (Arguments{"-window", "CertificateSelect", "-lang", "2", "-selectedCert", "1", "-certs"}));

  const nlohmann::json list = PlistTool::Read(OrvDialogs::Util().Base64Decode(arguments[7]));
  ASSERT_EQ(list.size(), 3U);
  // Compares the whole record, so an additional key fails too. The five bytes 30 03 02 01 00
  // become the eight characters "MAMCAQA=", the last one being padding.
  EXPECT_EQ(list[0], (nlohmann::json{{"data", "MAMCAQA="},
                                     {"subjectStr", "Jan Novák"},
                                     {"notAfterStr", "31.12.2030"},
                                     {"certValidityMsgStr", "Platnost končí brzy"},
                                     {"forceRenew", false},
                                     {"warnRenew", true}}));
  // The bytes 30 01 FF encode to "MAH/", which needs no padding.
  EXPECT_EQ(list[1]["data"], "MAH/");
  EXPECT_EQ(list[1]["forceRenew"], true);
  EXPECT_EQ(list[2]["subjectStr"], "Third");
}

TEST_F(CommandLine, SelectItemSendsAListThatPlistlibReads) {
  // The items cover accented letters, characters that XML must escape, and an empty string, which
  // has to keep its place in the list.
  const char* items[] = {"Účet 1", "Account <2> & more", ""};
  // Differs from the answered index 0, so the "2" expected below can only be the value passed in.
  unsigned int index = 2;
  Answer(Protocol::SelectItemAnswer(0, ""));
  ASSERT_EQ(Dialog::displaySelectItemDialog(items, 3, &index), 0);
  const Arguments arguments = HostArguments();
  ASSERT_EQ(arguments.size(), 8U);
  EXPECT_EQ(Arguments(arguments.begin(), arguments.begin() + 7),
            (Arguments{"-window", "SelectItem", "-lang", "2", "-selectedItem", "2", "-items"}));
  EXPECT_EQ(PlistTool::Read(OrvDialogs::Util().Base64Decode(arguments[7])),
            (nlohmann::json{"Účet 1", "Account <2> & more", ""}));
}

TEST_F(CommandLine, ConfirmSignatureSendsRtfOnlyWhenGiven) {
  const auto certs = ThreeCertificates();
  bool decision = false;
  // Only a null pointer leaves "-rtf" out; an empty text is still sent, unlike the empty info of a
  // message box.
  for (const char* rtf : {static_cast<const char*>(nullptr), "", "{\\rtf1 Ahoj}"}) {
    SCOPED_TRACE(rtf == nullptr ? "null" : rtf);
    unsigned int index = 0;
    Answer(Protocol::SignatureConfirmAnswer(true, 0, ""));
    ASSERT_EQ(Dialog::displayConfirmSignatureDialog(certs.data(), 2, &index, "Pay 100 Kč", rtf, "SHA-256",
                                                    "AB CD EF", &decision),
              0);
    // The version is the one the fixture's SetUp passed to SetOrvSignVersion; the data is compared
    // in its Base64 form.
    Arguments expected{"-window",  "SignatureConfirm", "-lang",    "2",        "-version",      "1.2.3",
                       "-data",    Base64("Pay 100 Kč"), "-hashAlg", "SHA-256", "-hashVal", "AB CD EF",
                       "-selectedCert", "0"};
    if (rtf != nullptr) {
      expected.insert(expected.end(), {"-rtf", Base64(rtf)});
    }
    expected.push_back("-certs");
    const Arguments arguments = HostArguments();
    // The list follows "-certs" as the last argument: 14 fixed entries and "-certs" make 15
    // expected, so 16 arguments arrive without RTF and 18 with it.
    ASSERT_EQ(arguments.size(), expected.size() + 1);
    EXPECT_EQ(Arguments(arguments.begin(), arguments.end() - 1), expected);
    // Two entries, although the array holds three: the count passed to the call decides.
    EXPECT_EQ(PlistTool::Read(OrvDialogs::Util().Base64Decode(arguments.back())).size(), 2U);
  }
}

TEST_F(CommandLine, SelectPKCS12ProposesThePathBufferAndReplacesIt) {
  // The buffer is both input and output: its text is proposed to the host as "-filename", then
  // overwritten with the path from the answer.
  char path[64] = "/home/jan/old key.p12";
  char password[16];
  Answer(Protocol::SelectPKCS12Answer("/home/jan/new.p12", "s3cret", ""));
  ASSERT_EQ(OGD_SelectPKCS12(path, sizeof path, password, sizeof password), 0);
  EXPECT_EQ(HostArguments(), (Arguments{"-window", "SelectPKCS12", "-lang", "2", "-filename", "/home/jan/old key.p12"}));
  EXPECT_STREQ(path, "/home/jan/new.p12");
  EXPECT_STREQ(password, "s3cret");
}

// A command line is readable by every local account: it carries the keys, the window's name, the language
// and the small numbers, and every value of the caller's only as a reference, short as it may be.
TEST_F(CommandLine, EveryCallerValueTravelsByReference) {
  const auto certs = ThreeCertificates();
  const char* items[] = {"Účet 1", "Účet 2"};
  unsigned char der[] = {0x30, 0x03, 0x02, 0x01, 0x00};
  char path[64] = "/home/jan/key.p12";
  char password[16];
  // Index 1 is valid for the lists of two and of three entries, and the answers return 1 again, so
  // the cases can share the variable.
  unsigned index = 1;
  bool decision = false;
  const struct {
    std::string answer;
    std::function<std::int64_t()> call;
    // Texts that must not appear in the raw command line, in the form they would have there, hence
    // Base64 for the data. The two list dialogs name none; their lists are covered by the prefix
    // check below.
    std::vector<std::string> secrets;
  } cases[] = {
      {Protocol::MessageBoxAnswer(""), [] { return Dialog::displayMessage("Zpráva", "Více", 1); },
       {"Zpráva", "Více"}},
      {Protocol::YesNoDialogAnswer(true, ""),
       [&] { return Dialog::displayConfirmDialog("Otázka", "Pozor", 0, &decision); },
       {"Otázka", "Pozor"}},
      {Protocol::FileDialogAnswer(Protocol::Window::kFileOpen, "", ""),
       [&] { return Dialog::displayFileOpenDialog("Otevřít", nullptr, path, sizeof path, "PDF (pdf)"); },
       {"Otevřít", "PDF (pdf)"}},
      {Protocol::FileDialogAnswer(Protocol::Window::kFileSave, "", ""),
       [&] { return Dialog::displayFileSaveDialog("Uložit", "tajny.pdf", path, sizeof path, "PDF (pdf)"); },
       {"Uložit", "tajny.pdf", "PDF (pdf)"}},
      {Protocol::DisplayCertAnswer(""), [&] { return Dialog::displayCertificate(der, sizeof der); }, {"MAMCAQA="}},
      {Protocol::CertificateSelectAnswer(1, ""),
       [&] { return Dialog::displaySelectCertificateDialog(certs.data(), 3, &index); }, {}},
      {Protocol::SelectItemAnswer(1, ""), [&] { return Dialog::displaySelectItemDialog(items, 2, &index); }, {}},
      {Protocol::SignatureConfirmAnswer(true, 1, ""),
       [&] {
         return Dialog::displayConfirmSignatureDialog(certs.data(), 3, &index, "Pay", "{\\rtf1 P}", "SHA-256", "AB CD",
                                                      &decision);
       },
       {Base64("Pay"), "SHA-256", "AB CD", "1.2.3"}},
      {Protocol::SelectPKCS12Answer("/a.p12", "x", ""),
       [&] {
         // The file dialog cases above use the same buffer for their output, so the proposed path
         // is written again before this call.
         std::strcpy(path, "/home/jan/key.p12");
         return OGD_SelectPKCS12(path, sizeof path, password, sizeof password);
       },
       {"/home/jan/key.p12"}},
  };
  // Keys whose values may be sent as they are. A non-empty value of any other key must be a
  // reference, so a new key with a plain value fails until it is added here.
  const std::vector<std::string> plainKeys{"-window", "-lang", "-icon", "-button", "-selectedCert", "-selectedItem"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    Answer(c.answer);
    ASSERT_EQ(c.call(), 0);
    const Arguments sent = HostArguments("cmdline");
    const Arguments read = HostArguments();
    ASSERT_EQ(sent.size(), read.size());
    ASSERT_EQ(sent.size() % 2, 0U);
    // Arguments come in pairs of key and value, which the even count ensures: i is 1, 3, 5 and so
    // on for the values, and i - 1 is the key.
    for (std::size_t i = 1; i < sent.size(); i += 2) {
      SCOPED_TRACE(sent[i - 1]);
      EXPECT_EQ(sent[i - 1], read[i - 1]);
      if (std::find(plainKeys.begin(), plainKeys.end(), sent[i - 1]) != plainKeys.end()) {
        // An empty value under another key passes both branches unchecked, as it has nothing to
        // hide.
        EXPECT_EQ(sent[i], read[i]);
      } else if (!read[i].empty()) {
        EXPECT_TRUE(sent[i].starts_with(OrvDialogs::ArgumentReference::kPrefix)) << sent[i];
      }
    }
    std::string commandLine;
    for (const std::string& argument : sent) {
      commandLine += argument + " ";
    }
    // Searching the joined line also finds a text that is embedded in a longer argument.
    for (const std::string& secret : c.secrets) {
      EXPECT_EQ(commandLine.find(secret), std::string::npos) << secret;
    }
    // The fake host writes one line here for each reference it could not resolve, so an empty
    // record means that all were read.
    EXPECT_EQ(Recorded("resolve"), "");
    EXPECT_EQ(Recorded("fds.resolved"), "0 1 2 ") << "the files are closed once read";
  }
}

}  // namespace
