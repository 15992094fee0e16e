/*
 * Drives a real DocumentView inside a shown frame and checks how it scrolls, wraps, styles and
 * colours documents. The fixture builds the window and waits for its first paint, after which a
 * test hands over rows made from plain text or RTF and reads back the layout, the caret or the
 * drawn colours. Key presses are sent to the view as made-up events and take effect at once, while
 * painting and resizing need the event loop, so those steps wait with WaitFor. The tests share the
 * fixture's view as their one piece of state and replace its document as they go.
 */
#include "prompthost/DocumentView.h"

#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "WxTestSupport.h"
#include "support/Contrast.h"


namespace PromptHost {
namespace {

std::string TenMegabytesOfLines() {
  std::string text;
  // The size is checked before a line is added, so the text ends whole and slightly over 10 MiB.
  // At 62 to 67 bytes a line that makes about 158,000 lines, which is what the test's bound of
  // 150,000 rests on.
  for (int line = 0; text.size() < 10 * 1024 * 1024; ++line) {
    text += "Řádek " + std::to_string(line) + " dokumentu k podpisu, jenž se musí celý zobrazit.\n";
  }
  return text;
}

class DocumentViewTest : public testing::Test {
 protected:
  DocumentViewTest() {
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_view, wxSizerFlags(1).Expand());
    m_frame->SetSizerAndFit(sizer);
    m_frame->Show();
    EXPECT_TRUE(OrvTest::WaitUntilPainted(*m_view));
  }

  // Sets the document and waits until the view has painted it.
  void ShowDocument(DocumentRows rows) {
    // Counted before the document is set: a paint seen earlier, such as the window's first one,
    // must not pass for the new document's.
    const long paints = OrvTest::EventsSeen(wxEVT_PAINT, m_view);
    m_view->SetDocument(std::move(rows));
    EXPECT_TRUE(OrvTest::WaitFor([&] { return OrvTest::EventsSeen(wxEVT_PAINT, m_view) > paints; }));
  }

  // The client width leaves out the scrollbar. A client area 380 wide gives 372 for text.
  int TextWidth() const { return m_view->GetClientSize().x - 8; }

  // Lays the row out anew on each call, so the sum follows the view's current width.
  int RowHeight(std::size_t row) const {
    int height = 0;
    for (const DocumentView::Line& line : m_view->LayOutRow(row)) {
      height += line.height;
    }
    return height;
  }

  // Whether every line of the row fits the view's width, its trailing space aside.
  void ExpectLinesFit(std::size_t row) {
    // A failed ASSERT leaves only this helper; the calling test goes on.
    for (const DocumentView::Line& line : m_view->LayOutRow(row)) {
      ASSERT_FALSE(line.pieces.empty());
      const DocumentView::Piece& last = line.pieces.back();
      wxString text = last.text;
      // Trims the right end only: the space at which a line was broken stays in its piece and may
      // hang over the edge.
      text.Trim();
      int width = 0;
      int height = 0;
      // Measures in the view's own font, so the check suits rows of plain text, not runs with a
      // font size of their own.
      m_view->GetTextExtent(text, &width, &height);
      EXPECT_LE(last.x + width, TextWidth() + 2) << "row " << row << ": " << last.text;
    }
  }

