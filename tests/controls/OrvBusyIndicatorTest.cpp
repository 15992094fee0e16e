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
  // Never shown: the indicator animates also in a hidden window.
  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "indicator");
  OrvBusyIndicator* m_indicator = new OrvBusyIndicator(m_frame.get());
};

}  // namespace

TEST_F(BusyIndicatorTest, StartsAt26By26WithDefaultColoursAndRunningTimer) {
  EXPECT_EQ(m_indicator->GetSize(), wxSize(26, 26));
  EXPECT_EQ(m_indicator->GetBestSize(), wxSize(26, 26));
  EXPECT_EQ(m_indicator->GetProgressionColor(), wxColour(39, 117, 189));
  EXPECT_EQ(m_indicator->GetEmptyProgressionColor(), wxColour(187, 187, 187));
  EXPECT_DOUBLE_EQ(m_indicator->GetSpeed(), 15.0);
  EXPECT_DOUBLE_EQ(m_indicator->GetAngle(), 0.0);
  EXPECT_TRUE(m_indicator->IsAnimating());
  EXPECT_EQ(m_indicator->GetBackgroundStyle(), wxBG_STYLE_PAINT);
}

TEST_F(BusyIndicatorTest, TicksOneSecondApartMoveTheArc1500Degrees) {
  const auto start = OrvBusyIndicator::Clock::now() + 1h;  // later than any tick the timer made
  m_indicator->Tick(start);
  const double before = m_indicator->GetAngle();
  m_indicator->Tick(start + 400ms);
  m_indicator->Tick(start + 1s);
  EXPECT_NEAR(m_indicator->GetAngle() - before, 1500.0, 1e-6);
}

TEST_F(BusyIndicatorTest, SpeedZeroFreezesAndNegativeSpeedReverses) {
  const auto start = OrvBusyIndicator::Clock::now() + 1h;
  m_indicator->Tick(start);
  const double before = m_indicator->GetAngle();
  m_indicator->SetSpeed(0.0);
  m_indicator->Tick(start + 1s);
  EXPECT_DOUBLE_EQ(m_indicator->GetAngle(), before);
  m_indicator->SetSpeed(-15.0);
  m_indicator->Tick(start + 2s);
  EXPECT_NEAR(m_indicator->GetAngle(), before - 1500.0, 1e-6);
}

TEST_F(BusyIndicatorTest, TimerMovesTheArcWithRealTimeWhileHidden) {
  const auto constructedBy = OrvBusyIndicator::Clock::now();
  OrvTest::RunEventsFor(600ms);
  const double elapsedSeconds = std::chrono::duration<double>(OrvBusyIndicator::Clock::now() - constructedBy).count();
  // The angle counts the time up to the last tick: never more than the time that passed, and the
  // ticks (every 15 ms) did not stop.
  EXPECT_LE(m_indicator->GetAngle(), 1500.0 * elapsedSeconds + 1.0);
  EXPECT_GE(m_indicator->GetAngle(), 1500.0 * (elapsedSeconds - 0.25));
}

TEST_F(BusyIndicatorTest, ColourSettersStoreTheColour) {
  m_indicator->SetProgressionColor(*wxRED);
  m_indicator->SetEmptyProgressionColor(*wxGREEN);
  EXPECT_EQ(m_indicator->GetProgressionColor(), *wxRED);
  EXPECT_EQ(m_indicator->GetEmptyProgressionColor(), *wxGREEN);
  EXPECT_EQ(OrvBusyIndicator::GetDefaultProgressionColor(), wxColour(39, 117, 189));
}
