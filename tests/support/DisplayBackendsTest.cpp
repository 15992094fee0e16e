#include "support/DisplayBackends.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayBackends, TheXServerComesFirstUnlessTheUserChoseOrThereIsNone) {
  struct Case {
    const char* chosen;
    const char* display;
    std::optional<std::string> expected;
  };
  for (const Case& c : {
           Case{nullptr, ":0", "x11,*"},         // a Wayland session with Xwayland, or a plain X session
           Case{nullptr, "localhost:10.0", "x11,*"},
           Case{"wayland", ":0", std::nullopt},  // the user's choice wins
           Case{"x11", ":0", std::nullopt},
           Case{"", ":0", std::nullopt},         // set, even empty: the toolkit reads it as it is
           Case{nullptr, nullptr, std::nullopt},  // Wayland alone
           Case{nullptr, "", std::nullopt},
       }) {
    SCOPED_TRACE(std::string(c.chosen ? c.chosen : "<unset>") + " " + (c.display ? c.display : "<unset>"));
    EXPECT_EQ(OrvUtils::PreferredDisplayBackends(c.chosen, c.display), c.expected);
  }
}

}  // namespace
