/*
 * Wraps, measures and paints a document row by row, and moves a caret and a selection through it
 * by character offset. The scrolling base asks for row heights, which come from laying a row out
 * and are cached for one text width; painting lays out the rows in sight again. Keys and screen
 * reader requests meet in PlaceCaret, which scrolls, repaints and tells the accessible object. A
 * new document or font makes the cached fonts and heights void.
 */
#include "prompthost/DocumentView.h"

#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kMargin = 4;
// The characters of the text that name a view without a heading.
constexpr std::size_t kLongestName = 100;

}  // namespace

DocumentView::DocumentView(wxWindow* parent, const wxSize& size)
    : wxVScrolledWindow(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_SIMPLE),
      m_document(DocumentRows::FromPlainText({})),
      m_bestSize(size),
      m_measureBitmap(1, 1),
      m_measure(m_measureBitmap) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
  SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
  ForgetMeasurements();
  SetRowCount(m_document.RowCount());
  // Made before the handlers are bound, because PlaceCaret uses it without a null check.
  m_accessible = std::make_unique<DocumentAccessible>(*this, static_cast<DocumentAccessible::Source&>(*this));
  BindEvents();
}

DocumentView::~DocumentView() = default;

void DocumentView::BindEvents() {
  Bind(wxEVT_PAINT, &DocumentView::OnPaint, this);
  Bind(wxEVT_SIZE, &DocumentView::OnSize, this);
  Bind(wxEVT_KEY_DOWN, &DocumentView::OnKeyDown, this);
  // The caret shows while the view has the keyboard.
  const auto repaint = [this](wxFocusEvent& event) {
    Refresh();
    event.Skip();
  };
  Bind(wxEVT_SET_FOCUS, repaint);
  Bind(wxEVT_KILL_FOCUS, repaint);
  // The text is the only thing that takes a click; with it the keys move through the document.
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    SetFocus();
    event.Skip();
  });
}

void DocumentView::SetDocument(DocumentRows document) {
  // The text is counted for a screen reader only when one listens.
  const bool tell = m_accessible->Active();
  const std::size_t removed = tell ? Text().CharacterCount() : 0;
  m_text.reset();
  m_document = std::move(document);
  m_caret = m_anchor = 0;
  // Has to follow the new document and precede SetRowCount: the base may ask for heights at once,
  // and OnGetRowHeight's at() throws for a row the cache has no entry for.
  ForgetMeasurements();
  SetRowCount(m_document.RowCount());
  ScrollToRow(0);
  Refresh();
  NameAfterText();
  if (tell) {
    m_accessible->TextReplaced(removed, Text().CharacterCount());
    m_accessible->CaretMoved(0);
  }
}

void DocumentView::SetLabel(const wxString& label) {
  wxVScrolledWindow::SetLabel(label);
  m_accessible->SetName(label);
  NameAfterText();
}

void DocumentView::NameAfterText() {
  if (!GetLabel().empty()) {
    return;
  }
  // A view that no heading names goes by its text's beginning, as a label showing that text would.
  wxString beginning = m_document.RowCount() > 0 ? FromUtf8(m_document.RowText(0)) : wxString();
  if (beginning.length() > kLongestName) {
    beginning = beginning.Left(kLongestName) + wxString::FromUTF8("…");
  }
  m_accessible->SetName(beginning);
}

const DocumentText& DocumentView::Text() const {
  if (!m_text) {
    m_text = std::make_unique<DocumentText>(m_document);
  }
  return *m_text;
}

std::pair<std::size_t, std::size_t> DocumentView::Selection() const {
  return {std::min(m_caret, m_anchor), std::max(m_caret, m_anchor)};
}

bool DocumentView::SetFont(const wxFont& font) {
  if (!wxVScrolledWindow::SetFont(font)) {
    return false;
  }
  // The text width stays the same, so OnGetRowHeight would not notice that its cached heights
  // belong to the old font.
  ForgetMeasurements();
  RefreshAll();
  return true;
}

// Marks the entries as not measured with a null font, a line height of 0 and a row height of -1.
// The two numbers are values a measurement never yields, so the entries are filled again on first
// use.
void DocumentView::ForgetMeasurements() {
  m_fonts.assign(m_document.Styles().size(), wxNullFont);
  m_lineHeights.assign(m_document.Styles().size(), 0);
  m_rowHeights.assign(m_document.RowCount(), -1);
}

wxSize DocumentView::DoGetBestSize() const { return m_bestSize; }

int DocumentView::TextWidth() const { return std::max(GetClientSize().x - 2 * kMargin, 1); }

