// How the host's exit status and answer become the operations' results, outputs and log lines.
#include <gtest/gtest.h>

#include <cstring>

#include "Certificates.h"
#include "FakeHostFixture.h"

namespace {

using namespace FakeHost;
using OrvDialogs::Dialog;

class Answers : public Fixture {};

// The answer is valid in every case, so the result follows from how the host ended. 0, 1 and 8
// pass through, while a status outside the known ones becomes 7 and is named in the log. A host
// killed by signal 15 counts as 128 + 15 = 143, whatever status was asked for.
TEST_F(Answers, ExitStatusMapping) {
  const struct {
    const char* name;
    int status;
    const char* mode;
    std::int64_t expected;
    std::string log;
  } cases[] = {
      {"success", 0, "answer", 0, "log z GUI aplikace je prazdný\n"},
      {"host's invalid argument", 1, "answer", 1, "log z GUI aplikace je prazdný\n"},
      {"cancelled", 8, "answer", 8, "log z GUI aplikace je prazdný\n"},
      {"unknown status", 12, "answer", 7, "Unknown error code number occured:12\n\nlog z GUI aplikace je prazdný\n"},
      {"killed", 0, "signal", 7, "Unknown error code number occured:143\n\nlog z GUI aplikace je prazdný\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Answer(Protocol::MessageBoxAnswer(""), c.status, c.mode);
    EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), c.expected);
    // The comparison is exact in every round, so NewLog has to give only what was logged since it
    // was last read.
    EXPECT_EQ(NewLog(), c.log);
  }
}

TEST_F(Answers, HostLogIsTakenOver) {
  // The host's log travels as Base64 behind the answer and is logged decoded, line breaks
  // included.
  Answer(Protocol::MessageBoxAnswer(Base64("Alert shown\nOK pressed")));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
  EXPECT_EQ(NewLog(), "log z GUI aplikace: Alert shown\nOK pressed \n\n");

  // Found by fuzzing: a byte that leads an obsolete five-byte form reached the log unescaped.
  Answer(Protocol::MessageBoxAnswer(Base64("\xFA\xAA\xAA\xAA\xAA ok")));
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 0);
  // Each of the five bytes is written out separately as a quoted hex escape, and the readable text
  // after them stays as it was.
  EXPECT_EQ(NewLog(), "log z GUI aplikace: '\\xfa''\\xaa''\\xaa''\\xaa''\\xaa' ok \n\n");
}

TEST_F(Answers, EmptyOrForeignAnswers) {
  NoAnswer();
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 7);
  EXPECT_EQ(NewLog(), "") << "an empty answer logs nothing";

  char path[16] = "untouched";
  // The answer is well formed but names the save window while the open window was asked for, so
  // its path must not be used.
  Answer(WithLog("FileSave " + Base64("/tmp/a")));
  EXPECT_EQ(Dialog::displayFileOpenDialog("T", nullptr, path, sizeof path, nullptr), 7);
  EXPECT_EQ(NewLog(), "Chybná odpověď od FileOpen okna.\n\n");
  // All 16 bytes are compared, because the whole buffer is cleared and not just its first
  // character.
  EXPECT_EQ(std::string(path, sizeof path), std::string(sizeof path, '\0'));

  // The window name fits this time, but FF and FE cannot occur in UTF-8, and the answer is refused
  // like a foreign one.
  Answer("MessageBox \xFF\xFE -log ");
  EXPECT_EQ(Dialog::displayMessage("Hi", nullptr, 0), 7);
  EXPECT_EQ(NewLog(), "Chybná odpověď od MessageBox okna.\n\n");
}

TEST_F(Answers, Question) {
  bool answer = false;
  Answer(Protocol::YesNoDialogAnswer(true, ""));
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), 0);
  EXPECT_TRUE(answer);
  Answer(Protocol::YesNoDialogAnswer(false, ""));
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), 0);
  EXPECT_FALSE(answer);

  // The preset is the opposite of what a cleared result would be, so the last check of this block
  // proves that a wrong response leaves the variable alone.
  answer = true;
  Answer(WithLog("YesNoDialog maybe"));
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), 7);
  // The host's log is taken over before the response is judged, hence the order of the two lines.
  EXPECT_EQ(NewLog(), "log z GUI aplikace je prazdný\nWrong YesNoDialog response!\n");
  EXPECT_TRUE(answer);

  // With false preset, using the "yes" of this answer would show.
  answer = false;
  Answer("YesNoDialog yes");  // no "-log": success without an answer
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, &answer), 0);
  EXPECT_FALSE(answer);
  EXPECT_EQ(NewLog(), "Odpověď z GUI neobsahovala log.\n\n");

  // The third argument accepts 0 and 1 only, so 2 and -1 are the nearest values refused on either
  // side.
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 2, &answer), 1);
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, -1, &answer), 1);
  EXPECT_EQ(Dialog::displayConfirmDialog("Q", nullptr, 0, nullptr), 1);
  EXPECT_EQ(Dialog::displayConfirmDialog(nullptr, nullptr, 0, &answer), 1);
}

