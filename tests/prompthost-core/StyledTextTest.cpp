// The preview as one text with style ranges: where ranges start and end (in code points, not bytes),
// paragraph and line ends, and neighbours of one style merged into one range.
#include <gtest/gtest.h>

#include "prompthost-core/StyledText.h"

namespace {

using namespace PromptHost;

RtfStyle Bold() {
  RtfStyle style;
  style.bold = true;
  return style;
}

struct Case {
  const char* name;
  const char* rtf;
  std::string text;
  std::vector<StyledRange> ranges;
};

class FlattenedRtf : public testing::TestWithParam<Case> {};

TEST_P(FlattenedRtf, GivesTextAndRanges) {
  const StyledText flat = FlattenRtf(ReadRtf(GetParam().rtf));
  EXPECT_EQ(flat.text, GetParam().text);
  EXPECT_EQ(flat.ranges, GetParam().ranges);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, FlattenedRtf,
    testing::Values(
        // The paragraph's end takes the heading's style; "š" and "í" are one character each.
        Case{"HeadingThenLines", R"({\rtf1 {\b Nadpis}\par text\line dal\u353?\'ed\par})", "Nadpis\ntext\ndalší",
             {{0, 7, Bold()}, {7, 17, RtfStyle{}}}},
        Case{"EqualStylesAcrossParagraphsMerge", R"({\rtf1 a\par b\par {\b c}})", "a\nb\nc",
             {{0, 4, RtfStyle{}}, {4, 5, Bold()}}},
        Case{"StyleOffAndOnAgain", R"({\rtf1 {\b x}y{\b z}})", "xyz",
             {{0, 1, Bold()}, {1, 2, RtfStyle{}}, {2, 3, Bold()}}},
        // A character beyond 16 bits comes as two escapes and is still one character.
        Case{"SurrogatePairIsOneCharacter", R"({\rtf1 \u-10179?\u-8704?{\b !}})", "\xF0\x9F\x98\x80!",
             {{0, 1, RtfStyle{}}, {1, 2, Bold()}}},
        Case{"EmptyParagraphsFirst", R"({\rtf1 \par\par {\b a}})", "\n\na", {{0, 2, RtfStyle{}}, {2, 3, Bold()}}},
        Case{"Empty", R"({\rtf1 })", "", {}}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
