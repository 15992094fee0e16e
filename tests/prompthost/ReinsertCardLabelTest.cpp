// The re-insert-card window driven through the C interface with commands back to back, its request read
// after the switches as a screen reader reads it (through the accessibility bus; the test runs in a
// D-Bus session of its own).
#include <spawn.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "HostProcess.h"
#include "dialogs-lib/OrvGUIDialogs.h"
#include "prompthost-core/AppStrings.h"

namespace {

using namespace std::chrono_literals;

// True once the window shows `text` as a label, within the script's bound.
bool WindowShows(const std::string& text) {
  const std::vector<std::string> command{ORV_PYTHON3, WINDOW_LABEL_SCRIPT, text};
  const pid_t reader = HostTest::Spawn(command, -1, environ);
  return reader > 0 && HostTest::WaitForExit(reader) == 0;
}

std::string English(std::string_view key) {
  PromptHost::AppStrings strings;
  strings.setLanguage(2);
  return strings.getString(key).value_or("<" + std::string(key) + ">");
}

TEST(ReinsertCardLabels, EachSwitchReachesTheWindow) {
  ASSERT_EQ(OGD_SetAppPath(PROMPTHOST_PATH), 0);
  ASSERT_EQ(OGD_SetLanguage(2), 0);
  const std::string remove = English("removeCard");
  const std::string insert = English("insertCard");

  ASSERT_EQ(OGD_ReinsertCardShow("Čtečka ACS / Karta 0042"), 0);
  EXPECT_TRUE(WindowShows(remove));
  EXPECT_EQ(OGD_ReinsertCardSwitchText(1), 0);
  EXPECT_TRUE(WindowShows(insert));
  // Three at once: only if each is taken on its own does the last one show.
  for (const int insertCard : {0, 1, 0}) {
    EXPECT_EQ(OGD_ReinsertCardSwitchText(insertCard), 0);
  }
  EXPECT_TRUE(WindowShows(remove));
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OGD_ReinsertCardSwitchText(1), 0);
  EXPECT_EQ(OGD_ReinsertCardClose(), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
}

}  // namespace
