/*
 * Maps character offsets to rows and back, so that text, characters and units around an offset can
 * be read from the UTF-8 rows. The constructor counts the characters once and keeps each row's
 * starting offset; RowOf searches those starts, and ByteOf turns the remaining column into a byte
 * position. Around picks the unit before, at or after an offset by calling At, which hands the
 * word units to WordAt. The starts are computed once, so the rows must not change afterwards.
 */
#include "prompthost-core/DocumentText.h"

#include <algorithm>
#include <string_view>

namespace PromptHost {
namespace {

// The word units look this far either way; a longer word ends at the edge of what they looked at.
constexpr std::size_t kWordReach = 2048;

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

// Each character has exactly one byte that is no continuation byte, so counting those counts code
// points: "é", bytes C3 A9, counts as one.
std::size_t CountCharacters(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The byte where the character `characters` into the text starts; the text's size past its end.
std::size_t ByteOf(std::string_view text, std::size_t characters) {
  std::size_t byte = 0;
  for (; characters > 0 && byte < text.size(); --characters) {
    ++byte;
    while (byte < text.size() && IsContinuationByte(text[byte])) {
      ++byte;
    }
  }
  return byte;
}

// The rows hold well-formed UTF-8 only (every other byte is shown as a symbol).
char32_t DecodeFront(std::string_view text) {
  // The lead byte gives the length and the top bits, and each further byte adds six: C3 A9 gives 3
  // shifted left by six, plus 29 hexadecimal, which is E9.
  const auto lead = static_cast<unsigned char>(text.front());
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1FU : length == 3 ? lead & 0x0FU : lead & 0x07U;
  for (std::size_t i = 1; i < length && i < text.size(); ++i) {
    code = (code << 6) | (static_cast<unsigned char>(text[i]) & 0x3FU);
  }
  return code;
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\n'; }

}  // namespace

// A line end takes one offset, although the rows do not store it. Lines "ab" and "cd" without a
// final line end start at 0 and 3, and the count is 5.
DocumentText::DocumentText(const DocumentRows& rows) : m_rows(rows) {
  m_rowStarts.reserve(rows.RowCount());
  for (std::size_t row = 0; row < rows.RowCount(); ++row) {
    m_rowStarts.push_back(m_count);
    m_count += CountCharacters(rows.RowText(row));
    const bool lineEnds = row + 1 < rows.RowCount() ? !rows.ContinuesLine(row + 1) : rows.EndsWithLineEnd();
    m_count += lineEnds ? 1 : 0;
  }
}

std::size_t DocumentText::RowOf(std::size_t offset) const {
  // Finds the first row that starts past the offset and steps back one: with starts 0 and 3,
  // offset 2 is in row 0 and offset 3 in row 1.
  const auto after = std::upper_bound(m_rowStarts.begin(), m_rowStarts.end(), offset);
  return after == m_rowStarts.begin() ? 0 : static_cast<std::size_t>(after - m_rowStarts.begin()) - 1;
}

std::size_t DocumentText::RowEnd(std::size_t row) const {
  const std::size_t next = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1] : m_count;
  const std::size_t characters = CountCharacters(m_rows.RowText(row));
  return std::min(next, m_rowStarts.at(row) + characters);
}

// Walks the rows from the one that holds start, moving start forward past what was copied. For
// lines "ab" and "cd", characters 1 to 4 give "b", then the line end, then "c".
std::string DocumentText::Text(std::size_t start, std::size_t end) const {
  end = std::min(end, m_count);
  std::string text;
  for (std::size_t row = RowOf(start); start < end && row < m_rowStarts.size(); ++row) {
    const std::string_view rowText = m_rows.RowText(row);
    const std::size_t rowEnd = RowEnd(row);
    if (start < rowEnd) {
      const std::size_t from = ByteOf(rowText, start - m_rowStarts[row]);
      const std::size_t to = ByteOf(rowText, std::min(end, rowEnd) - m_rowStarts[row]);
      text.append(rowText.substr(from, to - from));
      start = std::min(end, rowEnd);
    }
    const std::size_t next = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1] : m_count;
    // After a row that the next one continues, start already equals next, so no line end is added
    // inside a cut line.
    if (start < end && start < next) {
      text += '\n';  // the row's line end
      start = next;
    }
  }
  return text;
}

char32_t DocumentText::CharacterAt(std::size_t offset) const {
  if (offset >= m_count) {
    return 0;
  }
  const std::size_t row = RowOf(offset);
  if (offset >= RowEnd(row)) {
    return U'\n';
  }
  const std::string_view rowText = m_rows.RowText(row);
  return DecodeFront(rowText.substr(ByteOf(rowText, offset - m_rowStarts[row])));
}

DocumentText::Range DocumentText::Around(std::size_t offset, Boundary boundary, Side side) const {
  offset = std::min(offset, m_count);
  const Range at = At(offset, boundary);
  switch (side) {
    case Side::Before:
      // The unit before is the one that holds the character just ahead of this unit's start, so
      // units follow one another without a gap even when the offset lies in the middle of one.
      return at.start == 0 ? Range{0, 0} : At(at.start - 1, boundary);
    case Side::After:
      return at.end >= m_count ? Range{m_count, m_count} : At(at.end, boundary);
    case Side::At:
      break;
  }
  return at;
}

DocumentText::Range DocumentText::At(std::size_t offset, Boundary boundary) const {
  // This also covers a document without rows, whose count is 0, so the row lookups below have a
  // row to index.
  if (offset >= m_count) {
    return {m_count, m_count};
  }
  const std::size_t row = RowOf(offset);
  const std::size_t next = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1] : m_count;
  switch (boundary) {
    case Boundary::Character:
      return {offset, offset + 1};
    case Boundary::LineStart:
      return {m_rowStarts[row], next};
    case Boundary::LineEnd:
      // From the end of the line before (its line end included) to this line's end.
      if (offset >= RowEnd(row)) {
        // With lines "ab" and "cd", offset 2, the line end, gives 2 to 5; offset 3 gives the same
        // range through the return below.
        return {RowEnd(row), row + 1 < m_rowStarts.size() ? RowEnd(row + 1) : m_count};
      }
      return {row > 0 ? RowEnd(row - 1) : 0, RowEnd(row)};
    case Boundary::Word:
    case Boundary::WordStart:
    case Boundary::WordEnd:
      return WordAt(offset, boundary);
    // Rows cut from one long line are gathered in both directions; the range ends where the next
    // paragraph starts, so it includes the line end.
    case Boundary::Paragraph: {
      std::size_t first = row;
      while (first > 0 && m_rows.ContinuesLine(first)) {
        --first;
      }
      std::size_t last = row;
      while (last + 1 < m_rowStarts.size() && m_rows.ContinuesLine(last + 1)) {
        ++last;
      }
      return {m_rowStarts[first], last + 1 < m_rowStarts.size() ? m_rowStarts[last + 1] : m_count};
    }
  }
  return {offset, offset + 1};
}