  std::unique_ptr<wxFrame> m_frame = std::make_unique<wxFrame>(nullptr, wxID_ANY, "document view");
  // Declared after the frame because it is built with the frame as its parent. The frame destroys
  // its children, so the view is a plain pointer and must not be deleted here.
  DocumentView* m_view = new DocumentView(m_frame.get(), wxSize(380, 260));
};

TEST_F(DocumentViewTest, ATenMegabyteDocumentScrollsFromFirstToLastRow) {
  ShowDocument(DocumentRows::FromPlainText(TenMegabytesOfLines()));
  const std::size_t rows = m_view->Document().RowCount();
  ASSERT_GT(rows, 150000U);
  EXPECT_EQ(m_view->GetVisibleRowsBegin(), 0U);
  EXPECT_GT(m_view->GetVisibleRowsEnd(), 5U);
  EXPECT_LT(m_view->GetVisibleRowsEnd(), 100U);
  // The scrollbar counts rows, not pixels, so its range equals the row count whatever the rows'
  // heights.
  EXPECT_EQ(m_view->GetScrollRange(wxVERTICAL), static_cast<int>(rows));
  EXPECT_TRUE(m_view->GetWindowStyle() & wxVSCROLL);

  // The keys move the caret through the rows and the view after it; Return is not the view's and goes on
  // to the window.
  const auto press = [&](int key, bool control = false) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetControlDown(control);
    event.SetEventObject(m_view);
    // True when the view handled the key, false when it let it pass.
    return m_view->ProcessWindowEvent(event);
  };
  // The caret is a character offset into the whole text, hence the conversion to a row.
  const auto caretRow = [&] { return m_view->Text().RowOf(m_view->Caret()); };
  EXPECT_TRUE(press(WXK_PAGEDOWN));
  const std::size_t afterPage = m_view->GetVisibleRowsBegin();
  EXPECT_GT(afterPage, 3U);
  EXPECT_EQ(caretRow(), afterPage);
  press(WXK_DOWN);
  EXPECT_EQ(caretRow(), afterPage + 1);
  EXPECT_EQ(m_view->GetVisibleRowsBegin(), afterPage);
  // Down at the foot of the view turns it, and the caret stays in sight.
  const std::size_t end = m_view->GetVisibleRowsEnd();
  // The end of the visible range is exclusive, so the loop stops once the caret is on a row that
  // was out of sight when the range was read.
  while (caretRow() < end) {
    press(WXK_DOWN);
  }
  EXPECT_GT(m_view->GetVisibleRowsBegin(), afterPage);
  EXPECT_LT(caretRow(), m_view->GetVisibleRowsEnd());
  press(WXK_END);
  EXPECT_EQ(m_view->Caret(), m_view->Text().RowEnd(caretRow()));
  press(WXK_END, true);
  // The result is dropped on purpose: after a timeout the next line reports the actual row.
  OrvTest::WaitFor([&] { return m_view->GetVisibleRowsEnd() == rows; });
  EXPECT_EQ(m_view->GetVisibleRowsEnd(), rows);
  EXPECT_EQ(m_view->Caret(), m_view->Text().CharacterCount());
  press(WXK_HOME, true);
  EXPECT_EQ(m_view->GetVisibleRowsBegin(), 0U);
  EXPECT_EQ(m_view->Caret(), 0U);
  EXPECT_FALSE(press(WXK_RETURN));
  EXPECT_FALSE(press(WXK_TAB));
}

TEST_F(DocumentViewTest, RowsWrapToTheWidthAndCutWordsLongerThanALine) {
  std::string words;
  for (int i = 0; i < 40; ++i) {
    words += "slovo" + std::to_string(i) + " ";
  }
  m_view->SetDocument(DocumentRows::FromPlainText("Krátký řádek\n" + words + "\n" + std::string(300, 'W') + "\n\tTabulátor"));
  ASSERT_EQ(m_view->Document().RowCount(), 4U);

  EXPECT_EQ(m_view->LayOutRow(0).size(), 1U);
  const std::size_t wrapped = m_view->LayOutRow(1).size();
  EXPECT_GT(wrapped, 2U);
  ExpectLinesFit(1);
  // Every word is drawn once, in order.
  wxString drawn;
  for (const DocumentView::Line& line : m_view->LayOutRow(1)) {
    for (const DocumentView::Piece& piece : line.pieces) {
      drawn += piece.text;
    }
  }
  // The pieces keep the spaces at the breaks, so joining them gives back the source text, its last
  // space included.
  EXPECT_EQ(drawn.utf8_string(), words);

  // The row has no space to break at, so more than one line means the word itself was cut.
  const std::vector<DocumentView::Line> cut = m_view->LayOutRow(2);
  EXPECT_GT(cut.size(), 2U);
  ExpectLinesFit(2);
  // A tab indents like four spaces.
  const std::vector<DocumentView::Line> tabbed = m_view->LayOutRow(3);
  const DocumentView::Piece& indented = tabbed.front().pieces.back();
  EXPECT_EQ(indented.text.utf8_string(), "Tabulátor");
  int spaces = 0;
  m_view->GetTextExtent("    ", &spaces, nullptr);
  EXPECT_NEAR(indented.x, spaces, 2);

  // A narrower view wraps the same row into more lines, and its height follows.
  const wxCoord before = RowHeight(1);
  // Both minimum sizes have to go first: the view's own was 380 wide, and SetSizerAndFit made the
  // fitted size the frame's minimum, which would hold off the narrower one.
  m_view->SetMinSize(wxSize(200, 260));
  m_frame->SetMinSize(wxDefaultSize);
  m_frame->SetClientSize(wxSize(200, 260));
  m_frame->Layout();
  OrvTest::WaitFor([&] { return m_view->LayOutRow(1).size() > wrapped; });
  EXPECT_GT(m_view->LayOutRow(1).size(), wrapped);
  EXPECT_GT(RowHeight(1), before);
  ExpectLinesFit(1);
}

