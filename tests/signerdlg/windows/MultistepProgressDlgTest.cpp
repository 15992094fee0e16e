/*
 * Drives the multistep progress dialog with real toolkit windows and reads the result back from
 * its grid, where each step has a status cell and a label. The fixture shows a three-step dialog
 * and runs the event loop before a test looks at positions. Advance is then expected to put a
 * check mark in the current row and move the one indicator to the next, until the last step leaves
 * no row for it. The tests without the fixture build their own dialogs for an empty list, a long
 * name and the exit button.
 */
#include "signerdlg/windows/MultistepProgressDlg.h"

#include <gtest/gtest.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "WxTestSupport.h"
#include "support/Contrast.h"

using namespace std::chrono_literals;
using namespace OrvSignerDlg;

namespace {

double Contrast(const wxColour& first, const wxColour& second) {
  return OrvContrast::ContrastRatio({first.Red(), first.Green(), first.Blue()},
                                    {second.Red(), second.Green(), second.Blue()});
}

const std::vector<std::string> kSteps = {"Načtení certifikátu", "Výpočet otisku", "Podpis čipovou kartou"};

class ProgressTest : public testing::Test {
 protected:
  ProgressTest() {
    m_dlg.SetTitle("Podepisování");
    m_dlg.SetText("Probíhá podpis");
    m_dlg.Show();
    // Lets the pending show, size and paint events run, so that the geometry the tests read is
    // that of a laid-out window.
    OrvTest::RunEventsFor(50ms);
  }

  // Items are numbered row by row in two columns, so row 2, column 1 is item 5. The item is looked
  // up at each call because Advance changes what a cell holds.
  wxSizerItem* Cell(std::size_t row, std::size_t column) const {
    return m_dlg.GetGrid()->GetItem(2 * row + column);
  }
  wxWindow* Label(std::size_t row) const { return Cell(row, 1)->GetWindow(); }
  // A failed ASSERT in here leaves only this helper; the calling test goes on.
  void ExpectCheckMark(std::size_t row) const {
    SCOPED_TRACE(testing::Message() << "row " << row);
    // Null for a spacer, which has no window, as well as for a window of another class.
    auto* check = wxDynamicCast(Cell(row, 0)->GetWindow(), wxStaticBitmap);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->GetSize(), wxSize(26, 26));
    EXPECT_EQ(check->GetBitmap().GetSize(), wxSize(26, 26));
    EXPECT_EQ(Cell(row, 0)->GetFlag() & (wxLEFT | wxTOP | wxBOTTOM), wxLEFT | wxTOP | wxBOTTOM);
    EXPECT_EQ(Cell(row, 0)->GetBorder(), 5);
    EXPECT_EQ(check->GetName(), "staticBitmap");
  }

  MultistepProgressDlg m_dlg{kSteps};
};

}  // namespace

TEST_F(ProgressTest, StartsWithTheIndicatorInTheFirstRowAndSpacersBelow) {
  // Three steps in two columns.
  ASSERT_EQ(m_dlg.GetGrid()->GetItemCount(), 6u);
  EXPECT_EQ(m_dlg.GetGrid()->GetCols(), 2);
  EXPECT_EQ(Cell(0, 0)->GetWindow(), m_dlg.GetIndicator());
  for (std::size_t row : {1u, 2u}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(Cell(row, 0)->IsSpacer());
    // A spacer is as large as a mark with its borders: 26 + 5 wide and 5 + 26 + 5 high. Swapping
    // one for the other therefore moves no label.
    EXPECT_EQ(Cell(row, 0)->GetSpacer(), wxSize(31, 36));
  }
  for (std::size_t row = 0; row < kSteps.size(); ++row) {
    // The names are UTF-8 bytes; decoding them explicitly keeps the comparison independent of the
    // locale.
    EXPECT_EQ(static_cast<wxStaticText*>(Label(row))->GetLabel(), wxString::FromUTF8(kSteps[row]));
    // The frame is white in every theme; the step names keep a fixed dark colour on it.
    EXPECT_TRUE(Label(row)->UseForegroundColour());
    EXPECT_GE(Contrast(Label(row)->GetForegroundColour(), m_dlg.GetFrame()->GetBackgroundColour()), 4.5);
  }
  EXPECT_EQ(m_dlg.GetStep(), 0u);
}

