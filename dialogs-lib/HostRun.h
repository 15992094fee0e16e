// What every dialog operation shares: one waiting host run, argument texts, and the guard that runs an
// operation under the library's lock and turns an exception into status 7 and a log line.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs-common/HostProtocol.h"
#include "dialogs-common/Status.h"
#include "dialogs-common/Wipe.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {

using ArgumentList = std::vector<std::string>;
using ArgumentPairs = std::initializer_list<std::pair<std::string_view, std::string_view>>;

// Appends each key and its value to a command line.
inline void AppendArguments(ArgumentList& arguments, ArgumentPairs pairs) {
  for (const auto& [key, value] : pairs) {
    arguments.emplace_back(key);
    arguments.emplace_back(value);
  }
}

// The command line of one window: "-window <window>", then each key and its value.
inline ArgumentList WindowArguments(std::string_view window, ArgumentPairs pairs) {
  ArgumentList arguments;
  AppendArguments(arguments, {{HostProtocol::Key::kWindow, window}});
  AppendArguments(arguments, pairs);
  return arguments;
}

struct RunOptions {
  // The host's exit status is returned as it is, also 9 and above, without a log line.
  bool rawExitStatus = false;
};

// What a finished run left behind: the host's exit status and its whole output, which AnswerParsers.h reads
// as the window's answer. The output may carry a password, so it is wiped when dropped.
struct HostOutput {
  std::int64_t status = Status::kOk;
  std::string text;

  HostOutput(std::int64_t exitStatus, std::string output) : status(exitStatus), text(std::move(output)) {}
  HostOutput(HostOutput&&) = default;
  HostOutput& operator=(HostOutput&&) = delete;
  ~HostOutput() { WipeText(text); }
};

// Starts the host with `arguments` in a new launcher kept in appLchr and returns it; throws when it cannot
// be started, and then leaves appLchr empty.
AppLauncher& StartHost(const ArgumentList& arguments);

// Starts the host with StartHost, waits for it and collects its exit status and output.
HostOutput RunHost(const ArgumentList& arguments, RunOptions options = {});

// A text argument: throws std::invalid_argument naming `what` when it is null or not UTF-8.
std::string TextArgument(const char* text, const char* what);
// Like TextArgument, but a null pointer gives the empty text.
std::string OptionalTextArgument(const char* text, const char* what);

// Logs "Exception occured:" with the exception's text and the call stack.
void LogException(const char* what) noexcept;

// Runs one operation of the library under its lock.
template <typename Body>
std::int64_t Guarded(Body&& body) noexcept {
  try {
    const std::lock_guard lock(LibraryLock());
    return std::forward<Body>(body)();
  } catch (const std::exception& error) {
    LogException(error.what());
  } catch (...) {
    LogException("unknown exception");
  }
  return Status::kFailure;
}

}  // namespace OrvDialogs
