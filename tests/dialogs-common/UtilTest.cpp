/*
 * Checks the charset conversions, string helpers and file operations of Util, mostly by comparing
 * exact bytes. The text tests each make a const Util of their own. The file tests share a fixture
 * that creates a directory before each test and removes it afterwards, so no test sees another's
 * files. Failures are expected as empty strings or false, not as exceptions.
 */
#include "dialogs-common/Util.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;
using OrvDialogs::Util;

TEST(UtilEncoding, ConversionsThroughUtf32) {
  const Util util;
  const std::string czech = "\xC5\x99\xC3\xAD\xC5\xA1";  // "říš"
  EXPECT_EQ(util.MultiByte2WideChar(czech, "UTF-8"), L"\u0159\u00ED\u0161");
  // A length of 0 means the text runs to its terminating NUL. A length of 2 takes just the two
  // bytes C5 99, which are the first letter.
  EXPECT_EQ(util.MultiByte2WideChar(czech.c_str(), 0, "UTF-8"), L"\u0159\u00ED\u0161");
  EXPECT_EQ(util.MultiByte2WideChar(czech.c_str(), 2, "UTF-8"), L"\u0159");
  // The flag picks the target charset: false gives UTF-8, true gives ASCII.
  EXPECT_EQ(util.WideChar2String(L"\u0159\u00ED\u0161", false), czech);
  EXPECT_EQ(util.WideChar2String(std::wstring(L"abc"), true), "abc");
  EXPECT_EQ(util.FromUTF82Codepage(czech, "CP1250"), "\xF8\xED\x9A");
  EXPECT_EQ(util.FromCodepage2UTF8("\xF8\xED\x9A", "CP1250"), czech);
  EXPECT_EQ(util.FromCodepage2UTF8("\xF8\xED\xB9", "ISO-8859-2"), czech);  // "š" sits elsewhere there
}

TEST(UtilEncoding, FailuresGiveEmptyResultsAndNulEndsTheResult) {
  const Util util;
  EXPECT_EQ(util.WideChar2String(L"\u0159", true), "");            // not ASCII
  EXPECT_EQ(util.MultiByte2WideChar("\xC3", "UTF-8"), L"");        // malformed
  EXPECT_EQ(util.MultiByte2WideChar("abc", "NO-SUCH-SET"), L"");
  EXPECT_EQ(util.WideChar2String(L"abc", "NO-SUCH-SET"), "");
  EXPECT_EQ(util.MultiByte2WideChar(nullptr, 0, "UTF-8"), L"");
  EXPECT_EQ(util.WideChar2String(static_cast<const wchar_t*>(nullptr), false), "");
  // The length 5 keeps the inner NUL in the input, and the result still ends before it: five bytes
  // in, "ab" out.
  EXPECT_EQ(util.MultiByte2WideChar(std::string("ab\0cd", 5), "UTF-8"), L"ab");
  EXPECT_EQ(util.FromCodepage2UTF8("", "CP1250"), "");
}

TEST(UtilText, UnescapeApostrophiesToUpperSplit) {
  const Util util;
  EXPECT_EQ(util.Unescape(R"(say \"hi\"\\ \n\tend)"), "say \"hi\"\\ \n\tend");
  EXPECT_EQ(util.Unescape(R"(a\xb)"), "ab");  // backslash and "x" both go
  // A backslash at the very end has nothing to escape, so it stays.
  EXPECT_EQ(util.Unescape("tail\\"), "tail\\");
  EXPECT_EQ(util.Apostrophies("a b"), "\"a b\"");
  EXPECT_EQ(util.ToUpper("abc-xyz 09"), "ABC-XYZ 09");
  // The words are appended, so an entry already in the vector survives in front. Leading, trailing
  // and repeated blanks add no empty words.
  std::vector<std::string> words{"kept"};
  util.SplitString("  one   two three ", ',', words);
  EXPECT_EQ(words, (std::vector<std::string>{"kept", "one", "two", "three"}));
}

