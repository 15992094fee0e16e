// The preview's RTF reader: documents written by pandoc and in a word processor's style, each style and
// escape on its own, and malformed input that must give what could be read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "prompthost-core/RtfReader.h"

namespace {

using namespace PromptHost;

// A file that cannot be opened gives an empty string, which the calling test must check for.
// Binary mode keeps the bytes as they are, which matters for documents in a single-byte code page.
std::string Fixture(const std::string& name) {
  std::ifstream file(std::filesystem::path(RTF_FIXTURES_DIR) / name, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The run that holds `text`; fails the test when there is none.
const RtfRun* RunWith(const RtfDocument& document, const std::string& text) {
  // Takes the first match in document order. The text must lie within one run, so words split by a
  // style change are not found. The pointer goes into `document` and is valid only as long as that
  // lives.
  for (const RtfParagraph& paragraph : document.paragraphs) {
    for (const RtfRun& run : paragraph.runs) {
      if (run.text.find(text) != std::string::npos) {
        return &run;
      }
    }
  }
  // Marks the test as failed but lets it go on, so the caller has to check for null before using
  // the run.
  ADD_FAILURE() << "no run holds \"" << text << "\"";
  return nullptr;
}

RtfStyle Style(bool bold, bool italic, bool underline, int halfPoints = RtfStyle::kDefaultHalfPoints,
               std::optional<RtfColor> color = std::nullopt) {
  // Filled by position, so the order here must follow the order of the fields in RtfStyle. Sizes
  // are in half points: 36 is 18 points.
  return RtfStyle{bold, italic, underline, halfPoints, color};
}

// `text` only has to be a part of a run, while `style` is compared with the run's whole style.
struct StyledText {
  std::string text;
  RtfStyle style;
};

// `text` is the complete expected text of the file; `styled` picks out just some of its runs.
struct FixtureCase {
  const char* file;
  std::string text;
  std::vector<StyledText> styled;
};

class RtfFixtures : public testing::TestWithParam<FixtureCase> {};

TEST_P(RtfFixtures, ReadsTextAndStyles) {
  const std::string rtf = Fixture(GetParam().file);
  // A missing or empty file stops the test here instead of showing up as a puzzling difference in
  // text.
  ASSERT_FALSE(rtf.empty()) << GetParam().file;
  const RtfDocument document = ReadRtf(rtf);
  EXPECT_EQ(document.Text(), GetParam().text);
  for (const StyledText& expected : GetParam().styled) {
    SCOPED_TRACE(expected.text);
    // A missing run has already been reported by RunWith, so the other expectations are still
    // checked.
    if (const RtfRun* run = RunWith(document, expected.text)) {
      EXPECT_EQ(run->style, expected.style);
    }
  }
}

// The documents cover list numbers and bullets read as text followed by a tab, letters from code
// page 1250, and sizes and colours. Plain pieces such as ", bytem Příčná" are listed too, to show
// that a style ends where it should.
INSTANTIATE_TEST_SUITE_P(
    Documents, RtfFixtures,
    testing::Values(
        FixtureCase{"pandoc-smlouva-cs.rtf",
                    "Smlouva o dílo č. 2024/17\n"
                    "Objednatel Jan Novák, bytem Příčná 12, Žďár nad Sázavou, a zhotovitel Stavby Šťastný s.r.o. "
                    "uzavírají tuto smlouvu.\n"
                    "1.\tPředmět díla: oprava střechy.\n"
                    "2.\tCena: 125 000 Kč včetně DPH.\n"
                    "Podpisem potvrzuji, že jsem smlouvu přečetl a souhlasím s ní.\n",
                    {{"Smlouva o dílo č. 2024/17", Style(true, false, false, 36)},
                     {"Jan Novák", Style(true, false, false)},
                     {"Stavby Šťastný s.r.o.", Style(false, true, false)},
                     {", bytem Příčná", Style(false, false, false)},
                     {"přečetl", Style(true, false, false)}}},
        FixtureCase{"pandoc-payment-en.rtf",
                    "Payment order\n"
                    "Pay EUR 1,250.00 from account SK31 1200 0000 1987 4263 7541 to Ľubomír Ďurčo.\n"
                    "•\tDue date: 31 March 2025\n"
                    "•\tReference: INV-2025-0042\n"
                    "Confirm only if you ordered this payment — “Potvrďte len vtedy, ak ste platbu zadali.”\n",
                    {{"Ľubomír Ďurčo", Style(true, true, false)}, {"EUR 1,250.00", Style(true, false, false)}}},
        FixtureCase{"wordprocessor-cp1250.rtf",
                    "Platební příkaz č. 17\n"
                    "Příjemce:\tŽluťoučký kůň, s.r.o.\nÚčet:\t2900123456/2010\n"
                    "Částka: 12\u00a0500,00 Kč (slovy: dvanáct tisíc pět set)\n"
                    "Splatnost: 15. 6. 2024\n"
                    "Euro: € a „uvozovky“\n"
                    "Konec dokumentu.\n",
                    {{"Platební příkaz č. 17", Style(true, false, false, 32)},
                     {"Příjemce:", Style(false, false, false, 22)},
                     {"Částka: 12\u00a0500,00 Kč", Style(true, false, false, 22, RtfColor{192, 0, 0})},
                     {"slovy", Style(false, true, false, 22)},
                     {"Splatnost", Style(false, false, true, 22)},
                     {"„uvozovky“", Style(false, false, false, 22, RtfColor{0, 112, 192})},
                     {"Konec dokumentu.", Style(false, false, false, 22)}}}),
    [](const testing::TestParamInfo<FixtureCase>& info) {
      // GoogleTest does not accept dashes or dots in a parameter's name, so
      // "pandoc-smlouva-cs.rtf" becomes "pandocsmlouvacsrtf". The names must stay distinct after
      // this. The cast is needed because isalnum is undefined for negative char values.
      std::string name = info.param.file;
      std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
      return name;
    });

// `name` becomes part of the test's name unchanged, so it must be made of letters and digits and
// be unique within its suite. `rtf` is a std::string because some inputs are put together at run
// time.
struct TextCase {
  const char* name;
  std::string rtf;
  std::string text;
};

class RtfText : public testing::TestWithParam<TextCase> {};

// Never crashes or hangs, and keeps what it could read.
TEST_P(RtfText, ReadsWhatItCan) { EXPECT_EQ(ReadRtf(GetParam().rtf).Text(), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(
    Escapes, RtfText,
    testing::Values(
        TextCase{"Paragraphs", R"({\rtf1 one\par two\par})", "one\ntwo\n"},
        TextCase{"LineAndTab", R"({\rtf1 a\line b\tab c})", "a\nb\tc\n"},
        TextCase{"ControlWordDelimiterSpaceIsDropped", R"({\rtf1 \b bold\b0  plain})", "bold plain\n"},
        TextCase{"EscapedSpecials", R"({\rtf1 \{x\}\\})", "{x}\\\n"},
        TextCase{"DefaultCodePage1252", R"({\rtf1\ansi caf\'e9 \'80})", "café €\n"},
        TextCase{"CodePage1250", R"({\rtf1\ansi\ansicpg1250 \'9e\'e1k})", "žák\n"},
        TextCase{"CodePage1251", R"({\rtf1\ansi\ansicpg1251 \'cc\'e8\'f0})", "Мир\n"},
        TextCase{"UnknownCodePageFallsBackTo1252", R"({\rtf1\ansicpg99999 \'e9})", "é\n"},
        TextCase{"UnicodeSkipsOneFallback", R"({\rtf1 \u269?\u345\'f8x})", "čřx\n"},
        TextCase{"NegativeUnicode", R"({\rtf1 \u-4064?})", "\uF020\n"},
        TextCase{"SurrogatePair", R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600\n"},
        TextCase{"UcZeroSkipsNothing", R"({\rtf1\uc0 \u269 c})", "čc\n"},
        TextCase{"UcTwoSkipsTwo", R"({\rtf1\uc2 \u8364 EUx})", "€x\n"},
        TextCase{"UcIsScopedToItsGroup", R"({\rtf1 {\uc0 \u269 }\u269 ab})", "ččb\n"},
        TextCase{"FallbackSkipEndsAtGroupEnd", R"({\rtf1\uc3 {\u269 a}bcd})", "čbcd\n"},
        TextCase{"SymbolWords", R"({\rtf1 \ldblquote x\rdblquote  \emdash  \bullet })", "“x” — •\n"},
        TextCase{"SkippedDestinations",
                 R"({\rtf1{\fonttbl{\f0 Arial;}}{\stylesheet{\s0 Normal;}}{\info{\title T}}{\*\unknown u}{\pict 0a0b}x})",
                 "x\n"},
        TextCase{"StarOnlyAtGroupStart", R"({\rtf1 a\*b})", "ab\n"},
        TextCase{"BinarySkipsItsBytes", "{\\rtf1 a\\bin3 }}}b}", "ab\n"},
        TextCase{"NotRtfAtAll", "plain text", "plain text\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Malformed, RtfText,
    testing::Values(TextCase{"Empty", "", ""}, TextCase{"Unclosed", R"({\rtf1 {\b open)", "open\n"},
                    TextCase{"ExtraClosingBraces", R"({\rtf1 a}}}b})", "ab\n"},
                    TextCase{"TruncatedHexEscape", R"({\rtf1 a\'4)", "a\x04\n"},
                    TextCase{"HexEscapeWithoutDigits", R"({\rtf1 a\'zz)", "azz\n"},
                    TextCase{"TruncatedControlWord", R"({\rtf1 a\)", "a\n"},
                    TextCase{"TruncatedUnicode", R"({\rtf1 a\u)", "a\n"},
                    TextCase{"HugeParameters", R"({\rtf1\fs99999999999999999999\uc99999999999\cf9999999999 x\u99999999999 y})",
                             "x\uFFFD\n"},
                    TextCase{"HugeBinaryCount", R"({\rtf1 a\bin99999999999999 b})", "a\n"},
                    TextCase{"LoneHighSurrogate", R"({\rtf1 \u-10179?x})", "\uFFFDx\n"},
                    // Found by fuzzing: iconv let a five-byte form through, and a text view shows no run
                    // that is not UTF-8.
                    TextCase{"Utf8CodePageDropsIllFormedBytes",
                             "{\\rtf1\\ansicpg65001 a\xF9\x91\x91\x91\x91z\\'c4\\'8d\\'fa\\'aa}", "az\u010D\n"},
                    TextCase{"DeepNesting", std::string(100000, '{') + "deep" + std::string(100000, '}'), "deep\n"},
                    TextCase{"LongControlWord", "{\\rtf1 \\" + std::string(100000, 'a') + " x}", "x\n"}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(RtfStyles, FollowControlWordsAndGroups) {
  // The colour table opens with an empty entry 0, so \cf1 is the red one. Closing the group brings
  // back plain bold for the last "B".
  const RtfDocument document = ReadRtf(
      R"({\rtf1{\colortbl;\red255\green0\blue0;}\b B{\i BI\ul BIU\ulnone BI}B\b0\fs48 big\cf1 red\plain P\cf7 Q})");
  ASSERT_EQ(document.paragraphs.size(), 1U);
  // \plain resets size and colour together, and \cf7, which is not in the table, leaves the
  // default colour. P and Q therefore have equal styles and must come out as one run.
  const std::vector<RtfRun> expected{
      {"B", Style(true, false, false)},
      {"BI", Style(true, true, false)},
      {"BIU", Style(true, true, true)},
      {"BI", Style(true, true, false)},
      {"B", Style(true, false, false)},
      {"big", Style(false, false, false, 48)},
      {"red", Style(false, false, false, 48, RtfColor{255, 0, 0})},
      {"PQ", Style(false, false, false)},
  };
  // Comparing whole lists also checks where runs are split and that none is empty.
  EXPECT_EQ(document.paragraphs[0].runs, expected);
}

// Sizes are held between 2 and 288 half points, that is 1 to 144 points; zero and negative values
// take the lower bound.
TEST(RtfStyles, FontSizeIsHeldWithinReadableBounds) {
  EXPECT_EQ(RunWith(ReadRtf(R"({\rtf1\fs0 x})"), "x")->style.fontHalfPoints, 2);
  EXPECT_EQ(RunWith(ReadRtf(R"({\rtf1\fs100000 x})"), "x")->style.fontHalfPoints, 288);
  EXPECT_EQ(RunWith(ReadRtf(R"({\rtf1\fs-5 x})"), "x")->style.fontHalfPoints, 2);
}

TEST(RtfStyles, EmptyParagraphsAreKept) {
  // The second \par closes a paragraph with nothing in it, and the end of the input closes "b",
  // which makes three.
  const RtfDocument document = ReadRtf(R"({\rtf1 a\par\par b})");
  ASSERT_EQ(document.paragraphs.size(), 3U);
  EXPECT_TRUE(document.paragraphs[1].runs.empty());
}

}  // namespace
