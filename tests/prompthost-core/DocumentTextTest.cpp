/*
 * Checks that a document read as one sequence of characters agrees with its source, whether it
 * came as plain text or as RTF paragraphs. The rows are built first, a DocumentText is laid over
 * them, and what it returns is compared with expected UTF-8. Offsets count code points, not bytes,
 * so Utf32 and Utf8 convert between the two and ExpectReadsAs can slice both sides at the same
 * places. The later tests ask for units around an offset and for moves between rows, with ranges
 * that leave out their end.
 */
#include "prompthost-core/DocumentText.h"

#include <gtest/gtest.h>

#include <string>

namespace PromptHost {
namespace {

// Needs well-formed UTF-8, since the length comes from the lead byte alone and the bytes after it
// are not checked. "č" is C4 8D: the lead gives 4, and (4 << 6) | 0x0D is U+010D.
std::u32string Utf32(const std::string& text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t code = length == 1 ? lead : length == 2 ? lead & 0x1FU : length == 3 ? lead & 0x0FU : lead & 0x07U;
    for (std::size_t k = 1; k < length; ++k) {
      code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
    }
    out += code;
    i += length;
  }
  return out;
}

// The inverse of Utf32, so an expected slice can be cut by characters and compared as bytes.
// U+2407 takes the three-byte branch and gives E2 90 87.
std::string Utf8(const std::u32string& text) {
  std::string out;
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Gives at least `bytes` bytes of ASCII, ending in a separator after a whole word. The running
// number makes a slice from a wrong offset differ from the expected one, and each seventh
// separator is a tab.
std::string Words(std::size_t bytes) {
  std::string text;
  for (int i = 0; text.size() < bytes; ++i) {
    text += "slovo" + std::to_string(i) + (i % 7 == 6 ? "\t" : " ");
  }
  return text;
}

// Every slice and character read from the text agrees with the expected text, at every row's edges too.
void ExpectReadsAs(const DocumentText& text, const std::string& expected) {
  // The counts must agree before the loop, as both sides are indexed with the same offsets.
  const std::u32string characters = Utf32(expected);
  ASSERT_EQ(text.CharacterCount(), characters.size());
  EXPECT_EQ(text.Text(0, text.CharacterCount()), expected);
  // An end beyond the text is held to the text's end.
  EXPECT_EQ(text.Text(0, text.CharacterCount() + 10), expected);
  // Texts of fewer than 194 characters are tried at each offset; longer ones are sampled, 3000
  // characters at steps of 30.
  const std::size_t step = std::max<std::size_t>(1, characters.size() / 97);
  for (std::size_t start = 0; start <= characters.size(); start += step) {
    // Length 0 must give an empty slice, and 700 is long enough to reach across rows of a cut
    // line.
    for (const std::size_t length : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{700}}) {
      const std::size_t end = std::min(characters.size(), start + length);
      ASSERT_EQ(text.Text(start, end), Utf8(characters.substr(start, end - start))) << start << ".." << end;
    }
    // Reading at the end offset gives 0 instead of a character.
    ASSERT_EQ(text.CharacterAt(start), start < characters.size() ? characters[start] : 0) << start;
  }
}

TEST(DocumentTextTest, TheTextIsTheDocumentWithItsLineEnds) {
  const std::string longLine = Words(3000);
  // There is no space to cut at, and the two-byte letters in the middle show up a confusion of
  // bytes with characters.
  const std::string longWord = std::string(1500, 'x') + "řřř" + std::string(900, 'y');
  struct Case {
    std::string document;
    std::string text;
  };
  // CR LF and a lone CR both read as one "\n", and a missing final line end is not added.
  const Case cases[] = {
      {"", ""},
      {"jedna", "jedna"},
      {"jedna\ndvě\n", "jedna\ndvě\n"},
      {"jedna\r\n\r\ntři\r\n", "jedna\n\ntři\n"},
      {"\n\n", "\n\n"},
      {"a\tb\rc", "a\tb\nc"},
      // Long lines are cut into rows, and read whole.
      {longLine + "\nkonec", longLine + "\nkonec"},
      {"úvod " + longWord + "\n", "úvod " + longWord + "\n"},
      // A character drawn as its symbol is read as that symbol.
      {"zvonek\a!", "zvonek\u2407!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document.substr(0, 40));
    const DocumentRows rows = DocumentRows::FromPlainText(c.document);
    ExpectReadsAs(DocumentText(rows), c.text);
  }
}

TEST(DocumentTextTest, FormattedParagraphsAndLineBreaksWithoutMarkup) {
  RtfStyle bold;
  bold.bold = true;
  RtfDocument document;
  // Paragraphs are joined by one "\n" with none after the last, so the empty middle paragraph
  // leaves two in a row. The line break inside a run also reads as "\n", and a change of style
  // leaves no trace.
  document.paragraphs.push_back({{{"Smlouva ", RtfStyle{}}, {"č. 7", bold}}});
  document.paragraphs.push_back({});
  document.paragraphs.push_back({{{"první\ndruhý", RtfStyle{}}, {" řádek " + Words(1200), bold}}});
  const DocumentRows rows = DocumentRows::FromRtf(document);
  ExpectReadsAs(DocumentText(rows), "Smlouva č. 7\n\nprvní\ndruhý řádek " + Words(1200));

  // With no paragraphs at all, queries and moves must still answer, with offset 0 and empty
  // ranges.
  const DocumentRows none = DocumentRows::FromRtf(RtfDocument{});
  const DocumentText empty(none);
  EXPECT_EQ(empty.CharacterCount(), 0U);
  EXPECT_EQ(empty.Text(0, 5), "");
  EXPECT_EQ(empty.Around(0, DocumentText::Boundary::LineStart, DocumentText::Side::At), (DocumentText::Range{0, 0}));
  EXPECT_EQ(empty.MovedByRows(0, 3), 0U);
}

TEST(DocumentTextTest, UnitsAroundAnOffset) {
  using B = DocumentText::Boundary;
  using S = DocumentText::Side;
  // Offsets:           0123456789 0123456789 0
  const DocumentRows rows = DocumentRows::FromPlainText("jedna dvě\nčtyři  pět\n");
  const DocumentText text(rows);
  ASSERT_EQ(text.CharacterCount(), 21U);
  struct Case {
    std::size_t offset;
    B boundary;
    S side;
    std::string text;
  };
  // A WordStart unit runs up to the next word's start and so takes the spaces or line end behind
  // it; a WordEnd unit starts at the previous word's end and takes them in front. Offset 5 is the
  // space right after "jedna" and still gives that word, while 16, the second of two spaces, gives
  // the span over both neighbours.
  const Case cases[] = {
      {0, B::Character, S::At, "j"},
      {9, B::Character, S::At, "\n"},
      {9, B::Character, S::After, "č"},
      {0, B::Character, S::Before, ""},
      {2, B::WordStart, S::At, "jedna "},
      {6, B::WordStart, S::At, "dvě\n"},
      {12, B::WordStart, S::At, "čtyři  "},
      {16, B::WordStart, S::At, "čtyři  "},
      {17, B::WordStart, S::Before, "čtyři  "},
      {17, B::WordStart, S::At, "pět\n"},
      {2, B::WordStart, S::After, "dvě\n"},
      {7, B::WordEnd, S::At, " dvě"},
      {7, B::Word, S::At, "dvě"},
      {5, B::Word, S::At, "jedna"},
      {16, B::Word, S::At, "čtyři  pět"},
      {12, B::Paragraph, S::At, "čtyři  pět\n"},
      {5, B::WordEnd, S::At, " dvě"},
      {3, B::LineStart, S::At, "jedna dvě\n"},
      {9, B::LineStart, S::At, "jedna dvě\n"},
      {10, B::LineStart, S::At, "čtyři  pět\n"},
      {3, B::LineStart, S::After, "čtyři  pět\n"},
      {15, B::LineStart, S::Before, "jedna dvě\n"},
      {20, B::LineStart, S::At, "čtyři  pět\n"},
      {21, B::LineStart, S::At, ""},
      {3, B::LineEnd, S::At, "jedna dvě"},
      {9, B::LineEnd, S::At, "\nčtyři  pět"},
      {12, B::LineEnd, S::At, "\nčtyři  pět"},
      {12, B::LineEnd, S::After, "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << " " << static_cast<int>(c.boundary) << " " << static_cast<int>(c.side));
    const DocumentText::Range range = text.Around(c.offset, c.boundary, c.side);
    EXPECT_EQ(text.Text(range.start, range.end), c.text);
  }
}

TEST(DocumentTextTest, RowsOfACutLineAndMovesBetweenThem) {
  // Long enough to be cut into at least three rows, which the paragraph check from row 3 relies
  // on. It is ASCII, so its size in bytes is also its count of characters.
  const std::string line = Words(1500);
  const DocumentRows rows = DocumentRows::FromPlainText("krátký\n" + line + "\n\nkonec");
  const DocumentText text(rows);
  ASSERT_GT(text.RowCount(), 4U);
  EXPECT_TRUE(rows.ContinuesLine(2));
  // A cut row has no line end of its own: the next row starts where it ends.
  EXPECT_EQ(text.RowEnd(1), text.RowStart(2));
  // "krátký" is a whole line, so its line end takes one offset between the two rows: row 0 ends at
  // 6 and row 1 starts at 7.
  EXPECT_EQ(text.RowEnd(0) + 1, text.RowStart(1));
  for (std::size_t row = 0; row < text.RowCount(); ++row) {
    EXPECT_EQ(text.RowOf(text.RowStart(row)), row);
    const bool cut = row + 1 < text.RowCount() && rows.ContinuesLine(row + 1);
    // The end of a cut row is the same offset as the next row's start and belongs to that next
    // row; otherwise the end still belongs to its own row.
    EXPECT_EQ(text.RowOf(text.RowEnd(row)), cut ? row + 1 : row);
  }
  // A paragraph spans all rows of the cut line and its line end, wherever in the line the offset
  // lies.
  EXPECT_EQ(text.Around(text.RowStart(3) + 2, DocumentText::Boundary::Paragraph, DocumentText::Side::At),
            (DocumentText::Range{text.RowStart(1), text.RowStart(1) + line.size() + 1}));
  // The column is kept where the row is long enough, else the row's end is taken.
  EXPECT_EQ(text.MovedByRows(4, 1), text.RowStart(1) + 4);
  EXPECT_EQ(text.MovedByRows(text.RowStart(1) + 100, -1), text.RowEnd(0));
  const std::size_t lastRow = text.RowCount() - 1;
  // The row above "konec" is empty, so column 2 falls back to its start.
  EXPECT_EQ(text.MovedByRows(text.RowStart(lastRow) + 2, -1), text.RowStart(lastRow - 1));
  // Moves beyond the first or last row stop there and keep the column: the end of "konec" is
  // column 5, which in row 0 is offset 5.
  EXPECT_EQ(text.MovedByRows(3, 100000), text.RowStart(lastRow) + 3);
  EXPECT_EQ(text.MovedByRows(text.CharacterCount(), -100000), 5U);
}

}  // namespace
}  // namespace PromptHost