TEST(UtilText, FolderPathEndsAtTheLastBackslash) {
  const Util util;
  EXPECT_EQ(util.GetFolderPath("C:\\Users\\jan\\file.txt"), "C:\\Users\\jan\\");
  // Only a backslash ends a folder, so a path with forward slashes has none and gives an empty
  // string.
  EXPECT_EQ(util.GetFolderPath("/home/jan/file.txt"), "");
  // The wide overload returns UTF-8: U+0159 becomes the bytes C5 99.
  EXPECT_EQ(util.GetFolderPath(L"C:\\\u0159\\f"), "C:\\\xC5\x99\\");
  EXPECT_EQ(util.GetFolderPath(static_cast<const char*>(nullptr)), "");
}

TEST(UtilText, IsBase64) {
  const Util util;
  for (const unsigned char c : {'A', 'z', '0', '+', '/'}) {
    EXPECT_TRUE(util.is_base64(c)) << c;
  }
  // The padding sign '=' does not count as a Base64 character here.
  for (const unsigned char c : {'=', ' ', '\'', '-', '\n'}) {
    EXPECT_FALSE(util.is_base64(c)) << c;
  }
}

class UtilFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's directory.
    m_dir = fs::temp_directory_path() / ("orv-util-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }
  static std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  fs::path m_dir;
  const Util m_util;
};

TEST_F(UtilFiles, SaveReplacesAndLoadJoinsWords) {
  // The longer text goes first, so that leftovers of it would show if the second save did not
  // truncate the file.
  ASSERT_TRUE(m_util.SaveToFile(PathOf("t.txt"), "a much longer first text"));
  ASSERT_TRUE(m_util.SaveToFile(PathOf("t.txt"), "ab cd\nef gh\n"));
  EXPECT_EQ(Contents(PathOf("t.txt")), "ab cd\nef gh\n");
  std::string loaded = "old";
  ASSERT_TRUE(m_util.LoadFile(PathOf("t.txt"), loaded));
  // Loading drops blanks and line ends and replaces the old value. A failed load empties the
  // string too, as the missing file shows.
  EXPECT_EQ(loaded, "abcdefgh");
  EXPECT_FALSE(m_util.LoadFile(PathOf("missing.txt"), loaded));
  EXPECT_EQ(loaded, "");
  EXPECT_FALSE(m_util.SaveToFile(PathOf("no/such/dir.txt"), "x"));
}

// Files written for the caller are the user's alone, an existing one keeps its mode, and a symbolic link
// planted at the path is refused with nothing written.
TEST_F(UtilFiles, FilesArePrivateAndALinkAtTheirPathIsRefused) {
  const std::string path = PathOf("t.txt");
  ASSERT_TRUE(m_util.SaveToFile(path, "0123456789"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Read permission for others makes the mode differ from the one a new file gets, so a file
  // recreated by shrinking would be noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  ASSERT_TRUE(m_util.ShrinkBinaryFile(path, 4));
  EXPECT_EQ(Contents(path), "6789");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);

  const std::string target = PathOf("target.txt");
  ASSERT_TRUE(m_util.SaveToFile(target, "0123456789"));
  fs::create_symlink(target, PathOf("planted.txt"));
  EXPECT_FALSE(m_util.SaveToFile(PathOf("planted.txt"), "x"));
  EXPECT_FALSE(m_util.ShrinkBinaryFile(PathOf("planted.txt"), 4));
  EXPECT_EQ(Contents(target), "0123456789");
}

TEST_F(UtilFiles, ShrinkKeepsTheLastBytes) {
  const std::string path = PathOf("log.bin");
  std::ofstream(path, std::ios::binary) << std::string("0123456789", 10);
  EXPECT_TRUE(m_util.ShrinkBinaryFile(path, 4));
  EXPECT_EQ(Contents(path), "6789");
  EXPECT_TRUE(m_util.ShrinkBinaryFile(path, 4));  // not larger: left alone
  EXPECT_TRUE(m_util.ShrinkBinaryFile(path, 100));
  EXPECT_EQ(Contents(path), "6789");
  EXPECT_FALSE(m_util.ShrinkBinaryFile("", 4));
  EXPECT_FALSE(m_util.ShrinkBinaryFile(PathOf("missing.bin"), 4));
}

}  // namespace
