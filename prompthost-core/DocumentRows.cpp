#include "prompthost-core/DocumentRows.h"

#include <unordered_map>
#include <utility>

#include "prompthost-core/VisibleCharacters.h"

namespace PromptHost {
namespace {

// Styles are found by a key that packs all their fields: a document of many runs in many styles must not
// search a list for each run.
std::uint64_t StyleKey(const RtfStyle& style) {
  std::uint64_t key = (style.bold ? 1U : 0U) | (style.italic ? 2U : 0U) | (style.underline ? 4U : 0U);
  key |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(style.fontHalfPoints)) << 3;
  if (style.color) {
    key |= std::uint64_t{1} << 40;
    key |= static_cast<std::uint64_t>(style.color->red) << 41 | static_cast<std::uint64_t>(style.color->green) << 49 |
           static_cast<std::uint64_t>(style.color->blue) << 57;
  }
  return key;
}

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

}  // namespace

DocumentRows DocumentRows::FromPlainText(std::string_view text) {
  DocumentRows rows;
  rows.m_plainText = true;
  rows.m_styles.emplace_back();
  rows.m_text.reserve(text.size());
  rows.StartRow();
  // A line end at the very end ends the last line; it does not open an empty one.
  if (text.ends_with("\r\n")) {
    text.remove_suffix(2);
    rows.m_endsWithLineEnd = true;
  } else if (text.ends_with('\n') || text.ends_with('\r')) {
    text.remove_suffix(1);
    rows.m_endsWithLineEnd = true;
  }
  rows.Append(text, 0);
  return rows;
}

DocumentRows DocumentRows::FromRtf(const RtfDocument& document) {
  DocumentRows rows;
  rows.m_styles.emplace_back();
  std::unordered_map<std::uint64_t, std::uint32_t> styles{{StyleKey(rows.m_styles.front()), 0}};
  for (const RtfParagraph& paragraph : document.paragraphs) {
    rows.StartRow();
    for (const RtfRun& run : paragraph.runs) {
      const auto [entry, added] = styles.try_emplace(StyleKey(run.style), static_cast<std::uint32_t>(rows.m_styles.size()));
      if (added) {
        rows.m_styles.push_back(run.style);
      }
      rows.Append(run.text, entry->second);
    }
  }
  return rows;
}

std::span<const DocumentSpan> DocumentRows::Row(std::size_t row) const {
  const std::size_t begin = m_rowStarts.at(row);
  const std::size_t end = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1] : m_spans.size();
  return std::span<const DocumentSpan>(m_spans).subspan(begin, end - begin);
}

std::string_view DocumentRows::RowText(std::size_t row) const {
  const std::size_t begin = m_rowOffsets.at(row);
  const std::size_t end = row + 1 < m_rowOffsets.size() ? m_rowOffsets[row + 1] : m_text.size();
  return std::string_view(m_text).substr(begin, end - begin);
}

void DocumentRows::StartRow(bool continuesLine) {
  m_rowStarts.push_back(m_spans.size());
  m_rowOffsets.push_back(m_text.size());
  m_continuesLine.push_back(continuesLine);
  m_rowBytes = 0;
  m_afterCarriageReturn = false;
}

void DocumentRows::Append(std::string_view text, std::uint32_t style) {
  if (text.empty()) {
    return;
  }
  if (std::exchange(m_afterCarriageReturn, false) && text.starts_with('\n')) {
    text.remove_prefix(1);
  }
  while (!text.empty()) {
    const std::size_t stop = FindCharacterToShow(text);
    AppendToRow(text.substr(0, stop), style);
    text.remove_prefix(stop);
    if (text.empty()) {
      return;
    }
    if (text.front() == '\n' || text.front() == '\r') {
      // A lone "\r" ends its line as text views commonly show it; "\r\n" is one line end.
      const bool carriageReturn = text.front() == '\r';
      text.remove_prefix(carriageReturn && text.starts_with("\r\n") ? 2 : 1);
      StartRow();
      m_afterCarriageReturn = carriageReturn && text.empty();
      continue;
    }
    const LeadingCharacter character = ReadLeadingCharacter(text);
    AppendToRow(character.symbol, style);
    text.remove_prefix(character.length);
  }
}

void DocumentRows::AppendToRow(std::string_view piece, std::uint32_t style) {
  const auto addSpan = [&](std::string_view bytes) {
    if (bytes.empty()) {
      return;
    }
    const bool rowHasSpan = m_spans.size() > m_rowStarts.back();
    if (rowHasSpan && m_spans.back().style == style && m_spans.back().offset + m_spans.back().length == m_text.size()) {
      m_spans.back().length += bytes.size();
    } else {
      m_spans.push_back({m_text.size(), bytes.size(), style});
    }
    m_text.append(bytes);
    m_rowBytes += bytes.size();
  };
  while (m_rowBytes + piece.size() > kMaxRowBytes) {
    const std::size_t room = kMaxRowBytes - m_rowBytes;
    std::size_t cut = piece.substr(0, room).rfind(' ');
    if (cut != std::string_view::npos) {
      ++cut;  // the space stays at the end of its row
    } else if (m_rowBytes > 0) {
      StartRow(/*continuesLine=*/true);  // the word goes whole to the next row
      continue;
    } else {
      // One word longer than a row: cut between two characters.
      cut = room;
      while (cut > 0 && IsContinuationByte(piece[cut])) {
        --cut;
      }
      if (cut == 0) {
        cut = room;
      }
    }
    addSpan(piece.substr(0, cut));
    StartRow(/*continuesLine=*/true);
    piece.remove_prefix(cut);
  }
  addSpan(piece);
}

}  // namespace PromptHost
