/*
 * Checks conversions between strings of char, wchar_t, char16_t and char32_t, and what becomes of
 * input that cannot be decoded. Such input goes to an error handler: the default one writes the
 * unit as a quoted hex escape, HandleErrIgnore drops it, and a caller may pass its own. Calls that
 * name no encoding or handler use shared defaults; the two tests that replace a default put it
 * back for the tests after them.
 */
#include "support/OrvIconv.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using OrvIconv::Convert;
using OrvIconv::HandleErrIgnore;
using OrvIconv::MultiByte2WideChar;
using OrvIconv::WideChar2String;

struct ByteToWideCase {
  const char* name;
  std::string input;
  std::wstring escaped;  // with the default handler
  std::wstring ignored;  // with HandleErrIgnore
};

// Googletest finds this by argument-dependent lookup, so it must share the namespace of the type.
// Failures then show the case name instead of a dump of the struct.
void PrintTo(const ByteToWideCase& c, std::ostream* out) { *out << c.name; }

class ByteToWide : public testing::TestWithParam<ByteToWideCase> {};

TEST_P(ByteToWide, EscapesOrDropsWhatCannotBeDecoded) {
  const ByteToWideCase& c = GetParam();
  EXPECT_EQ(MultiByte2WideChar(c.input), c.escaped);
  EXPECT_EQ(MultiByte2WideChar(c.input, &HandleErrIgnore<char, wchar_t>), c.ignored);
}

// The literal "\xff" "b" is split because a hex escape takes in every hex digit that follows, and
// b is one.
INSTANTIATE_TEST_SUITE_P(
    Utf8, ByteToWide,
    testing::Values(ByteToWideCase{"plain", "abc", L"abc", L"abc"},
                    ByteToWideCase{"empty", "", L"", L""},
                    ByteToWideCase{"czech", "\u010d\u00e1p", L"\u010d\u00e1p", L"\u010d\u00e1p"},
                    ByteToWideCase{"invalid_byte", "a\xff" "b", L"a'\\xff'b", L"ab"},
                    ByteToWideCase{"truncated_at_end", "ab\xc3", L"ab'\\xc3'", L"ab"},
                    // A broken three-byte sequence: each undecodable unit is replaced on its own.
                    ByteToWideCase{"broken_three_bytes", "\xe2\x82x", L"'\\xe2''\\x82'x", L"x"}),
    [](const testing::TestParamInfo<ByteToWideCase>& info) { return info.param.name; });

TEST(OrvIconv, WideToBytesEscapesValuesOutsideUnicode) {
  // 0x110000 is one past the last Unicode code point, 0x10FFFF.
  const std::wstring input{L'a', static_cast<wchar_t>(0x110000), L'b'};
  EXPECT_EQ(WideChar2String(input), "a'\\x110000'b");
  EXPECT_EQ(WideChar2String(input, &OrvIconv::HandleErrIgnore<wchar_t, char>), "ab");
  EXPECT_EQ(WideChar2String(L"\u017elu\u0165ou\u010dk\u00fd k\u016f\u0148"),
            "\u017elu\u0165ou\u010dk\u00fd k\u016f\u0148");
}

TEST(OrvIconv, UnknownEncodingNamesBothResolvedEncodings) {
  try {
    MultiByte2WideChar("abc", "NO-SUCH-ENCODING");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    // The target was not named in the call; UTF-32LE is what a 32-bit wchar_t resolves to on a
    // little-endian platform.
    EXPECT_STREQ(e.what(), "iconv_open from encoding 'NO-SUCH-ENCODING' to 'UTF-32LE' failed");
  }
}

TEST(OrvIconv, DefaultEncodingIsReplaceable) {
  ASSERT_EQ(OrvIconv::GetDefaultEncoding(), "UTF-8");
  OrvIconv::SetDefaultEncoding("ISO-8859-2");
  const std::string latin2{'\xe8', '\xe1', 'p'};  // "čáp" in ISO-8859-2
  const std::wstring decoded = MultiByte2WideChar(latin2);
  const std::string encodedBack = WideChar2String(L"\u010d\u00e1p");
  const std::string defaultName = OrvIconv::GetDefaultEncoding();
  // Put back before the results are checked, since the conversions of other tests rely on UTF-8.
  OrvIconv::SetDefaultEncoding("UTF-8");
  EXPECT_EQ(decoded, L"\u010d\u00e1p");
  EXPECT_EQ(encodedBack, latin2);
  EXPECT_EQ(defaultName, "ISO-8859-2");
}

