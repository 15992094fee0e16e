// One run of PromptHost for one dialog: starts it, collects its answer and exit status, and takes the log
// it sends back into the library's log.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs-lib/ChildProcess.h"

namespace OrvDialogs {

class AppLauncher {
 public:
  AppLauncher() = default;
  AppLauncher(const AppLauncher&) = delete;
  AppLauncher& operator=(const AppLauncher&) = delete;
  // The collected output may hold a password: it is wiped.
  ~AppLauncher();

  // Starts the host found at `appPath` (see FindHostExecutable) with `arguments`; does not wait. Throws
  // when the host cannot be started, with a text naming the cause.
  void Launch(const std::string& appPath, const std::vector<std::string>& arguments);

  // Collects the host's whole output while it runs, then reaps it.
  void WaitUntilExit();
  // The same within `limit`; false when the host still runs then (it is left running).
  bool WaitUntilExit(std::chrono::milliseconds limit);
  // Ends a host that still runs, as a replaced launcher does.
  void End() { m_guiTask.End(); }

  // The exit status: below 9 unchanged; anything else logs "Unknown error code number occured:%d\n" and
  // gives 7. A status that was lost counts as 0 when the host answered, so that a complete answer is not
  // thrown away, else as 7; either way with a log line.
  std::int32_t GetTerminationStatus() const;
  std::int32_t GetRawTerminationStatus() const;

  // The whole collected output, moved out.
  std::string TakeOutput() { return std::exchange(m_output, {}); }

  // The re-insert-card commands; false when the host no longer reads (never raises SIGPIPE).
  bool WriteCommand(std::string_view command) { return m_guiTask.WriteInput(command); }
  void CloseInput() { m_guiTask.CloseInput(); }

 private:
  std::int32_t StatusOrLost() const;

  ChildProcess m_guiTask;
  std::string m_output;
};

}  // namespace OrvDialogs
