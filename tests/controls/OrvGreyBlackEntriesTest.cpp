/*
 * Checks a read-only text field that shows label and value pairs, one pair per line, in two text
 * colours. The fixture hands a coloured panel and its sizer to the entries object, which puts its
 * own text control into them. The tests add entries and then read the control's text, and its
 * style at fixed character positions, to see what was written. A value changed through GetEntry()
 * is expected in the text after RerenderEntries().
 */
#include "controls/OrvGreyBlackEntries.h"

#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

using namespace OrvSignerDlg::wxExtensions;

namespace {

class GreyBlackEntriesTest : public testing::Test {
 protected:
  GreyBlackEntriesTest() {
    m_panel->SetBackgroundColour(wxColour(250, 240, 230));
    m_panel->SetSizer(m_sizer);
  }

  // The text and background colours at `position` of the field.
  std::pair<wxColour, wxColour> ColoursAt(long position) {
    wxTextAttr style;
    EXPECT_TRUE(m_entries.GetTextCtrl()->GetStyle(position, style)) << position;
    return {style.GetTextColour(), style.GetBackgroundColour()};
  }

  void ExpectColouredLines() {
    // Must equal the panel colour set in the constructor, since the runs are expected on the
    // parent's background.
    const wxColour page(250, 240, 230);
    const wxColour grey = OrvGreyBlackEntries::LabelColour();
    // "A: 1\nB: 2\n": each label with its colon and blank is grey, each value black.
    for (long position : {0L, 1L, 2L, 5L, 6L, 7L})
      EXPECT_EQ(ColoursAt(position), std::make_pair(grey, page)) << position;
    // "A: " takes positions 0 to 2, so its value is at 3; the line break at 4 puts "B" at 5 and
    // its value at 8.
    for (long position : {3L, 8L}) EXPECT_EQ(ColoursAt(position), std::make_pair(*wxBLACK, page)) << position;
  }

  // Members are built in this order and each needs the ones before it. On teardown m_entries goes
  // first, and the frame then deletes the panel, which owns the sizer since SetSizer().
  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "entries");
  wxPanel* m_panel = new wxPanel(m_frame.get());
  wxBoxSizer* m_sizer = new wxBoxSizer(wxVERTICAL);
  OrvGreyBlackEntries m_entries{m_panel, m_sizer, wxALL, 4};
};

}  // namespace

TEST_F(GreyBlackEntriesTest, ShowsOneGreyLabelAndBlackValuePerLine) {
  wxTextCtrl* text = m_entries.GetTextCtrl();
  EXPECT_EQ(text->GetParent(), m_panel);
  EXPECT_EQ(text->GetContainingSizer(), m_sizer);
  EXPECT_TRUE(m_sizer->GetItem(text)->GetFlag() & wxEXPAND);
  EXPECT_EQ(m_sizer->GetItem(text)->GetBorder(), 4);
  EXPECT_FALSE(text->IsEditable());

  m_entries.AddEntry({"A", "1"});
  m_entries.AddEntry({"B", "2"});
  EXPECT_EQ(text->GetValue(), "A: 1\nB: 2\n");
  ExpectColouredLines();
  EXPECT_EQ(m_entries.GetEntry(1).label, "B");
  EXPECT_EQ(m_entries.GetEntry(1).value, "2");
}

TEST_F(GreyBlackEntriesTest, RedrawingKeepsTheTextAndTheRunsFollowTheParentsColour) {
  m_entries.AddEntry({"A", "1"});
  m_entries.AddEntry({"B", "2"});
  // Only the field itself turns cyan: ExpectColouredLines() still expects the panel's colour
  // behind the characters.
  m_entries.SetBackgroundColour(*wxCYAN);
  EXPECT_EQ(m_entries.GetTextCtrl()->GetBackgroundColour(), *wxCYAN);
  EXPECT_EQ(m_entries.GetTextCtrl()->GetValue(), "A: 1\nB: 2\n");
  ExpectColouredLines();

  // The longer value moves the second line on by one position, so the fixed positions of
  // ExpectColouredLines() no longer fit after this change.
  m_entries.GetEntry(0).value = "10";
  m_entries.RerenderEntries();
  EXPECT_EQ(m_entries.GetTextCtrl()->GetValue(), "A: 10\nB: 2\n");
}

TEST_F(GreyBlackEntriesTest, GetEntryPastTheEndRaises) {
  EXPECT_THROW(m_entries.GetEntry(0), std::out_of_range);
  m_entries.AddEntry({"A", "1"});
  EXPECT_NO_THROW(m_entries.GetEntry(0));
  EXPECT_THROW(m_entries.GetEntry(1), std::out_of_range);
}
