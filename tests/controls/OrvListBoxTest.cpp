/*
 * Drives a list box made of buttons through direct calls and through events built in code, so it
 * needs neither the real pointer nor the focus. The tests change the list and then read it back:
 * Styles() and Labels() walk over the entries, and Selection() compares the reported index with
 * the entry that looks selected. That comparison runs at every step that asks for the selection,
 * so an index and a look that drift apart fail there. Each test starts with an empty list on a new
 * frame.
 */
#include "controls/OrvListBox.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "WxTestSupport.h"

using namespace OrvSignerDlg::wxExtensions;
using Style = OrvListBoxButton::DrawStyle;

namespace {

// ShownSelected() recognises a selected entry by this background alone, so a test that gave the
// list the same colour would see every entry as selected.
const wxColour kSelectedBlue(39, 117, 189);

class ListBoxTest : public testing::Test {
 protected:
  // The frame and the list differ in colour, so an unselected entry that took the frame's red
  // would fail the comparison with white.
  ListBoxTest() {
    m_frame->SetBackgroundColour(*wxRED);
    m_list->SetBackgroundColour(*wxWHITE);
  }

  void Fill(std::initializer_list<const char*> labels) {
    for (const char* label : labels) m_list->AppendString(label);
  }

  std::vector<Style> Styles() const {
    std::vector<Style> styles;
    for (std::size_t i = 0; i < m_list->GetCount(); ++i) styles.push_back(m_list->GetEntry(i)->GetDrawStyle());
    return styles;
  }

  std::vector<wxString> Labels() const {
    std::vector<wxString> labels;
    for (std::size_t i = 0; i < m_list->GetCount(); ++i) labels.push_back(m_list->GetEntry(i)->GetLabel());
    return labels;
  }

  // The entries that show the selected look, in all three states.
  std::vector<std::size_t> ShownSelected() const {
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < m_list->GetCount(); ++i) {
      const OrvListBoxButton* entry = m_list->GetEntry(i);
      const bool blue = entry->GetNormalViewInfo().backgroundColour == kSelectedBlue;
      // The pointer must not change an entry's look: hover and click have to equal normal for
      // selected and unselected entries alike.
      EXPECT_EQ(entry->GetHoverViewInfo(), entry->GetNormalViewInfo()) << i;
      EXPECT_EQ(entry->GetClickViewInfo(), entry->GetNormalViewInfo()) << i;
      if (blue) shown.push_back(i);
    }
    return shown;
  }

  // The selection as GetSelectedIndex() and the looks tell it; they must agree.
  long Selection() const {
    const std::vector<std::size_t> shown = ShownSelected();
    const long index = m_list->GetSelectedIndex();
    if (index == -1) {
      EXPECT_TRUE(shown.empty());
    } else {
      // Comparing with a list of exactly one index also fails when two entries are blue at once.
      EXPECT_EQ(shown, std::vector<std::size_t>{static_cast<std::size_t>(index)});
    }
    return index;
  }

  // The handler runs before ProcessWindowEvent() returns, so the skip flag can be read at once:
  // false means the list used the key, true that it let the key go on.
  bool PressKey(int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetEventObject(m_list);
    m_list->ProcessWindowEvent(key);
    return key.GetSkipped();
  }

  // Sends press and release straight to the entry, with no enter event before them. The release
  // alone must therefore leave the entry in its hover look, which the click test checks.
  void Click(std::size_t index) {
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    m_list->GetEntry(index)->ProcessWindowEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    m_list->GetEntry(index)->ProcessWindowEvent(up);
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "list box");
  OrvListBox* m_list = new OrvListBox(m_frame.get());
};

}  // namespace

