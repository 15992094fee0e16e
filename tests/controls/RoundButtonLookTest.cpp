/*
 * Checks two plain calculations behind a round button, with no window involved: which look follows
 * a pointer action, and which outline is drawn and how far it is inset. Both tests walk through
 * tables of cases.
 */
#include "controls/RoundButtonLook.h"

#include <gtest/gtest.h>

using namespace OrvSignerDlg::wxExtensions;

TEST(RoundButtonLook, PointerSequencesGoThroughTheVisualStates) {
  struct Case {
    const char* what;
    // `actions` and `looks` are paired by index, so both lists of a case need the same length.
    std::vector<PointerAction> actions;
    std::vector<RoundButtonLook> looks;
  };
  using A = PointerAction;
  using L = RoundButtonLook;
  const Case cases[] = {
      {"click", {A::Enter, A::LeftDown, A::LeftUp, A::Leave}, {L::Hover, L::Click, L::Hover, L::Normal}},
      {"double click", {A::Enter, A::LeftDoubleClick, A::LeftUp}, {L::Hover, L::Click, L::Hover}},
      {"leave while pressed", {A::Enter, A::LeftDown, A::Leave}, {L::Hover, L::Click, L::Normal}},
      {"release after coming back", {A::Leave, A::Enter, A::LeftUp}, {L::Normal, L::Hover, L::Hover}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the action is passed in, not the look before it, so leaving gives Normal even while the
    // button is pressed.
    for (std::size_t i = 0; i < c.actions.size(); ++i) EXPECT_EQ(LookAfter(c.actions[i]), c.looks[i]) << i;
  }
}

TEST(RoundButtonOutline, KeepsTheOutlineInsideTheButton) {
  using Pen = RoundButtonOutline::Pen;
  struct Case {
    bool focused;
    std::int64_t focusWidth;
    bool border;
    Pen pen;
    // x and y are where the outline starts; dw and dh are taken off the button's width and height.
    double x, y, dw, dh;
  };
  // A focus width of 5 on a 100 x 30 button gives (4, 3, 92, 23). A pen centred on that outline
  // reaches from 1.5 to 98.5 across and from 0.5 to 28.5 down, so it stays inside. Without the
  // focus the focus width has no effect.
  const Case cases[] = {
      {true, 3, false, Pen::Focus, 2, 1, 4, 3},  // a focused 100 x 30 button: (2, 1, 96, 27)
      {true, 3, true, Pen::Focus, 2, 1, 4, 3},   // the focus outline replaces the border
      {true, 1, false, Pen::Focus, 0, 0, 1, 1},
      {true, 5, false, Pen::Focus, 4, 3, 8, 7},
      {false, 3, true, Pen::Border, 0, 0, 1, 1},
      {false, 3, false, Pen::None, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "focused " << c.focused << " width " << c.focusWidth << " border "
                                    << c.border);
    const RoundButtonOutline outline = OutlineFor(c.focused, c.focusWidth, c.border);
    EXPECT_EQ(outline.pen, c.pen);
    EXPECT_EQ(outline.x, c.x);
    EXPECT_EQ(outline.y, c.y);
    EXPECT_EQ(outline.dw, c.dw);
    EXPECT_EQ(outline.dh, c.dh);
  }
}
