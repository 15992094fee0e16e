// A document to be read in a window, cut into rows for a view that lays out only the rows in sight: a row
// is a line of the text, and a line longer than kMaxRowBytes is cut after a space (failing that, between
// two characters), so that no row is costly to lay out or taller than the view. A document of megabytes
// then opens and scrolls as fast as a short one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "prompthost-core/RtfReader.h"

namespace PromptHost {

// Part of a row in one style: bytes [offset, offset + length) of the document's text.
struct DocumentSpan {
  std::size_t offset = 0;
  std::size_t length = 0;
  std::uint32_t style = 0;
};

class DocumentRows {
 public:
  static constexpr std::size_t kMaxRowBytes = 512;

  // Lines end at "\n", "\r\n" or a lone "\r"; one style, the first of Styles(), the default one. A line
  // end at the very end of the text opens no empty row.
  static DocumentRows FromPlainText(std::string_view text);
  // Each paragraph starts a row, and so does each line break inside one.
  static DocumentRows FromRtf(const RtfDocument& document);

  // In both, a character that a view would draw as nothing (a control, a zero-width or direction mark, a
  // byte that is no UTF-8) is shown as a visible symbol (VisibleCharacters.h): no byte of the document
  // leaves the view without a trace.

  std::size_t RowCount() const { return m_rowStarts.size(); }
  std::span<const DocumentSpan> Row(std::size_t row) const;
  std::string_view Text(const DocumentSpan& span) const { return std::string_view(m_text).substr(span.offset, span.length); }
  // The row's text, its spans joined.
  std::string_view RowText(std::size_t row) const;
  // Whether the row goes on with the line of the one before it: a long line cut into rows. Every other row
  // starts a line of the text or a paragraph.
  bool ContinuesLine(std::size_t row) const { return m_continuesLine.at(row); }
  // Plain text that ended with a line end: its last line is ended as the others are.
  bool EndsWithLineEnd() const { return m_endsWithLineEnd; }
  const std::vector<RtfStyle>& Styles() const { return m_styles; }
  // Plain text is shown in the view's own font and colour; the styles of a formatted document apply.
  bool IsPlainText() const { return m_plainText; }

 private:
  std::uint32_t StyleIndex(const RtfStyle& style);
  void StartRow(bool continuesLine = false);
  void Append(std::string_view text, std::uint32_t style);
  void AppendToRow(std::string_view piece, std::uint32_t style);

  std::string m_text;
  std::vector<DocumentSpan> m_spans;
  // Index of each row's first span; a row runs to the next row's first span.
  std::vector<std::size_t> m_rowStarts;
  // Where each row's text starts in m_text.
  std::vector<std::size_t> m_rowOffsets;
  std::vector<bool> m_continuesLine;
  bool m_endsWithLineEnd = false;
  std::vector<RtfStyle> m_styles;
  std::size_t m_rowBytes = 0;
  // The last text appended ended in "\r": a "\n" that starts the next run belongs to the same line end.
  bool m_afterCarriageReturn = false;
  bool m_plainText = false;
};

}  // namespace PromptHost