TEST_F(ListBoxTest, AppendingGivesPositionStylesAndSelectsTheFirst) {
  // An empty list has no selection; the first entry appended is then selected without a call to
  // Select(), and later ones leave the selection where it is.
  EXPECT_EQ(Selection(), -1);
  m_list->AppendString("a");
  EXPECT_EQ(Styles(), (std::vector<Style>{Style::Only}));
  EXPECT_EQ(Selection(), 0);
  m_list->AppendString("b");
  EXPECT_EQ(Styles(), (std::vector<Style>{Style::First, Style::Last}));
  m_list->AppendString("c");
  EXPECT_EQ(Styles(), (std::vector<Style>{Style::First, Style::Middle, Style::Last}));
  EXPECT_EQ(Selection(), 0);
  EXPECT_EQ(m_list->GetEntry(1)->GetNormalViewInfo(),
            OrvRoundButtonViewInfo(*wxWHITE, *wxBLACK, 6, false, NoBorderColour()));
  EXPECT_EQ(m_list->GetEntry(0)->GetNormalViewInfo(),
            OrvRoundButtonViewInfo(kSelectedBlue, *wxWHITE, 6, false, NoBorderColour()));
  // The padding is 41 pixels in width, as for a plain text button in the round button tests, but
  // 18 in height instead of 10.
  EXPECT_EQ(m_list->GetEntry(2)->GetBestSize(), m_list->GetEntry(2)->GetTextExtent("c") + wxSize(41, 18));
}

