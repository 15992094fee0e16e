/*
 * Checks the list box's index arithmetic without creating a window: which corners an entry rounds,
 * and which entry is selected after a removal or an arrow key. Index -1 stands for no selection,
 * and an empty optional means that the key gives no new one.
 */
#include "controls/ListBoxLogic.h"

#include <gtest/gtest.h>

using namespace OrvSignerDlg::wxExtensions;

TEST(ListBoxDrawStyle, FirstAndLastRoundTheListsCorners) {
  using S = ListEntryDrawStyle;
  EXPECT_EQ(DrawStyleFor(0, 1), S::Only);
  EXPECT_EQ(DrawStyleFor(0, 2), S::First);
  EXPECT_EQ(DrawStyleFor(1, 2), S::Last);
  EXPECT_EQ(DrawStyleFor(0, 4), S::First);
  EXPECT_EQ(DrawStyleFor(1, 4), S::Middle);
  EXPECT_EQ(DrawStyleFor(2, 4), S::Middle);
  EXPECT_EQ(DrawStyleFor(3, 4), S::Last);
}

TEST(ListBoxSelection, FollowsTheSelectedEntryThroughRemovals) {
  struct Case {
    const char* what;
    long selected, removed;
    std::size_t countAfter;
    long expected;
  };
  // The count is the one after the removal, so the last valid index is countAfter - 1: removing
  // selected entry 2 of three leaves two and selects 1. Removing entry 0 also turns 2 into 1, but
  // there the same entry stays selected.
  const Case cases[] = {
      {"selected last of three removed", 2, 2, 2, 1},
      {"selected first removed", 0, 0, 2, 0},
      {"selected middle removed", 1, 1, 2, 1},
      {"only entry removed", 0, 0, 0, -1},
      {"entry before the selected one removed", 2, 0, 2, 1},
      {"entry after the selected one removed", 0, 2, 2, 0},
      {"nothing selected", -1, 1, 2, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SelectionAfterRemoval(c.selected, c.removed, c.countAfter), c.expected);
  }
}

TEST(ListBoxSelection, ArrowKeysMoveWithinTheList) {
  struct Case {
    const char* what;
    long selected;
    ListKey key;
    std::optional<long> expected;
  };
  const Case cases[] = {
      {"down with nothing selected", -1, ListKey::Down, 0},
      {"down", 0, ListKey::Down, 1},
      {"down on the last", 2, ListKey::Down, std::nullopt},
      {"up", 2, ListKey::Up, 1},
      {"up on the first", 0, ListKey::Up, std::nullopt},
      {"up with nothing selected", -1, ListKey::Up, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SelectionAfterKey(c.selected, c.key, 3), c.expected);
  }
  // Down from no selection gives 0 in a list of three, but an empty list has no entry 0 to go to.
  EXPECT_EQ(SelectionAfterKey(-1, ListKey::Down, 0), std::nullopt);
}
