#include "dialogs-lib/AppLauncher.h"

#include <algorithm>

#include "dialogs-common/Base64.h"
#include "dialogs-common/Utf8.h"
#include "dialogs-lib/HostExecutable.h"
#include "dialogs-lib/LibraryState.h"
#include "dialogs-common/Status.h"
#include "support/OrvIconv.h"

namespace OrvDialogs {
namespace {

constexpr std::uint32_t kFirstUnknownStatus = 9;

// The host's log as UTF-8; bytes that are not UTF-8 are shown as '\xNN' so that the library's log stays
// valid text.
std::string AsUtf8Text(const std::string& bytes) {
  return IsValidUtf8(bytes) ? bytes : OrvIconv::Convert<char, char>(bytes, "UTF-8", "UTF-8");
}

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
  if (m_output.empty()) {
    return Status::kFailure;
  }
  if (!IsValidUtf8(m_output) || !m_output.starts_with(windowName)) {
    AppendLogLine("Chybná odpověď od " + std::string(windowName) + " okna.\n");
    return Status::kFailure;
  }
  answer = std::move(m_output);
  m_output.clear();
  return Status::kOk;
}

std::int32_t AppLauncher::ProcessLogFromGUI(std::string_view answer) {
  const std::vector<std::string> tokens = SplitAnswer(answer);
  const auto logKey = std::find(tokens.begin(), tokens.end(), "-log");
  if (logKey == tokens.end()) {
    AppendLogLine("Odpověď z GUI neobsahovala log.\n");
    return Status::kFailure;
  }
  if (logKey + 1 == tokens.end() || (logKey + 1)->empty()) {
    AppendLogLine("log z GUI aplikace je prazdný");
    return Status::kOk;
  }
  AppendLogLine("log z GUI aplikace: " + AsUtf8Text(Base64::DecodeUntilForeign(*(logKey + 1))) + " \n");
  return Status::kOk;
}

std::vector<std::string> SplitAnswer(std::string_view answer) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  for (;;) {
    const std::size_t space = answer.find(' ', start);
    tokens.emplace_back(answer.substr(start, space == std::string_view::npos ? std::string_view::npos : space - start));
    if (space == std::string_view::npos) {
      return tokens;
    }
    start = space + 1;
  }
}

}  // namespace OrvDialogs
