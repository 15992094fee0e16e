/*
 * Carries long argument values in sealed memory files and turns the references to them back into
 * values. On the sending side a value is tested, written to a file and sealed, and the descriptor
 * and length are formatted as text. On the receiving side ResolveAll parses each reference, checks
 * the descriptor's seals and size, reads it and puts the value in the argument's place. The seals
 * tie the two sides together: they fix content and length before the reader looks.
 */
#include "dialogs-common/ArgumentReference.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <system_error>

namespace OrvDialogs::ArgumentReference {
namespace {

// Content and size are frozen, and F_SEAL_SEAL freezes the set of seals itself. Writer and reader
// share this mask, so a seal added here is also demanded when reading.
constexpr int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

// Accepts the text only when the whole of it is one number in range: "12x", an empty text and an
// overflowing number all fail.
template <typename Number>
bool ParseNumber(std::string_view text, Number& number) {
  if (text.empty()) {
    return false;
  }
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size();
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    // A write may take only part of the bytes, so the loop goes on with what is left.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The value behind a reference, or the reason it cannot be read.
std::optional<std::string> ReadSealed(const Reference& reference, std::string& why) {
  // The standard descriptors are never a value's file, even when the caller handed us such a number.
  if (reference.fd <= STDERR_FILENO) {
    why = "descriptor " + std::to_string(reference.fd) + " is not a value's file";
    return std::nullopt;
  }
  // Checked before the string below is allocated, as the length is only a claim in the argument's
  // text.
  if (reference.length > kLargestValue) {
    why = "descriptor " + std::to_string(reference.fd) + " claims " + std::to_string(reference.length) +
          " bytes, more than the limit of " + std::to_string(kLargestValue);
    return std::nullopt;
  }
  const int seals = ::fcntl(reference.fd, F_GET_SEALS);
  // F_GET_SEALS fails on a pipe or socket. Seals beyond the mask do no harm; a missing one would
  // let the file change between the size check and the read.
  if (seals < 0 || (seals & kSeals) != kSeals) {
    why = "descriptor " + std::to_string(reference.fd) + " is not a sealed memory file";
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(reference.fd, &status) != 0 || static_cast<std::size_t>(status.st_size) != reference.length) {
    why = "descriptor " + std::to_string(reference.fd) + " does not hold " + std::to_string(reference.length) +
          " bytes";
    return std::nullopt;
  }
  std::string value(reference.length, '\0');
  std::size_t done = 0;
  while (done < value.size()) {
    // Reads at explicit offsets because the descriptor shares its file position with the writer's,
    // which stands at the end after WriteAll; a plain read would find nothing there.
    const ssize_t count =
        ::pread(reference.fd, value.data() + done, value.size() - done, static_cast<off_t>(done));
    if (count < 0 && errno == EINTR) {
      continue;
    }
    // Zero means the file ended before the promised length, which is a failure here and not a
    // short value.
    if (count <= 0) {
      why = "descriptor " + std::to_string(reference.fd) + " could not be read";
      return std::nullopt;
    }
    done += static_cast<std::size_t>(count);
  }
  return value;
}

}  // namespace

bool NeedsReference(std::string_view value) {
  return value.size() > kLongestPlainValue || LooksLikeReference(value);
}

bool LooksLikeReference(std::string_view argument) { return argument.starts_with(kPrefix); }

std::string Format(const Reference& reference) {
  return std::string(kPrefix) + std::to_string(reference.fd) + ":" + std::to_string(reference.length);
}

std::optional<Reference> Parse(std::string_view argument) {
  if (!LooksLikeReference(argument)) {
    return std::nullopt;
  }
  // The prefix has a colon of its own, so it must go before the search. What remains, such as
  // "9:40000", splits into descriptor 9 and length 40000.
  argument.remove_prefix(kPrefix.size());
  const std::size_t colon = argument.find(':');
  Reference reference;
  if (colon == std::string_view::npos || !ParseNumber(argument.substr(0, colon), reference.fd) ||
      !ParseNumber(argument.substr(colon + 1), reference.length)) {
    return std::nullopt;
  }
  return reference;
}

int CreateSealedFile(std::string_view bytes) {
  // Without MFD_ALLOW_SEALING the later F_ADD_SEALS would be refused. The close-on-exec flag has
  // to be cleared on a descriptor that a child is to inherit through exec.
  const int fd = ::memfd_create("orv-argument", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot create a memory file for a long argument");
  }
  // The write comes first, since F_SEAL_WRITE and F_SEAL_GROW would block it.
  if (!WriteAll(fd, bytes) || ::fcntl(fd, F_ADD_SEALS, kSeals) != 0) {
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    throw std::system_error(error, std::generic_category(), "cannot fill a memory file for a long argument");
  }
  return fd;
}

std::vector<std::string> ResolveAll(std::vector<std::string>& arguments) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (!LooksLikeReference(arguments[i])) {
      continue;
    }
    const std::optional<Reference> reference = Parse(arguments[i]);
    // Stands when Parse gives nothing; ReadSealed replaces it with its own reason when it fails.
    std::string why = "malformed reference";
    std::optional<std::string> value;
    if (reference) {
      value = ReadSealed(*reference, why);
      // Only a descriptor that was ours to read is closed; a standard one stays open.
      if (reference->fd > STDERR_FILENO && value) {
        ::close(reference->fd);
      }
    }
    if (value) {
      arguments[i] = std::move(*value);
    } else {
      // Emptied, not removed, so that the arguments after it keep their positions.
      arguments[i].clear();
      problems.push_back("argument " + std::to_string(i + 1) + " could not be read: " + why);
    }
  }
  return problems;
}

}  // namespace OrvDialogs::ArgumentReference
