#include "log/OrvLog.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <exception>
#include <ios>
#include <string>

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

// The process and thread ids of a record's prefix, asked of the system once per thread: each asking is a
// system call, which cost more than the rest of a record. A forked child asks again.
std::atomic<unsigned> g_forks{0};

struct ProcessAndThread {
  unsigned forks = ~0U;
  unsigned long long process = 0;
  unsigned long long thread = 0;
};

const ProcessAndThread& CurrentIds() {
  static const bool counting = ::pthread_atfork(nullptr, nullptr, [] { g_forks.fetch_add(1); }) == 0;
  thread_local ProcessAndThread ids;
  const unsigned forks = g_forks.load();
  if (!counting || ids.forks != forks) {
    ids = {forks, OrvUtils::getpid(), OrvUtils::gettid()};
  }
  return ids;
}

std::string LevelName(LogLevel level) {
  const unsigned value = ToNumber(level);
  return value < kLevelCount ? levels[value] : "Unknown (" + std::to_string(value) + ")";
}

}  // namespace

std::ostream& operator<<(std::ostream& stream, LogLevel level) { return stream << LevelName(level); }

std::int32_t LoggerImpl::FuncScope::GetCurrentExceptionStatus() { return std::uncaught_exceptions() > 0 ? 0 : 2; }

LoggerImpl::FuncScopeDefault::FuncScopeDefault(std::shared_ptr<LoggerImpl> logger, LogLevel level,
                                               const char* file, int line, const char* function)
    : m_logger(std::move(logger)), m_level(level), m_file(file), m_line(line), m_function(function) {
  m_logger->Log(m_level, "Entering function " + Describe());
}

LoggerImpl::FuncScopeDefault::~FuncScopeDefault() { m_logger->Log(m_level, "Exiting function " + Describe()); }

std::string LoggerImpl::FuncScopeDefault::Describe() const {
  std::string text(m_function);
  text += " at ";
  text += m_file;
  text += ':';
  text += std::to_string(m_line);
  return text;
}

std::unique_ptr<LoggerImpl::FuncScope> LoggerImpl::Enter(const char* file, int line, const char* function,
                                                         LogLevel level) {
  return std::make_unique<FuncScopeDefault>(shared_from_this(), level, file, line, function);
}

std::string LoggerImpl::MakePrefix(LogLevel level, bool withTime, bool withProcessAndThread,
                                   bool withLevel) const {
  // Formatted into a buffer with the C locale's rules: a stream with an imbued locale per record cost
  // more than writing the record.
  char text[96];
  int length = 0;
  const auto append = [&](const char* format, auto... values) {
    const int written = std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), format, values...);
    length = std::min(length + std::max(written, 0), static_cast<int>(sizeof text) - 1);
  };
  if (withTime) {
    const OrvUtils::TimeRecord now = OrvUtils::GetLocalTime(false);
    append("%04d-%02d-%02d %02d:%02d:%02d,%03u ", now.time.tm_year + 1900, now.time.tm_mon + 1, now.time.tm_mday,
           now.time.tm_hour, now.time.tm_min, now.time.tm_sec, static_cast<unsigned>(now.milliseconds));
  }
  if (withProcessAndThread) {
    const ProcessAndThread& ids = CurrentIds();
    append("[%llu-%llu] ", ids.process, ids.thread);
  }
  std::string prefix(text, static_cast<std::size_t>(length));
  if (withLevel) {
    prefix += LevelName(level);
    prefix += ": ";
  }
  return prefix;
}

LogStream::LogStream(std::shared_ptr<LoggerImpl> logger, LogLevel level)
    : m_logger(std::move(logger)), m_level(level) {
  if (m_logger) {
    m_buffer.emplace();
  }
}

LogStream::~LogStream() {
  if (m_logger) {
    m_logger->Log(m_level, std::move(*m_buffer).str());
  }
}

LogStream& LogStream::operator<<(std::ostream& (*manipulator)(std::ostream&)) {
  if (m_buffer) {
    *m_buffer << manipulator;
  }
  return *this;
}

LogStream& LogStream::operator<<(std::ios_base& (*manipulator)(std::ios_base&)) {
  if (m_buffer) {
    *m_buffer << manipulator;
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
