#include "dialogs-lib/LongArguments.h"

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "dialogs-common/ArgumentReference.h"

namespace OrvDialogs {
namespace {

constexpr int kFirstFileDescriptor = STDERR_FILENO + 1;

// Our copy of a file sits above every number the child's files take, so placing one file can never
// overwrite another that is still to be placed.
UniqueFd AboveChildNumbers(UniqueFd fd, int firstFree) {
  if (fd.get() >= firstFree) {
    return fd;
  }
  const int moved = ::fcntl(fd.get(), F_DUPFD_CLOEXEC, firstFree);
  if (moved < 0) {
    throw std::system_error(errno, std::generic_category(), "cannot move a long argument's memory file");
  }
  return UniqueFd(moved);
}

}  // namespace

LongArguments::LongArguments(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {
  const auto count = std::count_if(m_arguments.begin(), m_arguments.end(), ArgumentReference::NeedsReference);
  const int firstFree = kFirstFileDescriptor + static_cast<int>(count);
  for (std::string& argument : m_arguments) {
    if (!ArgumentReference::NeedsReference(argument)) {
      continue;
    }
    const int childNumber = kFirstFileDescriptor + static_cast<int>(m_files.size());
    m_files.push_back(AboveChildNumbers(UniqueFd(ArgumentReference::CreateSealedFile(argument)), firstFree));
    argument = ArgumentReference::Format({childNumber, argument.size()});
  }
}

int LongArguments::FirstUnusedDescriptor() const { return kFirstFileDescriptor + static_cast<int>(m_files.size()); }

}  // namespace OrvDialogs
