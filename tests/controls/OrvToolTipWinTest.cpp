/*
 * Checks a tooltip window: where it appears beside its anchor, how it follows the frame, how it
 * fades and hides, and how it treats its text. With fade-out on, Show() sizes and places the
 * tooltip and starts the two-second countdown; with it off, the tooltip keeps the place and size
 * it was given. Fading is tested twice, once by passing chosen times to Tick() and once by letting
 * the real timer run.
 */
#include "controls/OrvToolTipWin.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "WxTestSupport.h"

using namespace std::chrono_literals;
using namespace OrvSignerDlg::wxExtensions;

namespace {

class ToolTipTest : public testing::Test {
 protected:
  // The tests compare screen positions, so the frame must be on the screen and painted before any
  // of them is read.
  ToolTipTest() {
    m_frame->SetPosition(wxPoint(50, 60));
    m_frame->Show();
    EXPECT_TRUE(OrvTest::WaitUntilPainted(*m_frame));
  }

  OrvToolTipWin* Tip(OrvToolTipAlign align, bool fadeOut) {
    return new OrvToolTipWin(m_anchor, "Caps Lock", align, fadeOut);
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "tooltip", wxDefaultPosition,
                                                               wxSize(300, 200), wxBORDER_NONE);
  wxWindow* m_anchor = new wxWindow(m_frame.get(), wxID_ANY, wxPoint(30, 100), wxSize(120, 20));
  // A second child keeps the frame from stretching its only child over its whole client area.
  wxWindow* m_other = new wxWindow(m_frame.get(), wxID_ANY, wxPoint(200, 150), wxSize(10, 10));
};

}  // namespace

TEST_F(ToolTipTest, ShowPlacesItAboveOrBelowItsParent) {
  const wxPoint parent = m_anchor->GetScreenPosition();
  for (const auto align : {OrvToolTipAlign::Above, OrvToolTipAlign::Below}) {
    SCOPED_TRACE(static_cast<int>(align));
    OrvToolTipWin* tip = Tip(align, true);
    tip->Show();
    ASSERT_TRUE(OrvTest::WaitUntilPainted(*tip));
    const wxRect shown = tip->GetScreenRect();
    EXPECT_EQ(shown.GetSize(), tip->GetSizer()->GetMinSize());
    EXPECT_EQ(shown.x, parent.x);
    // Above, 8 pixels stay free between the tooltip's bottom and the anchor's top. Below, it
    // starts 5 pixels under the anchor, which is 20 high, so 25 under the anchor's top.
    if (align == OrvToolTipAlign::Above)
      EXPECT_EQ(shown.y, parent.y - (shown.height + 8));
    else
      EXPECT_EQ(shown.y, parent.y + 20 + 5);
    tip->Destroy();
  }
}

TEST_F(ToolTipTest, FollowsTheTopLevelWindowWhenItMoves) {
  OrvToolTipWin* tip = Tip(OrvToolTipAlign::Below, false);
  // Without fade-out Show() neither sizes nor places the tooltip, so the test does both before
  // showing it.
  tip->SetSize(80, 24);
  tip->MoveToParent();
  tip->Show();
  const auto movesSeen = [&] { return OrvTest::EventsSeen(wxEVT_MOVE, m_frame.get()); };
  const auto followed = [&] {
    const wxPoint parent = m_anchor->GetScreenPosition();
    return tip->GetScreenPosition() == wxPoint(parent.x, parent.y + 25);
  };
  // Taken before the move, so that the wait can tell the new move event from those already
  // counted.
  long moves = movesSeen();
  m_frame->Move(wxPoint(120, 90));
  OrvTest::WaitFor([&] { return movesSeen() > moves && followed(); });
  // The result of the wait above is not looked at; this check is what reports a tooltip that did
  // not follow.
  EXPECT_TRUE(followed());
  delete tip;
  // No handler of the deleted tooltip may run when the frame reports its next move.
  moves = movesSeen();
  m_frame->Move(wxPoint(60, 60));
  EXPECT_TRUE(OrvTest::WaitFor([&] { return movesSeen() > moves; }));
}

TEST_F(ToolTipTest, WithoutFadeOutShowLeavesPlaceAndSizeAlone) {
  OrvToolTipWin* tip = Tip(OrvToolTipAlign::Above, false);
  tip->SetSize(wxRect(5, 6, 70, 30));
  tip->Show();
  ASSERT_TRUE(OrvTest::WaitUntilPainted(*tip));
  EXPECT_EQ(tip->GetRect(), wxRect(5, 6, 70, 30));
  EXPECT_TRUE(tip->IsShown());
  EXPECT_EQ(tip->GetOpacity(), 255);
  tip->Show(false);
  EXPECT_FALSE(tip->IsShown());
}

TEST_F(ToolTipTest, RefreshFadeoutMakesItOpaqueAgainAndPostponesHiding) {
  OrvToolTipWin* tip = Tip(OrvToolTipAlign::Above, true);
  tip->Show();
  const auto shownAt = tip->GetFadeoutStart();
  // Tick() takes the time as an argument, so the fade can be checked at exact moments without
  // waiting. At 1500 ms the opacity is half of 255, cut from 127.5 to 127.
  tip->Tick(shownAt + 1500ms);
  EXPECT_EQ(tip->GetOpacity(), 127);
  EXPECT_TRUE(tip->IsShown());

  tip->RefreshFadeout();
  const auto refreshedAt = tip->GetFadeoutStart();
  // Not a strict comparison, because two readings of the clock may give the same time.
  EXPECT_GE(refreshedAt, shownAt);
  tip->Tick(refreshedAt);
  EXPECT_EQ(tip->GetOpacity(), 255);
  // The limit is exact: 1999 ms after the refresh the tooltip still shows, and at 2000 ms it is
  // hidden. Counted from the first showing it would have gone earlier.
  tip->Tick(refreshedAt + 1999ms);
  EXPECT_TRUE(tip->IsShown());
  tip->Tick(refreshedAt + 2000ms);
  EXPECT_FALSE(tip->IsShown());
}

TEST_F(ToolTipTest, HidesItselfAfterTwoSecondsOfRealTime) {
  OrvToolTipWin* tip = Tip(OrvToolTipAlign::Below, true);
  tip->Show();
  // Its timer fades it first: it is still there once it has begun to fade, and gone two seconds after it
  // was shown, not before.
  EXPECT_TRUE(OrvTest::WaitFor([&] { return tip->GetOpacity() < 255; }));
  EXPECT_TRUE(tip->IsShown());
  EXPECT_TRUE(OrvTest::WaitFor([&] { return !tip->IsShown(); }));
  // Only a lower bound is checked, since the timer and the wait may both notice the end a little
  // late.
  EXPECT_GE(OrvSignerDlg::wxExtensions::OrvToolTipWin::Clock::now() - tip->GetFadeoutStart(), 2000ms);
}

TEST_F(ToolTipTest, TextIsUtf8AndLiteral) {
  OrvToolTipWin* tip = Tip(OrvToolTipAlign::Above, false);
  const std::string text = "Zapnutý &Caps Lock – pozor";
  tip->SetText(text);
  EXPECT_EQ(tip->GetText(), text);
  // In a label "&" marks a shortcut letter, and GetLabelText() strips such marks. The "&" comes
  // back here only if SetText() escaped it.
  EXPECT_EQ(tip->GetTextCtrl()->GetLabelText(), wxString::FromUTF8(text));
  EXPECT_EQ(tip->GetBorderColour(), *wxBLACK);
  tip->SetBorderColour(*wxBLUE);
  EXPECT_EQ(tip->GetBorderColour(), *wxBLUE);
}