// Built on first use from the view's own font; a formatted document changes weight, slant,
// underline and size and keeps the face.
const wxFont& DocumentView::FontOf(std::uint32_t style) const {
  wxFont& font = m_fonts.at(style);
  if (!font.IsOk()) {
    font = GetFont();
    if (!m_document.IsPlainText()) {
      const RtfStyle& rtf = m_document.Styles()[style];
      font.SetWeight(rtf.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
      font.SetStyle(rtf.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
      font.SetUnderlined(rtf.underline);
      // Sizes come in half points and are rounded to whole ones: 24 gives 12, and 21 gives 10.5,
      // rounded up to 11.
      font.SetPointSize(std::max(1, static_cast<int>(std::lround(rtf.fontHalfPoints / 2.0))));
    }
  }
  return font;
}

wxColour DocumentView::ColourOf(std::uint32_t style) const {
  const std::optional<RtfColor>& colour = m_document.Styles()[style].color;
  return colour && !m_document.IsPlainText() ? wxColour(colour->red, colour->green, colour->blue)
                                             : GetForegroundColour();
}

int DocumentView::TabExtraWidth(std::uint32_t style) const {
  m_measure.SetFont(FontOf(style));
  return 3 * m_measure.GetTextExtent(" ").x;
}

int DocumentView::LineHeightOf(std::uint32_t style) const {
  int& height = m_lineHeights.at(style);
  if (height == 0) {
    m_measure.SetFont(FontOf(style));
    // An accented capital and a descender take in the room above and below plain letters. At least
    // 1, since 0 means not measured.
    height = std::max(m_measure.GetTextExtent(wxString::FromUTF8("Ág")).y, 1);
  }
  return height;
}

// Fills lines word by word. x is the next free place on the current line, without the margin, and
// carries over from one span to the next, so differently styled spans share lines. Even an empty
// row gives one line.
std::vector<DocumentView::Line> DocumentView::LayOutRow(std::size_t row) const {
  const int width = TextWidth();
  std::vector<Line> lines(1);
  int x = 0;
  const auto place = [&](const wxString& text, std::uint32_t style, int textWidth, std::size_t first) {
    if (!text.empty()) {
      lines.back().pieces.push_back({text, style, x, textWidth, first});
    }
    x += textWidth;
    lines.back().height = std::max(lines.back().height, LineHeightOf(style));
  };
  const auto newLine = [&] {
    lines.emplace_back();
    x = 0;
  };

  wxArrayInt extents;
  std::vector<std::size_t> tabs;
  std::size_t spanFirst = 0;
  for (const DocumentSpan& span : m_document.Row(row)) {
    wxString text = FromUtf8(m_document.Text(span));
    // A tab stands as one space, which ends a word as a space does, four spaces wide.
    tabs.clear();
    for (std::size_t i = text.find('\t'); i != wxString::npos; i = text.find('\t', i + 1)) {
      tabs.push_back(i);
      text[i] = ' ';
    }
    const int tabExtra = tabs.empty() ? 0 : TabExtraWidth(span.style);
    m_measure.SetFont(FontOf(span.style));
    // One measurement gives the width of every prefix of the span; the words are placed from those.
    m_measure.GetPartialTextExtents(text, extents);
    const auto widthUpTo = [&](std::size_t end) {
      // Counts the tabs before `end`: with tabs at 2 and 5, a prefix of 5 characters holds one and
      // a prefix of 6 holds both.
      const auto tabsBefore = std::lower_bound(tabs.begin(), tabs.end(), end) - tabs.begin();
      return (end == 0 ? 0 : extents[end - 1]) + tabExtra * static_cast<int>(tabsBefore);
    };
    std::size_t start = 0;
    while (start < text.length()) {
      const std::size_t space = text.find(' ', start);
      const std::size_t core = space == wxString::npos ? text.length() : space;
      const std::size_t end = space == wxString::npos ? text.length() : space + 1;
      // A word goes to the next line when it does not fit; its trailing space may hang over the edge.
      if (x > 0 && x + widthUpTo(core) - widthUpTo(start) > width) {
        // In a width of 100 with x at 70, a word 30 wide stays and one of 31 moves. At x 0 a new
        // line would gain nothing.
        newLine();
      }
      std::size_t pieceStart = start;
      // A word wider than a whole line is cut between characters, at least one on each line.
      while (x == 0 && widthUpTo(core) - widthUpTo(pieceStart) > width && core - pieceStart > 1) {
        // With 25 characters of 10 each in a width of 100, the loop cuts off 10 and 10 and leaves
        // 5 to the call after it. fit stops before core, so that call always has at least one
        // character.
        std::size_t fit = pieceStart + 1;
        while (fit < core && widthUpTo(fit + 1) - widthUpTo(pieceStart) <= width) {
          ++fit;
        }
        place(text.substr(pieceStart, fit - pieceStart), span.style, widthUpTo(fit) - widthUpTo(pieceStart),
              spanFirst + pieceStart);
        newLine();
        pieceStart = fit;
      }
      place(text.substr(pieceStart, end - pieceStart), span.style, widthUpTo(end) - widthUpTo(pieceStart),
            spanFirst + pieceStart);
      start = end;
    }
    spanFirst += text.length();
  }
  for (Line& line : lines) {
    if (line.height == 0) {
      // Just a row without characters gets here; it has no style of its own and borrows style 0,
      // which must then exist, as at() throws otherwise.
      line.height = LineHeightOf(0);
    }
  }
  return lines;
}

wxCoord DocumentView::OnGetRowHeight(size_t row) const {
  if (m_heightsWidth != TextWidth()) {
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), -1);
    m_heightsWidth = TextWidth();
  }
  int& height = m_rowHeights.at(row);
  if (height < 0) {
    height = 0;
    for (const Line& line : LayOutRow(row)) {
      height += line.height;
    }
  }
  return height;
}

