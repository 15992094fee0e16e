// The allowed types of the file panels: the filter parser, the toolkit wildcard, the extension rules.
#include <fnmatch.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "prompthost-core/FileTypes.h"
#include "prompthost-core/TextBounds.h"

namespace {

using namespace PromptHost;
using Extensions = std::vector<std::string>;

// No list means no limit on types: an empty filter gives that, and so does a "*" group even beside
// one that names pdf. Extensions are taken as written, with their spaces and dots, and a group
// without parentheses throws, also when the group before it is good.
TEST(FileTypes, FilterGivesTheExtensionsOfAllGroups) {
  struct Case {
    const char* filter;
    std::optional<Extensions> types;
  };
  for (const Case& c : {Case{"", std::nullopt}, Case{"Documents (pdf,txt)", Extensions{"pdf", "txt"}},
                        Case{"PDF (pdf)|Text (txt)", Extensions{"pdf", "txt"}},
                        Case{"PDF (pdf)|All files (*)", std::nullopt}, Case{"Odd ( pdf,.txt)", Extensions{" pdf", ".txt"}}}) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(getFileTypesFromString(c.filter), c.types);
  }
  EXPECT_THROW(getFileTypesFromString("PDF files"), std::invalid_argument);
  EXPECT_THROW(getFileTypesFromString("PDF (pdf)|Text"), std::invalid_argument);
}

TEST(FileTypes, WildcardShowsTheExtensionsAndMatchesThemInAnyCase) {
  // The part before the bar is the description, the part after it the patterns. Each extension is
  // listed plainly and again with both cases of its letters; a digit such as 7 needs no brackets.
  const std::string wildcard = FileDialogWildcard({"pdf", "p7s"});
  EXPECT_EQ(wildcard, "*.pdf; *.p7s|*.pdf;*.[pP][dD][fF];*.[pP]7[sS]");

  const std::string patterns = wildcard.substr(wildcard.find('|') + 1);
  // Tries the patterns one by one, as fnmatch takes a single pattern and returns 0 on a match. At
  // the last one `end` is npos, and substr then runs to the end of the string.
  const auto matches = [&patterns](const char* name) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = patterns.find(';', start);
      if (::fnmatch(patterns.substr(start, end - start).c_str(), name, 0) == 0) {
        return true;
      }
      if (end == std::string::npos) {
        return false;
      }
      start = end + 1;
    }
  };
  for (const char* name : {"a.pdf", "A.PDF", "smlouva.Pdf", "sig.P7S"}) {
    EXPECT_TRUE(matches(name)) << name;
  }
  for (const char* name : {"a.pdfx", "pdf", "a.txt", "a.p7"}) {
    EXPECT_FALSE(matches(name)) << name;
  }
}

TEST(FileTypes, WildcardTakesGlobCharactersLiterallyAndSkipsEmptyExtensions) {
  // In the second form "?" is bracketed so that it stands for itself. When no extension remains,
  // the whole wildcard is empty, without a bar.
  EXPECT_EQ(FileDialogWildcard({"", "a?"}), "*.a?|*.a?;*.[aA][?]");
  EXPECT_EQ(FileDialogWildcard({""}), "");
  EXPECT_EQ(FileDialogWildcard({}), "");
}

TEST(FileTypes, WildcardOfManyExtensionsHasAShortDescription) {
  Extensions many;
  for (std::size_t i = 0; i < kMostPanelExtensions; ++i) {
    many.push_back("e" + std::to_string(i));
  }
  const std::string wildcard = FileDialogWildcard(many);
  const std::size_t bar = wildcard.find('|');
  ASSERT_NE(bar, std::string::npos);
  EXPECT_TRUE(wildcard.substr(0, bar).starts_with("*.e0; *.e1; *.e2")) << wildcard.substr(0, bar);
  EXPECT_TRUE(wildcard.substr(0, bar).ends_with("…"));
  // The limit covers the listed text; the ellipsis, three bytes in UTF-8, comes on top. Only the
  // description is shortened, the patterns still reach e199.
  EXPECT_LE(bar, kLongestInlineText + std::string("…").size());
  EXPECT_TRUE(wildcard.ends_with(";*.[eE]199"));
  // One more and the panel lists every file.
  many.push_back("e200");
  EXPECT_EQ(FileDialogWildcard(many), "");
}

TEST(FileTypes, SavedNameGetsTheFirstExtensionUnlessItHasAnAllowedOne) {
  struct Case {
    const char* path;
    const char* result;
  };
  // A foreign extension is kept and the first type is added behind it. Only a dot in the file's
  // own name counts, so "/tmp.pdf/x" and "/tmp/xpdf" both get ".pdf".
  const Extensions types{"pdf", "txt"};
  for (const Case& c : {Case{"/tmp/x", "/tmp/x.pdf"}, Case{"/tmp/x.pdf", "/tmp/x.pdf"},
                        Case{"/tmp/x.TXT", "/tmp/x.TXT"}, Case{"/tmp/x.doc", "/tmp/x.doc.pdf"},
                        Case{"/tmp/pdf", "/tmp/pdf.pdf"}, Case{"/tmp.pdf/x", "/tmp.pdf/x.pdf"},
                        Case{"/tmp/xpdf", "/tmp/xpdf.pdf"}}) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(WithAllowedExtension(c.path, types), c.result);
  }
  EXPECT_EQ(WithAllowedExtension("/tmp/x", {}), "/tmp/x");
  // An empty entry is passed over, and the next type is the one added.
  EXPECT_EQ(WithAllowedExtension("/tmp/x", {"", "txt"}), "/tmp/x.txt");
}

}  // namespace
