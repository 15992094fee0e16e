// Every text a caller or a certificate brings may be of any size: each window shows it and answers as it
// does for a short one. Through the dialog library, which passes long values by reference, with the real
// PromptHost under the test display.
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "HostProcess.h"
#include "SystemCertificate.h"
#include "dialogs-lib/OrvGUIDialogs.h"

namespace {

using HostTest::KeyPresser;

// Words with diacritics, and a run without a space to wrap at.
std::string TextOf(std::size_t bytes) {
  // At 0 bytes the remainder is 0, so the text opens with the 601-byte run; the 32-byte words
  // follow until 601 + 138 × 32 = 5017, whose remainder 17 brings the next run. The smallest size
  // tested, 4096, thus holds one run and the larger ones several.
  std::string text;
  while (text.size() < bytes) {
    text += text.size() % 5000 < 20 ? std::string(600, 'x') + " " : "Čtečka ACS ACR39U, karta 0042 ";
  }
  // Cuts at an exact byte, which may fall inside a two-byte letter. The loop below drops trailing
  // non-ASCII bytes, a whole letter included, so the result can be slightly shorter than asked.
  // The size must be at least 1, since back() needs a character.
  text.resize(bytes);
  while (static_cast<unsigned char>(text.back()) >= 0x80U) {
    text.pop_back();  // no character cut in half
  }
  return text;
}

// A system certificate whose subject is one common name of the given text.
std::vector<unsigned char> CertificateOfHolder(const std::string& holder) {
  // A real certificate serves as the base, so that everything but the subject is ordinary. It is
  // not signed again after the change; the windows are only asked to show it.
  const testkit::X509Pointer certificate =
      testkit::ReadPemCertificate(testkit::kSystemCertificates / "ISRG_Root_X1.pem");
  const std::unique_ptr<X509_NAME, decltype(&X509_NAME_free)> name(X509_NAME_new(), &X509_NAME_free);
  // Giving the type as V_ASN1_UTF8STRING stores the bytes as they are; the multibyte string types
  // would apply the 64-character limit on common names and refuse these texts. The -1 and 0 append
  // the entry as a new part of the name.
  if (!certificate ||
      X509_NAME_add_entry_by_txt(name.get(), "CN", V_ASN1_UTF8STRING,
                                 reinterpret_cast<const unsigned char*>(holder.data()), static_cast<int>(holder.size()),
                                 -1, 0) != 1 ||
      X509_set_subject_name(certificate.get(), name.get()) != 1) {
    return {};
  }
  return testkit::DerOf(certificate.get());
}

// Owns the bytes and strings that an OGD_Certificate only points to. The defaults are short, so a
// test lengthens one member and leaves the rest ordinary.
struct Certificates {
  std::vector<unsigned char> der;
  std::string holder = "Jan Novák";
  std::string notAfter = "31.12.2030";
  std::string validity = "Platnost certifikátu vyprší 31.12.2030.";

