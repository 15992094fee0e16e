// Every text the host puts on a button, label or title, in Czech, Slovak and English. Texts that callers
// pass (messages, names, validity sentences) are shown as they come and never pass through here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace PromptHost {

class AppStrings {
 public:
  using Table = std::map<std::string, std::string, std::less<>>;

  AppStrings();

  // 0 Czech, 1 Slovak, any other value English.
  int language() const { return m_language; }
  void setLanguage(int language) { m_language = language; }

  // The key's text in the current language; nothing for a key that is not in the tables.
  std::optional<std::string> getString(std::string_view key) const;

  // The day word and the "remains" word that agree with a number of days.
  std::string dayWord(std::int64_t days) const;
  std::string remainsWord(std::int64_t days) const;

  const Table& czStrings() const;
  const Table& skStrings() const;
  const Table& enStrings() const;

 private:
  int m_language = 0;
};

// The keys of those words: 1 "day"/"remains"; 2, 3, 4 "days2"/"remains2"; every other number "days5"/"remains".
std::string_view DayWordKey(std::int64_t days);
std::string_view RemainsWordKey(std::int64_t days);

}  // namespace PromptHost
