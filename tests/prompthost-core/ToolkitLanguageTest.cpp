#include "prompthost-core/ToolkitLanguage.h"

#include <gtest/gtest.h>

namespace {

using PromptHost::ChooseToolkitLanguage;

TEST(ToolkitLanguage, TheWindowsLanguageElseTheUsers) {
  struct Case {
    std::optional<int> window;
    const char* userLocale;  // what the user's settings gave, null: not generated
    const char* userName;
    const char* messagesLocale;
    const char* languageList;
  };
  for (const Case& c : {
           // The window's language wins over the user's, generated or not.
           Case{0, "en_US.UTF-8", "en_US.UTF-8", "en_US.UTF-8", "cs"},
           Case{1, nullptr, "cs_CZ.UTF-8", "C.UTF-8", "sk"},
           Case{2, "cs_CZ.UTF-8", "cs_CZ.UTF-8", "cs_CZ.UTF-8", "en"},
           // gettext ignores LANGUAGE under plain C: the messages locale becomes C.UTF-8.
           Case{0, "C", nullptr, "C.UTF-8", "cs"},
           Case{0, "POSIX", "POSIX", "C.UTF-8", "cs"},
           // Without a language of its own the window follows the user: a generated locale as it is…
           Case{std::nullopt, "sk_SK.UTF-8", "sk_SK.UTF-8", "sk_SK.UTF-8", ""},
           // …one that is not generated through its language's catalogues…
           Case{std::nullopt, nullptr, "cs_CZ.UTF-8@euro", "C.UTF-8", "cs_CZ"},
           Case{std::nullopt, nullptr, "sk_SK", "C.UTF-8", "sk_SK"},
           // …and no locale at all untranslated.
           Case{std::nullopt, "C", "C", "C.UTF-8", ""},
           Case{std::nullopt, nullptr, nullptr, "C.UTF-8", ""},
       }) {
    SCOPED_TRACE(std::to_string(c.window.value_or(-1)) + " " + (c.userLocale ? c.userLocale : "<failed>") + " " +
                 (c.userName ? c.userName : "<unset>"));
    const PromptHost::ToolkitLanguage chosen = ChooseToolkitLanguage(c.window, c.userLocale, c.userName);
    EXPECT_EQ(chosen.messagesLocale, c.messagesLocale);
    EXPECT_EQ(chosen.languageList, c.languageList);
  }
}

}  // namespace
