/*
 * Exercises a logger that appends records to a file, from opening the path to writing when the
 * system refuses. Fixture tests share no files: each works in a directory of its own, logs through
 * a logger it constructs, then reads the file back and compares it with a prefix pattern joined to
 * the level and text. Reading may happen while the logger is still open, because a record is
 * expected to be in the file once Log returns. The last test leaves the fixture aside and writes
 * to a device file.
 */
#include "log/LoggerImplSimpleFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "support/OrvUtils.h"

namespace {

namespace fs = std::filesystem;
using OrvLog::LoggerImplSimpleFile;
using OrvLog::LogLevel;
using testing::MatchesRegex;

// Matches for example "2030-01-02 03:04:05,678 [12-13] ". Only bracket classes and counts are
// used, so gmock's matcher and the std::regex further down read it the same way.
const std::string kPrefix = R"([0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},[0-9]{3} \[[0-9]+-[0-9]+\] )";

// A final newline adds no element, but an empty line in the middle does: "a\n\nb\n" gives "a", ""
// and "b". The failed-write test relies on that.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

class FileLoggerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps tests of one run apart. The
    // current test info is set here because SetUp runs as part of the test.
    m_dir = fs::temp_directory_path() / ("orvlog-" + std::to_string(::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
    m_path = (m_dir / "signer.log").string();
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Content() const { return OrvUtils::LoadTextFile(m_path); }

  fs::path m_dir;
  std::string m_path;
};

TEST_F(FileLoggerTest, CreatesTheFileAndWritesOneLinePerRecord) {
  {
    LoggerImplSimpleFile logger(m_path);
    logger.Log(LogLevel::Info, "wxEventLoop signaled exit");
    // Flushed at once: the line is in the file before the logger is gone.
    EXPECT_THAT(Content(), MatchesRegex(kPrefix + "Info: wxEventLoop signaled exit\n"));
    // The newline inside the text is written as it is, so the second half becomes a line without a
    // prefix: two records, three lines.
    logger.Log(LogLevel::Error, "first\nsecond");
  }
  const auto lines = Lines(Content());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_THAT(lines[1], MatchesRegex(kPrefix + "Error: first"));
  EXPECT_EQ(lines[2], "second");
  const std::string pidTid = "[" + std::to_string(::getpid()) + "-" + std::to_string(::gettid()) + "] ";
  EXPECT_NE(lines[0].find(pidTid), std::string::npos);
}

TEST_F(FileLoggerTest, AppendsToExistingContent) {
  OrvUtils::SaveTextFile(m_path, "old line\n");
  // The temporary logger is destroyed at the end of the statement, before the next one opens the
  // same file.
  LoggerImplSimpleFile(m_path).Log(LogLevel::Debug, "new");
  // Copying char by char into a wide string is correct for an ASCII path only.
  LoggerImplSimpleFile(std::wstring(m_path.begin(), m_path.end())).Log(LogLevel::Warning, "wide path");
  const auto lines = Lines(Content());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "old line");
  EXPECT_THAT(lines[1], MatchesRegex(kPrefix + "Debug: new"));
  EXPECT_THAT(lines[2], MatchesRegex(kPrefix + "Warning: wide path"));
}

TEST_F(FileLoggerTest, UnopenablePathsThrowNamingThePath) {
  // Two ways for opening to fail: the parent directory is missing, or the path is itself a
  // directory.
  for (const std::string& path : {(m_dir / "no-such-dir" / "x.log").string(), m_dir.string()}) {
    SCOPED_TRACE(path);
    try {
      LoggerImplSimpleFile logger(path);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "LoggerImplSimpleFile: failed to open file " + path);
    }
  }
}

