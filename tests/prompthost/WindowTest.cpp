// The real host's dialogs under the test display, answered by key presses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <tuple>
#include <fstream>
#include <sstream>

#include "Base64Text.h"
#include "Environment.h"
#include "HostProcess.h"
#include "LocaleEnvironment.h"
#include "KeysAtMap.h"
#include "SystemCertificate.h"
#include "dialogs-common/Base64.h"
#include "dialogs-common/Certificate.h"

namespace {

namespace fs = std::filesystem;
using HostTest::HostResult;
using HostTest::KeyPresser;
using HostTest::RunHost;

using testkit::Base64;

// Cuts at the last " -log ", six characters long, and decodes what follows; Base64 holds no space,
// so the log itself cannot contain the marker. "DisplayCert -log " gives an empty log, while an
// answer without the marker gives "<no log>", so the two stay distinct in a failed check.
std::string DecodedLog(const std::string& answer) {
  const std::size_t log = answer.rfind(" -log ");
  return log == std::string::npos ? "<no log>" : OrvDialogs::Base64::DecodeSkippingForeign(answer.substr(log + 6));
}

// A certificate that cannot be read gives no bytes and so an empty text.
std::string CertificateBase64(const char* name) {
  const std::vector<unsigned char> der = testkit::SystemCertificateDer(name);
  return OrvDialogs::Base64::Encode(der.data(), der.size());
}

// Runs the host while the actions are performed in its window.
HostResult Answered(const std::vector<std::string>& arguments, const std::vector<std::string>& actions) {
  // Started first, because RunHost returns only when the host has ended, and the host waits for
  // these keys.
  KeyPresser presser(actions);
  HostResult result = RunHost(arguments);
  EXPECT_TRUE(presser.Finish()) << "no window appeared";
  return result;
}

class HostWindow : public testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests apart, also when several processes run them at
    // the same time.
    m_dir = fs::temp_directory_path() / ("orv-prompthost-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a directory left by an interrupted run may still be here.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  fs::path m_dir;
};

TEST_F(HostWindow, MessageBoxIsClosedWithReturn) {
  const HostResult result = Answered({"-window", "MessageBox", "-message", "Podpis byl vytvořen.", "-info",
                                      "Soubor je uložen.", "-icon", "0"},
                                     {"key:Return"});
  EXPECT_EQ(result.status, 0);
  // The marker is sent even when nothing was logged, with nothing after it.
  EXPECT_EQ(result.output, "MessageBox -log ");
}

TEST_F(HostWindow, MessageBoxWithoutInfoLogsTheMissingKey) {
  // Leaving out -info is no error: the window opens, the status stays 0 and the missing key is
  // only logged. Escape closes a message box with the same status as Return.
  const HostResult result = Answered({"-window", "MessageBox", "-message", "Stop", "-icon", "2"}, {"key:Escape"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "MessageBox -log " + Base64("object info not found\n"));
}

TEST_F(HostWindow, QuestionOffersTheDefaultAnswerFirst) {
  struct Case {
    const char* button;
    const char* keys;
    const char* answer;
  };
  // -button names the default answer, 0 for yes and 1 for no. Return takes it, Tab moves to the
  // other one, and Escape says no whichever is the default.
  for (const Case& c : {Case{"1", "key:Return", "YesNoDialog no"}, Case{"0", "key:Return", "YesNoDialog yes"},
                        Case{"1", "key:Tab Return", "YesNoDialog yes"}, Case{"0", "key:Tab space", "YesNoDialog no"},
                        Case{"0", "key:Escape", "YesNoDialog no"}, Case{"1", "key:Escape", "YesNoDialog no"}}) {
    SCOPED_TRACE(std::string(c.button) + " " + c.keys);
    const HostResult result = Answered(
        {"-window", "YesNoDialog", "-lang", "0", "-message", "Smazat?", "-info", "Nelze vrátit.", "-button", c.button},
        {c.keys});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, std::string(c.answer) + " -log ");
  }
}

TEST_F(HostWindow, OpenPanelAnswersTheTypedPath) {
  // The upper-case extension must pass the filter "pdf", and the space and diacritics must come
  // back intact, which the Base64 form of the answer allows.
  const fs::path file = m_dir / "smlouva č. 1.PDF";
  std::ofstream(file) << "x";
  const HostResult result =
      Answered({"-window", "FileOpen", "-lang", "2", "-message", "Open the contract", "-fileFilter", "PDF (pdf)"},
               {"path:" + file.string(), "key:Return"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "FileOpen '" + Base64(file.string()) + "' -log ");
}

// More types than the panel takes as patterns: it lists every file, and still accepts only those types.
TEST_F(HostWindow, OpenPanelWithManyTypesTakesOnlyThose) {
  // Builds "pdf,x0,x1,…,x299", 301 types in all.
  std::string extensions = "pdf";
  for (int i = 0; i < 300; ++i) {
    extensions += ",x" + std::to_string(i);
  }
  const fs::path other = m_dir / "smlouva.doc";
  const fs::path allowed = m_dir / "smlouva.X299";
  std::ofstream(other) << "x";
  std::ofstream(allowed) << "x";
  // The first Return must leave the panel open, as .doc is not allowed; Ctrl+A then replaces that
  // path with the second. "X299" matches the last type, x299, whatever its case. Had the first
  // path been taken, the answer would carry it.
  const HostResult result = Answered(
      {"-window", "FileOpen", "-lang", "2", "-message", "Open the contract", "-fileFilter", "Dokumenty (" + extensions + ")"},
      {"path:" + other.string(), "key:Return", "key:ctrl+a", "path:" + allowed.string(), "key:Return"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "FileOpen '" + Base64(allowed.string()) + "' -log ");
}

TEST_F(HostWindow, SavePanelAppendsTheFirstAllowedExtension) {
  struct Case {
    const char* typed;
    const char* saved;
  };
  // With p7s and pdf allowed, "podpis" gains the first type, "podpis.PDF" already has an allowed
  // one and keeps its capitals, and "a.txt" has a type outside the list, so the first is added
  // after it.
  for (const Case& c : {Case{"podpis", "podpis.p7s"}, Case{"podpis.PDF", "podpis.PDF"}, Case{"a.txt", "a.txt.p7s"}}) {
    SCOPED_TRACE(c.typed);
    const HostResult result = Answered({"-window", "FileSave", "-lang", "0", "-message", "Uložit podpis",
                                        "-fileFilter", "Podpis (p7s,pdf)", "-filename", "navrh"},
                                       {"key:ctrl+a", "path:" + (m_dir / c.typed).string(), "key:Return"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "FileSave '" + Base64((m_dir / c.saved).string()) + "' -log ");
  }
}

// The extension is appended after the panel: the panel asks before replacing a file exactly when the path
// with its extension exists, whatever the name typed; "no" keeps it open, here for another name.
TEST_F(HostWindow, SavePanelAsksBeforeReplacingTheFinalPath) {
  const std::string title = "Uložit zprávu";
  struct Case {
    const char* existing;  // a file there before the panel opens; empty for none
    const char* typed;
    const char* reply;  // at the question; empty where none may come
    const char* saved;
  };
  // In the first four rows the final path exists, so the question comes. In the fifth only
  // "zprava" exists while the final path is "zprava.pdf", and in the last nothing does, so neither
  // asks.
  for (const Case& c : {Case{"zprava.pdf", "zprava", "no", "jina.pdf"}, Case{"zprava.pdf", "zprava", "yes", "zprava.pdf"},
                        Case{"zprava.pdf", "zprava.pdf", "no", "jina.pdf"}, Case{"zprava.PDF", "zprava.PDF", "yes", "zprava.PDF"},
                        Case{"zprava", "zprava", "", "zprava.pdf"}, Case{"", "zprava", "", "zprava.pdf"}}) {
    SCOPED_TRACE(std::string(c.existing) + " / " + c.typed + " / " + c.reply);
    // Each row starts from an empty directory; a file from the row before could bring up a
    // question that this row does not expect.
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
    if (*c.existing != '\0') {
      std::ofstream(m_dir / c.existing) << "podepsáno";
    }
    std::vector<std::string> actions{"key:ctrl+a", "path:" + (m_dir / c.typed).string(), "key:Return"};
    // After no, the actions wait for the question to go before typing again, or the keys would
    // reach it instead of the panel. "jina" then comes back as "jina.pdf".
    if (std::string(c.reply) == "no") {
      // Return and Escape both say no.
      actions.insert(actions.end(), {"window:OrvSign", "key:Escape", "gone:OrvSign", "key:ctrl+a",
                                     "path:" + (m_dir / "jina").string(), "key:Return"});
    } else if (std::string(c.reply) == "yes") {
      // No is the default of the question, so yes takes a Tab first.
      actions.insert(actions.end(), {"window:OrvSign", "key:Tab Return"});
    } else {
      // A question would keep the panel: these would then say no and cancel it.
      actions.insert(actions.end(), {"gone:" + title, "key:Escape", "key:Escape"});
    }
    const HostResult result = Answered({"-window", "FileSave", "-lang", "2", "-message", title,
                                        "-fileFilter", "PDF (pdf)", "-filename", "navrh"},
                                       actions);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, "FileSave '" + Base64((m_dir / c.saved).string()) + "' -log ");
  }
}

// The paths the panels hand out stay off the user's list of recently used files, which other programs
// show: a home of the test's own, where the toolkit would keep that list, gains nothing.
TEST_F(HostWindow, FilePanelsLeaveTheRecentFilesAlone) {
  const fs::path home = m_dir / "home";
  fs::create_directories(home);
  // XDG_DATA_HOME has to go as well as HOME: where it is set, it decides the place of the user's
  // data, and the check at the end would look in the wrong directory.
  std::vector<std::string> variables = testenvironment::ThisEnvironment({"HOME=", "XDG_DATA_HOME="});
  variables.push_back("HOME=" + home.string());
  // The pointers lead into the strings of `variables`, which must stay unchanged until the host
  // has started; the null added last ends the list.
  std::vector<char*> environment;
  for (std::string& variable : variables) {
    environment.push_back(variable.data());
  }
  environment.push_back(nullptr);

  const fs::path key = m_dir / "klic.p12";
  // The open panel needs an existing file, while the save panel's path is a new one.
  std::ofstream(key) << "x";
  // The save panel's name field holds the proposed name, which Ctrl+A selects to be typed over.
  for (const auto& [window, file, first] : {std::tuple{"FileOpen", key, ""}, {"FileSave", m_dir / "podpis.p7s", "key:ctrl+a"}}) {
    SCOPED_TRACE(window);
    KeyPresser presser({first, "path:" + file.string(), "key:Return"});
    const HostResult result =
        RunHost({"-window", window, "-lang", "2", "-message", "Key", "-fileFilter", "", "-filename", "navrh"},
                environment.data());
    EXPECT_TRUE(presser.Finish());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.output, std::string(window) + " '" + Base64(file.string()) + "' -log ");
  }
  // Checked after both panels have answered with a path, since a cancelled panel would have no
  // path to record.
  EXPECT_FALSE(fs::exists(home / ".local/share/recently-used.xbel"));
}

TEST_F(HostWindow, EscapeCancelsTheFilePanels) {
  for (const char* window : {"FileOpen", "FileSave"}) {
    SCOPED_TRACE(window);
    // The save panel is given a proposed name, and cancelling must still answer an empty path and
    // not that name.
    const HostResult result =
        Answered({"-window", window, "-lang", "1", "-message", "Súbor", "-fileFilter", "", "-filename", "a.txt"},
                 {"key:Escape"});
    EXPECT_EQ(result.status, 8);
    EXPECT_EQ(result.output, std::string(window) + " '' -log ");
  }
}

TEST_F(HostWindow, FilterGroupWithoutBracketsStillAnswers) {
  // Run without key presses, because the host ends by itself before a window could take them. The
  // answer keeps its usual form with an empty path, and the reason travels in the log.
  const HostResult result =
      RunHost({"-window", "FileOpen", "-lang", "0", "-message", "Otevřít", "-fileFilter", "PDF soubory"});
  EXPECT_EQ(result.status, 7);
  ASSERT_TRUE(result.output.starts_with("FileOpen '' -log ")) << result.output;
  EXPECT_TRUE(DecodedLog(result.output).starts_with("Exception occured:\nfile filter group without")) << result.output;
}

TEST_F(HostWindow, CertificateViewOfASystemCertificate) {
  const std::string certificate = CertificateBase64("ISRG_Root_X1.pem");
  // Without this check a missing system file would send an empty certificate and fail below with a
  // misleading result.
  ASSERT_FALSE(certificate.empty());
  const HostResult result = Answered({"-window", "DisplayCert", "-cert", certificate}, {"key:Return"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.output, "DisplayCert -log ");
}

TEST_F(HostWindow, BytesThatAreNoCertificateShowNothingAndAnswer) {
  // No window opens, so no key is pressed. Status and answer are those of a view that was shown
  // and closed; only the log tells the difference.
  const HostResult result = RunHost({"-window", "DisplayCert", "-cert", Base64("not a certificate")});
  EXPECT_EQ(result.status, 0);
  ASSERT_TRUE(result.output.starts_with("DisplayCert -log ")) << result.output;
  EXPECT_NE(DecodedLog(result.output).find("could not be read"), std::string::npos);
}

std::vector<unsigned char> CertificateDer(const char* name) {
  const std::string encoded = CertificateBase64(name);
  return OrvDialogs::Certificate::b64StringToData(encoded);
}

// Two system certificates, or the given records, in the transfer format.
std::string CertificateList(std::vector<OrvDialogs::Certificate> certs = {}) {
  // An empty list stands for the default pair, so this function cannot produce a list without
  // certificates.
  if (certs.empty()) {
    certs = {OrvDialogs::Certificate(CertificateDer("ISRG_Root_X1.pem"), "ISRG", "4.6.2035", "", false, false),
             OrvDialogs::Certificate(CertificateDer("DigiCert_Global_Root_CA.pem"), "DigiCert", "10.11.2031", "",
                                     false, false)};
  }
  std::string text;
  OrvDialogs::Certificate::encodeCertificateArrayToPropertyList(certs, text);
  return text;
}

// The answer's fields before " -log ".
std::string WithoutLog(const std::string& answer) { return answer.substr(0, answer.rfind(" -log ")); }

TEST_F(HostWindow, CertificateSelectionAnswersTheRowChosenByKeyboard) {
  struct Case {
    const char* keys;
    int status;
    const char* answer;
  };
  // Starting from row 0, Down moves to row 1. Escape still reports the row it was on, so the
  // status alone, 8 against 0, tells a cancelled choice from a confirmed one.
  for (const Case& c : {Case{"key:Down Return", 0, "CertificateSelect -selectedCert 1"},
                        Case{"key:Return", 0, "CertificateSelect -selectedCert 0"},
                        Case{"key:Down Escape", 8, "CertificateSelect -selectedCert 1"}}) {
    SCOPED_TRACE(c.keys);
    const HostResult result = Answered(
        {"-window", "CertificateSelect", "-lang", "2", "-selectedCert", "0", "-certs", CertificateList()}, {c.keys});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(WithoutLog(result.output), c.answer);
    EXPECT_EQ(DecodedLog(result.output), "CertSelCtrl: arguments processed.\n");
  }
}

// The bytes of a certificate file as it is stored: PEM text, which is X.509 but not its DER form.
std::vector<unsigned char> CertificatePem(const char* name) {
  std::ifstream file(testkit::kSystemCertificates / name, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Data that is no DER X.509 certificate: the window ends before it shows, with the index it was given.
TEST_F(HostWindow, CertificateWithoutSubjectSummaryEndsTheSelectionWith4) {
  // The same certificate is used in its DER form for the good record below, so what makes this one
  // unusable is its form and not its content.
  const std::vector<unsigned char> pem = CertificatePem("ISRG_Root_X1.pem");
  ASSERT_FALSE(pem.empty());
  const std::pair<const char*, std::vector<unsigned char>> noCertificates[] = {
      {"DerButNoCertificate", {0x30, 0x03, 0x02, 0x01, 0x01}}, {"Empty", {}}, {"Pem", pem}, {"Text", {'J', 'a', 'n'}}};
  for (const auto& [name, data] : noCertificates) {
    SCOPED_TRACE(name);
    // The broken record comes second, after a good one, so a single unusable certificate is enough
    // to end the whole selection.
    const std::string certs = CertificateList(
        {OrvDialogs::Certificate(CertificateDer("ISRG_Root_X1.pem"), "ISRG", "4.6.2035", "", false, false),
         OrvDialogs::Certificate(data, "Broken", "1.1.2030", "", false, false)});
    // Nothing is there to press a key: if the window did open, the host would stay waiting in it.
    const HostResult result =
        RunHost({"-window", "CertificateSelect", "-lang", "0", "-selectedCert", "1", "-certs", certs});
    EXPECT_EQ(result.status, 4);
    EXPECT_EQ(WithoutLog(result.output), "CertificateSelect -selectedCert 1");
    // The arguments were read in full, so the status comes from the certificate's data and not
    // from a list that could not be decoded.
    EXPECT_EQ(DecodedLog(result.output), "CertSelCtrl: arguments processed.\n");
  }
}

// A list element without the certificate's bytes reads as a certificate without data.
TEST_F(HostWindow, CertificateRecordWithoutDataEndsTheSelectionWith4) {
  // Written by hand so that the key for the certificate's bytes can be absent altogether, where
  // the row "Empty" above has a record with empty data. Both must end with 4.
  const std::string certs = Base64(
      "<plist version=\"1.0\"><array><dict><key>subjectStr</key><string>Jan Novák</string></dict></array></plist>");
  const HostResult result = RunHost({"-window", "CertificateSelect", "-lang", "2", "-selectedCert", "0", "-certs", certs});
  EXPECT_EQ(result.status, 4);
  EXPECT_EQ(WithoutLog(result.output), "CertificateSelect -selectedCert 0");
}

TEST_F(HostWindow, ViewOfAnUnusableCertificateEndsTheConfirmation) {
  struct Case {
    std::vector<unsigned char> data;
    int status;
  };
  // Here the two kinds of bad data differ: empty data ends with 5, and bytes that are no DER
  // certificate end with 4, PEM text among them.
  for (const Case& c : {Case{{}, 5}, Case{{1, 2, 3}, 4}, Case{CertificatePem("DigiCert_Global_Root_CA.pem"), 4}}) {
    SCOPED_TRACE(c.status);
    const std::string certs =
        CertificateList({OrvDialogs::Certificate(c.data, "Jan Novák", "1.1.2030", "Platí.", false, false)});
    // Unlike the selection, the confirmation does open with such a certificate. Alt+C asks for the
    // certificate's view, and that ends the window with result 0 without any key that refuses.
    const HostResult result =
        Answered({"-window", "SignatureConfirm", "-lang", "2", "-version", "1.0", "-data", Base64("x"), "-hashAlg",
                  "SHA-256", "-hashVal", "00", "-selectedCert", "0", "-certs", certs},
                 {"key:alt+c"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(WithoutLog(result.output), "SignatureConfirm -result 0 -selectedCert 0");
  }
}

TEST_F(HostWindow, ConfirmationWithPreviewTogglesAndAnswers) {
  std::ifstream fixture(fs::path(RTF_FIXTURES_DIR) / "pandoc-smlouva-cs.rtf");
  const std::string rtf((std::istreambuf_iterator<char>(fixture)), std::istreambuf_iterator<char>());
  // A fixture that cannot be opened reads as empty, and there would be no preview to toggle.
  ASSERT_FALSE(rtf.empty());
  // Each pause lets the view finish changing before the next Alt+Z. Together they last 1.5
  // seconds, so the Return at the end also comes after the half second in which an accepting key
  // is ignored.
  const HostResult result =
      Answered({"-window", "SignatureConfirm", "-lang", "0", "-version", "1.0", "-data", Base64("Smlouva o dílo"),
                "-hashAlg", "SHA-256", "-hashVal", "00", "-selectedCert", "1", "-rtf", Base64(rtf), "-certs",
                CertificateList()},
               {"key:alt+z", "sleep:0.5", "key:alt+z", "sleep:0.5", "key:alt+z", "sleep:0.5", "key:Return"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(WithoutLog(result.output), "SignatureConfirm -result 1 -selectedCert 1");
}

// A window that takes the keyboard must not take a Return typed for another program: the accepting answer
// waits until the window has had the keyboard for half a second, and a key held down since before is never
// an answer. Refusing works at once.
TEST_F(HostWindow, AcceptingAnswerWaitsForTheWindowToBeSeen) {
  const std::vector<std::string> confirm{"-window", "SignatureConfirm", "-lang", "2", "-version", "1.0", "-data",
                                         Base64("Převod 100 Kč"), "-hashAlg", "SHA-256", "-hashVal", "00",
                                         "-selectedCert", "0", "-certs", CertificateList()};
  const std::vector<std::string> select{"-window", "CertificateSelect", "-lang", "2", "-selectedCert", "0",
                                        "-certs", CertificateList()};
  const std::vector<std::string> pkcs12{"-window", "SelectPKCS12", "-lang", "2", "-filename", "/tmp/k.p12"};
  const std::string refused = "SignatureConfirm -result 0 -selectedCert 0";

  // Return typed as the window maps answers nothing; Escape right after it refuses at once.
  struct AtMap {
    // Only a reference, so the argument lists are named variables that outlive the rows.
    const std::vector<std::string>& arguments;
    int status;
    std::string answer;
  };
  // A refused confirmation ends with status 0 and says so in its result, while the other two
  // windows end with 8. The PKCS12 answer finishes with a space, after which the password would
  // stand.
  for (const AtMap& c : {AtMap{confirm, 0, refused}, AtMap{select, 8, "CertificateSelect -selectedCert 0"},
                         AtMap{pkcs12, 8, "SelectPKCS12 " + Base64("/tmp/k.p12") + " "}}) {
    SCOPED_TRACE(c.arguments[1]);
    // Two Returns come before the Escape: if either were accepted, the window would end with an
    // accepting answer and the status or result would differ.
    const HostResult result = HostTest::RunHostTypingAtMap(c.arguments, {"Return", "Return", "Escape"});
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(WithoutLog(result.output), c.answer);
  }

}

TEST_F(HostWindow, KeyHeldSinceBeforeTheWindowNeverAnswers) {
  const std::vector<std::string> confirm{"-window", "SignatureConfirm", "-lang", "2", "-version", "1.0", "-data",
                                         Base64("Převod 100 Kč"), "-hashAlg", "SHA-256", "-hashVal", "00",
                                         "-selectedCert", "0", "-certs", CertificateList()};
  // Return once the window has been seen signs.
  const HostResult signedLater = Answered(confirm, {"key:Return"});
  EXPECT_EQ(signedLater.status, 0);
  EXPECT_EQ(WithoutLog(signedLater.output), "SignatureConfirm -result 1 -selectedCert 0");

  // Return held down from before the window appeared, repeating meanwhile, answers nothing, also after the
  // delay; the window is still there to take Escape.
  ASSERT_EQ(std::system("xdotool keydown Return"), 0);
  // One second is past the half-second delay, so a repeat of the held key would have signed by
  // then; "alive" checks that the host is still running. The key is released before Escape, so
  // that the refusal comes from Escape alone.
  const HostResult held = Answered(confirm, {"sleep:1", "alive", "keyup:Return", "key:Escape"});
  // Released once more in case the actions stopped before their own release; a key left down would
  // disturb the tests that follow.
  std::system("xdotool keyup Return");
  EXPECT_EQ(held.status, 0);
  EXPECT_EQ(WithoutLog(held.output), "SignatureConfirm -result 0 -selectedCert 0");
}

TEST_F(HostWindow, PKCS12WindowStartsWithoutFocusAndAnswersItsFields) {
  // No field has the focus at first, so the "x" goes nowhere and is missing from the answered
  // path. The first Tab then reaches the path and the second the password.
  const HostResult typed =
      Answered({"-window", "SelectPKCS12", "-lang", "0", "-filename", ""},
               {"type:x", "key:Tab", "type:/tmp/podpis.p12", "key:Tab", "type:tajne heslo", "key:Return"});
  EXPECT_EQ(typed.status, 0);
  EXPECT_EQ(WithoutLog(typed.output), "SelectPKCS12 " + Base64("/tmp/podpis.p12") + " " + Base64("tajne heslo"));
  // An empty filename is logged just like an argument that was left out. The exact comparison also
  // proves that nothing else, such as the password, is in the log.
  EXPECT_EQ(DecodedLog(typed.output), "object filename not found\n") << "the password is never logged";

  // The path is already filled in, so two Tabs lead straight to the password. The path is answered
  // even after Cancel.
  const HostResult cancelled =
      Answered({"-window", "SelectPKCS12", "-lang", "1", "-filename", "/home/jan/klíč.p12"},
               {"key:Tab Tab", "type:abc", "key:Escape"});
  EXPECT_EQ(cancelled.status, 8);
  EXPECT_EQ(WithoutLog(cancelled.output), "SelectPKCS12 " + Base64("/home/jan/klíč.p12") + " ")
      << "the password typed before Cancel is not sent";
}

TEST_F(HostWindow, CardWindowCancelEndsWithZeroAndNoAnswer) {
  // Standard input has ended at once: the window stays open all the same.
  const HostResult result =
      Answered({"-window", "ReinsertCard", "-lang", "1", "-message", "Čítačka 1 / Karta"}, {"sleep:0.5", "key:Escape"});
  EXPECT_EQ(result.status, 0);
  // Not even the window's name or the log marker is written, unlike the cancelled panels, which
  // still send an answer.
  EXPECT_EQ(result.output, "");
}

TEST_F(HostWindow, AnswersUnderEveryLocaleAndLogsWhatTheToolkitSaysAboutIt) {
  for (const std::string& locale : localetest::LocalesToTry()) {
    SCOPED_TRACE(locale);
    std::vector<std::string> environment = localetest::EnvironmentWithLocale(locale);
    // These point into `environment`, which must not change before the host has started.
    std::vector<char*> pointers;
    for (std::string& entry : environment) pointers.push_back(entry.data());
    pointers.push_back(nullptr);
    KeyPresser presser({"key:Return"});
    const HostResult result = RunHost({"-window", "YesNoDialog", "-lang", "0", "-message", "Podepsat?", "-info",
                                       "Dokument bude podepsán.", "-button", "0"},
                                      pointers.data());
    EXPECT_TRUE(presser.Finish()) << "no window appeared";
    EXPECT_EQ(result.status, 0);
    // Only the start is compared, because the log may differ from one locale to the next.
    EXPECT_TRUE(result.output.starts_with("YesNoDialog yes -log ")) << result.output;
    // Anything the toolkit says is in the host's log, which travels back with the answer.
    std::istringstream log(DecodedLog(result.output));
    // An empty log has no lines and passes. Any line that does not come from the toolkit fails, so
    // the host itself must have nothing to report under any of these locales.
    for (std::string line; std::getline(log, line);) EXPECT_TRUE(line.starts_with("toolkit")) << line;
  }
}

}  // namespace
