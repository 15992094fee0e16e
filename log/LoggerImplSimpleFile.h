// The file logger: appends every record as one line in one write, and keeps logging after a failed write.
#pragma once

#include <mutex>
#include <string>

#include "log/OrvLog.h"

namespace OrvLog {

namespace Utils {
// Opens the path for appending and returns the descriptor; throws std::runtime_error
// "LoggerImplSimpleFile: failed to open file <path>". A wide path is converted with the default encoding
// first.
template <typename PathString>
int OpenLogFile(const PathString& path);
}  // namespace Utils

class LoggerImplSimpleFile : public LoggerImpl {
 public:
  explicit LoggerImplSimpleFile(const std::string& path);
  explicit LoggerImplSimpleFile(const std::wstring& path);
  ~LoggerImplSimpleFile() override;
  LoggerImplSimpleFile(const LoggerImplSimpleFile&) = delete;
  LoggerImplSimpleFile& operator=(const LoggerImplSimpleFile&) = delete;

  void Log(LogLevel level, const std::string& text) override;

 private:
  bool Write(const std::string& bytes) const;

  int m_fd;
  std::mutex m_mutex;
  // Under the mutex: the record being written, kept so that its room serves the next one too.
  std::string m_record;
  // Set after a failed write; written before the next record.
  std::string m_failureNotice;
};

}  // namespace OrvLog
