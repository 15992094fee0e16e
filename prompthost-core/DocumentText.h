// The text of a document view as a screen reader reads it and as the keyboard selects it: the rows joined,
// a line end ("\n") between two lines or paragraphs and none where a long line was cut into rows, offsets
// counted in characters (code points). It is read straight from the rows, never laid out, so a document of
// megabytes answers at once; the one pass it makes counts each row's characters.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "prompthost-core/DocumentRows.h"

namespace PromptHost {

class DocumentText {
 public:
  // The rows must outlive the text.
  explicit DocumentText(const DocumentRows& rows);

  struct Range {
    std::size_t start = 0;
    std::size_t end = 0;
    bool operator==(const Range&) const = default;
  };
  // Units of text around an offset, as screen readers ask for them. A line is a row; a word starts (or ends)
  // where a space, a tab or a line end meets another character. WordStart and WordEnd run from one such
  // boundary to the next, spaces included; Word runs from a word's start at or before the offset to the
  // word's end at or after it. A paragraph is a line of the text (or of the preview), whatever its rows.
  enum class Boundary { Character, Word, WordStart, WordEnd, LineStart, LineEnd, Paragraph };
  enum class Side { Before, At, After };

  std::size_t CharacterCount() const { return m_count; }
  // UTF-8 of characters [start, end), both held within the text.
  std::string Text(std::size_t start, std::size_t end) const;
  // The character at the offset; none (0) at or past the end.
  char32_t CharacterAt(std::size_t offset) const;

  // The row that holds the offset (its characters and its line end); the last row for the end of the text.
  // A document without rows has none: every offset is 0.
  std::size_t RowOf(std::size_t offset) const;
  std::size_t RowStart(std::size_t row) const { return m_rowStarts.at(row); }
  // The offset after the row's last character, before its line end.
  std::size_t RowEnd(std::size_t row) const;
  std::size_t RowCount() const { return m_rowStarts.size(); }

  // The unit at the offset, or the one before or after it; empty at either end of the text.
  Range Around(std::size_t offset, Boundary boundary, Side side) const;
  // The offset in the row `rows` away (up when negative) at the same column, or that row's end when it is
  // shorter; held to the first and last row.
  std::size_t MovedByRows(std::size_t offset, long rows) const;

 private:
  Range At(std::size_t offset, Boundary boundary) const;
  Range WordAt(std::size_t offset, Boundary boundary) const;

  const DocumentRows& m_rows;
  // The offset of each row's first character.
  std::vector<std::size_t> m_rowStarts;
  std::size_t m_count = 0;
};

}  // namespace PromptHost
