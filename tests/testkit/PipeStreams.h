// Real pipes, as the dialog server's standard input and output are: the code under test gets the read
// end's descriptor or a stream on the write end, the test the other end as raw bytes.
#pragma once

#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "ProtocolTexts.h"

namespace ipctest {

inline std::pair<int, int> MakePipe() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  return {fds[0], fds[1]};
}

// The code under test reads Fd(); the test writes bytes and closes.
class InputPipe {
 public:
  InputPipe() : InputPipe(MakePipe()) {}
  // The reader must be gone by now.
  ~InputPipe() {
    Close();
    ::close(m_readFd);
  }
  InputPipe(const InputPipe&) = delete;
  InputPipe& operator=(const InputPipe&) = delete;

  int Fd() const { return m_readFd; }

  void Write(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(m_writeFd, bytes.data() + written, bytes.size() - written);
      if (n <= 0) {
        throw std::runtime_error("write to pipe failed");
      }
      written += static_cast<std::size_t>(n);
    }
  }

  // End of input for the reader.
  void Close() {
    if (m_writeFd >= 0) {
      ::close(m_writeFd);
      m_writeFd = -1;
    }
  }

 private:
  explicit InputPipe(std::pair<int, int> fds) : m_readFd(fds.first), m_writeFd(fds.second) {}

  int m_readFd;
  int m_writeFd;
};

// The code under test writes Stream(); the test reads what arrived.
class OutputPipe {
 public:
  OutputPipe() : OutputPipe(MakePipe()) {}
  ~OutputPipe() {
    m_buffer.close();
    ::close(m_readFd);
  }

  std::ostream& Stream() { return m_stream; }

  // Closes the write end (only once the writer is gone); reading then reaches the end.
  void CloseWriteEnd() { m_buffer.close(); }

  // Exactly count bytes; fails the test instead of hanging when they do not come.
  std::string Read(std::size_t count) {
    while (m_pending.size() < count) {
      if (!ReadMore()) {
        throw std::runtime_error("output ended after " + std::to_string(m_pending.size()) + " bytes: " + m_pending);
      }
    }
    std::string bytes = m_pending.substr(0, count);
    m_pending.erase(0, count);
    return bytes;
  }

  // Everything up to the end of output (call CloseWriteEnd first).
  std::string ReadToEnd() {
    while (ReadMore()) {
    }
    return std::exchange(m_pending, {});
  }

  // One JSON value, parsed the way a client must: from concatenated values without line ends.
  nlohmann::json ReadMessage() {
    nlohmann::json message;
    while (!protocoltest::TakeMessage(m_pending, message)) {
      if (!ReadMore()) {
        throw std::runtime_error("output ended inside a message: " + m_pending);
      }
    }
    return message;
  }

 private:
  explicit OutputPipe(std::pair<int, int> fds)
      : m_readFd(fds.first), m_buffer(fds.second, std::ios::out, 4096), m_stream(&m_buffer) {}

  // False at the end of output; throws after a generous wait so that a fault shows as a failure.
  bool ReadMore() {
    pollfd ready{m_readFd, POLLIN, 0};
    if (::poll(&ready, 1, 20000) != 1) {
      throw std::runtime_error("no output within 20 s; got so far: " + m_pending);
    }
    char chunk[4096];
    const ssize_t n = ::read(m_readFd, chunk, sizeof chunk);
    if (n <= 0) {
      return false;
    }
    m_pending.append(chunk, static_cast<std::size_t>(n));
    return true;
  }

  int m_readFd;
  __gnu_cxx::stdio_filebuf<char> m_buffer;  // owns the write end
  std::ostream m_stream;
  std::string m_pending;
};

}  // namespace ipctest
