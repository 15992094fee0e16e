/*
 * Checks which colour a panel with rounded corners shows outside the rounding, and how a plain
 * panel treats the focus. The colours are asked for through CornerColour(), so nothing has to be
 * painted. The fixture nests a blue round panel in a red frame, and tests put green panels into
 * the blue one: blue then means the direct parent shows, and red that the colour comes from behind
 * it.
 */
#include "controls/OrvRoundPanel.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "controls/OrvPanel.h"

using OrvSignerDlg::wxExtensions::OrvRoundPanel;

namespace {

class RoundPanelTest : public testing::Test {
 protected:
  RoundPanelTest() {
    m_frame->SetBackgroundColour(*wxRED);
    m_outer->SetBackgroundColour(*wxBLUE);
  }

  OrvRoundPanel* Inner(wxPoint pos, wxSize size) {
    auto* inner = new OrvRoundPanel(m_outer, wxID_ANY, pos, size);
    // No test expects green, so a panel that reported its own colour for a corner would fail.
    inner->SetBackgroundColour(*wxGREEN);
    return inner;
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "round");
  OrvRoundPanel* m_outer = new OrvRoundPanel(m_frame.get(), wxID_ANY, wxPoint(20, 30), wxSize(200, 100));
};

}  // namespace

TEST(CornerSquare, IsTheTenPixelSquareInEachCorner) {
  using OrvSignerDlg::wxExtensions::CornerSquare;
  // The flags are bottom, then right. The far squares start 10 pixels before the edge: 40 - 10 =
  // 30 down and 50 - 10 = 40 across.
  const wxSize size(50, 40);
  EXPECT_EQ(CornerSquare(size, false, false), wxRect(0, 0, 10, 10));
  EXPECT_EQ(CornerSquare(size, true, false), wxRect(0, 30, 10, 10));
  EXPECT_EQ(CornerSquare(size, false, true), wxRect(40, 0, 10, 10));
  EXPECT_EQ(CornerSquare(size, true, true), wxRect(40, 30, 10, 10));
}

TEST_F(RoundPanelTest, PanelAwayFromTheEdgesShowsItsParentInAllCorners) {
  OrvRoundPanel* inner = Inner(wxPoint(30, 20), wxSize(60, 40));
  for (bool bottom : {false, true})
    for (bool right : {false, true}) EXPECT_EQ(inner->CornerColour(bottom, right), *wxBLUE);
}

TEST_F(RoundPanelTest, CornerFlushWithTheParentsCornerShowsWhatIsBehindTheParent) {
  OrvRoundPanel* inner = Inner(wxPoint(0, 0), wxSize(60, 40));
  EXPECT_EQ(inner->CornerColour(false, false), *wxRED);  // in the outer panel's rounded corner
  EXPECT_EQ(inner->CornerColour(true, false), *wxBLUE);  // on its left edge only
  EXPECT_EQ(inner->CornerColour(false, true), *wxBLUE);  // on its top edge only
  EXPECT_EQ(inner->CornerColour(true, true), *wxBLUE);

  // This panel covers the outer one exactly, so all four of its corners fall into rounded corners
  // of the parent, and the frame shows in each.
  OrvRoundPanel* full = Inner(wxPoint(0, 0), wxSize(200, 100));
  for (bool bottom : {false, true})
    for (bool right : {false, true}) EXPECT_EQ(full->CornerColour(bottom, right), *wxRED);
}

TEST_F(RoundPanelTest, OuterPanelOnAPlainWindowShowsThatWindow) {
  for (bool bottom : {false, true})
    for (bool right : {false, true}) EXPECT_EQ(m_outer->CornerColour(bottom, right), *wxRED);
}

TEST(OrvPanel, IsSkippedItselfButKeepsFocusableChildren) {
  wxFrame frame(nullptr, wxID_ANY, "panel");
  auto* panel = new OrvSignerDlg::wxExtensions::OrvPanel(&frame, wxID_ANY);
  EXPECT_FALSE(panel->AcceptsFocus());
  EXPECT_FALSE(panel->AcceptsFocusFromKeyboard());
  new wxWindow(panel, wxID_ANY);
  // The panel takes no focus itself but must still report that something inside it can, or
  // keyboard navigation would pass over the child.
  EXPECT_TRUE(panel->AcceptsFocusRecursively());
  EXPECT_FALSE(panel->AcceptsFocus());
  // The refusal is only the default; an explicit call makes the panel focusable again.
  panel->SetCanFocus(true);
  EXPECT_TRUE(panel->AcceptsFocus());
  EXPECT_TRUE(panel->AcceptsFocusFromKeyboard());
}