  // The record borrows from this object: take it after the last change to a member, and keep the
  // object alive until the call has returned.
  OGD_Certificate Record() const {
    return OGD_Certificate{der.data(), static_cast<uint32_t>(der.size()), holder.c_str(), notAfter.c_str(),
                           validity.c_str(), false, false};
  }
};

Certificates OrdinaryCertificate() { return Certificates{CertificateOfHolder("Jan Novák")}; }

// Folds status and decision into one number for the table: 0 means the window was refused
// normally. The decision starts as true, so a refusal has to be written by the call. A signature
// accepted with status 0 gives 100, and a call that fails with 5 gives 105.
int64_t Confirm(const Certificates& certs, const std::string& data, const char* rtf, const std::string& hashAlg,
                const std::string& hashValue) {
  const OGD_Certificate record = certs.Record();
  unsigned index = 0;
  bool decision = true;
  const int64_t status =
      OGD_ConfirmSignature(&record, 1, &index, data.c_str(), rtf, hashAlg.c_str(), hashValue.c_str(), &decision);
  return status == 0 && !decision ? 0 : 100 + status;
}

// One row of the table below: a single text argument of one library function, with the other
// arguments kept short.
struct Argument {
  const char* name;
  // The call with the text in the argument's place; the keys that answer its window; the status then.
  std::function<int64_t(const std::string&)> call;
  // An empty string means that no key is pressed, as for the window that stays open.
  const char* keys;
  int64_t status;
  // For a window that stays open after the call: what ends it once it is seen, answering 0.
  std::function<int64_t()> end = nullptr;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
std::string ArgumentName(const testing::TestParamInfo<Argument>& info) { return info.param.name; }

class LongTexts : public testing::TestWithParam<Argument> {
 protected:
  void SetUp() override {
    ASSERT_EQ(OGD_SetAppPath(PROMPTHOST_PATH), 0);
    OGD_SetLanguage(0);
    OGD_SetOrvSignVersion("3.1.4");
  }
  // The version is library state that outlasts a call; the row that sets a long one must not pass
  // it on to later tests.
  void TearDown() override { OGD_SetOrvSignVersion("3.1.4"); }
};

TEST_P(LongTexts, WindowShowsAndAnswers) {
  const Argument& argument = GetParam();
  // Linux takes at most 128 KiB in one program argument: the first two sizes fit, the third does
  // not.
  for (const std::size_t size : {4096U, 40960U, 409600U}) {
    SCOPED_TRACE(size);
    const std::string text = TextOf(size);
    KeyPresser presser(*argument.keys != '\0' ? std::vector<std::string>{std::string("key:") + argument.keys}
                                               : std::vector<std::string>{});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(argument.call(text), argument.status);
    EXPECT_TRUE(presser.Finish()) << "no window appeared";
    // Runs after the presser has finished, so the window has been seen before it is told to close.
    if (argument.end) {
      EXPECT_EQ(argument.end(), 0);
    }
    // Only a guard against a window that takes minutes to lay out its text.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(40));
  }
}

const Argument kArguments[] = {
    {"MessageBoxMessage", [](const std::string& t) { return OGD_MessageBox(t.c_str(), nullptr, 0); }, "Return", 0},
    {"MessageBoxInfo", [](const std::string& t) { return OGD_MessageBox("Hotovo", t.c_str(), 1); }, "Return", 0},
    {"QuestionMessage",
     [](const std::string& t) {
       // Return must answer yes here, so the value starts as no; a wrong or unwritten answer turns
       // status 0 into 100.
       bool answer = false;
       const int64_t status = OGD_YesNoDialog(t.c_str(), nullptr, 0, &answer);
       return answer ? status : 100 + status;
     },
     "Return", 0},
    {"QuestionInfo",
     [](const std::string& t) {
       // The reverse of the row above: button 1 makes no the default, and the value starts as yes.
       bool answer = true;
       const int64_t status = OGD_YesNoDialog("Podepsat?", t.c_str(), 1, &answer);
       return answer ? 100 + status : status;
     },
     "Return", 0},
    {"OpenPanelTitle",
     [](const std::string& t) {
       char path[256];
       return OGD_FileOpenDialog(t.c_str(), nullptr, path, sizeof path, nullptr);
     },
     "Escape", 8},
    {"OpenPanelFilter",
     [](const std::string& t) {
       // Takes only the length of the text and builds "p0,p1,p2,…" to at least that length, so the
       // filter stays well formed. For 4096 bytes the list ends with p841, at 4099 bytes.
       std::string extensions;
       for (int i = 0; extensions.size() < t.size(); ++i) {
         extensions += (i == 0 ? "" : ",") + std::string("p") + std::to_string(i);
       }
       char path[256];
       return OGD_FileOpenDialog("Otevřít", nullptr, path, sizeof path, ("Dokumenty (" + extensions + ")").c_str());
     },
     "Escape", 8},
    {"SavePanelTitle",
     [](const std::string& t) {
       char path[256];
       return OGD_FileSaveDialog(t.c_str(), "navrh", path, sizeof path, "PDF (pdf)");
     },
     "Escape", 8},
    {"SavePanelProposedName",
     [](const std::string& t) {
       char path[256];
       return OGD_FileSaveDialog("Uložit", t.c_str(), path, sizeof path, "PDF (pdf)");
     },
     "Escape", 8},
    {"CertificateViewHolder",
     [](const std::string& t) {
       std::vector<unsigned char> der = CertificateOfHolder(t);
       return OGD_DisplayCertificate(der.data(), static_cast<unsigned>(der.size()));
     },
     "Return", 0},
    {"SelectionHolder",
     [](const std::string& t) {
       // Only the DER bytes are given, so the record's holder keeps its short default and the long
       // text sits in the certificate's subject alone.
       const Certificates certs{CertificateOfHolder(t)};
       const OGD_Certificate record = certs.Record();
       unsigned index = 0;
       return OGD_SelectCertificate(&record, 1, &index);
     },
     "Escape", 8},
    {"SelectionValidTo",
     [](const std::string& t) {
       Certificates certs = OrdinaryCertificate();
       // Set before Record() is called, since the assignment may move the string's storage.
       certs.notAfter = t;
       const OGD_Certificate record = certs.Record();
       unsigned index = 0;
       return OGD_SelectCertificate(&record, 1, &index);
     },
     "Escape", 8},
    {"ConfirmationData",
     [](const std::string& t) { return Confirm(OrdinaryCertificate(), t, nullptr, "SHA-256", "3A:7F"); }, "Escape",
     0},
    {"ConfirmationPreview",
     [](const std::string& t) {
       // The text has no backslash or brace, so it can go into the RTF group without escaping.
       return Confirm(OrdinaryCertificate(), "x", ("{\\rtf1\\ansi " + t + "}").c_str(), "SHA-256", "3A:7F");
     },
     "Escape", 0},
    {"ConfirmationHashAlgorithm",
     [](const std::string& t) { return Confirm(OrdinaryCertificate(), "x", nullptr, t, "3A:7F"); }, "Escape", 0},
    {"ConfirmationHashValue",
     [](const std::string& t) { return Confirm(OrdinaryCertificate(), "x", nullptr, "SHA-256", t); }, "Escape", 0},
    {"ConfirmationVersion",
     [](const std::string& t) {
       // The version reaches the window through the library's state and not through an argument of
       // Confirm.
       OGD_SetOrvSignVersion(t.c_str());
       return Confirm(OrdinaryCertificate(), "x", nullptr, "SHA-256", "3A:7F");
     },
     "Escape", 0},
    {"ConfirmationHolder",
     [](const std::string& t) {
       Certificates certs = OrdinaryCertificate();
       certs.holder = t;
       return Confirm(certs, "x", nullptr, "SHA-256", "3A:7F");
     },
     "Escape", 0},
    {"ConfirmationValidity",
     [](const std::string& t) {
       Certificates certs = OrdinaryCertificate();
       certs.validity = t;
       return Confirm(certs, "x", nullptr, "SHA-256", "3A:7F");
     },
     "Escape", 0},
    {"ItemList",
     [](const std::string& t) {
       // The index goes in as 1, the place of the long text.
       const char* items[] = {"Účet 1", t.c_str()};
       unsigned index = 1;
       return OGD_SelectItem(items, 2, &index);
     },
     "Escape", 8},
    {"Pkcs12Path",
     [](const std::string& t) {
       // The path goes in through a writable buffer whose size counts the terminating zero, so the
       // text is copied and one byte is added.
       std::vector<char> path(t.begin(), t.end());
       path.push_back('\0');
       char password[64];
       return OGD_SelectPKCS12(path.data(), static_cast<unsigned>(path.size()), password, sizeof password);
     },
     "Escape", 8},
    {"ReaderAndCard", [](const std::string& t) { return OGD_ReinsertCardShow(t.c_str()); }, "", 0,
     [] { return OGD_ReinsertCardClose(); }},
};

INSTANTIATE_TEST_SUITE_P(EveryTextArgument, LongTexts, testing::ValuesIn(kArguments), ArgumentName);

}  // namespace
