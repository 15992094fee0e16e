// The argument list of a child, with every caller-supplied value replaced by a reference to a sealed memory
// file (dialogs-common/ArgumentReference.h). A command line is readable by every local account
// (/proc/<pid>/cmdline, ps); a memory file only by the user's own processes. So the document, its preview,
// the hash, the texts, names and lists never appear on it, whatever their length; only the keys, the
// window's name, the language and the small numbers do. The list is read as pairs of a key and its value.
// The child inherits the files as descriptors 3, 4, ... in the order of the values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialogs-lib/UniqueFd.h"

namespace OrvDialogs {

class LongArguments {
 public:
  // Throws std::system_error when a memory file cannot be made.
  explicit LongArguments(std::vector<std::string> arguments);

  // True when `value`, given for `key`, may stay on the command line: a key that carries no content of the
  // caller's, and a value short enough for one argument.
  static bool TravelsPlain(std::string_view key, std::string_view value);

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
