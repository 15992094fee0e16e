#pragma once

#include <string>
#include <string_view>

namespace OrvDialogs {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The bytes as UTF-8 text: well-formed sequences are kept, every other byte becomes '\xNN' (lower-case
// hex, quotes included).
std::string EscapeInvalidUtf8(std::string_view bytes);

// The well-formed sequences of the bytes; every other byte is left out.
std::string DropInvalidUtf8(std::string_view bytes);

}  // namespace OrvDialogs
