#pragma once

#include <string>
#include <string_view>

namespace OrvDialogs {

// The length of the well-formed sequence that starts at byte `i` of the text, or 0 when none starts there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The bytes as UTF-8 text: well-formed sequences are kept, every other byte becomes '\xNN' (lower-case
// hex, quotes included).
std::string EscapeInvalidUtf8(std::string_view bytes);

// The well-formed sequences of the bytes; every other byte is left out.
std::string DropInvalidUtf8(std::string_view bytes);

}  // namespace OrvDialogs
