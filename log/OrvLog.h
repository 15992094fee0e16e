// Process-wide logging: a threshold, one installed logger, per-message level streams and
// function-scope tracing.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace OrvLog {

enum class LogLevel : std::uint8_t {
  None = 0,  // threshold only: nothing is logged
  Fatal = 1,
  Error = 2,
  Warning = 3,
  Info = 4,
  Debug = 5,
  Secret = 6,  // text that must never reach a log: such streams always discard
  All = 7,     // threshold only: every message level passes
};

// Writes the level's name; values of 8 or more as "Unknown (<value>)".
std::ostream& operator<<(std::ostream& stream, LogLevel level);

// Base of all loggers. It must be owned by a shared pointer (SetLogger takes care of that).
class LoggerImpl : public std::enable_shared_from_this<LoggerImpl> {
 public:
  class FuncScope {
   public:
    virtual ~FuncScope() = default;
    // 2 when no exception is propagating, 0 while one is.
    static std::int32_t GetCurrentExceptionStatus();

   protected:
    std::int32_t m_exceptionStatus = 0;
  };

  // Writes "Entering function <f> at <file>:<line>" now and "Exiting function ..." when destroyed.
  class FuncScopeDefault : public FuncScope {
   public:
    FuncScopeDefault(std::shared_ptr<LoggerImpl> logger, LogLevel level, const char* file, int line,
                     const char* function);
    ~FuncScopeDefault() override;
    FuncScopeDefault(const FuncScopeDefault&) = delete;
    FuncScopeDefault& operator=(const FuncScopeDefault&) = delete;

   private:
    // "Entering function <f> at <file>:<line>", made once for both records.
    static std::string Describe(const char* file, int line, const char* function);

    std::shared_ptr<LoggerImpl> m_logger;
    LogLevel m_level;
    std::string m_text;
  };

  // Writes one record. Called from several threads at once; must not throw.
  virtual void Log(LogLevel level, const std::string& text) = 0;
  virtual std::unique_ptr<FuncScope> Enter(const char* file, int line, const char* function, LogLevel level);
  virtual ~LoggerImpl() = default;

  // "<yyyy-mm-dd hh:mm:ss,mmm> [<pid>-<tid>] <Level>: ", each part only when its flag is set.
  std::string MakePrefix(LogLevel level, bool withTime, bool withProcessAndThread, bool withLevel) const;
  // The same prefix, appended to `record`.
  void AppendPrefix(std::string& record, LogLevel level, bool withTime, bool withProcessAndThread,
                    bool withLevel) const;
};

// Collects one message and hands it to the logger as one record when destroyed. A message that is not to
// be logged skips every insertion: it costs a branch. Insert values rather than texts made from them (a
// JSON value itself, not its dump), so that nothing is formatted for a suppressed one. Texts and JSON
// values are appended as they are; anything else, and everything after a manipulator, goes through a
// string stream, made only then, so that the stream's formatting rules apply as they always did.
class LogStream {
 public:
  LogStream(std::shared_ptr<LoggerImpl> logger, LogLevel level);
  LogStream(LogStream&&) = default;
  LogStream& operator=(LogStream&&) = delete;
  ~LogStream();

  bool ShouldLog() const { return m_logger != nullptr; }

  template <typename T>
  LogStream& operator<<(const T& value) {
    if (!m_logger) {
      return *this;
    }
    using Decayed = std::decay_t<T>;
    if constexpr (std::is_array_v<T> && (std::is_same_v<Decayed, char*> || std::is_same_v<Decayed, const char*>)) {
      AppendText(std::string_view(value));
    } else if constexpr (std::is_same_v<T, char*> || std::is_same_v<T, const char*>) {
      // A null pointer is left to the stream, which refuses it as it always did.
      if (value != nullptr) {
        AppendText(std::string_view(value));
      } else {
        Formatter() << value;
      }
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
      AppendText(std::string_view(value));
    } else if constexpr (std::is_same_v<T, char>) {
      AppendText(std::string_view(&value, 1));
    } else {
      Formatter() << value;
    }
    return *this;
  }
  // The compact text that the JSON library's stream operator writes.
  LogStream& operator<<(const nlohmann::json& value);
  LogStream& operator<<(std::ostream& (*manipulator)(std::ostream&));
  LogStream& operator<<(std::ios_base& (*manipulator)(std::ios_base&));

 private:
  void AppendText(std::string_view text);
  std::ostringstream& Formatter();

  std::shared_ptr<LoggerImpl> m_logger;
  LogLevel m_level;
  // The message up to the first insertion that needs the stream; the rest is in the stream.
  std::string m_text;
  std::optional<std::ostringstream> m_formatter;
};

// Takes ownership; null uninstalls. Streams and scopes alive at that moment keep the old logger.
void SetLogger(LoggerImpl* logger);
bool HasSetLogger();
// Sets the threshold; an invalid level is complained about and leaves the threshold as it was.
void SetLevel(LogLevel level);

LogStream Dynamic(LogLevel level);
LogStream Fatal();
LogStream Error();
LogStream Warning();
LogStream Info();
LogStream Debug();
LogStream Secret();

// Traces a function scope at the given level; empty when nothing is traced.
std::unique_ptr<LoggerImpl::FuncScope> Enter(const char* file, int line, const char* function, LogLevel level);

}  // namespace OrvLog
