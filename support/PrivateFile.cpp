/*
 * Opens a file for writing with owner-only permissions and pushes a buffer through its descriptor.
 * A failed open becomes an exception that carries the error number and a readable cause, while a
 * failed write is only a false return.
 */
#include "support/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace OrvUtils {
namespace {

constexpr mode_t kPrivateMode = S_IRUSR | S_IWUSR;

std::string CauseOf(int error) {
  return error == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(error);
}

}  // namespace

PrivateFileError::PrivateFileError(int error, const std::string& path)
    : std::system_error(error, std::generic_category(), "cannot write '" + path + "': " + CauseOf(error)),
      m_cause(CauseOf(error)) {}

int OpenPrivateFile(const std::string& path, int flags) {
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | flags, kPrivateMode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    throw PrivateFileError(errno, path);
  }
  return fd;
}

bool WriteFully(int fd, const void* bytes, std::size_t size) {
  const char* next = static_cast<const char*>(bytes);
  // A short write goes on with the rest: after 3 of 10 bytes, 7 remain. EINTR means nothing was
  // written, so the same rest is tried again.
  while (size != 0) {
    const ssize_t written = ::write(fd, next, size);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace OrvUtils