// Expects an offset below the count, as At ensures. In "ab cd" offset 1 gives 0 to 3 for
// WordStart, and 0 to 2 for WordEnd and Word.
DocumentText::Range DocumentText::WordAt(std::size_t offset, Boundary boundary) const {
  const std::size_t first = offset > kWordReach ? offset - kWordReach : 0;
  const std::size_t last = std::min(m_count, offset + kWordReach);
  std::u32string characters;
  const std::string text = Text(first, last);
  // Decoding to one element per character lets an offset, less first, index the array directly;
  // line ends are in it as characters too.
  for (std::string_view rest = text; !rest.empty(); rest.remove_prefix(ByteOf(rest, 1))) {
    characters += DecodeFront(rest);
  }
  // Whether a word starts (or ends) at position i of the text; the ends of the text and of what was looked
  // at always count.
  const auto isBoundary = [&](std::size_t i, bool wordStart) {
    // This test also keeps the two lookups below inside the array, since they read the characters
    // at i and just before it.
    if (i <= first || i >= last) {
      return true;
    }
    const bool space = IsSpace(characters[i - first]);
    const bool spaceBefore = IsSpace(characters[i - first - 1]);
    return wordStart ? !space && spaceBefore : space && !spaceBefore;
  };
  const bool startsAtWordStart = boundary != Boundary::WordEnd;
  std::size_t start = offset;
  while (!isBoundary(start, startsAtWordStart)) {
    --start;
  }
  std::size_t end = boundary == Boundary::Word ? offset : offset + 1;
  while (!isBoundary(end, boundary == Boundary::WordStart)) {
    ++end;
  }
  return {start, end};
}

std::size_t DocumentText::MovedByRows(std::size_t offset, long rows) const {
  // Without rows, last would be -1 and the clamp would get an upper bound below its lower one.
  if (m_rowStarts.empty()) {
    return 0;
  }
  const std::size_t row = RowOf(offset);
  // The column is taken anew on each move: going down from column 3 to a row of one character
  // lands at its end, and going back up gives column 1.
  const std::size_t column = std::min(offset, RowEnd(row)) - m_rowStarts[row];
  const long last = static_cast<long>(m_rowStarts.size()) - 1;
  const auto target = static_cast<std::size_t>(std::clamp(static_cast<long>(row) + rows, 0L, last));
  return std::min(m_rowStarts[target] + column, RowEnd(target));
}

}  // namespace PromptHost