TEST_F(Answers, FileDialogBufferSizes) {
  // The buffer below has 10 bytes. "/tmp/abcd" is 9 characters and fits with its NUL, while
  // "/tmp/abcde" would need 11 bytes and gives the result 11. An empty choice is still a success.
  const struct {
    std::string chosen;
    std::int64_t expected;
  } cases[] = {{"/tmp/abcd", 0}, {"/tmp/abcde", 11}, {"", 0}};
  for (const bool save : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE((save ? "save " : "open ") + c.chosen);
      char path[10];
      // The filler makes a missing terminator or an uncleared buffer visible.
      std::memset(path, 'x', sizeof path);
      const std::string answer = WithLog(std::string(save ? "FileSave" : "FileOpen") + " '" + Base64(c.chosen) + "'");
      Answer(answer);
      const std::int64_t result = save ? Dialog::displayFileSaveDialog("T", "n", path, sizeof path, nullptr)
                                       : Dialog::displayFileOpenDialog("T", nullptr, path, sizeof path, nullptr);
      EXPECT_EQ(result, c.expected);
      if (c.expected == 0) {
        EXPECT_EQ(std::string(path), c.chosen);
      } else {
        EXPECT_EQ(std::string(path, sizeof path), std::string(sizeof path, '\0'));
      }
      // Only the save panel's answer is logged.
      EXPECT_EQ(NewLog().find(answer) != std::string::npos, save);
    }
  }
}

TEST_F(Answers, FileDialogCancelledAndInvalidArguments) {
  char path[32];
  std::memset(path, 'x', sizeof path);
  // Cancelling passes 8 through and clears the caller's buffer as well, so no old content can be
  // taken for a chosen path.
  Answer(Protocol::FileDialogAnswer(Protocol::Window::kFileOpen, "", ""), 8);
  EXPECT_EQ(Dialog::displayFileOpenDialog("T", nullptr, path, sizeof path, "Any (*)"), 8);
  EXPECT_EQ(std::string(path, sizeof path), std::string(sizeof path, '\0'));

  // The three calls below must be turned down by their arguments alone. That the host never ran is
  // checked at the end, so one call that started it would fail the test.
  NoAnswer();
  EXPECT_EQ(Dialog::displayFileOpenDialog("T", nullptr, nullptr, 10, nullptr), 1);
  EXPECT_EQ(Dialog::displayFileSaveDialog("T", nullptr, path, 0, nullptr), 1);
  EXPECT_EQ(Dialog::displayFileSaveDialog(nullptr, nullptr, path, sizeof path, nullptr), 1);
  EXPECT_FALSE(HostRan());
}

