// One run of PromptHost for one dialog: starts it, collects its answer and exit status, and takes the log
// it sends back into the library's log.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs-lib/ChildProcess.h"

namespace OrvDialogs {

class AppLauncher {
 public:
  // Starts the host found at `appPath` (see FindHostExecutable) with `arguments`; does not wait. Throws
  // when the host cannot be started, with a text naming the cause.
  void Launch(const std::string& appPath, const std::vector<std::string>& arguments);

  // Collects the host's whole output while it runs, then reaps it.
  void WaitUntilExit();

  // The exit status: below 9 unchanged; anything else logs "Unknown error code number occured:%d\n" and
  // gives 7.
  std::int32_t GetTerminationStatus() const;
  std::int32_t GetRawTerminationStatus() const { return m_status; }

  // Hands out the answer when it begins with `windowName` and returns 0; else 7, with a log line unless
  // nothing was written. The collected output is moved out.
  std::int32_t GetStdoutResponse(std::string_view windowName, std::string& answer);

  // The re-insert-card commands; false when the host no longer reads (never raises SIGPIPE).
  bool WriteCommand(std::string_view command) { return m_guiTask.WriteInput(command); }
  void CloseInput() { m_guiTask.CloseInput(); }

 private:
  ChildProcess m_guiTask;
  std::string m_output;
  std::int32_t m_status = 0;
};

}  // namespace OrvDialogs