// The log holds what the user does: a new log is the user's alone, an existing one keeps the mode it was
// given, and a symbolic link planted at the path (pointing at a file of the user's) is refused.
TEST_F(FileLoggerTest, FileIsPrivateAndALinkAtItsPathIsRefused) {
  { LoggerImplSimpleFile logger(m_path); }
  // Compared for equality, so a single group or other bit fails the test.
  EXPECT_EQ(fs::status(m_path).permissions(), fs::perms::owner_read | fs::perms::owner_write);

  fs::permissions(m_path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  {
    LoggerImplSimpleFile logger(m_path);
    logger.Log(LogLevel::Info, "shared on purpose");
  }
  EXPECT_EQ(fs::status(m_path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // The target exists and is writable, so following the link would succeed. Only a deliberate
  // refusal can produce the exception expected below.
  const fs::path target = m_dir / "bashrc";
  std::ofstream(target) << "untouched";
  const fs::path planted = m_dir / "planted.log";
  fs::create_symlink(target, planted);
  try {
    LoggerImplSimpleFile logger(planted.string());
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "LoggerImplSimpleFile: failed to open file " + planted.string() +
                                         ": it is a symbolic link, which is not followed");
  }
  EXPECT_EQ(OrvUtils::LoadTextFile(target.string()), "untouched");
}

TEST_F(FileLoggerTest, ConcurrentRecordsStayWhole) {
  constexpr int kThreads = 4;
  constexpr int kRecords = 2000;
  {
    LoggerImplSimpleFile logger(m_path);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&logger, t] {
        for (int i = 0; i < kRecords; ++i) {
          // The tail grows from 0 to 96 dots and starts over, so neighbouring records differ in
          // length and a torn or mixed write breaks the pattern.
          logger.Log(LogLevel::Info, "thread " + std::to_string(t) + " record " + std::to_string(i) +
                                         std::string(static_cast<std::size_t>(i % 97), '.'));
        }
      });
    }
    // The threads use the logger by reference, so they must be joined before it leaves the block.
    for (auto& thread : threads) {
      thread.join();
    }
  }
  const std::regex line(kPrefix + R"(Info: thread ([0-9]) record ([0-9]+)\.*)");
  std::vector<int> next(kThreads, 0);
  for (const std::string& text : Lines(Content())) {
    std::smatch match;
    ASSERT_TRUE(std::regex_match(text, match, line)) << text;
    const int thread = std::stoi(match[1]);
    // next holds the record number expected from each thread. Together with the final comparison
    // with 2000 it shows that no record is lost, repeated or out of order.
    EXPECT_EQ(std::stoi(match[2]), next[thread]++) << "records of one thread keep their order";
  }
  EXPECT_EQ(next, std::vector<int>(kThreads, kRecords));
}

TEST_F(FileLoggerTest, FailedWriteIsNotedAndLoggingGoesOn) {
  // Writes beyond the file size limit fail with EFBIG; lifting the limit lets them succeed again.
  LoggerImplSimpleFile logger(m_path);
  logger.Log(LogLevel::Info, "before");
  const auto sizeBefore = static_cast<rlim_t>(fs::file_size(m_path));
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // The default action of SIGXFSZ ends the process, so it must be ignored before the limit is
  // lowered.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // The limit equals the present size, so the next write fails from its first byte. Only the soft
  // limit changes, which lets an unprivileged process raise it again.
  limited.rlim_cur = sizeBefore;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  logger.Log(LogLevel::Warning, "lost record");
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
  std::signal(SIGXFSZ, previousHandler);
  logger.Log(LogLevel::Info, "after");

  const auto lines = Lines(Content());
  // The lost text does not come back: an empty line and a warning stand between the two records
  // that were written.
  ASSERT_EQ(lines.size(), 4u) << Content();
  EXPECT_THAT(lines[0], MatchesRegex(kPrefix + "Info: before"));
  EXPECT_EQ(lines[1], "");
  EXPECT_THAT(lines[2], MatchesRegex(kPrefix + "Warning: Writing to file failed, resetting stream state"));
  EXPECT_THAT(lines[3], MatchesRegex(kPrefix + "Info: after"));
}

// Opening /dev/full succeeds but writes to it fail with ENOSPC. Logging repeatedly also covers the
// state that an earlier failure leaves behind.
TEST(FileLogger, FullDeviceNeverThrows) {
  LoggerImplSimpleFile logger("/dev/full");
  for (int i = 0; i < 3; ++i) {
    EXPECT_NO_THROW(logger.Log(LogLevel::Error, "disk is full"));
  }
}

}  // namespace
