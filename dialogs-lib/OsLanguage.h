// The dialog language of the operating system's locale.
#pragma once

#include <cstdint>
#include <string_view>

namespace OrvDialogs {

// The locale identifier of messages as setlocale would resolve it: LC_ALL, else LC_MESSAGES, else LANG
// (the first that is set and not empty); empty when none is.
std::string_view CurrentLocaleIdentifier();

// "cs_CZ.UTF-8" → 0, "sk_SK" → 1, anything else (also "C" and "POSIX") → 2: the language part, before
// any "_", "." or "@", compared without regard to case.
std::uint32_t LanguageOfLocale(std::string_view identifier);

}  // namespace OrvDialogs
