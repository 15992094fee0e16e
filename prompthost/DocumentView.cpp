#include "prompthost/DocumentView.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cmath>

#include "prompthost/ReadableColour.h"
#include "prompthost/WxText.h"

namespace PromptHost {
namespace {

constexpr int kMargin = 4;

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
  BindEvents();
}

void DocumentView::BindEvents() {
  Bind(wxEVT_PAINT, &DocumentView::OnPaint, this);
  Bind(wxEVT_SIZE, &DocumentView::OnSize, this);
  Bind(wxEVT_KEY_DOWN, &DocumentView::OnKeyDown, this);
  // The text is the only thing that takes a click; with it the keys scroll the document.
  Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) {
    SetFocus();
    event.Skip();
  });
}

void DocumentView::SetDocument(DocumentRows document) {
  m_document = std::move(document);
  ForgetMeasurements();
  SetRowCount(m_document.RowCount());
  ScrollToRow(0);
  Refresh();
}

bool DocumentView::SetFont(const wxFont& font) {
  if (!wxVScrolledWindow::SetFont(font)) {
    return false;
  }
  ForgetMeasurements();
  RefreshAll();
  return true;
}

void DocumentView::ForgetMeasurements() {
  m_fonts.assign(m_document.Styles().size(), wxNullFont);
  m_lineHeights.assign(m_document.Styles().size(), 0);
  m_rowHeights.assign(m_document.RowCount(), -1);
}

wxSize DocumentView::DoGetBestSize() const { return m_bestSize; }

int DocumentView::TextWidth() const { return std::max(GetClientSize().x - 2 * kMargin, 1); }

const wxFont& DocumentView::FontOf(std::uint32_t style) const {
  wxFont& font = m_fonts.at(style);
  if (!font.IsOk()) {
    font = GetFont();
    if (!m_document.IsPlainText()) {
      const RtfStyle& rtf = m_document.Styles()[style];
      font.SetWeight(rtf.bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
      font.SetStyle(rtf.italic ? wxFONTSTYLE_ITALIC : wxFONTSTYLE_NORMAL);
      font.SetUnderlined(rtf.underline);
      font.SetPointSize(std::max(1, static_cast<int>(std::lround(rtf.fontHalfPoints / 2.0))));
    }
  }
  return font;
}

// The view's background follows the theme, so a document's colours, chosen for a white page, may
// not read on it; the view's own colour is made to read as well.
wxColour DocumentView::ColourOf(std::uint32_t style) const {
  const std::optional<RtfColor>& colour = m_document.Styles()[style].color;
  return colour && !m_document.IsPlainText()
             ? DocumentColour(wxColour(colour->red, colour->green, colour->blue), GetBackgroundColour())
             : ReadableColour(GetForegroundColour(), GetBackgroundColour());
}

std::vector<WidgetDump::TextColours> DocumentView::DrawnTextColours() const {
  std::vector<WidgetDump::TextColours> colours;
  for (std::uint32_t style = 0; style < m_document.Styles().size(); ++style) {
    colours.push_back({ColourOf(style), GetBackgroundColour()});
  }
  return colours;
}

int DocumentView::LineHeightOf(std::uint32_t style) const {
  int& height = m_lineHeights.at(style);
  if (height == 0) {
    m_measure.SetFont(FontOf(style));
    height = std::max(m_measure.GetTextExtent(wxString::FromUTF8("Ág")).y, 1);
  }
  return height;
}

std::vector<DocumentView::Line> DocumentView::LayOutRow(std::size_t row) const {
  const int width = TextWidth();
  std::vector<Line> lines(1);
  int x = 0;
  const auto place = [&](const wxString& text, std::uint32_t style, int textWidth) {
    if (!text.empty()) {
      lines.back().pieces.push_back({text, style, x});
    }
    x += textWidth;
    lines.back().height = std::max(lines.back().height, LineHeightOf(style));
  };
  const auto newLine = [&] {
    lines.emplace_back();
    x = 0;
  };

  wxArrayInt extents;
  for (const DocumentSpan& span : m_document.Row(row)) {
    wxString text = FromUtf8(m_document.Text(span));
    text.Replace("\t", "    ");
    m_measure.SetFont(FontOf(span.style));
    // One measurement gives the width of every prefix of the span; the words are placed from those.
    m_measure.GetPartialTextExtents(text, extents);
    const auto widthUpTo = [&](std::size_t end) { return end == 0 ? 0 : extents[end - 1]; };
    std::size_t start = 0;
    while (start < text.length()) {
      const std::size_t space = text.find(' ', start);
      const std::size_t core = space == wxString::npos ? text.length() : space;
      const std::size_t end = space == wxString::npos ? text.length() : space + 1;
      // A word goes to the next line when it does not fit; its trailing space may hang over the edge.
      if (x > 0 && x + widthUpTo(core) - widthUpTo(start) > width) {
        newLine();
      }
      std::size_t pieceStart = start;
      // A word wider than a whole line is cut between characters, at least one on each line.
      while (x == 0 && widthUpTo(core) - widthUpTo(pieceStart) > width && core - pieceStart > 1) {
        std::size_t fit = pieceStart + 1;
        while (fit < core && widthUpTo(fit + 1) - widthUpTo(pieceStart) <= width) {
          ++fit;
        }
        place(text.substr(pieceStart, fit - pieceStart), span.style, widthUpTo(fit) - widthUpTo(pieceStart));
        newLine();
        pieceStart = fit;
      }
      place(text.substr(pieceStart, end - pieceStart), span.style, widthUpTo(end) - widthUpTo(pieceStart));
      start = end;
    }
  }
  for (Line& line : lines) {
    if (line.height == 0) {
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
    for (const Line& line : LayOutRow(row)) {
      for (const Piece& piece : line.pieces) {
        dc.SetFont(FontOf(piece.style));
        dc.SetTextForeground(ColourOf(piece.style));
        dc.DrawText(piece.text, kMargin + piece.x, y);
      }
      y += line.height;
    }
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
  switch (event.GetKeyCode()) {
    case WXK_UP:
      ScrollRows(-1);
      break;
    case WXK_DOWN:
      ScrollRows(1);
      break;
    case WXK_PAGEUP:
      ScrollRowPages(-1);
      break;
    case WXK_PAGEDOWN:
      ScrollRowPages(1);
      break;
    case WXK_HOME:
      ScrollToRow(0);
      break;
    case WXK_END:
      ScrollToRow(m_document.RowCount() > 0 ? m_document.RowCount() - 1 : 0);
      break;
    default:
      event.Skip();
  }
}

}  // namespace PromptHost
