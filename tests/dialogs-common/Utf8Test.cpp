#include "dialogs-common/Utf8.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf8, AcceptsWellFormedAndRejectsMalformedText) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"", true},
      {"plain ASCII", true},
      {"P\xC5\x99\xC3\xADli\xC5\xA1 \xC5\xBEluou\xC4\x8Dk\xC3\xBD", true},  // Czech
      {"\xE2\x82\xAC \xF0\x9F\x94\x91", true},                               // euro sign, key emoji
      {"\xC3", false},                                                      // cut short
      {"\xC0\xAF", false},                                                  // overlong "/"
      {"\xE0\x80\xAF", false},                                              // overlong, three bytes
      {"\xED\xA0\x80", false},                                              // surrogate
      {"\xF4\x90\x80\x80", false},                                          // above U+10FFFF
      {"\xFF", false},
      {"a\x80z", false},                                                    // lone continuation byte
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OrvDialogs::IsValidUtf8(c.text), c.valid);
  }
}

// Both keep well-formed sequences; escaping writes every other byte as \xNN, dropping leaves it out. Found
// by fuzzing: "\xFA" led a five-byte form that iconv's UTF-8 reader let through unchanged.
TEST(Utf8, EscapingAndDroppingKeepWellFormedSequencesOnly) {
  const struct {
    std::string bytes;
    std::string escaped;
    std::string dropped;
  } cases[] = {
      {"", "", ""},
      {"k\xC5\xAF\xC5\x88", "k\xC5\xAF\xC5\x88", "k\xC5\xAF\xC5\x88"},
      {"\xFA\xAA\xAA\xAA\xAA", "'\\xfa''\\xaa''\\xaa''\\xaa''\\xaa'", ""},
      {"a\xF9\x91\x91\x91\x91z", "a'\\xf9''\\x91''\\x91''\\x91''\\x91'z", "az"},
      {"a\xC3", "a'\\xc3'", "a"},
      {"\xED\xA0\x80z", "'\\xed''\\xa0''\\x80'z", "z"},
      {"\xE2\x82\xAC\xFF\xE2\x82\xAC", "\xE2\x82\xAC'\\xff'\xE2\x82\xAC", "\xE2\x82\xAC\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escaped);
    const std::string escaped = OrvDialogs::EscapeInvalidUtf8(c.bytes);
    EXPECT_EQ(escaped, c.escaped);
    EXPECT_TRUE(OrvDialogs::IsValidUtf8(escaped));
    EXPECT_EQ(OrvDialogs::DropInvalidUtf8(c.bytes), c.dropped);
  }
}

}  // namespace
