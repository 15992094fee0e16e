#include "prompthost-core/ToolkitLanguage.h"

#include <string_view>

namespace PromptHost {
namespace {

bool IsPlainC(std::string_view locale) { return locale.empty() || locale == "C" || locale == "POSIX"; }

// "cs_CZ.UTF-8@euro" → "cs_CZ": the part gettext looks catalogues up by.
std::string LanguageOf(std::string_view localeName) {
  return std::string(localeName.substr(0, localeName.find_first_of(".@")));
}

}  // namespace

ToolkitLanguage ChooseToolkitLanguage(std::optional<int> windowLanguage, const char* userLocale,
                                      const char* userLocaleName) {
  ToolkitLanguage chosen;
  // A locale gettext does not ignore LANGUAGE in, and that every system has.
  chosen.messagesLocale = userLocale != nullptr && !IsPlainC(userLocale) ? userLocale : "C.UTF-8";
  if (windowLanguage) {
    chosen.languageList = *windowLanguage == 0 ? "cs" : *windowLanguage == 1 ? "sk" : "en";
  } else if (userLocale == nullptr && userLocaleName != nullptr && !IsPlainC(userLocaleName)) {
    // The user's locale is not generated on this system; its language still has catalogues.
    chosen.languageList = LanguageOf(userLocaleName);
  }
  return chosen;
}

}  // namespace PromptHost
