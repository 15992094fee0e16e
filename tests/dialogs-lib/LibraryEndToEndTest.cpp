// The dialog library's C interface with the real PromptHost, answered by key presses.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <cstdio>
#include <thread>
#include <optional>
#include <sstream>

#include "HostProcess.h"
#include "ServerProcess.h"
#include "SystemCertificate.h"
#include "dialogs-common/Base64.h"
#include "dialogs-lib/OrvGUIDialogs.h"

namespace {

namespace fs = std::filesystem;
using HostTest::KeyPresser;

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

  EXPECT_EQ(Answering({"key:Escape"}, [&] { return OGD_FileOpenDialog("Otevřít", nullptr, path, sizeof path, ""); }),
            8);
  EXPECT_EQ(std::string(path), "");
}

TEST_F(LibraryWithHost, FileSaveDialogGivesThePathWithItsExtension) {
  char path[512] = {};
  EXPECT_EQ(Answering({"key:ctrl+a", "path:" + (m_dir / "podpis").string(), "key:Return"},
                      [&] { return OGD_FileSaveDialog("Save", "navrh.pdf", path, sizeof path, "PDF (pdf)"); }),
            0);
  EXPECT_EQ(std::string(path), (m_dir / "podpis.pdf").string());
}

// A caller that lacks standard descriptors (a service, a program started without them) still gets its
// file panel, which writes the toolkit's warnings: in a child process, so that this one keeps its own.
TEST_F(LibraryWithHost, CallerWithoutStandardDescriptorsGetsItsFilePanel) {
  for (const std::vector<int>& closed : {std::vector<int>{0}, {1}, {2}, {0, 1, 2}}) {
    SCOPED_TRACE(testing::PrintToString(closed));
    KeyPresser presser({"key:Escape"});
    const pid_t caller = ::fork();
    ASSERT_GE(caller, 0);
    if (caller == 0) {
      for (const int fd : closed) {
        ::close(fd);
      }
      char path[256] = {};
      ::_exit(static_cast<int>(OGD_FileOpenDialog("Otevřít", nullptr, path, sizeof path, "PDF (pdf)")));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(caller, &status, 0), caller);
    EXPECT_TRUE(presser.Finish()) << "no window appeared";
    EXPECT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 8) << "cancelled";
  }
}

TEST_F(LibraryWithHost, DisplayCertificateOfASystemCertificate) {
  std::vector<unsigned char> der = testkit::SystemCertificateDer("DigiCert_Global_Root_CA.pem");
  ASSERT_FALSE(der.empty());
  EXPECT_EQ(Answering({"key:Escape"},
                      [&] { return OGD_DisplayCertificate(der.data(), static_cast<unsigned>(der.size())); }),
            0);
}

// Caller-owned certificate records over system certificates.
class Certificates {
 public:
  struct Sample {
    const char* file;
    const char* holder;
    bool forceRenew = false;
    bool warnRenew = false;
  };
  explicit Certificates(const std::vector<Sample>& samples) {
    for (const Sample& sample : samples) {
      m_der.push_back(testkit::SystemCertificateDer(sample.file));
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
      m_records.push_back(OGD_Certificate{m_der[i].data(), static_cast<uint32_t>(m_der[i].size()), samples[i].holder,
                                          "31.12.2030", "Platnost certifikátu vyprší 31.12.2030.", samples[i].forceRenew,
                                          samples[i].warnRenew});
    }
  }
  const OGD_Certificate* data() const { return m_records.data(); }
  unsigned count() const { return static_cast<unsigned>(m_records.size()); }

 private:
  std::vector<std::vector<unsigned char>> m_der;
  std::vector<OGD_Certificate> m_records;
};

const Certificates& TwoCertificates() {
  static const Certificates certs({{"ISRG_Root_X1.pem", "Jan Novák"}, {"DigiCert_Global_Root_CA.pem", "Eva Malá"}});
  return certs;
}

class LibraryControllerWindows : public LibraryWithHost {
 protected:
  void SetUp() override {
    LibraryWithHost::SetUp();
    OGD_SetOrvSignVersion("3.1.4");
  }

  // Confirms with the given keys; the decision and the index chosen.
  std::pair<int64_t, std::pair<bool, unsigned>> Confirm(const Certificates& certs, unsigned index,
                                                         const std::vector<std::string>& actions,
                                                         const char* rtf = nullptr) {
    bool decision = false;
    const int64_t status = Answering(actions, [&] {
      return OGD_ConfirmSignature(certs.data(), certs.count(), &index, "Převod 100 Kč", rtf, "SHA-256",
                                  "3A:7F:00:12", &decision);
    });
    return {status, {decision, index}};
  }
};

