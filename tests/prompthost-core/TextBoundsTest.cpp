/*
 * Checks how text is held within limits: UTF-8 cut to a number of bytes, a proposed file name cut
 * with a note in the host log, and wide text wrapped to a width. Wrapping works on running sums of
 * character widths, which EvenWidths builds, and Lines turns the resulting line starts back into
 * strings. The log tests depend on their fixture emptying the log before each one.
 */
#include "prompthost-core/TextBounds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <numeric>

#include "HostLogFixture.h"

namespace PromptHost {
namespace {

TEST(TextBoundsTest, CutTextEndsBetweenCharacters) {
  struct Case {
    std::string text;
    std::size_t maxBytes;
    std::string cut;
  };
  // The limit applies to the text that is kept, and the ellipsis is added on top of it. "Jan
  // Novák" is 10 bytes, so a limit of 9 keeps "Jan Nová".
  const Case cases[] = {
      {"", 0, ""},
      {"Jan Novák", 10, "Jan Novák"},
      {"Jan Novák", 9, "Jan Nová…"},
      {"Jan Novák", 8, "Jan Nov…"},  // "á" takes two bytes and does not fit whole
      {"Jan Novák", 7, "Jan Nov…"},
      {"€uro", 2, "…"},
      {"€uro", 3, "€…"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.maxBytes));
    EXPECT_EQ(CutText(c.text, c.maxBytes), c.cut);
  }
}

using ProposedFileTextTest = HostLogFixture;

TEST_F(ProposedFileTextTest, ANameNoFileCanHaveIsCutAndLogged) {
  EXPECT_EQ(ProposedFileText("smlouva.pdf", 255), "smlouva.pdf");
  EXPECT_EQ(Logged(), "");
  // 254 + 2 * 2 = 258 bytes. The first "č" would end at byte 256, so the cut falls back to 254,
  // and no ellipsis is added to a file name.
  const std::string name = std::string(254, 'a') + "čč";
  EXPECT_EQ(ProposedFileText(name, 255), std::string(254, 'a'));
  EXPECT_EQ(Logged(), "The proposed file name of 258 bytes is cut to the longest a file can have, 255.\n");
}

// Every character 10 wide, unless the case says otherwise.
std::vector<int> EvenWidths(std::size_t count, int each = 10) {
  std::vector<int> widths(count, each);
  // Summed in place, so each entry is the right edge of its character: 10, 20, 30 and so on.
  std::partial_sum(widths.begin(), widths.end(), widths.begin());
  return widths;
}

std::vector<std::wstring> Lines(const std::wstring& text, int width) {
  const std::vector<int> widths = EvenWidths(text.size());
  const std::vector<std::size_t> starts = LineStarts(text, widths, width);
  std::vector<std::wstring> lines;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    // A line reaches to the next line's start, so the pieces keep their trailing spaces and
    // together give the whole text.
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    lines.push_back(text.substr(starts[i], end - starts[i]));
  }
  return lines;
}

TEST(TextBoundsTest, LinesBreakAfterTheLastSpaceThatFits) {
  struct Case {
    std::wstring text;
    int width;
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      {L"", 50, {L""}},
      {L"abcde", 50, {L"abcde"}},
      {L"ab cd ef", 50, {L"ab cd ", L"ef"}},
      {L"ab cd   ef", 50, {L"ab cd   ", L"ef"}},  // spaces hang over the edge
      {L"abcdefghijkl", 50, {L"abcde", L"fghij", L"kl"}},
      {L"ab cdefghijkl m", 50, {L"ab ", L"cdefg", L"hijkl ", L"m"}},
      {L"abc", 5, {L"a", L"b", L"c"}},  // at least one character on each line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    EXPECT_EQ(Lines(c.text, c.width), c.lines);
  }
}

TEST(TextBoundsTest, UnevenWidthsAreSummedFromThePrefixes) {
  // "iii WWW": i 2 wide, W 20 wide, space 5.
  const std::wstring text = L"iii WWW";
  const std::vector<int> widths{2, 4, 6, 11, 31, 51, 71};
  // The line of three W is 71 - 11 = 60 wide and just fits. At 30, two of them would take 40, so
  // each gets its own line.
  EXPECT_EQ(LineStarts(text, widths, 60), (std::vector<std::size_t>{0, 4}));
  EXPECT_EQ(LineStarts(text, widths, 71), (std::vector<std::size_t>{0}));
  EXPECT_EQ(LineStarts(text, widths, 30), (std::vector<std::size_t>{0, 4, 5, 6}));
}

TEST(TextBoundsTest, AMegabyteWrapsInOnePass) {
  std::wstring text;
  while (text.size() < 1000000) {
    text += L"slovo ";
  }
  text += std::wstring(500000, L'x');
  const std::vector<int> widths = EvenWidths(text.size(), 7);
  const auto start = std::chrono::steady_clock::now();
  const std::vector<std::size_t> starts = LineStarts(text, widths, 400);
  // Only a guard against a quadratic pass, which would take minutes.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // Lines filled to the full width would number 26250, so there must be more than that.
  EXPECT_GT(starts.size(), (1000000U + 500000U) * 7 / 400);
  for (std::size_t i = 1; i < starts.size(); ++i) {
    // A line's width is the difference of two sums, with nothing to subtract for a line from
    // offset 0. The extra 7 is the one space that may hang over the edge.
    ASSERT_LE(widths[starts[i] - 1] - (starts[i - 1] == 0 ? 0 : widths[starts[i - 1] - 1]), 400 + 7) << i;
  }
}

}  // namespace
}  // namespace PromptHost
