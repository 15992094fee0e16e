// A child process with its standard input and output on pipes; standard error is shared with the caller.
// The child is always reaped: by Wait, or on destruction, which ends a child that still runs.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs-lib/UniqueFd.h"

namespace OrvDialogs {

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();

  // Starts `program` with `arguments` (after the program itself). Every caller-supplied value is passed by
  // reference to a sealed memory file (dialogs-lib/LongArguments.h); the child gets only
  // descriptors 0, 1 and 2 and those files, SIGPIPE at its default action and an empty signal mask. Throws std::system_error naming the
  // cause when the program cannot be started (a failed exec included).
  void Start(const std::string& program, const std::vector<std::string>& arguments);

  // Writes all bytes to the child's standard input. False when the child is gone or no longer reads, or
  // the input is closed; this never raises SIGPIPE in the caller.
  bool WriteInput(std::string_view bytes);
  void CloseInput();

  // Appends everything the child writes to its standard output to `output` while it runs, then reaps it
  // and closes both pipes. Returns the exit status, or 128 plus the signal number for a child ended by a
  // signal. A second call returns the same status. Throws std::logic_error when no child was started.
  int Wait(std::string& output);

 private:
  bool TryReap();
  void Reap();
  void EndRunningChild();

  pid_t m_pid = -1;
  std::optional<int> m_status;
  UniqueFd m_input;
  UniqueFd m_output;
};

}  // namespace OrvDialogs
