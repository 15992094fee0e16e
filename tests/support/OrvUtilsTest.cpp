/*
 * Checks OrvUtils against real files, fixed instants and the running process. The file tests share
 * a fixture that makes a directory under the system's temporary path before a test and deletes it
 * afterwards, so they can write and link there freely. The time tests pass microseconds since the
 * epoch and compare the calendar fields or text with values worked out beforehand. One of them
 * changes the process-wide TZ variable and restores it before its checks.
 */
#include "support/OrvUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

namespace fs = std::filesystem;

class OrvUtilsFiles : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs that run side by side out of each
    // other's directory.
    m_dir = fs::temp_directory_path() / ("orvutils-" + std::to_string(OrvUtils::getpid()) + "-" +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

  fs::path m_dir;
};

TEST_F(OrvUtilsFiles, BinaryRoundTripAcrossBlockBoundaries) {
  // Empty, one byte short of 4096, exactly one and two times 4096, and 10000, which leaves a
  // partial block of 1808 bytes.
  for (const std::size_t size : {std::size_t{0}, std::size_t{4095}, std::size_t{4096}, std::size_t{8192},
                                 std::size_t{10000}}) {
    SCOPED_TRACE(size);
    orvstd::OrvArray<unsigned char> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
      // 7 * 256 is a multiple of 256, so the first term repeats after 256 bytes; i / 256 shifts
      // the next run by one. Bytes 0 and 4096 become 0 and 16, so a swapped or repeated 4096-byte
      // block would show.
      bytes[i] = static_cast<unsigned char>(i * 7 + i / 256);
    }
    OrvUtils::SaveBinaryFile(PathOf("data.bin"), bytes);
    EXPECT_EQ(OrvUtils::LoadBinaryFile(PathOf("data.bin")), bytes);
  }
}

TEST_F(OrvUtilsFiles, SaveTextTruncatesLongerContent) {
  OrvUtils::SaveTextFile(PathOf("t.txt"), "a much longer old content\nwith lines");
  // The literal decays to a C string and ends at its NUL, so the text saved is "new!", 4 bytes;
  // anything left of the longer old content would show in the size.
  OrvUtils::SaveTextFile(PathOf("t.txt"), "new\0text" + std::string("!"));
  EXPECT_EQ(OrvUtils::LoadTextFile(PathOf("t.txt")), "new!");
  EXPECT_EQ(fs::file_size(PathOf("t.txt")), 4u);
}

TEST_F(OrvUtilsFiles, SavedFilesArePrivateAndALinkAtTheirPathIsRefused) {
  const std::string path = PathOf("t.txt");
  OrvUtils::SaveTextFile(path, "first");
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  // Widens the mode by hand, to tell a save that keeps an existing file's mode from one that sets
  // owner-only access again.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  OrvUtils::SaveBinaryFile(path, {1, 2});
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  fs::create_symlink(path, PathOf("planted.txt"));
  try {
    OrvUtils::SaveTextFile(PathOf("planted.txt"), "x");
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Failed to open file '" + PathOf("planted.txt") + "': it is a symbolic link, which is not followed");
  }
  // Still the two bytes of the binary save: the refused write did not reach the link's target.
  EXPECT_EQ(fs::file_size(path), 2u);
}

TEST_F(OrvUtilsFiles, OpenFailuresNameThePath) {
  const std::string missing = PathOf("missing.txt");
  const std::string inMissingDir = PathOf("no/such/dir.txt");
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"LoadTextFile", [&] { OrvUtils::LoadTextFile(missing); }},
      {"LoadBinaryFile", [&] { OrvUtils::LoadBinaryFile(missing); }},
      {"SaveTextFile", [&] { OrvUtils::SaveTextFile(inMissingDir, "x"); }},
      {"SaveBinaryFile", [&] { OrvUtils::SaveBinaryFile(inMissingDir, {1, 2}); }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    try {
      call();
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      const std::string path = std::string(name).starts_with("Load") ? missing : inMissingDir;
      EXPECT_EQ(std::string(e.what()), "Failed to open file '" + path + "'");
    }
  }
}

TEST(OrvUtils, PrintToStringConcatenatesWithoutSeparators) {
  EXPECT_EQ(OrvUtils::PrintToString("Failed to open file '", std::string("/x"), '\''), "Failed to open file '/x'");
  // The parts are "1", "2.5" and "1": a bool prints as a digit, as streams do by default.
  EXPECT_EQ(OrvUtils::PrintToString(1, 2.5, true), "12.51");
  EXPECT_EQ(OrvUtils::PrintToString<wchar_t>(L"n=", -4), L"n=-4");
  EXPECT_EQ(OrvUtils::PrintToString(), "");
}

