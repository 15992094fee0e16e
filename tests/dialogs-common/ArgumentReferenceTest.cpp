// Long argument values by reference: which values go that way, and how a reference is read back.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "dialogs-common/ArgumentReference.h"

namespace {

namespace Ref = OrvDialogs::ArgumentReference;
using Arguments = std::vector<std::string>;

// F_GETFD only reads the descriptor's flags and fails on a closed one, so the check leaves the
// file and its offset alone.
bool IsOpen(int fd) { return ::fcntl(fd, F_GETFD) != -1; }

TEST(ArgumentReference, OnlyLongValuesAndLookAlikesGoByReference) {
  // The limit itself still goes plainly; one byte more needs a reference.
  EXPECT_FALSE(Ref::NeedsReference(std::string(Ref::kLongestPlainValue, 'A')));
  EXPECT_TRUE(Ref::NeedsReference(std::string(Ref::kLongestPlainValue + 1, 'A')));
  EXPECT_FALSE(Ref::NeedsReference("orv-fd:3:10"));
  EXPECT_FALSE(Ref::NeedsReference("\xC3\xBF" "orv-fd:3:10")) << "U+00FF in UTF-8 is no reference";
  // Though short, this text starts like a reference. Passed plainly, it would be taken for
  // descriptor 3 with 10 bytes.
  EXPECT_TRUE(Ref::NeedsReference("\xFF" "orv-fd:3:10")) << "sent by reference, so it arrives unchanged";
}

TEST(ArgumentReference, ResolvesSealedFilesAndClosesThem) {
  // More than the 131072 bytes Linux allows one argument with 4 KiB pages.
  const std::string longValue(200000, 'L');
  const std::string lookAlike = "\xFF" "orv-fd:0:1";
  const int first = Ref::CreateSealedFile(longValue);
  const int second = Ref::CreateSealedFile(lookAlike);
  Arguments arguments{"-window", "MessageBox", "-message", Ref::Format({first, longValue.size()}),
                      "-info",   Ref::Format({second, lookAlike.size()}), "-icon", "0"};
  EXPECT_TRUE(Ref::ResolveAll(arguments).empty());
  // The look-alike stays as text once it is read back: a resolved value is not resolved again.
  EXPECT_EQ(arguments, (Arguments{"-window", "MessageBox", "-message", longValue, "-info", lookAlike, "-icon", "0"}));
  // ResolveAll closes the descriptors it has read, so the test must not close them itself.
  EXPECT_FALSE(IsOpen(first));
  EXPECT_FALSE(IsOpen(second));
}

TEST(ArgumentReference, UnreadableReferencesBecomeAbsentValues) {
  const int sealed = Ref::CreateSealedFile("twelve bytes");
  const int unsealed = ::memfd_create("plain", MFD_CLOEXEC);
  ASSERT_EQ(::write(unsealed, "abc", 3), 3);
  // A sealed sparse file of a terabyte holds nothing, yet claims it all.
  const int terabyte = ::memfd_create("sparse", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  // The size has to be set before sealing, since F_SEAL_GROW would refuse it afterwards.
  ASSERT_EQ(::ftruncate(terabyte, off_t{1} << 40), 0);
  ASSERT_EQ(::fcntl(terabyte, F_ADD_SEALS, F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE), 0);
  const int closed = Ref::CreateSealedFile("gone");
  ::close(closed);
  // The reasons also fix which check answers first. The last case names the 12-byte file with a
  // length above the limit and must be refused for the limit, not for the mismatch.
  const struct {
    const char* name;
    std::string argument;
    const char* reason;
  } cases[] = {
      {"wrong length", Ref::Format({sealed, 11}), "does not hold 11 bytes"},
      {"not sealed", Ref::Format({unsealed, 3}), "is not a sealed memory file"},
      {"closed descriptor", Ref::Format({closed, 4}), "is not a sealed memory file"},
      {"standard input", Ref::Format({0, 4}), "descriptor 0 is not a value's file"},
      {"no length", std::string(Ref::kPrefix) + "7", "malformed reference"},
      {"negative descriptor", std::string(Ref::kPrefix) + "-1:4", "descriptor -1"},
      {"trailing text", Ref::Format({sealed, 12}) + "x", "malformed reference"},
      {"a terabyte", Ref::Format({terabyte, std::size_t{1} << 40}), "claims 1099511627776 bytes, more than the limit"},
      {"just above the limit", Ref::Format({sealed, Ref::kLargestValue + 1}), "more than the limit of 1073741824"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Arguments arguments{"-message", c.argument, "-icon", "0"};
    const std::vector<std::string> problems = Ref::ResolveAll(arguments);
    // A failed reference leaves an empty string in its place, so the options and values after it
    // keep their positions.
    EXPECT_EQ(arguments, (Arguments{"-message", "", "-icon", "0"}));
    ASSERT_EQ(problems.size(), 1U);
    // Arguments are counted from one in the message: index 1 is "argument 2".
    EXPECT_EQ(problems[0].rfind("argument 2 could not be read: ", 0), 0U) << problems[0];
    EXPECT_NE(problems[0].find(c.reason), std::string::npos) << problems[0];
  }
  // One case named descriptor 0; refusing it must not close standard input.
  EXPECT_TRUE(IsOpen(0));
  ::close(sealed);
  ::close(unsealed);
  ::close(terabyte);
}

TEST(ArgumentReference, FilesCannotBeChangedOnceMade) {
  const int fd = Ref::CreateSealedFile("fixed");
  EXPECT_EQ(::pwrite(fd, "X", 1, 0), -1);
  EXPECT_NE(::ftruncate(fd, 1), 0);
  // With close-on-exec set, the descriptor does not reach a program started by exec unless the
  // flag is cleared first.
  EXPECT_EQ(::fcntl(fd, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  ::close(fd);
}

}  // namespace
