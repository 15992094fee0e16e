#include "signerdlg/windows/TextWrapping.h"

#include <algorithm>
#include <vector>

namespace OrvSignerDlg::TextWrapping {
namespace {

// Fills lines word by word. The line under way is always there; a new one is started only while there is
// room for it.
class LineBreaker {
 public:
  LineBreaker(int width, std::size_t maxLines, const TextMeasure& measure)
      : m_width(std::max(width, 1)), m_maxLines(std::max<std::size_t>(maxLines, 1)), m_measure(measure) {}

  // False when the word needed a line beyond the last.
  bool AddWord(std::wstring_view word) {
    if (!m_line.empty()) {
      // The line is measured whole: the widths of its words do not quite add up to it.
      std::wstring candidate = m_line + L' ' + std::wstring(word);
      if (Fits(candidate)) {
        m_line = std::move(candidate);
        return true;
      }
      if (!StartLine()) return false;
    }
    if (Fits(word)) {
      m_line = word;
      return true;
    }
    return AddLongWord(word);
  }

  // False when there is no line left for what follows.
  bool StartLine() {
    if (m_lines.size() + 1 >= m_maxLines) return false;
    m_lines.push_back(std::move(m_line));
    m_line.clear();
    return true;
  }

  WrappedText Finish(bool cut) {
    m_lines.push_back(std::move(m_line));
    if (cut) AddEllipsis(m_lines.back());
    WrappedText result;
    result.cut = cut;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
      if (i > 0) result.text += L'\n';
      result.text += m_lines[i];
    }
    return result;
  }

 private:
  // No character is narrower than a pixel: a text of more characters than the width has pixels cannot fit,
  // and is not measured.
  bool Fits(std::wstring_view text) const {
    return text.size() <= static_cast<std::size_t>(m_width) && m_measure.Width(text) <= m_width;
  }

  // The most characters of `text` that fit into the width, at least one. Found by doubling a count until
  // it no longer fits and then halving the step, so that what is measured stays a few times the count
  // found; never more than `width` characters are measured at a time.
  std::size_t FittingPrefix(std::wstring_view text) const {
    const std::size_t limit = std::min(text.size(), static_cast<std::size_t>(m_width));
    std::size_t low = 1;
    std::size_t high = limit;
    for (std::size_t probe = 2; probe <= limit; probe *= 2) {
      if (m_measure.Width(text.substr(0, probe)) > m_width) {
        high = probe - 1;
        break;
      }
      low = probe;
    }
    while (low < high) {
      const std::size_t middle = (low + high + 1) / 2;
      if (m_measure.Width(text.substr(0, middle)) <= m_width) {
        low = middle;
      } else {
        high = middle - 1;
      }
    }
    return low;
  }

  // Starts on an empty line.
  bool AddLongWord(std::wstring_view word) {
    for (;;) {
      const std::size_t count = FittingPrefix(word);
      m_line = word.substr(0, count);
      word.remove_prefix(count);
      if (word.empty()) return true;
      if (!StartLine()) return false;
    }
  }

  void AddEllipsis(std::wstring& line) const {
    while (!line.empty() && m_measure.Width(line + kEllipsis) > m_width) line.pop_back();
    while (!line.empty() && line.back() == L' ') line.pop_back();
    line += kEllipsis;
  }

  const int m_width;
  const std::size_t m_maxLines;
  const TextMeasure& m_measure;
  std::vector<std::wstring> m_lines;
  std::wstring m_line;
};

}  // namespace

WrappedText Wrap(std::wstring_view text, int width, std::size_t maxLines, const TextMeasure& measure) {
  LineBreaker breaker(width, maxLines, measure);
  for (std::size_t position = 0;;) {
    const std::size_t paragraphEnd = std::min(text.find(L'\n', position), text.size());
    std::wstring_view paragraph = text.substr(position, paragraphEnd - position);
    while (!paragraph.empty()) {
      const std::size_t wordEnd = std::min(paragraph.find(L' '), paragraph.size());
      if (wordEnd > 0 && !breaker.AddWord(paragraph.substr(0, wordEnd))) return breaker.Finish(true);
      paragraph.remove_prefix(std::min(wordEnd + 1, paragraph.size()));
    }
    if (paragraphEnd == text.size()) return breaker.Finish(false);
    if (!breaker.StartLine()) return breaker.Finish(true);
    position = paragraphEnd + 1;
  }
}

}  // namespace OrvSignerDlg::TextWrapping
