// Overwrites a secret (a password) before its memory is given back, in a way the compiler keeps.
#pragma once

#include <string.h>

#include <string>

namespace OrvDialogs {

inline void WipeText(std::string& text) { ::explicit_bzero(text.data(), text.size()); }

}  // namespace OrvDialogs
