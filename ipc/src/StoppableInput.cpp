/*
 * Feeds a stream from a file descriptor while letting another thread end a blocked read. A refill
 * waits on the descriptor and on a private pipe together, with no timeout. Stop writes a byte to
 * that pipe, which turns the refill into end of file.
 */
#include "ipc/StoppableInput.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace OrvIpcComm {

StoppableInputBuffer::StoppableInputBuffer(int fd) : m_fd(fd) {
  int stop[2];
  if (::pipe2(stop, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::system_error(errno, std::generic_category(), "pipe2");
  }
  m_stopReadFd = stop[0];
  m_stopWriteFd = stop[1];
}

StoppableInputBuffer::~StoppableInputBuffer() {
  ::close(m_stopReadFd);
  ::close(m_stopWriteFd);
}

void StoppableInputBuffer::Stop() {
  const char signal = 1;
  // Fails only when the pipe is full, and then it holds the signal already.
  [[maybe_unused]] const ssize_t written = ::write(m_stopWriteFd, &signal, 1);
}

StoppableInputBuffer::int_type StoppableInputBuffer::underflow() {
  for (;;) {
    pollfd ready[2] = {{m_fd, POLLIN, 0}, {m_stopReadFd, POLLIN, 0}};
    if (::poll(ready, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return traits_type::eof();
    }
    // Looked at before the input, so a stop wins over data that is waiting. The byte is never
    // drained from the pipe, so later refills end here too.
    if (ready[1].revents != 0) {
      return traits_type::eof();
    }
    // Readable, at its end or failed: the read tells which.
    const ssize_t count = ::read(m_fd, m_buffer.data(), m_buffer.size());
    if (count > 0) {
      setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + count);
      return traits_type::to_int_type(m_buffer[0]);
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    return traits_type::eof();
  }
}

}  // namespace OrvIpcComm