void DocumentView::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetBackgroundColour()));
  dc.Clear();
  const int bottom = GetClientSize().y;
  int y = 0;
  for (std::size_t row = GetVisibleRowsBegin(); row < m_document.RowCount() && y < bottom; ++row) {
    PaintRow(dc, row, y);
    y += OnGetRowHeight(row);
  }
}

void DocumentView::PaintRow(wxDC& dc, std::size_t row, int y) const {
  // Until the caret first moves the text need not be counted: the caret is then at the start.
  const std::size_t rowStart = m_text ? m_text->RowStart(row) : 0;
  const auto [selectionStart, selectionEnd] = Selection();
  const bool caretHere = HasFocus() && (m_text ? m_text->RowOf(m_caret) == row : row == 0);
  const std::size_t caretColumn = m_caret - std::min(m_caret, rowStart);
  const auto inRow = [&](std::size_t offset) { return offset < rowStart ? 0 : offset - rowStart; };
  const auto xOf = [&](const Piece& piece, std::size_t characters) {
    dc.SetFont(FontOf(piece.style));
    // A tab can be a piece's last character and no other, as it ends a word. Its extra width is in
    // piece.width and not in the measured text, so a whole piece takes the stored width.
    return characters >= piece.text.length() ? piece.x + piece.width
                                             : piece.x + dc.GetTextExtent(piece.text.Left(characters)).x;
  };
  // The caret's place and height; after the row's last character when it stands at the row's end.
  std::optional<wxRect> caret;
  const std::vector<Line> lines = LayOutRow(row);
  for (const Line& line : lines) {
    for (const Piece& piece : line.pieces) {
      const std::size_t length = piece.text.length();
      // Selection ends are turned into places within the piece. For a row starting at 100, a
      // selection from 90 to 112 and a piece at 5 with 10 characters, from is 0 and to is 7.
      const std::size_t from = std::clamp(inRow(selectionStart), piece.first, piece.first + length) - piece.first;
      const std::size_t to = std::clamp(inRow(selectionEnd), piece.first, piece.first + length) - piece.first;
      const bool selected = selectionEnd > rowStart && from < to;
      wxRect selection;
      if (selected) {
        const int left = xOf(piece, from);
        selection = wxRect(kMargin + left, y, xOf(piece, to) - left, line.height);
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.DrawRectangle(selection);
      }
      dc.SetFont(FontOf(piece.style));
      dc.SetTextForeground(ColourOf(piece.style));
      dc.DrawText(piece.text, kMargin + piece.x, y);
      if (selected) {
        // The whole piece is drawn again under a clip, so the glyphs stay in place and just their
        // colour changes at the selection's edges.
        wxDCClipper clip(dc, selection);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        dc.DrawText(piece.text, kMargin + piece.x, y);
      }
      // At a border between pieces the caret belongs to the later one: column 5 with pieces 0 to 5
      // and 5 to 8 puts it before the second, on the next line if the row wraps there.
      if (caretHere && !caret && caretColumn < piece.first + length) {
        caret = wxRect(kMargin + xOf(piece, caretColumn - std::min(caretColumn, piece.first)), y, 1, line.height);
      }
    }
    if (caretHere && !caret && &line == &lines.back()) {
      const int x = line.pieces.empty() ? 0 : line.pieces.back().x + line.pieces.back().width;
      caret = wxRect(kMargin + x, y, 1, line.height);
    }
    y += line.height;
  }
  if (caret) {
    dc.SetPen(wxPen(GetForegroundColour()));
    dc.DrawLine(caret->GetTopLeft(), caret->GetBottomLeft());
  }
}

