// The file logger: appends every record as one line, flushed at once, and keeps logging after a
// failed write.
#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "log/OrvLog.h"

namespace OrvLog {

namespace Utils {
// Opens the path for appending; throws std::runtime_error "LoggerImplSimpleFile: failed to open file <path>".
// A wide path is converted with the default encoding first.
template <typename PathString>
std::ofstream ConstructOfstream(const PathString& path);
}  // namespace Utils

class LoggerImplSimpleFile : public LoggerImpl {
 public:
  explicit LoggerImplSimpleFile(const std::string& path);
  explicit LoggerImplSimpleFile(const std::wstring& path);
  ~LoggerImplSimpleFile() override;

  void Log(LogLevel level, const std::string& text) override;

 private:
  bool Write(const std::string& bytes);

  std::ofstream m_stream;
  std::mutex m_mutex;
  // Set after a failed write; written before the next record.
  std::string m_failureNotice;
};

}  // namespace OrvLog
