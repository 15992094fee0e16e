#include "controls/ArcAngle.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using OrvSignerDlg::wxExtensions::AdvanceArcAngle;

TEST(ArcAngle, AdvancesWithElapsedTimeAtTheGivenSpeed) {
  struct Case {
    double angle;
    std::chrono::nanoseconds elapsed;
    double speed;
    double expected;
  };
  const Case cases[] = {
      {0.0, 1s, 15.0, 1500.0},       // the default speed: 1500 degrees a second
      {0.0, 10ms, 15.0, 15.0},       // speed is in degrees per 10 ms
      {100.0, 15ms, 15.0, 122.5},    // one regular tick from a running angle
      {7200.0, 1s, 15.0, 8700.0},    // grows without bound
      {42.0, 3s, 0.0, 42.0},         // speed 0 freezes the arc
      {0.0, 1s, -15.0, -1500.0},     // negative speed runs backwards
      {5.0, 0ns, 15.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle << ", " << c.elapsed.count() << " ns, speed " << c.speed);
    EXPECT_DOUBLE_EQ(AdvanceArcAngle(c.angle, c.elapsed, c.speed), c.expected);
  }
}

TEST(ArcAngle, SplittingTheTimeIntoTicksGivesTheSameAngle) {
  double ticked = 0.0;
  for (int i = 0; i < 37; ++i) ticked = AdvanceArcAngle(ticked, 27ms, 15.0);
  EXPECT_NEAR(ticked, AdvanceArcAngle(0.0, 37 * 27ms, 15.0), 1e-9);
}

TEST(ArcAngle, ArcBoundsHoldTheWholeStrokeAndLittleElse) {
  using OrvSignerDlg::wxExtensions::ArcBounds;
  using OrvSignerDlg::wxExtensions::DegreesToRadians;
  const double center = 13.0, radius = 12.0, pen = 2.0;
  // Every start angle a spinning arc takes, beyond a turn and backwards too.
  for (double start = -400.0; start <= 800.0; start += 7.5) {
    SCOPED_TRACE(testing::Message() << "start " << start);
    const auto box = ArcBounds(center, center, radius, start, 80.0, pen);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (double a = start; a <= start + 80.0; a += 0.25) {
      const double x = center + radius * std::cos(DegreesToRadians(a));
      const double y = center + radius * std::sin(DegreesToRadians(a));
      left = std::min(left, x - pen / 2);
      right = std::max(right, x + pen / 2);
      top = std::min(top, y - pen / 2);
      bottom = std::max(bottom, y + pen / 2);
    }
    EXPECT_LE(box.x, left);
    EXPECT_GE(box.x + box.width, right);
    EXPECT_LE(box.y, top);
    EXPECT_GE(box.y + box.height, bottom);
    // One pixel of antialiasing and one of rounding at most.
    EXPECT_GE(box.x, left - 2.01);
    EXPECT_LE(box.x + box.width, right + 2.01);
    EXPECT_GE(box.y, top - 2.01);
    EXPECT_LE(box.y + box.height, bottom + 2.01);
  }
}

TEST(ArcAngle, UnionHoldsBothBoxes) {
  using OrvSignerDlg::wxExtensions::PixelBox;
  const PixelBox joined = OrvSignerDlg::wxExtensions::Union({2, 10, 5, 3}, {4, 1, 10, 4});
  EXPECT_EQ(joined.x, 2);
  EXPECT_EQ(joined.y, 1);
  EXPECT_EQ(joined.width, 12);
  EXPECT_EQ(joined.height, 12);
}
