/*
 * Keeps one growing text, absent until something is logged, so that readers can tell no log (null)
 * from a logged empty line.
 */
#include "dialogs-lib/LibraryLog.h"

#include "dialogs-lib/LibraryState.h"
#include "dialogs-lib/OrvDialogs.h"

namespace OrvDialogs {

std::optional<std::string> g_logBuffer;

void AppendLogLine(std::string_view text) {
  if (!g_logBuffer) {
    g_logBuffer.emplace();
  }
  g_logBuffer->append(text);
  g_logBuffer->push_back('\n');
}

const char* GetLogBuffer() {
  const std::lock_guard lock(LibraryLock());
  // The pointer leads into g_logBuffer itself, so an append that reallocates leaves it dangling.
  return g_logBuffer ? g_logBuffer->c_str() : nullptr;
}

void logMsg(const char* text) {
  const std::lock_guard lock(LibraryLock());
  if (text != nullptr) {
    AppendLogLine(text);
  }
}

}  // namespace OrvDialogs
