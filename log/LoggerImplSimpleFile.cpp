#include "log/LoggerImplSimpleFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "support/OrvIconv.h"
#include "support/PrivateFile.h"

namespace OrvLog {
namespace Utils {

template <typename PathString>
std::ofstream ConstructOfstream(const PathString& path) {
  if constexpr (std::is_same_v<PathString, std::wstring>) {
    return ConstructOfstream(OrvIconv::WideChar2String(path));
  } else {
    const std::string failure = "LoggerImplSimpleFile: failed to open file " + path;
    int fd = -1;
    try {
      fd = OrvUtils::OpenPrivateFile(path, O_APPEND);
    } catch (const OrvUtils::PrivateFileError& error) {
      throw std::runtime_error(error.code().value() == ELOOP ? failure + ": " + error.cause() : failure);
    }
    // Unbuffered: each record goes out in one write, so a failed record is dropped rather than kept
    // for a later flush, and lines that other processes append to the file cannot split it.
    std::ofstream stream;
    stream.rdbuf()->pubsetbuf(nullptr, 0);
    // The stream opens the file just made through the descriptor's own name, which nobody can point
    // elsewhere in between.
    stream.open("/proc/self/fd/" + std::to_string(fd), std::ios::out | std::ios::app | std::ios::ate);
    ::close(fd);
    if (stream.is_open()) {
      stream.seekp(0, std::ios::end);
    }
    if (!stream.is_open() || stream.fail()) {
      if (stream.is_open()) {
        stream.close();
      }
      stream.setstate(std::ios::failbit);
      throw std::runtime_error(failure);
    }
    return stream;
  }
}

template std::ofstream ConstructOfstream(const std::string&);
template std::ofstream ConstructOfstream(const std::wstring&);

}  // namespace Utils

LoggerImplSimpleFile::LoggerImplSimpleFile(const std::string& path) : m_stream(Utils::ConstructOfstream(path)) {}

LoggerImplSimpleFile::LoggerImplSimpleFile(const std::wstring& path) : m_stream(Utils::ConstructOfstream(path)) {}

LoggerImplSimpleFile::~LoggerImplSimpleFile() { Write(m_failureNotice); }

void LoggerImplSimpleFile::Log(LogLevel level, const std::string& text) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  // One buffer for the whole record, made once.
  std::string record = std::exchange(m_failureNotice, {});
  // Room for the prefix too, which is at most a few dozen bytes.
  record.reserve(record.size() + 96 + text.size() + 1);
  AppendPrefix(record, level, true, true, true);
  record += text;
  record += '\n';
  if (Write(record)) {
    return;
  }
  // The failed record is not repeated. The notice goes out with the next record; its line feed ends
  // whatever part of the failed record reached the file.
  m_stream.clear();
  m_failureNotice = '\n' + MakePrefix(level, true, true, true) + "Writing to file failed, resetting stream state\n";
}

bool LoggerImplSimpleFile::Write(const std::string& bytes) {
  m_stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  m_stream.flush();
  return static_cast<bool>(m_stream);
}

}  // namespace OrvLog
