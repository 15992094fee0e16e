#include "dialogs-lib/LibraryState.h"

#include "dialogs-lib/OrvDialogs.h"
#include "dialogs-lib/OsLanguage.h"

namespace OrvDialogs {

namespace {
constexpr std::uint32_t kLanguageCount = 3;
}  // namespace

std::uint32_t g_appLanguage = 0;
std::string g_appPath;
std::optional<std::string> g_orvSignVersion;
std::optional<std::string> g_logBuffer;
std::unique_ptr<AppLauncher> appLchr;

std::recursive_mutex& LibraryLock() {
  static std::recursive_mutex lock;
  return lock;
}

void AppendLogLine(std::string_view text) {
  if (!g_logBuffer) {
    g_logBuffer.emplace();
  }
  g_logBuffer->append(text);
  g_logBuffer->push_back('\n');
}

std::string LanguageArgument() {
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
  g_orvSignVersion = version != nullptr ? std::optional<std::string>(version) : std::nullopt;
}

const char* GetLogBuffer() {
  const std::lock_guard lock(LibraryLock());
  return g_logBuffer ? g_logBuffer->c_str() : nullptr;
}

bool languageIsSet() {
  const std::lock_guard lock(LibraryLock());
  return g_appLanguage < kLanguageCount;
}

void SetCurrentOSLanguage() {
  const std::lock_guard lock(LibraryLock());
  g_appLanguage = LanguageOfLocale(CurrentLocaleIdentifier());
}

void logMsg(const char* text) {
  const std::lock_guard lock(LibraryLock());
  if (text != nullptr) {
    AppendLogLine(text);
  }
}

}  // namespace OrvDialogs
