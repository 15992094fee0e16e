// The host's command line with every value that came by reference to an inherited memory file read in
// (dialogs-common/ArgumentReference.h). Built once at entry, before the argument reader sees the values.
#pragma once

#include <string>
#include <vector>

namespace PromptHost {

class ResolvedCommandLine {
 public:
  // A reference that cannot be read leaves an empty value and makes the command line incomplete; the
  // reason goes to the host's log.
  ResolvedCommandLine(int argc, char** argv);
  ResolvedCommandLine(const ResolvedCommandLine&) = delete;
  ResolvedCommandLine& operator=(const ResolvedCommandLine&) = delete;

  int Count() const { return static_cast<int>(m_arguments.size()); }
  char** Values() { return m_pointers.data(); }
  bool Complete() const { return m_complete; }

 private:
  std::vector<std::string> m_arguments;
  std::vector<char*> m_pointers;
  bool m_complete = true;
};

}  // namespace PromptHost
