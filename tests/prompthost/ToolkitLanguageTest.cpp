// The toolkit's own texts follow the window's language: the file chooser's buttons read as a screen reader
// reads them (through the accessibility bus; the test runs in a D-Bus session of its own), under a user's
// locale of another language, generated or not. The translations are the toolkit's own catalogues.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "HostProcess.h"
#include "LocaleEnvironment.h"

namespace {

using HostTest::HostResult;

bool HasToolkitCatalogue(const char* language) {
  return std::filesystem::exists(std::filesystem::path("/usr/share/locale") / language / "LC_MESSAGES/gtk30.mo");
}

// True once the host's window shows a push button named `name`, within the script's bound.
bool ShowsButton(const std::string& name) {
  const std::vector<std::string> command{ORV_PYTHON3, WINDOW_LABEL_SCRIPT, "--role", "push button", name};
  const pid_t reader = HostTest::Spawn(command, -1, environ);
  return reader > 0 && HostTest::WaitForExit(reader) == 0;
}

TEST(ToolkitLanguage, TheFileChoosersButtonsAreInTheWindowsLanguage) {
  struct Case {
    const char* userLocale;
    const char* language;
    const char* catalogue;  // the toolkit's catalogue the row needs; null for English
    const char* cancel;
  };
  for (const Case& c : {Case{"en_US.UTF-8", "0", "cs", "Zrušit"}, Case{"cs_CZ.UTF-8", "0", "cs", "Zrušit"},
                        Case{"C", "1", "sk", "Zrušiť"}, Case{"cs_CZ.UTF-8", "2", nullptr, "Cancel"}}) {
    SCOPED_TRACE(std::string(c.userLocale) + " -lang " + c.language);
    if (c.catalogue != nullptr && !HasToolkitCatalogue(c.catalogue)) {
      std::printf("skipped: no toolkit catalogue for %s\n", c.catalogue);
      continue;
    }
    // The Czech session's row needs its locale generated; the others hold either way.
    if (std::string(c.userLocale) == "cs_CZ.UTF-8" && !localetest::IsGenerated(c.userLocale)) {
      std::printf("skipped: %s is not generated\n", c.userLocale);
      continue;
    }
    std::vector<std::string> environment = localetest::EnvironmentWithLocale(c.userLocale);
    std::vector<char*> pointers;
    for (std::string& entry : environment) pointers.push_back(entry.data());
    pointers.push_back(nullptr);

    int output[2];
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    const pid_t host = HostTest::Spawn({PROMPTHOST_PATH, "-window", "FileOpen", "-lang", c.language, "-message",
                                        "Smlouva", "-fileFilter", "PDF (pdf)"},
                                       output[1], pointers.data());
    ::close(output[1]);
    EXPECT_TRUE(ShowsButton(c.cancel));
    HostTest::KeyPresser escape({"key:Escape"});
    EXPECT_TRUE(escape.Finish());
    const HostResult result = HostTest::CollectHost(output[0], host);
    EXPECT_EQ(result.status, 8);
    EXPECT_TRUE(result.output.starts_with("FileOpen ")) << result.output;
  }
}

}  // namespace