TEST_F(LibraryControllerWindows, ConfirmSignatureYesAndNo) {
  struct Case {
    std::vector<std::string> keys;
    bool decision;
  };
  for (const Case& c : {Case{{"key:Return"}, true}, Case{{"key:Tab Return"}, false}, Case{{"key:Escape"}, false}}) {
    SCOPED_TRACE(c.keys.front());
    const auto [status, answer] = Confirm(TwoCertificates(), 1, c.keys, R"({\rtf1 {\b Převod} 100 K\u269?})");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(answer.first, c.decision);
    EXPECT_EQ(answer.second, 1U);
  }
}

TEST_F(LibraryControllerWindows, AnotherCertificateChosenInTheSheetThenYes) {
  const auto [status, answer] =
      Confirm(TwoCertificates(), 0, {"key:alt+s", "sleep:1", "key:Down Return", "sleep:1", "key:Return"});
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(answer.first);
  EXPECT_EQ(answer.second, 1U);
}

TEST_F(LibraryControllerWindows, SheetCancelledKeepsTheCertificate) {
  const auto [status, answer] =
      Confirm(TwoCertificates(), 0, {"key:alt+s", "sleep:1", "key:Down Escape", "sleep:1", "key:Return"});
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(answer.first);
  EXPECT_EQ(answer.second, 0U);
}

TEST_F(LibraryControllerWindows, RenewalRequiredOffersOnlyCancel) {
  const Certificates certs({{"ISRG_Root_X1.pem", "Jan Novák", true}, {"DigiCert_Global_Root_CA.pem", "Eva Malá"}});
  const auto [status, answer] = Confirm(certs, 0, {"key:Return"});
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(answer.first);
  EXPECT_EQ(answer.second, 0U);

  // Choosing a certificate that may sign brings Yes back.
  const auto [chosen, signedWith] =
      Confirm(certs, 0, {"key:alt+s", "sleep:1", "key:Down Return", "sleep:1", "key:Return"});
  EXPECT_EQ(chosen, 0);
  EXPECT_TRUE(signedWith.first);
  EXPECT_EQ(signedWith.second, 1U);
}

// Ten megabytes of document and a megabyte of preview, each far beyond what one program argument may hold:
// the window shows them at once, switches to the preview and back, and takes the answer.
TEST_F(LibraryControllerWindows, ConfirmSignatureOfATenMegabyteDocument) {
  std::string document;
  while (document.size() < 10 * 1024 * 1024) {
    document += "Řádek " + std::to_string(document.size()) +
                ": převod 100 Kč na účet 123456789/0800, žluťoučký kůň úpěl ďábelské ódy.\n";
  }
  std::string rtf = "{\\rtf1\\ansi\\ansicpg1250{\\colortbl;\\red200\\green0\\blue0;}";
  while (rtf.size() < 1024 * 1024) {
    rtf += "{\\b Polo\\u382?ka " + std::to_string(rtf.size()) +
           "}: p\\u345?evod {\\cf1 100 K\\'e8}\\line na \\'fa\\u269?et {\\i 123456789/0800}\\par\n";
  }
  rtf += "}";
  // Alt+P shows the preview and Alt+V the plain text again; Return still answers Yes.
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{"key:Return"}, {"key:alt+p", "sleep:1", "key:Return"},
        {"key:alt+p", "sleep:1", "key:alt+v", "sleep:1", "key:Return"}}) {
    SCOPED_TRACE(testing::PrintToString(keys));
    unsigned index = 1;
    bool decision = false;
    EXPECT_EQ(Answering(keys, [&] {
                return OGD_ConfirmSignature(TwoCertificates().data(), TwoCertificates().count(), &index,
                                            document.c_str(), rtf.c_str(), "SHA-256", "3A:7F:00:12", &decision);
              }),
              0);
    EXPECT_TRUE(decision);
    EXPECT_EQ(index, 1U);
  }
}

TEST_F(LibraryControllerWindows, SelectItemAmongAHundredThousand) {
  std::vector<std::string> texts;
  for (int i = 0; i < 100000; ++i) {
    texts.push_back("Účet " + std::to_string(i));
  }
  std::vector<const char*> items;
  for (const std::string& text : texts) {
    items.push_back(text.c_str());
  }
  unsigned index = 70000;
  EXPECT_EQ(Answering({"key:Down Return"},
                      [&] { return OGD_SelectItem(items.data(), static_cast<unsigned>(items.size()), &index); }),
            0);
  EXPECT_EQ(index, 70001U);
}