TEST_F(Answers, SelectCertificate) {
  auto certs = ThreeCertificates();
  unsigned int index = 0;
  Answer(Protocol::CertificateSelectAnswer(2, ""));
  EXPECT_EQ(Dialog::displaySelectCertificateDialog(certs.data(), 3, &index), 0);
  EXPECT_EQ(index, 2U);

  // With three certificates the valid indexes are 0 to 2, so 3 is the first one out of range. A
  // negative number and a word get the same message as 3, but an unknown option name is reported
  // as a wrong format.
  const struct {
    const char* answer;
    std::string log;
  } failures[] = {
      {"CertificateSelect -selectedCert 3", "Index vybraného certifikátu neodpovídá povolenému obsahu\n\n"},
      {"CertificateSelect -selectedCert -1", "Index vybraného certifikátu neodpovídá povolenému obsahu\n\n"},
      {"CertificateSelect -selectedCert two", "Index vybraného certifikátu neodpovídá povolenému obsahu\n\n"},
      {"CertificateSelect -selected 1", "Neočekávaný formát odpovědi z okna SelectCertificate\n\n"},
  };
  for (const auto& f : failures) {
    SCOPED_TRACE(f.answer);
    index = 1;
    Answer(WithLog(f.answer));
    EXPECT_EQ(Dialog::displaySelectCertificateDialog(certs.data(), 3, &index), 7);
    // After a failure the caller's index keeps the value it came with.
    EXPECT_EQ(index, 1U);
    EXPECT_EQ(NewLog(), "log z GUI aplikace je prazdný\n" + f.log);
  }

  NoAnswer();
  // The index is also an input, the initial selection, and must be below the count: 3 of 3 is
  // refused. It goes back to 0 afterwards so that each later call fails for its own reason.
  index = 3;
  EXPECT_EQ(Dialog::displaySelectCertificateDialog(certs.data(), 3, &index), 1);
  index = 0;
  EXPECT_EQ(Dialog::displaySelectCertificateDialog(certs.data(), 0, &index), 1);
  EXPECT_EQ(Dialog::displaySelectCertificateDialog(nullptr, 3, &index), 1);
  EXPECT_EQ(Dialog::displaySelectCertificateDialog(certs.data(), 3, nullptr), 1);
  for (const char* field : {"data", "dataLen", "subjectStr", "notAfterStr"}) {
    SCOPED_TRACE(field);
    // A fresh copy in each round has exactly one field broken, and in the last certificate, so a
    // check that stopped after the first ones would not pass.
    auto incomplete = ThreeCertificates();
    const std::string name = field;
    if (name == "data") incomplete[2].data = nullptr;
    if (name == "dataLen") incomplete[2].dataLen = 0;
    if (name == "subjectStr") incomplete[2].subjectStr = nullptr;
    if (name == "notAfterStr") incomplete[2].notAfterStr = nullptr;
    EXPECT_EQ(Dialog::displaySelectCertificateDialog(incomplete.data(), 3, &index), 1);
  }
  EXPECT_FALSE(HostRan());

  certs[1].certValidityMsgStr = nullptr;  // not a valid text: a failure, not an argument error
  EXPECT_EQ(Dialog::displaySelectCertificateDialog(certs.data(), 3, &index), 7);
  EXPECT_NE(NewLog().find("Exception occured:\ncertificate validity sentence is missing"), std::string::npos);
  EXPECT_FALSE(HostRan());
}

TEST_F(Answers, SelectItem) {
  const char* items[] = {"A", "B"};
  unsigned int index = 0;
  Answer(Protocol::SelectItemAnswer(1, ""));
  EXPECT_EQ(Dialog::displaySelectItemDialog(items, 2, &index), 0);
  EXPECT_EQ(index, 1U);

  // Two items allow the indexes 0 and 1. The 2 is refused and the index stays at 1 from the call
  // before.
  Answer(Protocol::SelectItemAnswer(2, ""));
  EXPECT_EQ(Dialog::displaySelectItemDialog(items, 2, &index), 7);
  EXPECT_EQ(index, 1U);
  EXPECT_EQ(NewLog(), "log z GUI aplikace je prazdný\nIndex vybrané položky neodpovídá obsahu seznamu\n\n");

  // The number is there, but the option name that should precede it is not, which is a wrong
  // format and not a wrong index.
  Answer(WithLog("SelectItem 1"));
  EXPECT_EQ(Dialog::displaySelectItemDialog(items, 2, &index), 7);
  EXPECT_EQ(NewLog(), "log z GUI aplikace je prazdný\nNeočekávaný formát odpovědi z okna SelectItem\n\n");

  NoAnswer();
  // A null item is not an argument error with result 1. It surfaces as an exception, gives 7 and
  // is logged with its position, still before the host is started.
  const char* withNull[] = {"A", nullptr};
  EXPECT_EQ(Dialog::displaySelectItemDialog(withNull, 2, &index), 7);
  EXPECT_NE(NewLog().find("Exception occured:\nitem 1 is missing"), std::string::npos);
  // C3 opens a two-byte sequence, but "(" cannot continue one.
  const char* notUtf8[] = {"\xC3("};
  // The index still holds 1 here, which a list of one item would refuse with 1 before its text is
  // looked at.
  index = 0;
  EXPECT_EQ(Dialog::displaySelectItemDialog(notUtf8, 1, &index), 7);
  index = 2;
  EXPECT_EQ(Dialog::displaySelectItemDialog(items, 2, &index), 1);
  EXPECT_FALSE(HostRan());
}

