/*
 * Pins down the arithmetic of tooltip placement and of the fade that ends in hiding the tip.
 */
#include "controls/ToolTipLogic.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace OrvSignerDlg::wxExtensions;

TEST(ToolTipPosition, SitsEightPixelsAboveOrFiveBelowTheParent) {
  // Above takes the last height and 8 off y: 100 - 31 - 8 = 61. Below adds the first height and 5:
  // 100 + 20 + 5 = 125. x passes through, even when negative.
  EXPECT_EQ(ToolTipPosition(wxPoint(40, 100), 20, 20, OrvToolTipAlign::Above), wxPoint(40, 72));
  EXPECT_EQ(ToolTipPosition(wxPoint(40, 100), 20, 31, OrvToolTipAlign::Above), wxPoint(40, 61));
  EXPECT_EQ(ToolTipPosition(wxPoint(40, 100), 20, 31, OrvToolTipAlign::Below), wxPoint(40, 125));
  EXPECT_EQ(ToolTipPosition(wxPoint(-5, 0), 0, 10, OrvToolTipAlign::Below), wxPoint(-5, 5));
}

TEST(ToolTipFadeOut, OpaqueForASecondThenFadesAndHidesAtTwo) {
  struct Case {
    std::chrono::nanoseconds elapsed;
    bool hide;
    int opacity;
  };
  // Opacity falls linearly and is cut to a whole number: at 1500 ms, 255 * 500 / 1000 = 127.5
  // gives 127.
  const Case cases[] = {
      {0ms, false, 255},     {999ms, false, 255},  {1000ms, false, 255}, {1500ms, false, 127},
      {1750ms, false, 63},   {1999ms, false, 0},   {2000ms, true, 0},    {5s, true, 0},
      {1999999us, false, 0},  // whole milliseconds count
      {-1s, false, 255},      // a start in the future counts as just shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.elapsed.count() << " ns");
    const FadeOutStep step = FadeOutAt(c.elapsed);
    EXPECT_EQ(step.hide, c.hide);
    EXPECT_EQ(step.opacity, c.opacity);
  }
}