TEST_F(LibraryControllerWindows, SelectCertificateOkAndCancel) {
  unsigned index = 0;
  EXPECT_EQ(Answering({"key:Down Return"},
                      [&] { return OGD_SelectCertificate(TwoCertificates().data(), TwoCertificates().count(), &index); }),
            0);
  EXPECT_EQ(index, 1U);
  EXPECT_EQ(Answering({"key:Up Escape"},
                      [&] { return OGD_SelectCertificate(TwoCertificates().data(), TwoCertificates().count(), &index); }),
            8);
  EXPECT_EQ(index, 1U) << "a cancelled choice leaves the caller's index";
}

TEST_F(LibraryControllerWindows, SelectItemByKeyboard) {
  const char* items[] = {"Účet 1 – hlavní", "Účet 2 – poplatky", "Účet 3"};
  unsigned index = 0;
  EXPECT_EQ(Answering({"key:Down Down Return"}, [&] { return OGD_SelectItem(items, 3, &index); }), 0);
  EXPECT_EQ(index, 2U);
  EXPECT_EQ(Answering({"key:Escape"}, [&] { return OGD_SelectItem(items, 3, &index); }), 8);
}

TEST_F(LibraryControllerWindows, SelectPKCS12TypedPathAndPassword) {
  const std::vector<std::string> keys{"key:Tab", "type:/tmp/podpis.p12", "key:Tab", "type:Heslo123", "key:Return"};
  char path[256] = {};
  char password[64] = {};
  EXPECT_EQ(Answering(keys, [&] { return OGD_SelectPKCS12(path, sizeof path, password, sizeof password); }), 0);
  EXPECT_EQ(std::string(path), "/tmp/podpis.p12");
  EXPECT_EQ(std::string(password), "Heslo123");
  EXPECT_EQ(LibraryLog().find("Heslo123"), std::string::npos) << "the password never reaches the log";

  char small[8] = {};
  EXPECT_EQ(Answering(keys, [&] { return OGD_SelectPKCS12(path, sizeof path, small, sizeof small); }), 11);
  EXPECT_EQ(std::string(small), "");
}

// A password typed into the PKCS#12 window reaches the caller and nothing else: not the library's log
// (which holds the host's log), not the dialog server's log, not any file the programs write meanwhile.
// Every program's home, configuration, cache and temporary folder is the test's folder, and the dialog
// server runs beside the window with its log there at the "All" threshold.
class PasswordStaysOut : public LibraryWithHost {
 protected:
  static constexpr const char* kPassword = "Tajné-heslo-7319";

  void SetUp() override {
    LibraryWithHost::SetUp();
    for (const char* variable : {"HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
      const char* value = std::getenv(variable);
      m_savedEnvironment[variable] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
      const fs::path folder = m_dir / variable;
      fs::create_directories(folder);
      fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
      ::setenv(variable, folder.c_str(), 1);
    }
  }
  void TearDown() override {
    for (const auto& [variable, value] : m_savedEnvironment) {
      if (value) {
        ::setenv(variable.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(variable.c_str());
      }
    }
    LibraryWithHost::TearDown();
  }

  // The forms in which the password could leak: as typed, its ASCII part (should other characters be
  // escaped), and the base64 that carries it in the host's answer.
  static std::vector<std::string> LeakedForms() {
    const std::string password = kPassword;
    return {password, password.substr(password.find("heslo")),
            OrvDialogs::Base64::Encode(reinterpret_cast<const unsigned char*>(password.data()), password.size())};
  }

  // Every regular file under the test's folder with its content.
  std::map<fs::path, std::string> FilesWritten() const {
    std::map<fs::path, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_dir)) {
      if (entry.is_regular_file()) {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        files[entry.path()] = content.str();
      }
    }
    return files;
  }

  std::map<std::string, std::optional<std::string>> m_savedEnvironment;
};

