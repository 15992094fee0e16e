// The files this system writes hold what the user signs and logs. They are created readable and writable
// by the user alone (0600), and never through a symbolic link at their path: another account may plant one
// in a shared folder to have us write into a file of its choosing. A file that exists keeps its mode.
#pragma once

#include <cstddef>
#include <string>
#include <system_error>

namespace OrvUtils {

// Opens `path` for writing, creating it when missing; `flags` adds O_APPEND or O_TRUNC. Returns a
// close-on-exec descriptor. Throws PrivateFileError naming the path and the cause.
int OpenPrivateFile(const std::string& path, int flags);

class PrivateFileError : public std::system_error {
 public:
  PrivateFileError(int error, const std::string& path);
  // The cause alone, for a message of the caller's: "it is a symbolic link, which is not followed" for a
  // planted link, else the system's text.
  const std::string& cause() const { return m_cause; }

 private:
  std::string m_cause;
};

// Writes all of `bytes` to the descriptor; false on an error.
bool WriteFully(int fd, const void* bytes, std::size_t size);

}  // namespace OrvUtils
