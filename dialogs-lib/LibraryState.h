// Process-wide state of the library. Every exported function uses it under LibraryLock, so that callers
// on several threads are served one after another.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs-lib/AppLauncher.h"
#include "dialogs-lib/LibraryLog.h"

namespace OrvDialogs {

// 0 Czech, 1 Slovak, 2 English; 3 or more: follow the operating system at the next dialog.
extern std::uint32_t g_appLanguage;
extern std::string g_appPath;
extern std::optional<std::string> g_orvSignVersion;
// The launcher of the most recently started dialog.
extern std::unique_ptr<AppLauncher> appLchr;

// The lock that serializes every call into the library: a call from a second thread waits until the first
// has returned. Recursive, so that an operation may call the exported settings functions.
inline std::recursive_mutex& LibraryLock() {
  static std::recursive_mutex lock;
  return lock;
}

// The language a dialog sends, in decimal; first takes it from the operating system while it is not set.
std::string LanguageArgument();

}  // namespace OrvDialogs
