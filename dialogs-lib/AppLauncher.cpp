#include "dialogs-lib/AppLauncher.h"

#include "dialogs-common/Status.h"
#include "dialogs-lib/AnswerParsers.h"
#include "dialogs-lib/HostExecutable.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {
namespace {

constexpr std::uint32_t kFirstUnknownStatus = 9;

}  // namespace

void AppLauncher::Launch(const std::string& appPath, const std::vector<std::string>& arguments) {
  m_guiTask.Start(FindHostExecutable(appPath), arguments);
}

void AppLauncher::WaitUntilExit() { m_status = m_guiTask.Wait(m_output); }

std::int32_t AppLauncher::GetTerminationStatus() const {
  if (static_cast<std::uint32_t>(m_status) < kFirstUnknownStatus) {
    return m_status;
  }
  AppendLogLine("Unknown error code number occured:" + std::to_string(m_status) + "\n");
  return Status::kFailure;
}

std::int32_t AppLauncher::GetStdoutResponse(std::string_view windowName, std::string& answer) {
  const std::int32_t result = CheckAnswer(m_output, windowName);
  if (result == Status::kOk) {
    answer = std::move(m_output);
    m_output.clear();
  }
  return result;
}

}  // namespace OrvDialogs
