/*
 * Checks how a document, plain text or RTF, is divided into rows for display without losing or
 * hiding any of its content. Each test builds a DocumentRows from its input and reads it back: a
 * row is a list of spans, each span gives its text and the index of its style in a shared style
 * table. Two helpers join the spans into strings, so most expectations are plain lists of rows.
 * The cases go from line ends and invisible characters through the cutting of long lines to the
 * merging and separation of styles.
 */
#include "prompthost-core/DocumentRows.h"

#include <gtest/gtest.h>

#include <string>

namespace PromptHost {
namespace {

// A row has one span for each stretch of equal style, so its text is whole only once the spans are
// joined in order.
std::string RowText(const DocumentRows& rows, std::size_t row) {
  std::string text;
  for (const DocumentSpan& span : rows.Row(row)) {
    text += rows.Text(span);
  }
  return text;
}

std::vector<std::string> AllRows(const DocumentRows& rows) {
  std::vector<std::string> texts;
  for (std::size_t row = 0; row < rows.RowCount(); ++row) {
    texts.push_back(RowText(rows, row));
  }
  return texts;
}

// Looks at the first byte only: UTF-8 continuation bytes have the form 10xxxxxx. In "ž", the bytes
// C5 BE, the second gives BE & C0 = 80, so a row starting there was cut inside the character.
bool IsUtf8Boundary(const std::string& text) {
  return text.empty() || (static_cast<unsigned char>(text.front()) & 0xC0U) != 0x80U;
}

TEST(DocumentRowsTest, PlainTextLines) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  // A line end closes a row and does not open another after it, so "\n\n" is two empty rows and
  // not three. Empty text still has one row.
  const Case cases[] = {
      {"", {""}},
      {"jedna", {"jedna"}},
      {"jedna\ndvě\n", {"jedna", "dvě"}},
      {"jedna\r\n\r\ntři", {"jedna", "", "tři"}},
      {"\n\n", {"", ""}},
      {"a\tb", {"a\tb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DocumentRows rows = DocumentRows::FromPlainText(c.text);
    EXPECT_EQ(AllRows(rows), c.rows);
    EXPECT_TRUE(rows.IsPlainText());
    // Plain text has the default style and no other.
    EXPECT_EQ(rows.Styles().size(), 1U);
  }
}

// What a view shows must be what is signed: every line end breaks the line, and every character that
// would be drawn as nothing stands as a visible symbol.
TEST(DocumentRowsTest, LineEndsAndInvisibleCharactersLeaveAVisibleTrace) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  // CR, LF and CR LF each count as one line end, so "\r\r\n\n" is CR, CR LF, LF and makes three
  // empty rows, while "\n\r" is two ends. Control characters become the symbol at U+2400 plus
  // their code, 07 giving U+2407, and DEL becomes U+2421; the tab is kept. Invisible Unicode
  // characters are written as <U+...>, and bytes that are no UTF-8 as <E9>. The text with a zero
  // byte needs its length given, or it would end at the zero.
  const Case cases[] = {
      {"pay 100\r0 EUR", {"pay 100", "0 EUR"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"\r\r\n\n", {"", "", ""}},
      {"a\r", {"a"}},
      {"a\n\r", {"a", ""}},
      {"a\r\n", {"a"}},
      {std::string("x\0y", 3), {"x\u2400y"}},
      {"bell\x07", {"bell\u2407"}},
      {"\x1b[31mred", {"\u241b[31mred"}},
      {"\x0b\x0c\x7f", {"\u240b\u240c\u2421"}},
      {"a\tb", {"a\tb"}},
      {"pay 100\u202e0 EUR", {"pay 100<U+202E>0 EUR"}},
      {"zero\u200bwidth\u200d", {"zero<U+200B>width<U+200D>"}},
      {"soft\u00adhyphen", {"soft<U+00AD>hyphen"}},
      {"next\u0085line\u2028and\u2029", {"next<U+0085>line<U+2028>and<U+2029>"}},
      {"\ufeffbom", {"<U+FEFF>bom"}},
      {"tag\U000e0041", {"tag<U+E0041>"}},
      {"stray \xe9 byte \xc5", {"stray <E9> byte <C5>"}},
      {"Příliš žluťoučký kůň ← €", {"Příliš žluťoučký kůň ← €"}},
      // Neighbours of invisible characters, drawn as themselves.
      {"\u00a0\u00ae\u2010\u2030\ufe10\U0001d172\u3165", {"\u00a0\u00ae\u2010\u2030\ufe10\U0001d172\u3165"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(AllRows(DocumentRows::FromPlainText(c.text)), c.rows);
  }
}

TEST(DocumentRowsTest, RtfRunsShareALineEndAcrossThem) {
  RtfStyle bold;
  bold.bold = true;
  RtfDocument document;
  // The CR ends one run and the LF begins the next, in another style. Together they are one line
  // end, so no empty row comes between the two texts.
  document.paragraphs.push_back({{{"pay 100\r", RtfStyle{}}, {"\n0 EUR", bold}}});
  document.paragraphs.push_back({{{"a\r", RtfStyle{}}, {"", bold}, {"b\x07", bold}, {"\n", RtfStyle{}}}});
  // A CR and LF on either side of a paragraph border are not joined: this paragraph gives "c" and
  // an empty row, the next an empty row and "d". Unlike in plain text, a line end that closes a
  // paragraph does open an empty row.
  document.paragraphs.push_back({{{"c\r", RtfStyle{}}}});
  document.paragraphs.push_back({{{"\nd", RtfStyle{}}}});
  EXPECT_EQ(AllRows(DocumentRows::FromRtf(document)),
            (std::vector<std::string>{"pay 100", "0 EUR", "a", "b\u2407", "", "c", "", "", "d"}));
}

TEST(DocumentRowsTest, LongLinesAreCutAfterASpaceAndNothingIsLost) {
  std::string line;
  // The running size makes the pieces differ from each other, so a piece lost, repeated or moved
  // would show in the joined text.
  while (line.size() < 5000) {
    line += "Převod " + std::to_string(line.size()) + " Kč ";
  }
  const DocumentRows rows = DocumentRows::FromPlainText(line + "\nkonec");
  // Shows that the line was really cut, and keeps the row arithmetic below from running under
  // zero.
  ASSERT_GT(rows.RowCount(), 10U);
  std::string joined;
  // Leaves out the last row, which is the separate line "konec" and has no space at its end.
  for (std::size_t row = 0; row + 1 < rows.RowCount(); ++row) {
    const std::string text = RowText(rows, row);
    EXPECT_LE(text.size(), DocumentRows::kMaxRowBytes);
    EXPECT_EQ(text.back(), ' ') << "row " << row << " is not cut after a space";
    joined += text;
  }
  EXPECT_EQ(joined, line);
  EXPECT_EQ(RowText(rows, rows.RowCount() - 1), "konec");
}

TEST(DocumentRowsTest, AWordLongerThanARowIsCutBetweenCharacters) {
  std::string word;
  for (int i = 0; i < 1000; ++i) {
    word += i % 3 == 0 ? "ž" : "a";  // two-byte characters where a byte count would cut them
  }
  // The word has 334 two-byte and 666 one-byte characters, 1334 bytes without a space, so there is
  // no place to cut it but between characters.
  const DocumentRows rows = DocumentRows::FromPlainText("úvod " + word);
  std::string joined;
  for (const std::string& text : AllRows(rows)) {
    EXPECT_LE(text.size(), DocumentRows::kMaxRowBytes);
    EXPECT_FALSE(text.empty());
    EXPECT_TRUE(IsUtf8Boundary(text)) << "a row starts inside a character";
    joined += text;
  }
  EXPECT_EQ(joined, "úvod " + word);
  // The short first word does not share its row with the start of the long one.
  EXPECT_EQ(AllRows(rows).front(), "úvod ");
}

TEST(DocumentRowsTest, ATenMegabyteTextHasOneRowPerLine) {
  const std::string line = "Řádek dokumentu k podpisu, jenž se musí celý zobrazit.\n";
  std::string text;
  // The text ends with a whole line and its line end, so its size divides exactly by that of the
  // line, and the final line end adds no row.
  while (text.size() < 10 * 1024 * 1024) {
    text += line;
  }
  const DocumentRows rows = DocumentRows::FromPlainText(text);
  EXPECT_EQ(rows.RowCount(), text.size() / line.size());
  EXPECT_EQ(RowText(rows, rows.RowCount() - 1) + "\n", line);
}

TEST(DocumentRowsTest, RtfParagraphsLineBreaksAndStyles) {
  RtfDocument document;
  RtfStyle bold;
  bold.bold = true;
  RtfStyle red;
  red.color = RtfColor{200, 0, 0};
  // Three runs but two styles: the last two are both bold and have to merge into one span.
  document.paragraphs.push_back({{{"Částka: ", RtfStyle{}}, {"100 Kč", bold}, {" celkem", bold}}});
  // A line break within a run starts a new row that keeps the style of the run.
  document.paragraphs.push_back({{{"první\ndruhý", red}}});
  // A paragraph without runs still takes up a row, so empty lines of the document stay visible.
  document.paragraphs.push_back({});
  const DocumentRows rows = DocumentRows::FromRtf(document);

  EXPECT_FALSE(rows.IsPlainText());
  EXPECT_EQ(AllRows(rows), (std::vector<std::string>{"Částka: 100 Kč celkem", "první", "druhý", ""}));
  // Runs of one style that follow each other are one span; each style is kept once.
  ASSERT_EQ(rows.Row(0).size(), 2U);
  EXPECT_EQ(rows.Text(rows.Row(0)[1]), "100 Kč celkem");
  // The default style, bold and red; bold is used by two runs and stored once.
  EXPECT_EQ(rows.Styles().size(), 3U);
  EXPECT_EQ(rows.Styles()[rows.Row(0)[1].style], bold);
  EXPECT_EQ(rows.Styles()[rows.Row(2)[0].style], red);
  EXPECT_EQ(rows.Styles()[rows.Row(0)[0].style], RtfStyle{});
}

TEST(DocumentRowsTest, ManyStylesStayDistinct) {
  RtfDocument document;
  RtfParagraph paragraph;
  for (int i = 0; i < 2000; ++i) {
    RtfStyle style;
    style.fontHalfPoints = 2 + i % 280;
    // Red and green together hold i itself, as i % 256 + 256 * (i / 256), so the 2000 styles all
    // differ although the font sizes repeat after 280.
    style.color = RtfColor{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256), 0};
    paragraph.runs.push_back({"x", style});
  }
  document.paragraphs.push_back(paragraph);
  const DocumentRows rows = DocumentRows::FromRtf(document);
  // One more than the runs: the table also holds the default style, which none of them uses.
  EXPECT_EQ(rows.Styles().size(), 2001U);
  std::size_t spans = 0;
  for (std::size_t row = 0; row < rows.RowCount(); ++row) {
    // The characters have no space between them and spread over several rows, so the spans are
    // counted across rows and matched to the runs in order. An index too narrow for 2001 styles
    // would wrap and point to the wrong one.
    for (const DocumentSpan& span : rows.Row(row)) {
      EXPECT_EQ(rows.Styles()[span.style], paragraph.runs[spans].style);
      ++spans;
    }
  }
  EXPECT_EQ(spans, 2000U);
}

}  // namespace
}  // namespace PromptHost
