// The language of the toolkit's own texts (the file chooser and its buttons, the text fields' menus): the
// window's language, else the user's. The toolkit translates them through gettext with the catalogues the
// system has; gettext follows its language list (LANGUAGE) wherever the messages locale is not plain "C",
// so a window's language needs no locale of that language to be generated.
#pragma once

#include <optional>
#include <string>

namespace PromptHost {

struct ToolkitLanguage {
  // For setlocale(LC_MESSAGES, …).
  std::string messagesLocale;
  // For LANGUAGE; empty leaves the variable as the user set it.
  std::string languageList;
};

// `windowLanguage`: 0 Czech, 1 Slovak, any other value English; nothing for a window without a language.
// `userLocale`: the messages locale the user's settings gave (setlocale(LC_MESSAGES, "")), null when it
// could not be set (not generated). `userLocaleName`: the name the user asked for (LC_ALL, else
// LC_MESSAGES, else LANG), null when none.
ToolkitLanguage ChooseToolkitLanguage(std::optional<int> windowLanguage, const char* userLocale,
                                      const char* userLocaleName);

}  // namespace PromptHost