void DocumentView::OnSize(wxSizeEvent& event) {
  event.Skip();
  // Another width wraps every row anew.
  if (m_heightsWidth != TextWidth()) {
    RefreshAll();
  }
}

void DocumentView::OnKeyDown(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  const bool control = event.ControlDown();
  const bool shift = event.ShiftDown();
  if (control && !shift && key == 'A') {
    Select(0, Text().CharacterCount());
    return;
  }
  if (control && !shift && (key == 'C' || key == WXK_INSERT)) {
    CopySelection();
    return;
  }
  const std::optional<std::size_t> target = [&]() -> std::optional<std::size_t> {
    const std::size_t rowsInSight = GetVisibleRowsEnd() - GetVisibleRowsBegin();
    // One row of the old view stays in sight: with 10 rows visible a page moves by 9, and with one
    // or none still by 1.
    const long page = static_cast<long>(std::max<std::size_t>(rowsInSight, 2) - 1);
    switch (key) {
      case WXK_LEFT:
        return m_caret > 0 ? m_caret - 1 : 0;
      case WXK_RIGHT:
        return std::min(m_caret + 1, Text().CharacterCount());
      case WXK_UP:
        return Text().MovedByRows(m_caret, -1);
      case WXK_DOWN:
        return Text().MovedByRows(m_caret, 1);
      // A page turns the view and the caret by the same rows, so that the caret keeps its place in sight.
      case WXK_PAGEUP:
        ScrollRows(static_cast<int>(-page));
        return Text().MovedByRows(m_caret, -page);
      case WXK_PAGEDOWN:
        ScrollRows(static_cast<int>(page));
        return Text().MovedByRows(m_caret, page);
      case WXK_HOME:
        return control || Text().RowCount() == 0 ? 0 : Text().RowStart(Text().RowOf(m_caret));
      case WXK_END:
        return control || Text().RowCount() == 0 ? Text().CharacterCount() : Text().RowEnd(Text().RowOf(m_caret));
      default:
        return std::nullopt;
    }
  }();
  if (!target) {
    event.Skip();
    return;
  }
  PlaceCaret(*target, shift);
}

// Does not clamp: callers pass an offset within the text. An empty selection travels with the
// caret, from 5,5 to 6,6, so a plain step counts as a changed selection too.
void DocumentView::PlaceCaret(std::size_t offset, bool extend) {
  const auto before = Selection();
  m_caret = offset;
  if (!extend) {
    m_anchor = offset;
  }
  ScrollToCaret();
  Refresh();
  m_accessible->CaretMoved(m_caret);
  if (Selection() != before) {
    m_accessible->SelectionChanged();
  }
}

void DocumentView::MoveCaret(std::size_t offset) { PlaceCaret(std::min(offset, Text().CharacterCount()), false); }

// The anchor takes start and the caret end, so start may be the larger. PlaceCaret compares
// against a selection that already has the new anchor and can miss the change, hence the call
// after it.
void DocumentView::Select(std::size_t start, std::size_t end) {
  const std::size_t count = Text().CharacterCount();
  m_anchor = std::min(start, count);
  PlaceCaret(std::min(end, count), true);
  // A selection set anew is told even when it covers the same text as before.
  m_accessible->SelectionChanged();
}

// The view stays as it is while the caret's row is the first in sight or comes before the last
// one.
void DocumentView::ScrollToCaret() {
  if (m_document.RowCount() == 0) {
    return;
  }
  const std::size_t row = Text().RowOf(m_caret);
  const std::size_t begin = GetVisibleRowsBegin();
  const std::size_t end = GetVisibleRowsEnd();
  if (row < begin) {
    ScrollToRow(row);
  } else if (row + 1 >= end && row > begin) {
    // The caret's row comes to the bottom, whole: the last row in sight may be cut by the edge.
    const std::size_t whole = end > begin + 1 ? end - begin - 1 : 1;
    // With rows 10 to 19 in sight and the caret in 19, whole is 9 and the view starts at 11, so
    // that nine rows end with the caret's.
    ScrollToRow(row + 1 - std::min(row + 1, whole));
  }
}

void DocumentView::CopySelection() const {
  const auto [start, end] = Selection();
  if (start == end || !wxTheClipboard->Open()) {
    return;
  }
  // The clipboard takes ownership of the data object, so it is not deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(FromUtf8(Text().Text(start, end))));
  wxTheClipboard->Close();
}

}  // namespace PromptHost
