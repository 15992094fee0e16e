// Whole-file reading and writing, building a string from values, and process, thread and clock
// functions.
#pragma once

#include <cstdint>
#include <ctime>
#include <sstream>
#include <string>

#include "support/OrvArray.h"

namespace OrvUtils {

// Throw std::runtime_error "Failed to open file '<path>'" when the file cannot be opened; a read error
// part-way returns what was read, and write errors after opening are not reported.
orvstd::OrvArray<unsigned char> LoadBinaryFile(const std::string& path);
void SaveBinaryFile(const std::string& path, const orvstd::OrvArray<unsigned char>& bytes);
std::string LoadTextFile(const std::string& path);
void SaveTextFile(const std::string& path, const std::string& text);

// Inserts the values one after another, without separators, into a string of CharT.
template <typename CharT = char, typename... Values>
std::basic_string<CharT> PrintToString(const Values&... values) {
  std::basic_ostringstream<CharT> stream;
  ((stream << values), ...);
  return stream.str();
}

// A calendar time in whole seconds plus the fraction of the second at one of two resolutions: only
// the field that was asked for is filled, the other is 0.
struct TimeRecord {
  std::tm time{};
  std::uint32_t milliseconds = 0;
  std::int64_t nanoseconds = 0;
};

TimeRecord GetLocalTime(bool nanosecondPrecision);
TimeRecord GetUTCTime(bool nanosecondPrecision);
// The same for a given instant, in microseconds since the epoch.
TimeRecord ToLocalTime(std::int64_t microsecondsSinceEpoch, bool nanosecondPrecision);
TimeRecord ToUTCTime(std::int64_t microsecondsSinceEpoch, bool nanosecondPrecision);

// The current UTC time as "2025-01-31T08:05:03.007123000Z".
std::string GetUTCTimeNanoStr();
std::string FormatUTCTimeNano(std::int64_t microsecondsSinceEpoch);

// Seconds since the epoch of a UTC calendar time, by the POSIX formula: uses the year, the day of the
// year and the time of day; month and day of month are ignored.
std::int64_t timegm(const std::tm& utc);
std::tm localtime_r(std::int64_t secondsSinceEpoch);
std::tm gmtime_r(std::int64_t secondsSinceEpoch);

std::uint64_t getpid();
// The operating system's id of the calling thread, unique across the system.
std::uint64_t gettid();

}  // namespace OrvUtils
