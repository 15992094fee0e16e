/*
 * Checks which texts convert to a log threshold, and to which level, and which give an empty
 * optional instead.
 */
#include "signerdlg/app/CommandLine.h"

#include <gtest/gtest.h>

using OrvLog::LogLevel;
using OrvSignerDlg::ParseLogLevel;

TEST(ParseLogLevel, ReadsADecimalIntegerAsTheStandardConversionDoesAndKeepsItsLowEightBits) {
  // 260 is 256 + 4, so its low byte is Info; "0x7" is read in decimal, stops at the x and gives 0.
  const std::vector<std::pair<std::string, LogLevel>> cases = {
      {"4", LogLevel::Info},       {"  7", LogLevel::All},        {"+2", LogLevel::Error},
      {"3 apples", LogLevel::Warning}, {"05", LogLevel::Debug},  {"0x7", LogLevel::None},
      {"260", LogLevel::Info},     {"-1", static_cast<LogLevel>(255)}};
  for (const auto& [text, level] : cases) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(ParseLogLevel(text).has_value());
    EXPECT_EQ(*ParseLogLevel(text), level);
  }
}

TEST(ParseLogLevel, RefusesTextWithoutAnIntegerAndIntegersBeyondInt) {
  // 2147483648 is one above the largest 32-bit int.
  for (const std::string text : {"", "verbose", " ", "-", "x7", "2147483648", "-99999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLogLevel(text).has_value());
  }
}