TEST_F(Answers, ConfirmSignature) {
  const auto certs = ThreeCertificates();
  unsigned int index = 0;
  bool decision = false;
  // The index and the decision are captured by reference, so each block presets them before the
  // call and reads them after it.
  auto confirm = [&] {
    return Dialog::displayConfirmSignatureDialog(certs.data(), 3, &index, "data", nullptr, "SHA-256", "00", &decision);
  };

  Answer(Protocol::SignatureConfirmAnswer(true, 2, ""));
  EXPECT_EQ(confirm(), 0);
  EXPECT_TRUE(decision);
  EXPECT_EQ(index, 2U);
  // The first two lines are logged before the host starts and the third comes from its answer, so
  // the log shows how far a call got.
  EXPECT_EQ(NewLog(), "Input parameters checked\nCreating certificates array\nlog z GUI aplikace je prazdný\n");

  index = 0;
  decision = false;
  Answer(Protocol::SignatureConfirmAnswer(true, 3, ""));
  EXPECT_EQ(confirm(), 7);
  EXPECT_TRUE(decision) << "the decision is stored before the index is checked";
  EXPECT_EQ(index, 0U);
  EXPECT_NE(NewLog().find("Index vybraného certifikátu neodpovídá povolenému obsahu\n\n"), std::string::npos);

  // The first two answers carry usable values under one wrong option name each, and the third ends
  // before its value.
  for (const char* malformed : {"SignatureConfirm -decision 1 -selectedCert 0", "SignatureConfirm -result 0 -index 0",
                                "SignatureConfirm -result"}) {
    SCOPED_TRACE(malformed);
    Answer(WithLog(malformed));
    EXPECT_EQ(confirm(), 7);
    EXPECT_NE(NewLog().find("Neočekávaný formát odpovědi z okna ConfirmSignature\n\n"), std::string::npos);
  }

  Answer(Protocol::SignatureConfirmAnswer(false, 0, ""), 12);
  EXPECT_EQ(confirm(), 12) << "this window's exit status is passed through unmapped";
  EXPECT_EQ(NewLog().find("Unknown error code"), std::string::npos);

  // The decision pointer and the data text are required. The parameter after the data may be null,
  // as the calls through the lambda show.
  NoAnswer();
  EXPECT_EQ(Dialog::displayConfirmSignatureDialog(certs.data(), 3, &index, "d", nullptr, "SHA-256", "00", nullptr), 1);
  EXPECT_EQ(Dialog::displayConfirmSignatureDialog(certs.data(), 3, &index, nullptr, nullptr, "SHA-256", "00", &decision),
            1);
  EXPECT_FALSE(HostRan());

  // Without a version the arguments still pass and the certificate array is begun, and only then
  // does an exception end the call with 7.
  OrvDialogs::SetOrvSignVersion(nullptr);
  // Starts a new stretch of the log, so that the comparison below can demand its text at the very
  // beginning; rfind with position 0 tests for a prefix.
  MarkLog();
  EXPECT_EQ(confirm(), 7);
  EXPECT_EQ(NewLog().rfind("Input parameters checked\nCreating certificates array\nException occured:\n"
                           "the product version has not been set",
                           0),
            0U);
  EXPECT_FALSE(HostRan());
}

