// A read RTF document as one text with the ranges of its styles, for a text view that takes the whole
// text at once and then styles ranges of it: much faster than writing run after run.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "prompthost-core/RtfReader.h"

namespace PromptHost {

// Characters [start, end) of the text, counted in code points, in one style.
struct StyledRange {
  std::size_t start = 0;
  std::size_t end = 0;
  RtfStyle style;
  bool operator==(const StyledRange&) const = default;
};

struct StyledText {
  // UTF-8; paragraphs and the line breaks inside them both end a line ("\n"); no "\n" after the last one.
  std::string text;
  // In order, without gaps and without two neighbours of the same style, so that a view sets as few
  // ranges as the document's style changes.
  std::vector<StyledRange> ranges;
};

StyledText FlattenRtf(const RtfDocument& document);

}  // namespace PromptHost
