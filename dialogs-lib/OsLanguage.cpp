/*
 * Picks a locale name from the environment and, in a separate call, reduces it to a language
 * number; an empty name matches neither Czech nor Slovak and so gives English.
 */
#include "dialogs-lib/OsLanguage.h"

#include <cstdlib>
#include <strings.h>

#include <string>

namespace OrvDialogs {
namespace {

constexpr std::uint32_t kCzech = 0;
constexpr std::uint32_t kSlovak = 1;
constexpr std::uint32_t kEnglish = 2;

bool EqualsIgnoringCase(std::string_view a, const char* b) {
  const std::string text(a);
  return strcasecmp(text.c_str(), b) == 0;
}

}  // namespace

std::string_view CurrentLocaleIdentifier() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') {
      // The view points into the environment's own string, so it must be used before that variable
      // is changed.
      return value;
    }
  }
  return {};
}

std::uint32_t LanguageOfLocale(std::string_view identifier) {
  const std::string_view language = identifier.substr(0, identifier.find_first_of("_.@"));
  if (EqualsIgnoringCase(language, "CS")) {
    return kCzech;
  }
  if (EqualsIgnoringCase(language, "SK")) {
    return kSlovak;
  }
  return kEnglish;
}

}  // namespace OrvDialogs
