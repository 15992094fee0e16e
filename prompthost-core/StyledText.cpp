#include "prompthost-core/StyledText.h"

namespace PromptHost {
namespace {

std::size_t CodePoints(const std::string& utf8) {
  std::size_t count = 0;
  for (const char c : utf8) {
    // Every byte but a continuation byte starts a code point.
    count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

class Flattener {
 public:
  void Add(const std::string& text, const RtfStyle& style) {
    if (text.empty()) {
      return;
    }
    m_result.text += text;
    Extend(CodePoints(text), style);
  }

  // A paragraph's end takes the style of the text before it, so that it never splits a range.
  void EndParagraph() {
    m_result.text += '\n';
    Extend(1, m_result.ranges.empty() ? RtfStyle{} : m_result.ranges.back().style);
  }

  StyledText Take() { return std::move(m_result); }

 private:
  void Extend(std::size_t length, const RtfStyle& style) {
    std::vector<StyledRange>& ranges = m_result.ranges;
    if (ranges.empty() || !(ranges.back().style == style)) {
      ranges.push_back(StyledRange{m_end, m_end, style});
    }
    m_end += length;
    ranges.back().end = m_end;
  }

  StyledText m_result;
  std::size_t m_end = 0;
};

}  // namespace

StyledText FlattenRtf(const RtfDocument& document) {
  Flattener flattener;
  for (std::size_t i = 0; i < document.paragraphs.size(); ++i) {
    if (i != 0) {
      flattener.EndParagraph();
    }
    for (const RtfRun& run : document.paragraphs[i].runs) {
      flattener.Add(run.text, run.style);
    }
  }
  return flattener.Take();
}

}  // namespace PromptHost
