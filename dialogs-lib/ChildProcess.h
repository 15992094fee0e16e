// A child process with its standard input and output on pipes; standard error is shared with the caller,
// or /dev/null when the caller has none. The child is always reaped: by Wait, or on destruction, which
// ends a child that still runs.
//
// The program does not run as the caller's own child but under a small keeper process that never executes
// anything else and ends without signalling the caller. The keeper waits for the program and sends its
// status back on a pipe, so neither a SIGCHLD handler of the caller's that reaps every child nor an
// ignored SIGCHLD can take the status, and the caller receives no SIGCHLD for a dialog at all. The keeper,
// and the program until its exec, share the caller's memory: starting them copies none of it, so a large
// caller starts a dialog as fast as a small one.
#pragma once

#include <chrono>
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
  // reference to a sealed memory file (dialogs-lib/LongArguments.h); the program gets only
  // descriptors 0, 1 and 2 and those files, every signal the caller handles at its default action (SIGPIPE
  // and SIGCHLD as well) and an empty signal mask. Throws std::system_error naming the cause when the
  // program cannot be started (a failed exec included).
  void Start(const std::string& program, const std::vector<std::string>& arguments);

  // Writes all bytes to the child's standard input. False when the child is gone or no longer reads, or
  // the input is closed; this never raises SIGPIPE in the caller.
  bool WriteInput(std::string_view bytes);
  void CloseInput();

  // Appends everything the child writes to its standard output to `output` while it runs, then reaps it
  // and closes both pipes. The output grows without leaving copies of itself in freed memory. Returns the
  // exit status, 128 plus the signal number for a child ended by a signal, or nothing when the status was
  // lost (its keeper was killed). A second call returns the same. Throws std::logic_error when no child
  // was started.
  std::optional<int> Wait(std::string& output);
  // As Wait, but gives up when the child still runs after `limit`: false, and the child runs on.
  bool WaitFor(std::string& output, std::chrono::milliseconds limit);
  std::optional<int> Status() const { return m_status; }

  // Ends a child that still runs (SIGTERM, SIGKILL after a grace period) and reaps it.
  void End();

 private:
  bool Collect(std::string& output, std::optional<std::chrono::steady_clock::time_point> deadline);
  bool AwaitEnd(int timeoutMs);
  void TakeReport();
  void Signal(int signal);
  void ReapKeeper();

  UniqueFd m_keeper;   // pidfd of the keeper
  UniqueFd m_program;  // pidfd of the program
  UniqueFd m_reports;  // the keeper's reports
  UniqueFd m_input;
  UniqueFd m_output;
  void* m_stacks = nullptr;  // the keeper's and the program's, in our memory, which both share
  bool m_started = false;
  bool m_ended = false;
  std::optional<int> m_status;
};

}  // namespace OrvDialogs
