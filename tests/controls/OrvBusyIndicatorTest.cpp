/*
 * Checks an arc indicator's defaults, its angle and its timer. The angle tests call Tick with
 * made-up instants and so need no waiting, while the timer test shows and hides the frame and lets
 * real events run, so it must allow for late ticks. Both rest on the angle growing with speed and
 * elapsed time, 1500 degrees a second at the default speed of 15.
 */
#include "controls/OrvBusyIndicator.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "WxTestSupport.h"

using namespace std::chrono_literals;
using OrvSignerDlg::wxExtensions::OrvBusyIndicator;

namespace {

class BusyIndicatorTest : public testing::Test {
 protected:
  // Hidden unless a test shows it.
  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "indicator");
  // Must stay declared after m_frame, which its initializer uses as the parent and which also
  // deletes it.
  OrvBusyIndicator* m_indicator = new OrvBusyIndicator(m_frame.get());
};

}  // namespace

TEST_F(BusyIndicatorTest, StartsAt26By26WithDefaultColoursAndNoTimer) {
  EXPECT_EQ(m_indicator->GetSize(), wxSize(26, 26));
  EXPECT_EQ(m_indicator->GetBestSize(), wxSize(26, 26));
  EXPECT_EQ(m_indicator->GetProgressionColor(), wxColour(39, 117, 189));
  EXPECT_EQ(m_indicator->GetEmptyProgressionColor(), wxColour(187, 187, 187));
  EXPECT_DOUBLE_EQ(m_indicator->GetSpeed(), 15.0);
  EXPECT_DOUBLE_EQ(m_indicator->GetAngle(), 0.0);
  EXPECT_FALSE(m_indicator->IsAnimating());
  EXPECT_EQ(m_indicator->GetBackgroundStyle(), wxBG_STYLE_PAINT);
}

TEST_F(BusyIndicatorTest, TicksOneSecondApartMoveTheArc1500Degrees) {
  const auto start = OrvBusyIndicator::Clock::now() + 1h;  // later than any tick the timer made
  // This tick sets the instant the next ones count from. It may itself move the arc, so the angle
  // is read only after it and just differences are compared.
  m_indicator->Tick(start);
  const double before = m_indicator->GetAngle();
  // The extra tick splits the second into 600 and 900 degrees, which must add up to 1500.
  m_indicator->Tick(start + 400ms);
  m_indicator->Tick(start + 1s);
  EXPECT_NEAR(m_indicator->GetAngle() - before, 1500.0, 1e-6);
}

TEST_F(BusyIndicatorTest, SpeedZeroFreezesAndNegativeSpeedReverses) {
  const auto start = OrvBusyIndicator::Clock::now() + 1h;
  m_indicator->Tick(start);
  const double before = m_indicator->GetAngle();
  m_indicator->SetSpeed(0.0);
  // The frozen second still has to be used up: if this tick did not move the reference instant,
  // the reverse run would cover two seconds and give -3000 instead of -1500.
  m_indicator->Tick(start + 1s);
  EXPECT_DOUBLE_EQ(m_indicator->GetAngle(), before);
  m_indicator->SetSpeed(-15.0);
  m_indicator->Tick(start + 2s);
  EXPECT_NEAR(m_indicator->GetAngle(), before - 1500.0, 1e-6);
}

TEST_F(BusyIndicatorTest, TurnsWithRealTimeOnlyWhileOnTheScreen) {
  OrvTest::RunEventsFor(100ms);
  EXPECT_FALSE(m_indicator->IsAnimating()) << "a hidden indicator costs nothing";
  EXPECT_DOUBLE_EQ(m_indicator->GetAngle(), 0.0);

  m_frame->Show();
  ASSERT_TRUE(OrvTest::WaitFor([&] { return m_indicator->IsAnimating(); })) << "shown, it turns";
  const double startAngle = m_indicator->GetAngle();
  const auto start = OrvBusyIndicator::Clock::now();
  OrvTest::RunEventsFor(600ms);
  const double seconds = std::chrono::duration<double>(OrvBusyIndicator::Clock::now() - start).count();
  const double turned = m_indicator->GetAngle() - startAngle;
  // The angle counts the time up to the last tick (one tick may precede the start), and the ticks did
  // not stop.
  EXPECT_LE(turned, 1500.0 * (seconds + 0.05) + 1.0);
  // For a measured 0.6 s the two bounds are 976 and 525 degrees: the last tick may be up to 250 ms
  // old, and 50 ms plus one degree are allowed on top.
  EXPECT_GE(turned, 1500.0 * (seconds - 0.25));

  m_frame->Hide();
  ASSERT_TRUE(OrvTest::WaitFor([&] { return !m_indicator->IsAnimating(); })) << "hidden with its frame, it stops";
  const double stoppedAt = m_indicator->GetAngle();
  OrvTest::RunEventsFor(100ms);
  EXPECT_DOUBLE_EQ(m_indicator->GetAngle(), stoppedAt);

  m_frame->Show();
  EXPECT_TRUE(OrvTest::WaitFor([&] { return m_indicator->IsAnimating(); })) << "shown again, it turns again";
  // No events are run before the check, unlike after hiding the frame, so the timer must stop
  // within Hide itself.
  m_indicator->Hide();
  EXPECT_FALSE(m_indicator->IsAnimating()) << "hidden itself, it stops at once";
}

TEST_F(BusyIndicatorTest, ColourSettersStoreTheColour) {
  m_indicator->SetProgressionColor(*wxRED);
  m_indicator->SetEmptyProgressionColor(*wxGREEN);
  EXPECT_EQ(m_indicator->GetProgressionColor(), *wxRED);
  EXPECT_EQ(m_indicator->GetEmptyProgressionColor(), *wxGREEN);
  EXPECT_EQ(OrvBusyIndicator::GetDefaultProgressionColor(), wxColour(39, 117, 189));
}
