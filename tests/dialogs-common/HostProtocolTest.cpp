// Every window's answer line, built as the host builds it and parsed as the library parses it. The bytes
// themselves are witnessed by the host's window tests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Base64Text.h"
#include "dialogs-common/Base64.h"
#include "dialogs-common/HostProtocol.h"

namespace {

using namespace OrvDialogs::HostProtocol;

using testkit::Base64;

// One answer to check: window is the first word the line must start with, and build receives the
// log so that each case can run with and without one.
struct RoundTrip {
  const char* name;
  std::string_view window;
  std::function<std::string(std::string_view log)> build;
  // Checks what the library reads from the built answer.
  std::function<void(std::string_view answer)> expectRead;
};

TEST(HostProtocol, EveryAnswerReadsBackAsBuilt) {
  // The largest 32-bit value serves as the number of entries, so the highest index that can be
  // chosen is kMost - 1.
  constexpr std::uint32_t kMost = 4294967295U;
  // Spaces, quotes and Czech letters would break a line of space-separated fields if the path were
  // written into it as it stands.
  const std::string path = "/home/jan/smlouva č. 1 'final'.pdf";
  // The space at the end must survive, so reading may not trim the value.
  const std::string password = "tajné heslo s mezerou ";
  // For answers that carry nothing besides the log.
  const auto noFields = [](std::string_view) {};
  const RoundTrip cases[] = {
      {"message", Window::kMessageBox, MessageBoxAnswer, noFields},
      {"certificate view", Window::kDisplayCert, DisplayCertAnswer, noFields},
      {"yes", Window::kYesNoDialog, [](std::string_view log) { return YesNoDialogAnswer(true, log); },
       [](std::string_view answer) { EXPECT_EQ(ParseYesNoDialogAnswer(answer), true); }},
      {"no", Window::kYesNoDialog, [](std::string_view log) { return YesNoDialogAnswer(false, log); },
       [](std::string_view answer) { EXPECT_EQ(ParseYesNoDialogAnswer(answer), false); }},
      {"file opened", Window::kFileOpen,
       [&](std::string_view log) { return FileDialogAnswer(Window::kFileOpen, path, log); },
       [&](std::string_view answer) { EXPECT_EQ(ParseFileDialogAnswer(answer), path); }},
      {"file save cancelled", Window::kFileSave,
       [](std::string_view log) { return FileDialogAnswer(Window::kFileSave, "", log); },
       [](std::string_view answer) { EXPECT_EQ(ParseFileDialogAnswer(answer), ""); }},
      {"certificate chosen", Window::kCertificateSelect,
       [](std::string_view log) { return CertificateSelectAnswer(kMost - 1, log); },
       [](std::string_view answer) {
         const ChosenIndex chosen = ParseCertificateSelectAnswer(answer, kMost);
         EXPECT_EQ(chosen.fault, AnswerFault::kNone);
         EXPECT_EQ(chosen.index, kMost - 1);
         // An index must be below the count: 4294967294 fits 4294967295 entries but not one fewer.
         EXPECT_EQ(ParseCertificateSelectAnswer(answer, kMost - 1).fault, AnswerFault::kIndexOutOfRange);
       }},
      {"item chosen", Window::kSelectItem, [](std::string_view log) { return SelectItemAnswer(1, log); },
       [](std::string_view answer) {
         const ChosenIndex chosen = ParseSelectItemAnswer(answer, 2);
         EXPECT_EQ(chosen.fault, AnswerFault::kNone);
         EXPECT_EQ(chosen.index, 1U);
         // Index 1 would be in range for 2 entries, so the fault can come only from the key.
         EXPECT_EQ(ParseCertificateSelectAnswer(answer, 2).fault, AnswerFault::kFormat) << "another window's key";
       }},
      {"signed", Window::kSignatureConfirm, [](std::string_view log) { return SignatureConfirmAnswer(true, 2, log); },
       [](std::string_view answer) {
         // Index 2 is the last one valid for 3 entries.
         const SignatureChoice choice = ParseSignatureConfirmAnswer(answer, 3);
         EXPECT_EQ(choice.fault, AnswerFault::kNone);
         EXPECT_EQ(choice.sign, true);
         EXPECT_EQ(choice.index, 2U);
       }},
      {"not signed", Window::kSignatureConfirm,
       [](std::string_view log) { return SignatureConfirmAnswer(false, 0, log); },
       [](std::string_view answer) {
         // A refusal still carries an index, and 0 is in range for the single entry.
         const SignatureChoice choice = ParseSignatureConfirmAnswer(answer, 1);
         EXPECT_EQ(choice.fault, AnswerFault::kNone);
         EXPECT_EQ(choice.sign, false);
         EXPECT_EQ(choice.index, 0U);
       }},
      {"PKCS#12 chosen", Window::kSelectPKCS12,
       [&](std::string_view log) { return SelectPKCS12Answer(path, password, log); },
       [&](std::string_view answer) {
         // Both values come back byte for byte, including the password's last space.
         const PKCS12Choice choice = ParseSelectPKCS12Answer(answer);
         EXPECT_EQ(choice.path, path);
         EXPECT_EQ(choice.password, password);
       }},
      {"PKCS#12 cancelled", Window::kSelectPKCS12,
       [](std::string_view log) { return SelectPKCS12Answer("", "", log); },
       [](std::string_view answer) {
         const PKCS12Choice choice = ParseSelectPKCS12Answer(answer);
         // Cancelling reads as two empty strings, not as a fault or a missing value.
         EXPECT_EQ(choice.path, "");
         EXPECT_EQ(choice.password, "");
       }},
  };
  // The log is handed over already in Base64, so its line breaks cannot split the answer.
  // AnswerLog gives it back still encoded, which is why the comparison below is with log itself.
  for (const std::string& log : {std::string(), Base64("object info not found\nPřijatý řetězec: x\n")}) {
    for (const RoundTrip& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (log.empty() ? ", empty log" : ", with log"));
      const std::string answer = c.build(log);
      SCOPED_TRACE(answer);
      EXPECT_TRUE(answer.starts_with(std::string(c.window) + " "));
      // Whoever writes the answer out has to add the line end.
      EXPECT_EQ(answer.find('\n'), std::string::npos) << "one line, without a line end";
      EXPECT_EQ(AnswerLog(answer), log);
      c.expectRead(answer);
    }
  }
}

TEST(HostProtocol, AnswersOfOtherWindowsAreNotRead) {
  // A complete answer, but of another window, gives no value rather than "no".
  EXPECT_EQ(ParseYesNoDialogAnswer(MessageBoxAnswer("")), std::nullopt);
  // The right window name without any field is not enough.
  EXPECT_EQ(ParseYesNoDialogAnswer("YesNoDialog"), std::nullopt);
  // Index 0 would fit the count of 1, so the fault is about the format and not the range.
  EXPECT_EQ(ParseSignatureConfirmAnswer(CertificateSelectAnswer(0, ""), 1).fault, AnswerFault::kFormat);
  // An answer without a log field gives no value, whereas an empty log reads back as an empty
  // string in the test above.
  EXPECT_EQ(AnswerLog("MessageBox"), std::nullopt);
}

}  // namespace