TEST_F(ProgressTest, TwoAdvancesMarkTwoRowsAndMoveTheIndicatorToTheThird) {
  std::vector<int> labelTops;
  // Taken before the first Advance, to show at the end that no row changed its height.
  for (std::size_t row = 0; row < kSteps.size(); ++row) labelTops.push_back(Label(row)->GetPosition().y);

  m_dlg.Advance();
  m_dlg.Advance();
  OrvTest::RunEventsFor(30ms);

  EXPECT_EQ(m_dlg.GetStep(), 2u);
  // Still six: each swap has to put the new item at the index of the old one, or Cell would find
  // the wrong item from here on.
  ASSERT_EQ(m_dlg.GetGrid()->GetItemCount(), 6u);
  ExpectCheckMark(0);
  ExpectCheckMark(1);
  wxWindow* indicator = m_dlg.GetIndicator();
  EXPECT_EQ(Cell(2, 0)->GetWindow(), indicator);
  EXPECT_TRUE(indicator->IsShown());
  // The indicator sits in the third row, beside its label; rows kept their heights.
  const wxRect label = Label(2)->GetRect();
  // Compares the vertical middles: 13 is half of the 26 pixels between the top and bottom borders
  // of the cell.
  EXPECT_NEAR(indicator->GetRect().GetTop() + 13, label.GetTop() + label.GetHeight() / 2, 2);
  // Grid border 10, frame border 1 and the cell's own left border 5.
  EXPECT_EQ(indicator->GetPosition().x, 10 + 1 + 5);
  for (std::size_t row = 0; row < kSteps.size(); ++row) EXPECT_EQ(Label(row)->GetPosition().y, labelTops[row]);
}

TEST_F(ProgressTest, LastAdvanceHidesAndStopsTheIndicatorAndExtraCallsChangeNothing) {
  // Without seeing it turn first, the later checks that it has stopped would prove nothing.
  ASSERT_TRUE(OrvTest::WaitFor([&] { return m_dlg.GetIndicator()->IsAnimating(); })) << "the shown indicator turns";
  for (std::size_t i = 0; i < kSteps.size(); ++i) m_dlg.Advance();
  ExpectCheckMark(2);
  wxExtensions::OrvBusyIndicator* indicator = m_dlg.GetIndicator();
  // Out of the sizer but not destroyed: the dialog still returns the window, so the pointer stays
  // usable below.
  EXPECT_EQ(indicator->GetContainingSizer(), nullptr);
  EXPECT_FALSE(indicator->IsShown());
  EXPECT_FALSE(indicator->IsAnimating());
  const double angle = indicator->GetAngle();
  OrvTest::RunEventsFor(100ms);
  EXPECT_EQ(indicator->GetAngle(), angle) << "the hidden indicator was still redrawn";
  EXPECT_FALSE(indicator->IsAnimating());

  // One call more than there are steps: the step number stays at 3 and the grid keeps its items.
  m_dlg.Advance();
  EXPECT_EQ(m_dlg.GetStep(), kSteps.size());
  EXPECT_EQ(m_dlg.GetGrid()->GetItemCount(), 6u);
}

TEST(MultistepProgressDlg, EmptyStepListHasNoRowsAndNoIndicator) {
  MultistepProgressDlg dlg({});
  EXPECT_EQ(dlg.GetGrid()->GetItemCount(), 0u);
  EXPECT_EQ(dlg.GetIndicator(), nullptr);
  // With no step to finish and a null indicator, the call must leave the step at 0.
  dlg.Advance();
  EXPECT_EQ(dlg.GetStep(), 0u);
  dlg.Show();
  OrvTest::RunEventsFor(30ms);
  EXPECT_EQ(dlg.GetFrame()->GetSize().x, 218);
}

TEST(MultistepProgressDlg, LongStepNameWidensTheDialogUnwrapped) {
  const std::string longName =
      "Ověření platnosti certifikátu u certifikační autority a kontrola seznamu zneplatněných certifikátů";
  MultistepProgressDlg dlg({"Krok", longName});
  dlg.Show();
  OrvTest::RunEventsFor(30ms);
  // Item 3 is the label of the second row: 2 * 1 + 1.
  auto* label = static_cast<wxStaticText*>(dlg.GetGrid()->GetItem(std::size_t{3})->GetWindow());
  // As high as a single line of text, hence not wrapped.
  EXPECT_EQ(label->GetSize().y, label->GetTextExtent("Ag").y);
  // Frame: content borders 1 + grid border 10 + cell 31 + label with 5 on each side.
  EXPECT_EQ(dlg.GetFrame()->GetSize().x, 1 + 10 + 31 + 5 + label->GetSize().x + 5 + 10 + 1);
}

TEST(MultistepProgressDlg, HasAnExitButtonAndStaysOnTop) {
  MultistepProgressDlg dlg({"Krok"});
  EXPECT_TRUE(dlg.GetFrame()->FindWindow(wxID_CANCEL));
  EXPECT_TRUE(dlg.GetFrame()->HasFlag(wxSTAY_ON_TOP));
}
