/*
 * Checks UTF-8 by the byte and repairs text that is not well formed. Utf8SequenceLength holds all
 * the rules; the other functions walk the text with it, stepping over a whole sequence on success
 * and treating 0 as one bad byte.
 */
#include "dialogs-common/Utf8.h"

#include <cstdio>

namespace OrvDialogs {

// `i` must be below text.size(), as the lead byte is read unchecked. Only the second byte has a
// range that depends on the lead: E2 82 AC passes with length 3, while ED A0 80 fails because ED
// allows at most 9F there.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  unsigned char secondMin = 0x80;
  unsigned char secondMax = 0xBF;
  if (lead < 0x80) {
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    secondMin = lead == 0xE0 ? 0xA0 : 0x80;  // overlong below U+0800
    secondMax = lead == 0xED ? 0x9F : 0xBF;  // surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    secondMin = lead == 0xF0 ? 0x90 : 0x80;  // overlong below U+10000
    secondMax = lead == 0xF4 ? 0x8F : 0xBF;  // above U+10FFFF
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text is refused here, before its later bytes are read.
  if (i + length > text.size()) {
    return 0;
  }
  const auto second = static_cast<unsigned char>(text[i + 1]);
  if (second < secondMin || second > secondMax) {
    return 0;
  }
  for (std::size_t k = 2; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    if (next < 0x80 || next > 0xBF) {
      return 0;
    }
  }
  return length;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string EscapeInvalidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, i);
    if (length == 0) {
      // The longest escape is six characters plus the NUL. Bytes below 0x80 are well formed by
      // themselves, so a byte that gets here prints as two hex digits.
      char escape[8];
      std::snprintf(escape, sizeof escape, "'\\x%x'", static_cast<unsigned>(static_cast<unsigned char>(bytes[i])));
      text += escape;
      // Only one byte is skipped, so reading resumes at the next possible start: E2 82 41 becomes
      // '\xe2''\x82'A, with the letter kept.
      ++i;
    } else {
      text.append(bytes.substr(i, length));
      i += length;
    }
  }
  return text;
}

std::string DropInvalidUtf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t length = Utf8SequenceLength(bytes, i);
    // A length of 0 appends nothing, yet the index must still move by one or the loop would not
    // end.
    text.append(bytes.substr(i, length));
    i += length == 0 ? 1 : length;
  }
  return text;
}

}  // namespace OrvDialogs
