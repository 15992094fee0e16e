/*
 * Holds the settings and the launcher that the dialogs share, with setters that take the recursive
 * lock. A language number out of range counts as not set and is replaced when LanguageArgument
 * next needs one.
 */
#include "dialogs-lib/LibraryState.h"

#include "dialogs-lib/OrvDialogs.h"
#include "dialogs-lib/OsLanguage.h"

namespace OrvDialogs {

namespace {
// Numbers 0 to 2 count as set. SetLanguage(-1) is stored as 4294967295, which is not below 3 and
// so reads as not set.
constexpr std::uint32_t kLanguageCount = 3;
}  // namespace

std::uint32_t g_appLanguage = 0;
std::string g_appPath;
std::optional<std::string> g_orvSignVersion;
std::unique_ptr<AppLauncher> appLchr;

std::string LanguageArgument() {
  // The detected language is stored, so later calls reuse it until SetLanguage stores another
  // number.
  if (!languageIsSet()) {
    SetCurrentOSLanguage();
  }
  return std::to_string(g_appLanguage);
}

void SetLanguage(int language) {
  const std::lock_guard lock(LibraryLock());
  g_appLanguage = static_cast<std::uint32_t>(language);
}

void SetAppPath(const char* path) {
  const std::lock_guard lock(LibraryLock());
  g_appPath = path != nullptr ? path : "";
}

void SetOrvSignVersion(const char* version) {
  const std::lock_guard lock(LibraryLock());
  // Null removes the version, while an empty text is kept as a version that is set.
  g_orvSignVersion = version != nullptr ? std::optional<std::string>(version) : std::nullopt;
}

bool languageIsSet() {
  const std::lock_guard lock(LibraryLock());
  return g_appLanguage < kLanguageCount;
}

void SetCurrentOSLanguage() {
  const std::lock_guard lock(LibraryLock());
  g_appLanguage = LanguageOfLocale(CurrentLocaleIdentifier());
}

}  // namespace OrvDialogs
