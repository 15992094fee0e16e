// The dialog library's C interface with the real PromptHost, answered by key presses.
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "HostProcess.h"
#include "dialogs-lib/OrvGUIDialogs.h"

namespace {

namespace fs = std::filesystem;
using HostTest::KeyPresser;

// Reads a PEM file and re-encodes it as DER. A file that is missing or holds no readable
// certificate passes down as null and comes out as an empty vector, which the caller has to check.
std::vector<unsigned char> CertificateDer(const char* name) {
  const std::unique_ptr<FILE, decltype(&std::fclose)> file(std::fopen((fs::path("/etc/ssl/certs") / name).c_str(), "r"),
                                                           &std::fclose);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(
      file ? PEM_read_X509(file.get(), nullptr, nullptr, nullptr) : nullptr, &X509_free);
  // Starting from null makes i2d_X509 allocate the buffer itself and leave the pointer at its
  // start, so the bytes can be copied from it and then freed with OPENSSL_free.
  unsigned char* der = nullptr;
  const int length = certificate ? i2d_X509(certificate.get(), &der) : 0;
  // A failed encoding gives a negative length and no certificate gives 0; both become an empty
  // range here.
  std::vector<unsigned char> bytes(der, der + std::max(length, 0));
  OPENSSL_free(der);
  return bytes;
}

// Copies the library's log, with null read as empty. A test takes the size before its call and
// searches from there, so lines left by earlier calls cannot satisfy it.
std::string LibraryLog() {
  const char* log = nullptr;
  OGD_GetLog(&log);
  return log != nullptr ? log : "";
}

class LibraryWithHost : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(OGD_SetAppPath(PROMPTHOST_PATH), 0);
    OGD_SetLanguage(2);
    m_dir = fs::temp_directory_path() / ("orv-library-host-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // Runs the call while the actions are performed in the host's window.
  template <typename Call>
  auto Answering(const std::vector<std::string>& actions, Call&& call) {
    // The presser has to be running before the call, because the call returns only after the
    // window has been answered.
    KeyPresser presser(actions);
    auto result = call();
    EXPECT_TRUE(presser.Finish()) << "no window appeared";
    return result;
  }

  fs::path m_dir;
};

TEST_F(LibraryWithHost, MessageBoxTakesOverTheHostLog) {
  const std::size_t before = LibraryLog().size();
  EXPECT_EQ(Answering({"key:Return"}, [] { return OGD_MessageBox("Hotovo", nullptr, 1); }), 0);
  EXPECT_NE(LibraryLog().find("object info not found", before), std::string::npos) << LibraryLog();
}

// Ten megabytes are far beyond what one program argument may hold; the host gets them whole all the same.
TEST_F(LibraryWithHost, MessageBoxWithATenMegabyteText) {
  std::string text;
  // Each line carries the byte count reached so far, so no two are equal: the first says 0, and
  // being 31 bytes long, it makes the second say 31.
  while (text.size() < 10 * 1024 * 1024) {
    text += "Řádek " + std::to_string(text.size()) + " dokumentu k podpisu.\n";
  }
  const std::size_t before = LibraryLog().size();
  EXPECT_EQ(Answering({"key:Return"}, [&] { return OGD_MessageBox(text.c_str(), "konec", 0); }), 0);
  EXPECT_EQ(LibraryLog().find("could not be read", before), std::string::npos) << LibraryLog().substr(before);
}

TEST_F(LibraryWithHost, YesNoDialogInEachLanguage) {
  for (const unsigned language : {0U, 1U, 2U}) {
    SCOPED_TRACE(language);
    OGD_SetLanguage(language);
    // Starts as false, so the first call must write true; the second then starts from true and
    // must write false. An answer left untouched fails either way.
    bool answer = false;
    EXPECT_EQ(Answering({"key:Return"}, [&] { return OGD_YesNoDialog("Podepsat?", "Info", 0, &answer); }), 0);
    EXPECT_TRUE(answer);
    EXPECT_EQ(Answering({"key:Return"}, [&] { return OGD_YesNoDialog("Podepsat?", nullptr, 1, &answer); }), 0);
    EXPECT_FALSE(answer);
  }
}

TEST_F(LibraryWithHost, FileOpenDialogGivesTheTypedPath) {
  const fs::path file = m_dir / "výpis.txt";
  std::ofstream(file) << "x";
  char path[512] = {};
  EXPECT_EQ(Answering({"path:" + file.string(), "key:Return"},
                      [&] { return OGD_FileOpenDialog("Otevřít", nullptr, path, sizeof path, "Text (txt)|Vše (*)"); }),
            0);
  EXPECT_EQ(std::string(path), file.string());

  // The buffer still holds the path chosen above, so the empty string afterwards shows that
  // cancelling clears it.
  EXPECT_EQ(Answering({"key:Escape"}, [&] { return OGD_FileOpenDialog("Otevřít", nullptr, path, sizeof path, ""); }),
            8);
  EXPECT_EQ(std::string(path), "");
}

TEST_F(LibraryWithHost, FileSaveDialogGivesThePathWithItsExtension) {
  char path[512] = {};
  // Ctrl+A selects the proposed name so that typing replaces it. The typed path has no extension
  // and gains ".pdf" from the filter.
  EXPECT_EQ(Answering({"key:ctrl+a", "path:" + (m_dir / "podpis").string(), "key:Return"},
                      [&] { return OGD_FileSaveDialog("Save", "navrh.pdf", path, sizeof path, "PDF (pdf)"); }),
            0);
  EXPECT_EQ(std::string(path), (m_dir / "podpis.pdf").string());
}

TEST_F(LibraryWithHost, DisplayCertificateOfASystemCertificate) {
  std::vector<unsigned char> der = CertificateDer("DigiCert_Global_Root_CA.pem");
  ASSERT_FALSE(der.empty());
  // Escape gives 0 here, not the 8 of a cancelled file dialog.
  EXPECT_EQ(Answering({"key:Escape"},
                      [&] { return OGD_DisplayCertificate(der.data(), static_cast<unsigned>(der.size())); }),
            0);
}

}  // namespace
