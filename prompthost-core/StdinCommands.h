// Splits what arrives on standard input into the re-insert-card commands. Reads do not keep the bounds of
// the writes: two commands sent back to back may arrive in one read, and one command may arrive in two.
// Every command begins with the same word, so a command ends where the next one begins; a text that may
// still grow into a command is kept until the rest arrives.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace PromptHost {

class StdinCommands {
 public:
  // The whole texts that `data` completes, in order: commands, and texts that can be no command (for the
  // caller to log as unknown).
  std::vector<std::string> Take(std::string_view data);

 private:
  std::string m_pending;
};

}  // namespace PromptHost