TEST_F(ListBoxTest, RemovalKeepsStylesAndTheSelectionInAgreement) {
  struct Case {
    const char* what;
    long selectBefore;
    long remove;
    std::vector<wxString> labels;
    std::vector<Style> styles;
    long selection;  // afterwards
  };
  // Removing the selected entry selects the one that moves into its place, or the new last one if
  // there is none: removing 1 of a, b, c leaves 1, now "c", while removing 2 leaves 1, now "b".
  // Removing an entry before the selected one lowers the index, from 2 to 1, and the same label
  // stays selected.
  const Case cases[] = {
      {"selected last removed", 2, 2, {"a", "b"}, {Style::First, Style::Last}, 1},
      {"selected first removed", 0, 0, {"b", "c"}, {Style::First, Style::Last}, 0},
      {"selected middle removed", 1, 1, {"a", "c"}, {Style::First, Style::Last}, 1},
      {"entry before the selected removed", 2, 0, {"b", "c"}, {Style::First, Style::Last}, 1},
      {"entry after the selected removed", 0, 1, {"a", "c"}, {Style::First, Style::Last}, 0},
      {"nothing selected", -1, 1, {"a", "c"}, {Style::First, Style::Last}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The helpers read m_list, so assigning it turns them to the new list. The list of the case
    // before stays a child of the frame and is deleted with it.
    m_list = new OrvListBox(m_frame.get());
    Fill({"a", "b", "c"});
    // Fill() leaves the first entry selected, so even the case without a selection needs this
    // call, with -1.
    m_list->Select(c.selectBefore);
    // Has to be read before the removal, after which the same index may stand for another entry.
    const wxString selectedLabel = c.selectBefore >= 0 ? Labels()[c.selectBefore] : wxString();
    m_list->Remove(c.remove);
    EXPECT_EQ(Labels(), c.labels);
    EXPECT_EQ(Styles(), c.styles);
    EXPECT_EQ(Selection(), c.selection);
    // The label can be compared only if the selected entry survived, and -1 must not be used as an
    // index into Labels().
    if (c.selectBefore != c.remove && c.selection >= 0) {
      EXPECT_EQ(Labels()[c.selection], selectedLabel);
    }
  }
}

TEST_F(ListBoxTest, RemovingDownToNothing) {
  Fill({"a", "b"});
  // The selected "a" goes, so "b" moves to index 0, becomes the only entry and takes over the
  // selection.
  m_list->Remove(0);
  EXPECT_EQ(Styles(), (std::vector<Style>{Style::Only}));
  EXPECT_EQ(Selection(), 0);
  m_list->Remove(0);
  EXPECT_EQ(m_list->GetCount(), 0u);
  EXPECT_EQ(Selection(), -1);
  OrvTest::WaitFor([&] { return m_list->GetChildren().empty(); });  // the removed windows are destroyed when idle
  EXPECT_TRUE(m_list->GetChildren().empty());
  // A list that has been emptied selects its next first entry, just as a new one does.
  m_list->AppendString("new");
  EXPECT_EQ(Selection(), 0);
}

TEST_F(ListBoxTest, IndexesOutsideTheListRaiseBeforeAnyChange) {
  Fill({"a", "b", "c"});
  m_list->Select(1);
  // With three entries, 3 is the first index past the end, and -2 the first below -1, which
  // Select() accepts as no selection.
  for (long index : {3L, 4L, -2L}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(m_list->Select(index), std::out_of_range);
    EXPECT_EQ(Selection(), 1);
  }
  // Unlike Select(), Remove() must refuse -1, since no entry stands behind it.
  for (long index : {3L, -1L}) {
    SCOPED_TRACE(index);
    EXPECT_THROW(m_list->Remove(index), std::out_of_range);
    EXPECT_EQ(Labels(), (std::vector<wxString>{"a", "b", "c"}));
    EXPECT_EQ(Selection(), 1);
  }
  m_list->Select(-1);
  EXPECT_EQ(Selection(), -1);
}

TEST_F(ListBoxTest, ClickingAnEntrySelectsItAndItStaysBlueUnderThePointer) {
  Fill({"a", "b", "c"});
  Click(2);
  EXPECT_EQ(Selection(), 2);
  const OrvListBoxButton* entry = m_list->GetEntry(2);
  // The addresses are compared because an entry's normal and hover looks have equal contents;
  // comparing values could not tell which of them is current.
  EXPECT_EQ(&entry->GetCurrentViewInfo(), &entry->GetHoverViewInfo());
  EXPECT_EQ(entry->GetCurrentViewInfo().backgroundColour, kSelectedBlue);
  Click(0);
  EXPECT_EQ(Selection(), 0);
}

TEST_F(ListBoxTest, UpAndDownKeysMoveTheSelection) {
  Fill({"a", "b", "c"});
  // Clears the selection that Fill() made, to show that Down starts at the first entry when
  // nothing is selected.
  m_list->Select(-1);
  EXPECT_FALSE(PressKey(WXK_DOWN));
  EXPECT_EQ(Selection(), 0);
  EXPECT_TRUE(PressKey(WXK_UP));  // on the first entry the key goes on
  EXPECT_EQ(Selection(), 0);
  EXPECT_FALSE(PressKey(WXK_DOWN));
  EXPECT_FALSE(PressKey(WXK_DOWN));
  EXPECT_EQ(Selection(), 2);
  EXPECT_TRUE(PressKey(WXK_DOWN));  // on the last one too
  EXPECT_EQ(Selection(), 2);
  EXPECT_FALSE(PressKey(WXK_UP));
  EXPECT_EQ(Selection(), 1);
  // A key the list has no use for goes on and leaves the selection alone.
  EXPECT_TRUE(PressKey('x'));
  EXPECT_EQ(Selection(), 1);
}

TEST_F(ListBoxTest, BackgroundColourReachesTheUnselectedEntriesOnly) {
  Fill({"a", "b", "c"});
  m_list->Select(1);
  m_list->SetBackgroundColour(*wxGREEN);
  EXPECT_EQ(m_list->GetEntry(0)->GetNormalViewInfo().backgroundColour, *wxGREEN);
  EXPECT_EQ(m_list->GetEntry(2)->GetClickViewInfo().backgroundColour, *wxGREEN);
  EXPECT_EQ(Selection(), 1);
  // Entry 1 was selected while the colour changed. Once it loses the selection it must show the
  // new green, not the white from before.
  m_list->Select(0);
  EXPECT_EQ(m_list->GetEntry(1)->GetNormalViewInfo().backgroundColour, *wxGREEN);
}