TEST(OrvIconv, AllPairsRoundTripThroughEveryType) {
  const std::u32string text = U"P\u0159\u00edli\u0161 \U0001F600 \u017elu\u0165ou\u010dk\u00fd";
  const std::string utf8 = Convert<char, char32_t>(text);
  const std::wstring wide = Convert<wchar_t, char>(utf8);
  const std::u16string utf16 = Convert<char16_t, wchar_t>(wide);
  EXPECT_EQ(utf16.size(), text.size() + 1) << "the emoji needs a surrogate pair";
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((Convert<char32_t, char16_t>(utf16)), text);
  EXPECT_EQ((Convert<char, char16_t>(utf16)), utf8);
  EXPECT_EQ((Convert<wchar_t, char32_t>(text)), wide);
  EXPECT_EQ((Convert<char16_t, char16_t>(utf16)), utf16);
  EXPECT_EQ((Convert<char, char>(utf8)), utf8);
}

TEST(OrvIconv, EscapeWidthFollowsTheCodeUnit) {
  // A lone low surrogate is not valid UTF-16; its unit is escaped as a 16-bit value.
  const std::u16string input{u'a', static_cast<char16_t>(0xdc00), u'b'};
  EXPECT_EQ((Convert<char32_t, char16_t>(input)), U"a'\\xdc00'b");
}

TEST(OrvIconv, LongInputIsConvertedInChunks) {
  // Four bytes a character out, more than one 1 MiB chunk.
  const std::string input(700000, 'x');
  // The bad byte comes after 700000 characters, or 2800000 bytes of output, so more than two
  // chunks are full before it and as much again must follow it.
  const std::u32string output = Convert<char32_t, char>(input + "\xff" + input);
  // The escape is six characters long: two quotes, a backslash, an x and two digits. The exact
  // total shows that nothing is lost or repeated where chunks meet.
  ASSERT_EQ(output.size(), 2 * input.size() + 6);
  EXPECT_EQ(output.substr(input.size(), 6), U"'\\xff'");
  EXPECT_EQ(output.back(), U'x');
}

TEST(OrvIconv, CharacterLargerThanTheBufferStillConverts) {
  // One input byte becomes two: the first output buffer holds a single byte.
  EXPECT_EQ(Convert<char>(std::string{'\xe8'}, "ISO-8859-2", "UTF-8"), "\u010d");
  // Two bytes in, four out: neither character may be lost when the buffer runs short.
  EXPECT_EQ(Convert<char>(std::string{'\xe8', '\xe8'}, "ISO-8859-2", "UTF-8"), "\u010d\u010d");
}

TEST(OrvIconv, EmptyHandlerThrowsOnBadInputOnly) {
  // An empty handler is harmless as long as it is not needed: valid input never calls it, and the
  // first bad byte does.
  const OrvIconv::ErrHandlerPtr<char, wchar_t> none = nullptr;
  EXPECT_EQ(MultiByte2WideChar("ok", none), L"ok");
  EXPECT_THROW(MultiByte2WideChar("a\xff", none), std::bad_function_call);
}

TEST(OrvIconv, CustomHandlerReceivesPositionAndBytesLeft) {
  std::size_t seenBytesLeft = 0;
  // The position is passed by reference: the handler moves it past what it has dealt with, and the
  // text it returns goes into the output in that place.
  const OrvIconv::ErrHandler<char, wchar_t> handler = [&](const char*& position, std::size_t bytesLeft) {
    seenBytesLeft = bytesLeft;
    position += bytesLeft;  // consume the rest
    return std::wstring(L"?");
  };
  EXPECT_EQ(MultiByte2WideChar("ab\xff" "cd", handler), L"ab?");
  // The bad byte itself counts: \xff, c and d.
  EXPECT_EQ(seenBytesLeft, 3u);
}

TEST(OrvIconv, DefaultHandlerIsReplaceable) {
  OrvIconv::SetDefaultErrHandler<char, wchar_t>(&HandleErrIgnore<char, wchar_t>);
  const std::wstring ignored = MultiByte2WideChar("a\xff");
  // Restores the escaping handler for later tests; the last expectation confirms that it is in
  // force again.
  OrvIconv::SetDefaultErrHandler<char, wchar_t>(&OrvIconv::HandleErrEscapeNewCharSafe<char, wchar_t>);
  EXPECT_EQ(ignored, L"a");
  EXPECT_EQ(MultiByte2WideChar("a\xff"), L"a'\\xff'");
}

}  // namespace
