// Owns one file descriptor and closes it.
#pragma once

#include <unistd.h>

#include <utility>

namespace OrvDialogs {

// Moving hands the descriptor on and leaves -1 behind, so one object closes it; get() only lends
// the number.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : m_fd(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      Reset(std::exchange(other.m_fd, -1));
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int get() const { return m_fd; }
  // 0 is a real descriptor; only negatives mean empty.
  bool valid() const { return m_fd >= 0; }
  // The held descriptor is closed before fd is stored, so fd must be a different one.
  void Reset(int fd = -1) {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
    m_fd = fd;
  }

 private:
  int m_fd = -1;
};

}  // namespace OrvDialogs
