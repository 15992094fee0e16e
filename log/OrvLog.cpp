#include "log/OrvLog.h"

#include <pthread.h>

#include <atomic>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <ios>
#include <string>

#include <nlohmann/json.hpp>

#include "support/OrvUtils.h"

namespace OrvLog {
namespace {

std::atomic<std::shared_ptr<LoggerImpl>> g_logger;
// Written at start-up, read everywhere; atomic so that a late change is still race-free.
std::atomic<LogLevel> g_level{LogLevel::None};

const char* const levels[] = {"None", "Fatal", "Error", "Warning", "Info", "Debug", "Secret", "All"};
constexpr unsigned kLevelCount = sizeof levels / sizeof levels[0];

unsigned ToNumber(LogLevel level) { return static_cast<unsigned>(level); }

bool IsEnabled(LogLevel level) { return ToNumber(level) <= ToNumber(g_level.load(std::memory_order_relaxed)); }

bool CheckLevel(LogLevel level, bool blanketLevelsValid) {
  const unsigned value = ToNumber(level);
  const bool valid = blanketLevelsValid ? value < kLevelCount : value >= 1 && value <= 6;
  if (!valid) {
    Error() << std::boolalpha << "Invalid LogLevel specified: " << value
            << ". blanketLevelsValid: " << blanketLevelsValid;
  }
  return valid;
}

// The process and thread ids of a record's prefix, asked of the system and formatted once per thread:
// each asking is a system call, which cost more than the rest of a record. A forked child asks again.
std::atomic<unsigned> g_forks{0};

struct ProcessAndThread {
  unsigned forks = ~0U;
  std::string text;  // "[<pid>-<tid>] "
};

const std::string& CurrentIds() {
  static const bool counting = ::pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1); }) == 0;
  thread_local ProcessAndThread ids;
  const unsigned forks = g_forks.load();
  if (!counting || ids.forks != forks) {
    ids = {forks, "[" + std::to_string(OrvUtils::getpid()) + "-" + std::to_string(OrvUtils::gettid()) + "] "};
  }
  return ids.text;
}

// "yyyy-mm-dd hh:mm:ss,mmm " in local time. The calendar part is formatted once per second and thread:
// converting and formatting it cost more than the rest of a record.
void AppendLocalTime(std::string& out) {
  thread_local std::int64_t cachedSecond = -1;
  thread_local std::string cachedText;
  using std::chrono::microseconds;
  const std::int64_t now =
      std::chrono::duration_cast<microseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // Split at the second below, so that an instant before the epoch still gets a fraction in [0, 1 s).
  std::int64_t second = now / 1000000;
  std::int64_t fraction = now % 1000000;
  if (fraction < 0) {
    fraction += 1000000;
    --second;
  }
  if (second != cachedSecond) {
    const std::tm calendar = OrvUtils::localtime_r(second);
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", calendar.tm_year + 1900,
                                     calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
                                     calendar.tm_sec);
    cachedText.assign(text, static_cast<std::size_t>(std::max(length, 0)));
    cachedSecond = second;
  }
  const auto milliseconds = static_cast<unsigned>(fraction / 1000);
  const char tail[] = {',', static_cast<char>('0' + milliseconds / 100), static_cast<char>('0' + milliseconds / 10 % 10),
                       static_cast<char>('0' + milliseconds % 10), ' '};
  out += cachedText;
  out.append(tail, sizeof tail);
}

constexpr char kEntering[] = "Entering";
constexpr char kExiting[] = "Exiting";
constexpr char kFunctionWord[] = " function ";

std::string LevelName(LogLevel level) {
  const unsigned value = ToNumber(level);
  return value < kLevelCount ? levels[value] : "Unknown (" + std::to_string(value) + ")";
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, LogLevel level) { return stream << LevelName(level); }

std::int32_t LoggerImpl::FuncScope::GetCurrentExceptionStatus() { return std::uncaught_exceptions() > 0 ? 0 : 2; }

LoggerImpl::FuncScopeDefault::FuncScopeDefault(std::shared_ptr<LoggerImpl> logger, LogLevel level,
                                               const char* file, int line, const char* function)
    : m_logger(std::move(logger)), m_level(level), m_text(Describe(file, line, function)) {
  m_logger->Log(m_level, m_text);
}

LoggerImpl::FuncScopeDefault::~FuncScopeDefault() {
  // The same text with the other verb, made in place.
  m_text.replace(0, sizeof kEntering - 1, kExiting);
  m_logger->Log(m_level, m_text);
}

