#include "controls/ArcAngle.h"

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
