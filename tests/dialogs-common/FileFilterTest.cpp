/*
 * Checks how a filter such as "PDF (pdf)|Text (txt)" becomes one list of extensions, with groups
 * split at "|" and their bracketed parts at commas. An empty filter or a "*" group gives no list
 * at all.
 */
#include "dialogs-common/FileFilter.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using OrvDialogs::ParseFileFilter;
using Extensions = std::optional<std::vector<std::string>>;

TEST(FileFilter, ExtensionsOfAllGroupsInOrder) {
  const struct {
    const char* filter;
    Extensions expected;
  } cases[] = {
      {"", std::nullopt},
      {"Documents (pdf,txt)", std::vector<std::string>{"pdf", "txt"}},
      {"PDF (pdf)|Text (txt)", std::vector<std::string>{"pdf", "txt"}},
      {"Keys (p12, pfx)", std::vector<std::string>{"p12", " pfx"}},  // taken exactly as written
      {"Any (*)", std::nullopt},
      {"PDF (pdf)|All files (*)", std::nullopt},
      {"Open bracket only (xml", std::vector<std::string>{"xml"}},
      {"Empty ()", std::vector<std::string>{""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.filter);
    // No list differs from a list with one empty extension, which "()" yields.
    EXPECT_EQ(ParseFileFilter(c.filter), c.expected);
  }
}

TEST(FileFilter, GroupWithoutBracketsIsAnError) {
  // A trailing "|" starts another group, which is empty and so has no bracket.
  for (const char* filter : {"Documents", "PDF (pdf)|Text", "PDF (pdf)|"}) {
    SCOPED_TRACE(filter);
    EXPECT_THROW(ParseFileFilter(filter), std::invalid_argument);
  }
}

}  // namespace
