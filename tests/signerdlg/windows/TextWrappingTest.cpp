/*
 * Checks Wrap with a measure that makes every character 10 pixels wide, so a width of 50 means
 * five characters and the expected lines can be counted by hand. One test compares text and cut
 * flag over a table of cases; the other uses the measure's counter to bound the work done on very
 * long texts.
 */
#include "signerdlg/windows/TextWrapping.h"

#include <gtest/gtest.h>

using namespace OrvSignerDlg::TextWrapping;

namespace {

// Every character 10 pixels wide; counts the characters measured.
class FixedWidth : public TextMeasure {
 public:
  int Width(std::wstring_view text) const override {
    m_measured += text.size();
    return static_cast<int>(text.size()) * 10;
  }
  // Mutable because Width is const in the interface.
  mutable std::size_t m_measured = 0;
};

}  // namespace

TEST(TextWrapping, BreaksAtSpacesKeepsLineFeedsAndCutsWithAnEllipsis) {
  struct Case {
    const char* what;
    std::wstring text;
    int width;
    std::size_t maxLines;
    std::wstring expected;
    bool cut;
  };
  // Example of a cut: "ab cd ef gh ij" at width 50 in two lines. The first takes "ab cd"; "ef gh"
  // would fill the second, but text is left over, so the ellipsis, 10 pixels wide too, replaces
  // the "h".
  const Case cases[] = {
      {"fits as it is", L"ab cd", 50, 5, L"ab cd", false},
      {"breaks at the last space that fits", L"ab cd ef gh", 50, 5, L"ab cd\nef gh", false},
      {"a word exactly as wide as the line", L"abcde fghij", 50, 5, L"abcde\nfghij", false},
      {"line feeds of the text stay, empty lines too", L"ab\n\ncd ef gh", 50, 5, L"ab\n\ncd ef\ngh", false},
      {"a word wider than a line is broken between characters", L"x abcdefghijkl y", 50, 5,
       L"x\nabcde\nfghij\nkl y", false},
      {"runs of spaces break as one", L"ab   cd", 20, 5, L"ab\ncd", false},
      {"too many lines: the last one ends with the ellipsis", L"ab cd ef gh ij", 50, 2, L"ab cd\nef g\u2026", true},
      {"the ellipsis takes the place of characters", L"abcd efgh ijkl", 40, 2, L"abcd\nefg\u2026", true},
      {"too many paragraphs", L"ab\ncd\nef", 50, 2, L"ab\ncd\u2026", true},
      {"a long word past the last line", L"abcdefghijklmnop", 50, 2, L"abcde\nfghi\u2026", true},
      {"one line at least", L"ab cd", 20, 0, L"a\u2026", true},
      {"empty", L"", 50, 3, L"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixedWidth measure;
    const WrappedText wrapped = Wrap(c.text, c.width, c.maxLines, measure);
    EXPECT_EQ(wrapped.text, c.expected);
    EXPECT_EQ(wrapped.cut, c.cut);
  }
}

TEST(TextWrapping, CostFollowsTheLinesShownNotTheText) {
  // 40 lines of 30 characters are shown, whether the text has 4 KB, 400 KB or 4 MB; the words of the
  // text or one word without a space.
  for (const std::size_t size : {4000u, 400000u, 4000000u}) {
    for (const bool spaces : {true, false}) {
      SCOPED_TRACE(testing::Message() << size << (spaces ? " with spaces" : " in one word"));
      std::wstring text;
      while (text.size() < size) text += spaces ? L"abcdefg " : L"abcdefgh";
      FixedWidth measure;
      const WrappedText wrapped = Wrap(text, 300, 40, measure);
      EXPECT_TRUE(wrapped.cut);
      // 39 line feeds separate 40 lines.
      EXPECT_EQ(std::count(wrapped.text.begin(), wrapped.text.end(), L'\n'), 39);
      // At most 14400 characters measured, twelve for each one shown. Measuring the whole of a
      // 400000-character text even once would break this.
      EXPECT_LT(measure.m_measured, 40u * 30u * 12u);
    }
  }
}
