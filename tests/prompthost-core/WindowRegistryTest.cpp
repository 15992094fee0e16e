// The one way in for every window: the order of its checks, what each refusal logs and returns, and that
// only a window whose arguments were read is shown.
#include <gtest/gtest.h>

#include "HostLogFixture.h"
#include "prompthost-core/AppUtils.h"
#include "prompthost-core/WindowRegistry.h"

namespace {

using namespace PromptHost;

// A window whose argument reading ends with `status`; showing it is the test's to observe.
class ReadingWindow : public HostWindow {
 public:
  explicit ReadingWindow(int status) : m_status(status) {}
  int readArguments() override { return m_status; }
  std::optional<int> language() const override { return std::nullopt; }
  int show(MyApplication&) override { return 0; }

 private:
  int m_status;
};

class FrontDoor : public HostLogFixture {
 protected:
  FrontDoor() {
    m_windows.Register("MessageBox", [this] {
      ++m_created;
      return std::make_unique<ReadingWindow>(m_readStatus);
    });
  }

  // The exit status of the run; `m_shown` counts the windows handed to the toolkit.
  int Open(std::vector<std::string> arguments) {
    AppUtils::setArguments(std::move(arguments));
    return m_windows.Open([this](HostWindow&) {
      ++m_shown;
      return 7;
    });
  }

  WindowRegistry m_windows;
  int m_readStatus = 0;
  int m_created = 0;
  int m_shown = 0;
};

TEST_F(FrontDoor, AMissingOrUnknownNameIsRefusedBeforeAnyWindowIsMade) {
  struct Case {
    std::vector<std::string> arguments;
    const char* logged;
  };
  for (const Case& c : {Case{{"-message", "x"}, "window not found"},
                        Case{{"-window", "Nothing"}, "Trying to open unknown window: Nothing"},
                        // Names are compared exactly.
                        Case{{"-window", "messagebox"}, "Trying to open unknown window: messagebox"},
                        Case{{"-window", "MessageBox "}, "Trying to open unknown window: MessageBox "}}) {
    SCOPED_TRACE(c.logged);
    HostLog::Clear();
    EXPECT_EQ(Open(c.arguments), 1);
    EXPECT_NE(Logged().find(c.logged), std::string::npos) << Logged();
  }
  EXPECT_EQ(m_created, 0);
  EXPECT_EQ(m_shown, 0);
}

TEST_F(FrontDoor, ARefusalOfTheArgumentsEndsTheRunWithItsStatusUnshown) {
  m_readStatus = 4;
  EXPECT_EQ(Open({"-window", "MessageBox"}), 4);
  EXPECT_EQ(m_created, 1);
  EXPECT_EQ(m_shown, 0);
}

TEST_F(FrontDoor, AWindowWhoseArgumentsAreReadIsShownAndItsStatusReturned) {
  EXPECT_EQ(Open({"-window", "MessageBox"}), 7);
  EXPECT_EQ(m_shown, 1);
  EXPECT_EQ(Logged().find("unknown window"), std::string::npos);
}

}  // namespace