TEST_F(PasswordStaysOut, OfEveryLogAndFile) {
  const fs::path serverLog = m_dir / "OrvSignerDlg.log";
  signerdlgtest::ServerProcess server(signerdlgtest::ServerArguments(serverLog.string()));
  const std::string create =
      R"({"type":"Request","reqId":1,"request":"CreateClassInstance","class":"BusyDialog","args":[]})";
  ASSERT_EQ(server.Exchange(create).at("result").at("value"), 1);

  const std::string p12 = (m_dir / "podpis.p12").string();
  char path[512] = {};
  char password[64] = {};
  const std::size_t before = LibraryLog().size();
  EXPECT_EQ(Answering({"key:Tab", "type:" + p12, "key:Tab", std::string("type:") + kPassword, "key:Return"},
                      [&] { return OGD_SelectPKCS12(path, sizeof path, password, sizeof password); }),
            0);
  EXPECT_EQ(std::string(path), p12);
  EXPECT_EQ(std::string(password), kPassword);

  const std::string destroy = R"({"type":"Request","reqId":2,"request":"DestroyClassInstance","instanceId":1})";
  EXPECT_EQ(server.Exchange(destroy).at("reqId"), 2);
  server.CloseInput();
  EXPECT_EQ(server.Wait(), 0);

  // Each search is shown to find what is logged, so that an absence means something.
  const std::string libraryLog = LibraryLog().substr(before);
  EXPECT_NE(libraryLog.find("log z GUI aplikace: object"), std::string::npos) << libraryLog;
  const std::map<fs::path, std::string> files = FilesWritten();
  ASSERT_TRUE(files.contains(serverLog));
  EXPECT_NE(files.at(serverLog).find(R"(Creating class "BusyDialog")"), std::string::npos) << files.at(serverLog);

  for (const std::string& form : LeakedForms()) {
    SCOPED_TRACE(form);
    EXPECT_EQ(LibraryLog().find(form), std::string::npos) << LibraryLog();
    for (const auto& [file, content] : files) {
      EXPECT_EQ(content.find(form), std::string::npos) << file;
    }
  }
}

// What the user signs is the user's: while the confirmation window is open another local account reads
// neither the document nor its hash from the host's command line, anything else under /proc/<pid>/ or ps,
// and once the window is closed nothing of the call is left in a file.
class DocumentStaysPrivate : public PasswordStaysOut {
 protected:
  // Runs `command` as the account nobody and returns what it printed.
  static std::string AsNobody(const std::string& command) {
    const std::string line = "setpriv --reuid=65534 --regid=65534 --clear-groups -- sh -c '" + command + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(line.c_str(), "r")) {
      char buffer[4096];
      for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, count);
      }
      ::pclose(pipe);
    }
    return output;
  }

  static pid_t ParentOf(pid_t pid, std::string* name = nullptr) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string self, command, state;
    pid_t parent = -1;
    stat >> self >> command >> state >> parent;
    if (name != nullptr) {
      *name = command;
    }
    return parent;
  }

  // The running PromptHost started by this process (the library may start it through a process between).
  static pid_t HostChild() {
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
      const std::string file = entry.path().filename().string();
      if (file.find_first_not_of("0123456789") != std::string::npos) {
        continue;
      }
      const pid_t pid = static_cast<pid_t>(std::stol(file));
      std::string name;
      pid_t ancestor = ParentOf(pid, &name);
      for (int level = 0; name == "(PromptHost)" && ancestor > 1 && level < 4; ++level) {
        if (ancestor == ::getpid()) {
          return pid;
        }
        ancestor = ParentOf(ancestor);
      }
    }
    return -1;
  }

  static std::set<fs::path> Entries(const fs::path& folder) {
    std::set<fs::path> entries;
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
      entries.insert(entry->path());
    }
    return entries;
  }

  // Files under `folder` (not following links) whose content holds one of `secrets`.
  static std::vector<fs::path> FilesHolding(const fs::path& folder, const std::vector<std::string>& secrets) {
    std::vector<fs::path> found;
    if (fs::is_regular_file(fs::symlink_status(folder))) {
      std::ifstream file(folder, std::ios::binary);
      const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      for (const std::string& secret : secrets) {
        if (content.find(secret) != std::string::npos) {
          found.push_back(folder);
        }
      }
      return found;
    }
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
      if (!entry->is_regular_file(error)) {
        continue;
      }
      std::ifstream file(entry->path(), std::ios::binary);
      const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      for (const std::string& secret : secrets) {
        if (content.find(secret) != std::string::npos) {
          found.push_back(entry->path());
        }
      }
    }
    return found;
  }
};