std::string LoggerImpl::FuncScopeDefault::Describe(const char* file, int line, const char* function) {
  const std::string number = std::to_string(line);
  const std::string_view name(function);
  const std::string_view place(file);
  std::string text;
  // Room for the longer verb, so that neither record needs another allocation.
  text.reserve(sizeof kEntering + sizeof kFunctionWord + name.size() + 4 + place.size() + 1 + number.size());
  text += kEntering;
  text += kFunctionWord;
  text += name;
  text += " at ";
  text += place;
  text += ':';
  text += number;
  return text;
}

std::unique_ptr<LoggerImpl::FuncScope> LoggerImpl::Enter(const char* file, int line, const char* function,
                                                         LogLevel level) {
  return std::make_unique<FuncScopeDefault>(shared_from_this(), level, file, line, function);
}

std::string LoggerImpl::MakePrefix(LogLevel level, bool withTime, bool withProcessAndThread,
                                   bool withLevel) const {
  std::string prefix;
  AppendPrefix(prefix, level, withTime, withProcessAndThread, withLevel);
  return prefix;
}

void LoggerImpl::AppendPrefix(std::string& record, LogLevel level, bool withTime, bool withProcessAndThread,
                              bool withLevel) const {
  // Digits are put by hand, never through a stream or the global locale, whose digit grouping must not
  // reach the fixed-width fields.
  if (withTime) {
    AppendLocalTime(record);
  }
  if (withProcessAndThread) {
    record += CurrentIds();
  }
  if (withLevel) {
    const unsigned value = ToNumber(level);
    if (value < kLevelCount) {
      record += levels[value];
    } else {
      record += LevelName(level);
    }
    record += ": ";
  }
}

LogStream::LogStream(std::shared_ptr<LoggerImpl> logger, LogLevel level)
    : m_logger(std::move(logger)), m_level(level) {}

LogStream::~LogStream() {
  if (!m_logger) {
    return;
  }
  if (m_formatter) {
    m_text += std::move(*m_formatter).str();
  }
  m_logger->Log(m_level, m_text);
}

void LogStream::AppendText(std::string_view text) {
  if (m_formatter) {
    *m_formatter << text;
  } else {
    m_text += text;
  }
}

std::ostringstream& LogStream::Formatter() {
  if (!m_formatter) {
    m_formatter.emplace();
  }
  return *m_formatter;
}

LogStream& LogStream::operator<<(const nlohmann::json& value) {
  if (!m_logger) {
    return *this;
  }
  if (m_formatter) {
    // A width set by a manipulator makes the stream operator indent the value.
    *m_formatter << value;
  } else {
    // As the library's compact dump writes it; a value it refuses leaves the message as it was.
    m_text += value.dump();
  }
  return *this;
}

LogStream& LogStream::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
  if (m_logger) {
    Formatter() << manipulator;
  }
  return *this;
}

LogStream& LogStream::operator<<(std::ios_base& (*manipulator)(std::ios_base&)) {
  if (m_logger) {
    Formatter() << manipulator;
  }
  return *this;
}

void SetLogger(LoggerImpl* logger) { g_logger.store(std::shared_ptr<LoggerImpl>(logger)); }

bool HasSetLogger() { return g_logger.load() != nullptr; }

void SetLevel(LogLevel level) {
  if (CheckLevel(level, true)) {
    g_level.store(level, std::memory_order_relaxed);
  }
}

LogStream Dynamic(LogLevel level) {
  if (!CheckLevel(level, false)) {
    return LogStream(nullptr, LogLevel::Error);
  }
  if (level == LogLevel::Secret || !IsEnabled(level)) {
    return LogStream(nullptr, level);
  }
  return LogStream(g_logger.load(), level);
}

LogStream Fatal() { return Dynamic(LogLevel::Fatal); }
LogStream Error() { return Dynamic(LogLevel::Error); }
LogStream Warning() { return Dynamic(LogLevel::Warning); }
LogStream Info() { return Dynamic(LogLevel::Info); }
LogStream Debug() { return Dynamic(LogLevel::Debug); }
LogStream Secret() { return Dynamic(LogLevel::Secret); }

std::unique_ptr<LoggerImpl::FuncScope> Enter(const char* file, int line, const char* function, LogLevel level) {
  if (!CheckLevel(level, false)) {
    return nullptr;
  }
  std::shared_ptr<LoggerImpl> logger = g_logger.load();
  if (!logger || !IsEnabled(level)) {
    return nullptr;
  }
  return logger->Enter(file, line, function, level);
}

}  // namespace OrvLog
