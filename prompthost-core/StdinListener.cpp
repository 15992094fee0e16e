/*
 * A worker thread polls the input together with the read end of a pipe. Input goes to the handler
 * as it is read. To stop, the destructor writes a byte to the pipe, which wakes the poll, and
 * joins the thread before closing both ends.
 */
#include "prompthost-core/StdinListener.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <system_error>

namespace PromptHost {
namespace {

// Commands are a few dozen bytes; one read is one command.
constexpr std::size_t kReadSize = 4096;

}  // namespace

StdinListener::StdinListener(int fd, Handler handler) : m_fd(fd), m_handler(std::move(handler)) {
  int stopPipe[2];
  if (::pipe2(stopPipe, O_CLOEXEC) != 0) {
    throw std::system_error(errno, std::generic_category(), "stdin listener stop pipe");
  }
  m_stopRead = stopPipe[0];
  m_stopWrite = stopPipe[1];
  // No destructor runs when a constructor throws, so the pipe is closed here.
  try {
    m_thread = std::thread(&StdinListener::Listen, this);
  } catch (...) {
    ::close(m_stopRead);
    ::close(m_stopWrite);
    throw;
  }
}

StdinListener::~StdinListener() {
  const char stop = 1;
  while (::write(m_stopWrite, &stop, 1) < 0 && errno == EINTR) {
  }
  // Waits for a running handler as well, so the handler must not destroy its listener.
  m_thread.join();
  ::close(m_stopRead);
  ::close(m_stopWrite);
}

void StdinListener::Listen() {
  std::array<char, kReadSize> buffer{};
  for (;;) {
    std::array<pollfd, 2> watched{pollfd{m_fd, POLLIN, 0}, pollfd{m_stopRead, POLLIN, 0}};
    if (::poll(watched.data(), watched.size(), -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      m_handler(std::nullopt);
      return;
    }
    // Checked first, so that a stop wins over waiting input.
    if (watched[1].revents != 0) {
      return;
    }
    if (watched[0].revents == 0) {
      continue;
    }
    const ssize_t count = ::read(m_fd, buffer.data(), buffer.size());
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) {
      continue;
    }
    // A read error is reported like the end of the input.
    if (count <= 0) {
      m_handler(std::nullopt);
      return;
    }
    m_handler(std::string(buffer.data(), static_cast<std::size_t>(count)));
  }
}

}  // namespace PromptHost