TEST_F(DocumentStaysPrivate, FromAnotherAccountAndOnDisk) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "acting as another account needs root";
  }
  const std::string document = "Smlouva 4711-" + std::to_string(::getpid()) + ": převod na účet 123456789/0800";
  const std::string hash = "5E:C2:91:" + std::to_string(::getpid()) + ":AA:0F";
  const std::vector<std::string> secrets{
      document, hash, OrvDialogs::Base64::Encode(reinterpret_cast<const unsigned char*>(document.data()), document.size())};

  const std::set<fs::path> tmpBefore = Entries("/tmp");
  const std::set<fs::path> shmBefore = Entries("/dev/shm");
  OGD_SetOrvSignVersion("3.1.4");
  unsigned index = 0;
  bool decision = true;
  std::int64_t status = -1;
  std::thread call([&] {
    status = OGD_ConfirmSignature(TwoCertificates().data(), TwoCertificates().count(), &index, document.c_str(),
                                  nullptr, "SHA-256", hash.c_str(), &decision);
  });
  KeyPresser windowShown({"at-map"});
  const bool shown = windowShown.Finish();
  const pid_t host = HostChild();
  std::string commandLine;
  std::string processList;
  std::string readable;
  if (shown && host > 0) {
    const std::string proc = "/proc/" + std::to_string(host);
    commandLine = AsNobody("tr \"\\000\" \" \" < " + proc + "/cmdline");
    processList = AsNobody("ps -eww -o args");
    // Every file under /proc/<pid>/ that the account may read, each holding one of the texts is named.
    std::string pattern;
    for (const std::string& secret : secrets) {
      pattern += " -e \"" + secret + "\"";
    }
    readable = AsNobody("timeout 120 grep -r -a -l -F" + pattern + " " + proc + "/; true");
  }
  KeyPresser escape({"key:Escape"});
  EXPECT_TRUE(escape.Finish());
  call.join();
  ASSERT_TRUE(shown) << "no window appeared";
  ASSERT_GT(host, 0);
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(decision);

  // The reads are shown to work: the account sees the command line, the window's name on it.
  EXPECT_NE(commandLine.find("-window SignatureConfirm -lang 2"), std::string::npos) << commandLine;
  EXPECT_NE(processList.find("-window SignatureConfirm"), std::string::npos) << processList;
  for (const std::string& secret : secrets) {
    SCOPED_TRACE(secret);
    EXPECT_EQ(commandLine.find(secret), std::string::npos) << commandLine;
    EXPECT_EQ(processList.find(secret), std::string::npos);
  }
  EXPECT_EQ(readable, "");

  // Other programs may use /tmp and /dev/shm meanwhile: what is new there must hold nothing of the call.
  EXPECT_TRUE(fs::is_empty(m_dir / "TMPDIR"));
  std::vector<fs::path> searched{m_dir};
  for (const auto& [folder, before] : {std::pair{fs::path("/tmp"), tmpBefore}, {fs::path("/dev/shm"), shmBefore}}) {
    for (const fs::path& entry : Entries(folder)) {
      if (!before.contains(entry)) {
        searched.push_back(entry);
      }
    }
  }
  for (const fs::path& folder : searched) {
    EXPECT_EQ(FilesHolding(folder, secrets), std::vector<fs::path>()) << folder;
  }
}

// Card events come as they come: commands written back to back reach the window in one read, and each
// sequence still closes the window at once.
TEST_F(LibraryControllerWindows, ReinsertCardCommandsBackToBack) {
  for (const std::vector<int>& switches : {std::vector<int>{1}, {0, 1}, {}}) {
    SCOPED_TRACE(testing::PrintToString(switches));
    KeyPresser windowShown({});
    ASSERT_EQ(OGD_ReinsertCardShow("Čtečka ACS / Karta 0042"), 0);
    EXPECT_TRUE(windowShown.Finish()) << "no window appeared";
    const auto start = std::chrono::steady_clock::now();
    for (const int insert : switches) {
      EXPECT_EQ(OGD_ReinsertCardSwitchText(insert), 0);
    }
    EXPECT_EQ(OGD_ReinsertCardClose(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  }
}

TEST_F(LibraryControllerWindows, ReinsertCardSwitchedAndClosed) {
  KeyPresser windowShown({});
  ASSERT_EQ(OGD_ReinsertCardShow("Čtečka ACS / Karta 0042"), 0);
  EXPECT_TRUE(windowShown.Finish()) << "no window appeared";
  EXPECT_EQ(OGD_ReinsertCardSwitchText(1), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(OGD_ReinsertCardSwitchText(0), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(OGD_ReinsertCardClose(), 0);
}

}  // namespace
