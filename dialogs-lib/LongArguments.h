// The argument list of a child, with every value too long for one program argument replaced by a reference
// to a sealed memory file (dialogs-common/ArgumentReference.h). The child inherits the files as descriptors
// 3, 4, ... in the order of the values; short values are left exactly as they are.
#pragma once

#include <string>
#include <vector>

#include "dialogs-lib/UniqueFd.h"

namespace OrvDialogs {

class LongArguments {
 public:
  // Throws std::system_error when a memory file cannot be made.
  explicit LongArguments(std::vector<std::string> arguments);

  const std::vector<std::string>& Arguments() const { return m_arguments; }
  // The files, to be placed in the child under 3, 4, ... in this order.
  const std::vector<UniqueFd>& Files() const { return m_files; }
  // The first descriptor number above the files; the child gets nothing from there on.
  int FirstUnusedDescriptor() const;

 private:
  std::vector<std::string> m_arguments;
  std::vector<UniqueFd> m_files;
};

}  // namespace OrvDialogs
