// A stream buffer on a file descriptor whose reads can be ended from another thread: a reader that
// waits for input, possibly for ever, is then released as at the end of the input. The descriptor is not
// owned and may be of any kind that poll accepts (pipe, terminal, regular file).
#pragma once

#include <array>
#include <streambuf>

namespace OrvIpcComm {

class StoppableInputBuffer : public std::streambuf {
 public:
  // Throws std::system_error when the stop signal cannot be made.
  explicit StoppableInputBuffer(int fd);
  ~StoppableInputBuffer() override;
  StoppableInputBuffer(const StoppableInputBuffer&) = delete;
  StoppableInputBuffer& operator=(const StoppableInputBuffer&) = delete;

  // Any thread: the read in progress and every later one end as at the end of the input.
  void Stop();

 protected:
  int_type underflow() override;

 private:
  int m_fd;
  // A pipe that becomes readable, for good, when Stop is called.
  int m_stopReadFd = -1;
  int m_stopWriteFd = -1;
  std::array<char, 1 << 16> m_buffer{};
};

}  // namespace OrvIpcComm
