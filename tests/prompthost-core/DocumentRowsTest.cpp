#include "prompthost-core/DocumentRows.h"

#include <gtest/gtest.h>

#include <string>

namespace PromptHost {
namespace {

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

bool IsUtf8Boundary(const std::string& text) {
  return text.empty() || (static_cast<unsigned char>(text.front()) & 0xC0U) != 0x80U;
}

TEST(DocumentRowsTest, PlainTextLines) {
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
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
    EXPECT_EQ(rows.Styles().size(), 1U);
  }
}

TEST(DocumentRowsTest, LongLinesAreCutAfterASpaceAndNothingIsLost) {
  std::string line;
  while (line.size() < 5000) {
    line += "Převod " + std::to_string(line.size()) + " Kč ";
  }
  const DocumentRows rows = DocumentRows::FromPlainText(line + "\nkonec");
  ASSERT_GT(rows.RowCount(), 10U);
  std::string joined;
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
  document.paragraphs.push_back({{{"Částka: ", RtfStyle{}}, {"100 Kč", bold}, {" celkem", bold}}});
  document.paragraphs.push_back({{{"první\ndruhý", red}}});
  document.paragraphs.push_back({});
  const DocumentRows rows = DocumentRows::FromRtf(document);

  EXPECT_FALSE(rows.IsPlainText());
  EXPECT_EQ(AllRows(rows), (std::vector<std::string>{"Částka: 100 Kč celkem", "první", "druhý", ""}));
  // Runs of one style that follow each other are one span; each style is kept once.
  ASSERT_EQ(rows.Row(0).size(), 2U);
  EXPECT_EQ(rows.Text(rows.Row(0)[1]), "100 Kč celkem");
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
    style.color = RtfColor{static_cast<std::uint8_t>(i % 256), static_cast<std::uint8_t>(i / 256), 0};
    paragraph.runs.push_back({"x", style});
  }
  document.paragraphs.push_back(paragraph);
  const DocumentRows rows = DocumentRows::FromRtf(document);
  EXPECT_EQ(rows.Styles().size(), 2001U);
  std::size_t spans = 0;
  for (std::size_t row = 0; row < rows.RowCount(); ++row) {
    for (const DocumentSpan& span : rows.Row(row)) {
      EXPECT_EQ(rows.Styles()[span.style], paragraph.runs[spans].style);
      ++spans;
    }
  }
  EXPECT_EQ(spans, 2000U);
}

}  // namespace
}  // namespace PromptHost
