#include "log/LoggerImplSimpleFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <type_traits>

#include "support/OrvIconv.h"
#include "support/PrivateFile.h"

namespace OrvLog {
namespace Utils {

template <typename PathString>
int OpenLogFile(const PathString& path) {
  if constexpr (std::is_same_v<PathString, std::wstring>) {
    return OpenLogFile(OrvIconv::WideChar2String(path));
  } else {
    const std::string failure = "LoggerImplSimpleFile: failed to open file " + path;
    try {
      return OrvUtils::OpenPrivateFile(path, O_APPEND);
    } catch (const OrvUtils::PrivateFileError& error) {
      throw std::runtime_error(error.code().value() == ELOOP ? failure + ": " + error.cause() : failure);
    }
  }
}

template int OpenLogFile(const std::string&);
template int OpenLogFile(const std::wstring&);

}  // namespace Utils

LoggerImplSimpleFile::LoggerImplSimpleFile(const std::string& path) : m_fd(Utils::OpenLogFile(path)) {}

LoggerImplSimpleFile::LoggerImplSimpleFile(const std::wstring& path) : m_fd(Utils::OpenLogFile(path)) {}

LoggerImplSimpleFile::~LoggerImplSimpleFile() {
  if (!m_failureNotice.empty()) {
    Write(m_failureNotice);
  }
  ::close(m_fd);
}

void LoggerImplSimpleFile::Log(LogLevel level, const std::string& text) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  // The record is put together in a buffer that keeps its room from record to record, and goes out in one
  // unbuffered write: a failed record is dropped rather than kept for later, and lines that other
  // processes append to the file cannot split it.
  m_record.clear();
  if (!m_failureNotice.empty()) {
    m_record.swap(m_failureNotice);
  }
  AppendPrefix(m_record, level, true, true, true);
  m_record += text;
  m_record += '\n';
  if (Write(m_record)) {
    return;
  }
  // The failed record is not repeated. The notice goes out with the next record; its line feed ends
  // whatever part of the failed record reached the file.
  m_failureNotice = '\n' + MakePrefix(level, true, true, true) + "Writing to file failed, resetting stream state\n";
}

bool LoggerImplSimpleFile::Write(const std::string& bytes) const {
  return OrvUtils::WriteFully(m_fd, bytes.data(), bytes.size());
}

}  // namespace OrvLog
