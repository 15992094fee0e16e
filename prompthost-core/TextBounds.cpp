/*
 * Cuts UTF-8 text to a byte limit and finds where the lines of measured text begin. TextStart
 * finds the cut; CutText marks it and ProposedFileText logs it. LineStarts stands apart and works
 * on widths its caller supplies.
 */
#include "prompthost-core/TextBounds.h"

#include <cstdint>

#include "prompthost-core/HostLog.h"
#include "prompthost-core/TextFormat.h"

namespace PromptHost {
namespace {

bool IsContinuationByte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

}  // namespace

std::string_view TextStart(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return text;
  }
  std::size_t end = maxBytes;
  // text[end] is the first byte left out. For "aé" and 2 bytes it is the second byte of "é", so
  // the cut moves back to 1 and leaves "a".
  while (end > 0 && IsContinuationByte(text[end])) {
    --end;
  }
  return text.substr(0, end);
}

std::string CutText(std::string_view text, std::size_t maxBytes) {
  const std::string_view start = TextStart(text, maxBytes);
  // The ellipsis comes on top of maxBytes.
  return start.size() == text.size() ? std::string(text) : std::string(start) + "…";
}

std::string_view ProposedFileText(std::string_view text, std::size_t maxBytes) {
  const std::string_view start = TextStart(text, maxBytes);
  if (start.size() < text.size()) {
    HostLog::LogLine(FormatText("The proposed file name of %d bytes is cut to the longest a file can have, %d.",
                                {static_cast<std::int64_t>(text.size()), static_cast<std::int64_t>(maxBytes)}));
  }
  return start;
}

std::vector<std::size_t> LineStarts(std::wstring_view text, std::span<const int> prefixWidths, int width) {
  const auto widthBefore = [&](std::size_t end) { return end == 0 ? 0 : prefixWidths[end - 1]; };
  const auto widthOf = [&](std::size_t start, std::size_t end) { return widthBefore(end) - widthBefore(start); };
  std::vector<std::size_t> starts{0};
  std::size_t start = 0;
  // Where the line could break: after its last space; 0 while it has none.
  std::size_t afterSpace = 0;
  for (std::size_t i = 0; i < text.size() && i < prefixWidths.size(); ++i) {
    // Spaces never start a line by overflowing; they may run past the width.
    if (text[i] == L' ') {
      afterSpace = i + 1;
      continue;
    }
    if (i > start && widthOf(start, i + 1) > width && afterSpace > start) {
      start = afterSpace;
      starts.push_back(start);
    }
    // A word that is wider than a line on its own.
    if (i > start && widthOf(start, i + 1) > width) {
      // With characters 10 wide and a width of 25, "ab cdef" breaks at 3 after the space, then at
      // 5 inside the word.
      start = i;
      starts.push_back(start);
    }
  }
  return starts;
}

}  // namespace PromptHost
