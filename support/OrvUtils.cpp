/*
 * Gathers file, clock and process helpers behind one interface for several platforms. Files are
 * read in blocks through stdio and written through a descriptor from OpenPrivateFile; both report
 * a failed open as std::runtime_error. Times travel as microseconds since the epoch: Split
 * separates the whole seconds, the calendar wrappers break them down, and MakeRecord or
 * FormatUTCTimeNano adds the fraction again.
 */
#include "support/OrvUtils.h"

#include <fcntl.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "support/PrivateFile.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#include <unistd.h>
#endif

namespace OrvUtils {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File OpenFile(const std::string& path, const char* mode) {
  File file(std::fopen(path.c_str(), mode));
  if (!file) {
    throw std::runtime_error(PrintToString("Failed to open file '", path, '\''));
  }
  return file;
}

template <typename Container>
Container ReadAll(const std::string& path, const char* mode) {
  const File file = OpenFile(path, mode);
  Container content;
  char block[4096];
  for (;;) {
    const std::size_t count = std::fread(block, 1, sizeof block, file.get());
    content.insert(content.end(), block, block + count);
    // A file of exactly 4096 bytes takes two passes: the first fills the block, the second reads 0
    // bytes and ends the loop.
    if (count < sizeof block) {
      return content;
    }
  }
}

void WriteAll(const std::string& path, const void* data, std::size_t size) {
  int fd = -1;
  // Callers see the same exception type as for reading; the cause is added only for ELOOP, the
  // error for symbolic links that are not followed.
  try {
    fd = OpenPrivateFile(path, O_TRUNC);
  } catch (const PrivateFileError& error) {
    throw std::runtime_error(PrintToString("Failed to open file '", path, '\'',
                                           error.code().value() == ELOOP ? ": " + error.cause() : std::string()));
  }
  WriteFully(fd, data, size);
  ::close(fd);
}

std::int64_t NowMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// Splits at the second below, so an instant before the epoch still gets a fraction in [0, 1 s).
struct SplitTime {
  std::int64_t seconds;
  std::int64_t microseconds;
};

SplitTime Split(std::int64_t microsecondsSinceEpoch) {
  std::int64_t seconds = microsecondsSinceEpoch / 1000000;
  std::int64_t remainder = microsecondsSinceEpoch % 1000000;
  // Division truncates toward zero: -1 gives 0 seconds and remainder -1, which becomes second -1
  // and 999999 microseconds.
  if (remainder < 0) {
    remainder += 1000000;
    --seconds;
  }
  return {seconds, remainder};
}

// Fills just one of the two fraction fields: 123456 microseconds become 123456000 nanoseconds, or
// 123 milliseconds with the rest dropped.
TimeRecord MakeRecord(std::tm calendar, std::int64_t microseconds, bool nanosecondPrecision) {
  TimeRecord record;
  record.time = calendar;
  if (nanosecondPrecision) {
    record.nanoseconds = microseconds * 1000;
  } else {
    record.milliseconds = static_cast<std::uint32_t>(microseconds / 1000);
  }
  return record;
}

}  // namespace

orvstd::OrvArray<unsigned char> LoadBinaryFile(const std::string& path) {
  return ReadAll<orvstd::OrvArray<unsigned char>>(path, "rb");
}

void SaveBinaryFile(const std::string& path, const orvstd::OrvArray<unsigned char>& bytes) {
  WriteAll(path, bytes.data(), bytes.size());
}

std::string LoadTextFile(const std::string& path) { return ReadAll<std::string>(path, "r"); }

void SaveTextFile(const std::string& path, const std::string& text) { WriteAll(path, text.data(), text.size()); }

TimeRecord ToLocalTime(std::int64_t microsecondsSinceEpoch, bool nanosecondPrecision) {
  const SplitTime split = Split(microsecondsSinceEpoch);
  return MakeRecord(localtime_r(split.seconds), split.microseconds, nanosecondPrecision);
}

TimeRecord ToUTCTime(std::int64_t microsecondsSinceEpoch, bool nanosecondPrecision) {
  const SplitTime split = Split(microsecondsSinceEpoch);
  return MakeRecord(gmtime_r(split.seconds), split.microseconds, nanosecondPrecision);
}

TimeRecord GetLocalTime(bool nanosecondPrecision) { return ToLocalTime(NowMicroseconds(), nanosecondPrecision); }

TimeRecord GetUTCTime(bool nanosecondPrecision) { return ToUTCTime(NowMicroseconds(), nanosecondPrecision); }

std::string FormatUTCTimeNano(std::int64_t microsecondsSinceEpoch) {
  const SplitTime split = Split(microsecondsSinceEpoch);
  const std::tm calendar = gmtime_r(split.seconds);
  char text[50];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%T.", &calendar);
  // Padding to nine digits keeps the place value: 5 microseconds after the second are written as
  // .000005000Z.
  std::snprintf(text + length, sizeof text - length, "%09" PRId64 "Z", split.microseconds * 1000);
  return text;
}

std::string GetUTCTimeNanoStr() { return FormatUTCTimeNano(NowMicroseconds()); }

// Takes the day from tm_yday and ignores tm_mon and tm_mday, so tm_yday must be filled in. The
// last three terms count leap days for years from 1970 on: 2001-01-01 has tm_year 101, so 31 * 365
// + 8 - 1 + 1 = 11323 days.
std::int64_t timegm(const std::tm& utc) {
  const std::int64_t years = utc.tm_year;
  return utc.tm_sec + utc.tm_min * INT64_C(60) + utc.tm_hour * INT64_C(3600) + utc.tm_yday * INT64_C(86400) +
         (years - 70) * INT64_C(31536000) + ((years - 69) / 4) * INT64_C(86400) -
         ((years - 1) / 100) * INT64_C(86400) + ((years + 299) / 400) * INT64_C(86400);
}

// Returns the calendar by value, so threads share no static buffer. Inside, the leading :: selects
// the C library's function rather than this one of the same name.
std::tm localtime_r(std::int64_t secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm calendar{};
#if defined(_WIN32)
  ::localtime_s(&calendar, &time);
#else
  ::localtime_r(&time, &calendar);
#endif
  return calendar;
}

std::tm gmtime_r(std::int64_t secondsSinceEpoch) {
  const std::time_t time = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm calendar{};
#if defined(_WIN32)
  ::gmtime_s(&calendar, &time);
#else
  ::gmtime_r(&time, &calendar);
#endif
  return calendar;
}

std::uint64_t getpid() {
#if defined(_WIN32)
  return ::GetCurrentProcessId();
#else
  // Without the :: this function would call itself without end.
  return static_cast<std::uint64_t>(::getpid());
#endif
}

std::uint64_t gettid() {
#if defined(_WIN32)
  return ::GetCurrentThreadId();
#elif defined(__APPLE__)
  std::uint64_t id = 0;
  // A null thread argument stands for the calling thread.
  pthread_threadid_np(nullptr, &id);
  return id;
#else
  return static_cast<std::uint64_t>(::gettid());
#endif
}

}  // namespace OrvUtils
