// What every dialog operation shares: the course of one waiting host run, argument texts, answer fields,
// and the guard that runs an operation under the library's lock and turns an exception into status 7 and
// a log line.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogs-common/Status.h"
#include "dialogs-lib/LibraryState.h"

namespace OrvDialogs {

using ArgumentList = std::vector<std::string>;

struct RunOptions {
  // The host's exit status is returned as it is, also 9 and above, without a log line.
  bool rawExitStatus = false;
  // The whole answer is appended to the log.
  bool logAnswer = false;
};

// Either the operation's result, or (status 0) an answer that the operation parses.
struct HostReply {
  std::int64_t status = Status::kOk;
  std::optional<std::string> answer;
};

// Starts the host with `arguments` in a new launcher kept in appLchr and returns it; throws when it cannot
// be started, and then leaves appLchr empty.
AppLauncher& StartHost(const ArgumentList& arguments);

// Starts the host with StartHost, waits for it, takes over its log and decides: a non-zero exit status,
// else a failed answer (7), else an answer without log (0, nothing to parse), else the answer to parse.
HostReply RunHost(std::string_view window, const ArgumentList& arguments, RunOptions options = {});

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
