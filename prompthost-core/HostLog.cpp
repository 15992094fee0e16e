/*
 * Keeps one process-wide text behind a mutex: each function here locks it for its whole body or
 * goes through LogLine, and reading gives a copy or an encoded copy, so no caller holds the string
 * itself.
 */
#include "prompthost-core/HostLog.h"

#include <mutex>

#include "dialogs-common/Base64.h"
#include "dialogs-common/CallStack.h"

namespace PromptHost::HostLog {
namespace {

// The standard-input listener may log from its thread while a window logs on the main thread.
std::mutex g_logMutex;
std::optional<std::string> g_log;

}  // namespace

void LogLine(std::string_view text) {
  const std::lock_guard lock(g_logMutex);
  if (!g_log) {
    g_log.emplace();
  }
  g_log->append(text);
  g_log->push_back('\n');
}

// Takes no lock of its own: LogLine locks g_logMutex, which must not be locked twice by one
// thread.
void LogException(std::string_view what) {
  LogLine(std::string("Exception occured:\n").append(what).append("\n").append(OrvDialogs::CallStack()));
}

std::optional<std::string> Text() {
  const std::lock_guard lock(g_logMutex);
  return g_log;
}

std::string Base64() {
  const std::lock_guard lock(g_logMutex);
  if (!g_log) {
    return {};
  }
  return OrvDialogs::Base64::Encode(reinterpret_cast<const unsigned char*>(g_log->data()), g_log->size());
}

void Clear() {
  const std::lock_guard lock(g_logMutex);
  g_log.reset();
}

}  // namespace PromptHost::HostLog
