/*
 * Checks the arithmetic that turns a row width and the two limits into wrap width, frame width and
 * text bounds, without opening a window. Limits are unsigned but count as signed, so 2^31 and
 * above act as negative.
 */
#include "signerdlg/windows/DialogSizing.h"

#include <gtest/gtest.h>

using namespace OrvSignerDlg::DialogSizing;

TEST(DialogSizing, WrapWidthIsTheRowWidthWithinTheLimitsLessTwenty) {
  struct Case {
    const char* what;
    int rowMinWidth;
    std::uint32_t minWidth, maxWidth;
    int expected;
  };
  // The maximum is applied after the minimum: row 100 rises to 218, drops to the maximum 100, and
  // less twenty gives 80. With maximum 15 the result would be -5, which becomes -1.
  const Case cases[] = {
      {"narrow row: the minimum width", 120, 218, 2147483647, 198},
      {"wide row: the row", 300, 218, 2147483647, 280},
      {"maximum below the row", 300, 218, 250, 230},
      {"maximum below the minimum", 100, 218, 100, 80},
      {"maximum under twenty: no wrapping", 100, 218, 15, -1},
      {"maximum 2^31 is negative: no wrapping", 100, 218, 2147483648u, -1},
      {"maximum 2^32-1 is -1: no wrapping", 100, 218, 4294967295u, -1},
      {"minimum 2^31 is negative: the row", 150, 2147483648u, 2147483647, 130},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WrapWidth(c.rowMinWidth, c.minWidth, c.maxWidth), c.expected);
  }
}

TEST(DialogSizing, FrameIsAtLeastTheMinimumWideAndTheMaximumNeverNarrowsIt) {
  EXPECT_EQ(FrameWidth(150, kDefaultMinWidth), 218);
  EXPECT_EQ(FrameWidth(300, kDefaultMinWidth), 300);
  EXPECT_EQ(FrameWidth(150, 400), 400);
  EXPECT_EQ(FrameWidth(150, 2147483648u), 150);  // a negative minimum does not count
  EXPECT_EQ(LabelMinWidth(180), 190);
}

// The work area also loses twenty: 1280 gives 1260, and 10 gives 1 instead of -10. Lines round
// down, 1000 / 17 to 58, but never below one, even for a zero line height.
TEST(DialogSizing, TextStaysWithinTheWorkArea) {
  EXPECT_EQ(BoundedTextWidth(198, 1280), 198);
  EXPECT_EQ(BoundedTextWidth(5000, 1280), 1260);
  EXPECT_EQ(BoundedTextWidth(-1, 1280), 1260);  // not wrapped, still no wider than the work area
  EXPECT_EQ(BoundedTextWidth(-1, 10), 1);
  EXPECT_EQ(MaxLines(1000, 17), 58U);
  EXPECT_EQ(MaxLines(16, 17), 1U);
  EXPECT_EQ(MaxLines(-300, 17), 1U);
  EXPECT_EQ(MaxLines(100, 0), 1U);
}
