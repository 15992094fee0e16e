/*
 * Runs the host through a ChildProcess, gathers its output in `m_output` and maps its exit status
 * to one the library knows.
 */
#include "dialogs-lib/AppLauncher.h"

#include "dialogs-common/Status.h"
#include "dialogs-common/Wipe.h"
#include "dialogs-lib/HostExecutable.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {
namespace {

constexpr std::uint32_t kFirstUnknownStatus = 9;

}  // namespace

AppLauncher::~AppLauncher() { WipeText(m_output); }

void AppLauncher::Launch(const std::string& appPath, const std::vector<std::string>& arguments) {
  m_guiTask.Start(FindHostExecutable(appPath), arguments);
}

void AppLauncher::WaitUntilExit() { m_guiTask.Wait(m_output); }

bool AppLauncher::WaitUntilExit(std::chrono::milliseconds limit) { return m_guiTask.WaitFor(m_output, limit); }

// Judges a lost status by `m_output`, so it must be asked before TakeOutput empties that, or a
// complete answer would count as none.
std::int32_t AppLauncher::StatusOrLost() const {
  if (const std::optional<int> status = m_guiTask.Status()) {
    return *status;
  }
  AppendLogLine(m_output.empty() ? "The host's exit status was lost, and it gave no answer."
                                 : "The host's exit status was lost; its answer is taken as it is.");
  return m_output.empty() ? Status::kFailure : Status::kOk;
}

std::int32_t AppLauncher::GetRawTerminationStatus() const { return StatusOrLost(); }

std::int32_t AppLauncher::GetTerminationStatus() const {
  const std::int32_t status = StatusOrLost();
  // The cast makes a negative status a huge number, so one comparison refuses both ends: 8 passes,
  // while -1 and 137 (ended by SIGKILL) become the general failure.
  if (static_cast<std::uint32_t>(status) < kFirstUnknownStatus) {
    return status;
  }
  AppendLogLine("Unknown error code number occured:" + std::to_string(status) + "\n");
  return Status::kFailure;
}

}  // namespace OrvDialogs
