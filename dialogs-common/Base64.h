// Base64 with the standard alphabet and "=" padding, no line breaks, and the two decoders the dialog
// protocol uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace OrvDialogs::Base64 {

std::string Encode(const unsigned char* bytes, std::size_t count);

// Skips every character outside the alphabet (quotes, spaces, line breaks); the first "=" ends the text
// and flushes a started group. An unfinished group at the end without "=" is dropped.
std::string DecodeSkippingForeign(std::string_view text);

// Stops at the first "=" or character outside the alphabet; a final group of 2 or 3 characters gives 1 or
// 2 bytes, a single character nothing.
std::string DecodeUntilForeign(std::string_view text);

}  // namespace OrvDialogs::Base64