TEST(OrvUtils, SubsecondFieldFollowsThePrecisionAsked) {
  // The fraction is 999600 microseconds. In milliseconds that is cut to 999, since rounding to
  // 1000 would need a carry into the seconds; in nanoseconds it is 999600000. The field not asked
  // for stays 0.
  const std::int64_t noonPlus = INT64_C(1738324800) * 1000000 + 999600;  // 2025-01-31 12:00:00.999600 UTC
  const OrvUtils::TimeRecord millis = OrvUtils::ToUTCTime(noonPlus, false);
  EXPECT_EQ(millis.milliseconds, 999u);
  EXPECT_EQ(millis.nanoseconds, 0);
  EXPECT_EQ(millis.time.tm_hour, 12);
  EXPECT_EQ(millis.time.tm_sec, 0);
  const OrvUtils::TimeRecord nanos = OrvUtils::ToUTCTime(noonPlus, true);
  EXPECT_EQ(nanos.milliseconds, 0u);
  EXPECT_EQ(nanos.nanoseconds, 999600000);
}

TEST(OrvUtils, InstantsBeforeTheEpochKeepAPositiveFraction) {
  // Rounds down to second -1, which leaves 998500 microseconds and so 998 ms. Division that
  // truncates toward zero would give second 0 and a negative rest.
  const OrvUtils::TimeRecord record = OrvUtils::ToUTCTime(-1500, false);  // 1969-12-31 23:59:59.998500
  EXPECT_EQ(record.time.tm_year, 69);
  EXPECT_EQ(record.time.tm_sec, 59);
  EXPECT_EQ(record.milliseconds, 998u);
}

TEST(OrvUtils, LocalTimeUsesTheTimeZone) {
  const char* oldTz = std::getenv("TZ");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards oldTz only
  // tells whether the variable was set.
  const std::string saved = oldTz ? oldTz : "";
  // POSIX counts offsets west of Greenwich, so CET-1 is one hour ahead of UTC and noon becomes 13.
  setenv("TZ", "CET-1", 1);
  tzset();
  const OrvUtils::TimeRecord record = OrvUtils::ToLocalTime(INT64_C(1738324800) * 1000000 + 7000, false);
  oldTz ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
  tzset();
  EXPECT_EQ(record.time.tm_hour, 13);
  EXPECT_EQ(record.milliseconds, 7u);
}

TEST(OrvUtils, UtcNanoTextHasNineFractionDigits) {
  EXPECT_EQ(OrvUtils::FormatUTCTimeNano(INT64_C(1738310703) * 1000000 + 7123), "2025-01-31T08:05:03.007123000Z");
  const std::string now = OrvUtils::GetUTCTimeNanoStr();
  // 10 characters of date, T, 8 of time, a point, 9 digits and Z make 30. It must hold before
  // substr, whose start would wrap around on a text shorter than 4.
  ASSERT_EQ(now.size(), 30u) << now;
  EXPECT_EQ(now.substr(now.size() - 4), "000Z");
}

// The seconds come from the year, the day of the year and the time of day. For 1 March 2000: 30 *
// 365 days, 7 leap days before 2000 and 60 days of that year are 11017 days, times 86400 is
// 951868800.
TEST(OrvUtils, TimegmFollowsThePosixFormula) {
  struct Case {
    int year, yday, hour, min, sec;
    std::int64_t expected;
  };
  const Case cases[] = {
      {70, 0, 0, 0, 0, 0},
      {100, 60, 0, 0, 0, 951868800},            // 1 March 2000
      {125, 30, 8, 5, 3, 1738310703},           // 31 January 2025 08:05:03
      {138, 18, 3, 14, 8, INT64_C(2147483648)}, // past 32-bit seconds
      {200, 59, 0, 0, 0, INT64_C(4107542400)},  // 1 March 2100: 2100 is no leap year
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    std::tm t{};
    t.tm_year = c.year;
    t.tm_yday = c.yday;
    t.tm_hour = c.hour;
    t.tm_min = c.min;
    t.tm_sec = c.sec;
    // Contradicts tm_yday in these cases, so a result that used the month would be wrong.
    t.tm_mon = 11;  // ignored
    EXPECT_EQ(OrvUtils::timegm(t), c.expected);
    const std::tm back = OrvUtils::gmtime_r(c.expected);
    EXPECT_EQ(back.tm_yday, c.yday);
    EXPECT_EQ(back.tm_year, c.year);
  }
}

TEST(OrvUtils, ThreadIdsAreStablePerThreadAndDistinctAcross) {
  const std::uint64_t here = OrvUtils::gettid();
  EXPECT_EQ(OrvUtils::gettid(), here);
  std::uint64_t there = 0;
  // join orders the thread's write before the reads below. The calling thread is alive throughout,
  // so its id cannot have been reused.
  std::thread([&] { there = OrvUtils::gettid(); }).join();
  EXPECT_NE(there, 0u);
  EXPECT_NE(there, here);
  EXPECT_EQ(OrvUtils::getpid(), static_cast<std::uint64_t>(::getpid()));
}

}  // namespace
