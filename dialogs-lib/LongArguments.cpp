#include "dialogs-lib/LongArguments.h"

#include <fcntl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <system_error>

#include "dialogs-common/ArgumentReference.h"
#include "dialogs-common/HostProtocol.h"

namespace OrvDialogs {
namespace {

constexpr int kFirstFileDescriptor = STDERR_FILENO + 1;

// The keys whose values are ours, not the caller's: the window's name, the language and small numbers.
namespace Key = HostProtocol::Key;
constexpr std::array<std::string_view, 6> kPlainKeys{Key::kWindow, Key::kLanguage, Key::kIcon,
                                                     Key::kButton, Key::kSelectedCert, Key::kSelectedItem};

// Values sit at the odd positions, each after its key. An empty value carries nothing and stays plain.
bool GoesByReference(const std::vector<std::string>& arguments, std::size_t index) {
  if (index % 2 == 0) {
    return ArgumentReference::NeedsReference(arguments[index]);
  }
  const std::string& value = arguments[index];
  return !value.empty() && !LongArguments::TravelsPlain(arguments[index - 1], value);
}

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

bool LongArguments::TravelsPlain(std::string_view key, std::string_view value) {
  return !ArgumentReference::NeedsReference(value) &&
         std::find(kPlainKeys.begin(), kPlainKeys.end(), key) != kPlainKeys.end();
}

LongArguments::LongArguments(std::vector<std::string> arguments) : m_arguments(std::move(arguments)) {
  int count = 0;
  for (std::size_t i = 0; i < m_arguments.size(); ++i) {
    count += GoesByReference(m_arguments, i) ? 1 : 0;
  }
  const int firstFree = kFirstFileDescriptor + count;
  for (std::size_t i = 0; i < m_arguments.size(); ++i) {
    if (!GoesByReference(m_arguments, i)) {
      continue;
    }
    std::string& argument = m_arguments[i];
    const int childNumber = kFirstFileDescriptor + static_cast<int>(m_files.size());
    m_files.push_back(AboveChildNumbers(UniqueFd(ArgumentReference::CreateSealedFile(argument)), firstFree));
    argument = ArgumentReference::Format({childNumber, argument.size()});
  }
}

int LongArguments::FirstUnusedDescriptor() const { return kFirstFileDescriptor + static_cast<int>(m_files.size()); }

}  // namespace OrvDialogs