TEST_F(DocumentViewTest, FormattedRunsKeepTheirStyles) {
  RtfStyle bold;
  bold.bold = true;
  // 40 half-points are 20 points.
  bold.fontHalfPoints = 40;
  RtfDocument document;
  document.paragraphs.push_back({{{"obyčejně ", RtfStyle{}}, {"tučně", bold}}});
  m_view->SetDocument(DocumentRows::FromRtf(document));
  // A copy, which the last check still needs after the view has been given another document.
  const std::vector<DocumentView::Line> lines = m_view->LayOutRow(0);
  ASSERT_EQ(lines.size(), 1U);
  ASSERT_EQ(lines[0].pieces.size(), 2U);
  const DocumentView::Piece& second = lines[0].pieces[1];
  EXPECT_EQ(second.text.utf8_string(), "tučně");
  EXPECT_GT(second.x, 0);
  // The larger font makes the line taller than one of plain text.
  m_view->SetDocument(DocumentRows::FromPlainText("obyčejně"));
  EXPECT_GT(lines[0].height, m_view->LayOutRow(0)[0].height);
}

// A document's colours are chosen for a white page; on the dark theme's page those that no longer read
// are drawn lighter, and those that still do keep the author's value.
TEST_F(DocumentViewTest, DocumentColoursReadOnTheViewsBackground) {
  struct Case {
    wxColour page;
    RtfColor colour;
    // Whether the author's exact colour is expected among those drawn.
    bool kept;
  };
  // By the WCAG formula the dark red has about 6.5:1 on white but 2.1:1 on the dark grey, and blue
  // there 1.6:1, so both must change on the dark page. Yellow is the reverse: 1.1:1 on white,
  // 12.8:1 on the grey.
  const Case cases[] = {
      {wxColour(255, 255, 255), {192, 0, 0}, true},
      {wxColour(255, 255, 255), {255, 255, 0}, false},
      {wxColour(45, 45, 45), {192, 0, 0}, false},
      {wxColour(45, 45, 45), {0, 0, 255}, false},
      {wxColour(45, 45, 45), {255, 255, 0}, true},
  };
  for (const Case& c : cases) {
    RtfStyle coloured;
    coloured.color = c.colour;
    RtfDocument document;
    document.paragraphs.push_back({{{"Smluvní pokuta", coloured}}});
    m_view->SetBackgroundColour(c.page);
    m_view->SetDocument(DocumentRows::FromRtf(document));
    const wxColour wanted(c.colour.red, c.colour.green, c.colour.blue);
    bool found = false;
    for (const WidgetDump::TextColours& drawn : m_view->DrawnTextColours()) {
      EXPECT_EQ(drawn.background, c.page);
      const OrvContrast::Rgb foreground{drawn.foreground.Red(), drawn.foreground.Green(), drawn.foreground.Blue()};
      const OrvContrast::Rgb page{c.page.Red(), c.page.Green(), c.page.Blue()};
      // The floor of 3.0 holds for kept and changed colours alike.
      EXPECT_GE(OrvContrast::ContrastRatio(foreground, page), 3.0) << wanted.GetAsString().utf8_string();
      found = found || drawn.foreground == wanted;
    }
    EXPECT_EQ(found, c.kept) << wanted.GetAsString().utf8_string() << " on " << c.page.GetAsString().utf8_string();
  }
}

TEST_F(DocumentViewTest, AnEmptyDocumentScrollsNowhere) {
  ShowDocument(DocumentRows::FromRtf(RtfDocument{}));
  EXPECT_EQ(m_view->Document().RowCount(), 0U);
  // With no rows there is no last row or next character to go to, so each of these keys has to
  // leave the caret at 0.
  for (const int key : {WXK_END, WXK_DOWN, WXK_PAGEDOWN, WXK_RIGHT}) {
    wxKeyEvent press(wxEVT_KEY_DOWN);
    press.m_keyCode = key;
    m_view->ProcessWindowEvent(press);
  }
  EXPECT_EQ(m_view->Caret(), 0U);
  const long paints = OrvTest::EventsSeen(wxEVT_PAINT, m_view);
  // Asks for a paint outright, since a caret that has not moved gives no reason for one; the wait
  // then shows that painting with zero rows completes.
  m_view->Refresh();
  EXPECT_TRUE(OrvTest::WaitFor([&] { return OrvTest::EventsSeen(wxEVT_PAINT, m_view) > paints; }));
  EXPECT_EQ(m_view->GetVisibleRowsBegin(), 0U);
}

}  // namespace
}  // namespace PromptHost