// A caller that presets "sign" gets "do not sign" back from every run whose answer says no "sign".
TEST_F(Answers, ConfirmSignatureDecisionFailsClosed) {
  const auto certs = ThreeCertificates();
  // The first case returns 0 although nobody agreed to sign, so a caller has to read the decision
  // as well as the result. Signal 15 gives 128 + 15 = 143 here instead of 7, since this window's
  // status is not mapped.
  const struct {
    const char* name;
    std::string answer;  // empty: none
    int status;
    const char* mode;
    std::int64_t result;
  } cases[] = {
      {"an answer without its log", "SignatureConfirm -result 1 -selectedCert 0", 0, "answer", 0},
      {"the answer of another window", Protocol::YesNoDialogAnswer(true, ""), 0, "answer", 7},
      {"a host killed after answering", Protocol::SignatureConfirmAnswer(true, 0, ""), 0, "signal", 128 + 15},
      {"a host ending with 12", Protocol::SignatureConfirmAnswer(true, 0, ""), 12, "answer", 12},
      {"no answer at all", "", 0, "answer", 7},
      {"a result that is no number", WithLog("SignatureConfirm -result yes -selectedCert 0"), 0, "answer", 7},
      {"the user's no", Protocol::SignatureConfirmAnswer(false, 0, ""), 0, "answer", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An empty string stands for a host that prints nothing, but it still ends with the status and
    // in the manner given.
    if (c.answer.empty()) {
      NoAnswer(c.status, c.mode);
    } else {
      Answer(c.answer, c.status, c.mode);
    }
    unsigned int index = 0;
    // Starting from "sign" in each round proves that the call itself withdraws it.
    bool decision = true;
    EXPECT_EQ(
        Dialog::displayConfirmSignatureDialog(certs.data(), 3, &index, "data", nullptr, "SHA-256", "00", &decision),
        c.result);
    EXPECT_FALSE(decision);
  }
}

TEST_F(Answers, SelectPKCS12) {
  char path[32];
  char password[8];
  // The password buffer has 8 bytes: the 7 characters used here fit with their NUL, and the 8 used
  // further down do not and give 11.
  Answer(Protocol::SelectPKCS12Answer("/k.p12", "1234567", Base64("dialog closed")));
  EXPECT_EQ(Dialog::displaySelectPKCS12Dialog(nullptr, path, sizeof path, password, sizeof password), 0);
  EXPECT_STREQ(path, "/k.p12");
  EXPECT_STREQ(password, "1234567");
  // A null proposed path is accepted and reaches the host as an empty argument.
  EXPECT_EQ(HostArgument("-filename"), "");

  std::memset(password, 'x', sizeof password);
  Answer(Protocol::SelectPKCS12Answer("/k.p12", "12345678", ""));
  EXPECT_EQ(Dialog::displaySelectPKCS12Dialog("", path, sizeof path, password, sizeof password), 11);
  EXPECT_STREQ(path, "/k.p12") << "the path is copied before the password is found too long";
  EXPECT_EQ(std::string(password, sizeof password), std::string(sizeof password, '\0'));

  // A path of 32 characters needs 33 bytes with its NUL, so it overruns the buffer by one. The
  // result is 11 and the path buffer is cleared.
  Answer(Protocol::SelectPKCS12Answer(std::string(32, 'p'), "pw", ""));
  EXPECT_EQ(Dialog::displaySelectPKCS12Dialog("", path, sizeof path, password, sizeof password), 11);
  EXPECT_EQ(std::string(path, sizeof path), std::string(sizeof path, '\0'));

  Answer(Protocol::SelectPKCS12Answer("", "", ""), 8);
  EXPECT_EQ(Dialog::displaySelectPKCS12Dialog("", path, sizeof path, password, sizeof password), 8);

  NoAnswer();
  EXPECT_EQ(Dialog::displaySelectPKCS12Dialog("", nullptr, 8, password, sizeof password), 1);
  EXPECT_EQ(Dialog::displaySelectPKCS12Dialog("", path, sizeof path, password, 0), 1);
  EXPECT_FALSE(HostRan());
}

TEST_F(Answers, PasswordNeverReachesTheLog) {
  const std::string secret = "Tajn3-Heslo!";
  char path[32];
  char password[32];
  // A successful answer, one for the wrong window and one whose password does not fit.
  for (const std::string window : {"SelectPKCS12", "FileOpen"}) {
    // The secret has 12 characters, so it fits into 32 bytes but not into 4.
    for (const unsigned int size : {32U, 4U}) {
      Answer(WithLog(window + " " + Base64("/k.p12") + " " + Base64(secret), "PKCS#12 window closed"));
      Dialog::displaySelectPKCS12Dialog("", path, sizeof path, password, size);
    }
  }
  const std::string log = OrvDialogs::GetLogBuffer();
  // This must hold for the two checks after it to mean anything, since an empty log would pass
  // them as well. The password is searched for both as plain text and in the Base64 form the
  // answer carries.
  EXPECT_NE(log.find("PKCS#12 window closed"), std::string::npos);
  EXPECT_EQ(log.find(secret), std::string::npos);
  EXPECT_EQ(log.find(Base64(secret)), std::string::npos);
}

TEST_F(Answers, CertificateView) {
  unsigned char der[] = {0x30, 0x00};
  // This window passes the host's 4 through, and it also returns 4 for missing data or a length of
  // 0, where the other dialogs return 1.
  Answer(Protocol::DisplayCertAnswer(""), 4);
  EXPECT_EQ(Dialog::displayCertificate(der, sizeof der), 4);
  NoAnswer();
  EXPECT_EQ(Dialog::displayCertificate(nullptr, 2), 4);
  EXPECT_EQ(Dialog::displayCertificate(der, 0), 4);
  EXPECT_FALSE(HostRan());
}

TEST_F(Answers, MessageBoxArguments) {
  NoAnswer();
  EXPECT_EQ(Dialog::displayMessage(nullptr, "info", 0), 1);
  // The last argument accepts 0 to 2, so 3 and -1 are refused as arguments. A text that is not
  // UTF-8 gives 7 with a logged exception instead; in neither case is the host started.
  EXPECT_EQ(Dialog::displayMessage("m", nullptr, 3), 1);
  EXPECT_EQ(Dialog::displayMessage("m", nullptr, -1), 1);
  EXPECT_FALSE(HostRan());
  EXPECT_EQ(Dialog::displayMessage("not UTF-8 \xC3", nullptr, 0), 7);
  EXPECT_NE(NewLog().find("Exception occured:\nmessage is not valid UTF-8"), std::string::npos);
  EXPECT_FALSE(HostRan());
}

}  // namespace
