#include "dialogs-lib/HostRun.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "dialogs-common/Base64.h"
#include "dialogs-common/CallStack.h"
#include "dialogs-common/Utf8.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {

HostReply RunHost(std::string_view window, const ArgumentList& arguments, RunOptions options) {
  appLchr = std::make_unique<AppLauncher>();
  AppLauncher& launcher = *appLchr;
  launcher.Launch(g_appPath, arguments);
  launcher.WaitUntilExit();
  const std::int64_t status =
      options.rawExitStatus ? launcher.GetRawTerminationStatus() : launcher.GetTerminationStatus();

  std::string answer;
  const std::int64_t readResult = launcher.GetStdoutResponse(window, answer);
  std::int64_t logResult = Status::kOk;
  if (readResult == Status::kOk) {
    if (options.logAnswer) {
      AppendLogLine(answer);
    }
    logResult = AppLauncher::ProcessLogFromGUI(answer);
  }

  if (status != Status::kOk) {
    return {status, std::nullopt};
  }
  if (readResult != Status::kOk) {
    return {readResult, std::nullopt};
  }
  if (logResult != Status::kOk) {
    return {Status::kOk, std::nullopt};
  }
  return {Status::kOk, std::move(answer)};
}

std::string TextArgument(const char* text, const char* what) {
  if (text == nullptr) {
    throw std::invalid_argument(std::string(what) + " is missing");
  }
  if (!IsValidUtf8(text)) {
    throw std::invalid_argument(std::string(what) + " is not valid UTF-8");
  }
  return text;
}

std::string OptionalTextArgument(const char* text, const char* what) {
  return text == nullptr ? std::string() : TextArgument(text, what);
}

std::optional<std::int64_t> ParseDecimal(std::string_view token) {
  if (token.starts_with('+')) {
    token.remove_prefix(1);
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (token.empty() || error != std::errc() || end != token.data() + token.size()) {
    return std::nullopt;
  }
  return value;
}

std::string DecodeAnswerField(const std::vector<std::string>& tokens, std::size_t index) {
  if (index >= tokens.size()) {
    return {};
  }
  return Base64::DecodeSkippingForeign(tokens[index]);
}

bool CopyToBuffer(const std::string& text, char* buffer, unsigned int size) {
  if (text.size() >= size) {
    return false;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return true;
}

void LogException(const char* what) noexcept {
  try {
    AppendLogLine(std::string("Exception occured:\n") + what + "\n" + CallStack());
  } catch (...) {
    // Out of memory while logging: the status code still reports the failure.
  }
}

}  // namespace OrvDialogs
