#include "prompthost-core/VisibleCharacters.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "dialogs-common/Utf8.h"

namespace PromptHost {
namespace {

// The C1 controls, the line and paragraph separators (a view would break the line without telling which
// character did), and the characters that Unicode marks Default_Ignorable_Code_Point: fonts draw them as
// nothing, and the direction overrides among them reorder the text around them.
constexpr std::array<std::pair<char32_t, char32_t>, 18> kInvisibleRanges{{
    {0x0080, 0x009F}, {0x00AD, 0x00AD}, {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F}, {0x200B, 0x200F}, {0x2028, 0x202E}, {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},
    {0xFEFF, 0xFEFF}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFFB}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
}};

constexpr unsigned char LeadByte(char32_t codePoint) {
  if (codePoint < 0x80) {
    return static_cast<unsigned char>(codePoint);
  }
  if (codePoint < 0x800) {
    return static_cast<unsigned char>(0xC0 | (codePoint >> 6));
  }
  return static_cast<unsigned char>(codePoint < 0x10000 ? 0xE0 | (codePoint >> 12) : 0xF0 | (codePoint >> 18));
}

// The first bytes of the sequences of those characters: every other character is passed over undecoded,
// which keeps a document of megabytes in words with diacritics fast to scan.
constexpr std::array<bool, 256> kLeadsOfInvisible = [] {
  std::array<bool, 256> leads{};
  for (const auto& [first, last] : kInvisibleRanges) {
    for (unsigned lead = LeadByte(first); lead <= LeadByte(last); ++lead) {
      leads[lead] = true;
    }
  }
  return leads;
}();

bool IsInvisible(char32_t codePoint) {
  return std::any_of(kInvisibleRanges.begin(), kInvisibleRanges.end(),
                     [codePoint](const auto& range) { return codePoint >= range.first && codePoint <= range.second; });
}

bool IsControl(unsigned char byte) { return (byte < 0x20 && byte != '\t') || byte == 0x7F; }

char32_t CodePoint(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) {
    return lead;
  }
  char32_t codePoint = lead & (0x7FU >> sequence.size());
  for (std::size_t i = 1; i < sequence.size(); ++i) {
    codePoint = codePoint << 6 | (static_cast<unsigned char>(sequence[i]) & 0x3FU);
  }
  return codePoint;
}

// The control pictures block holds one symbol for each C0 control and one for DEL.
std::string ControlPicture(unsigned char control) {
  const char32_t picture = control == 0x7F ? 0x2421 : 0x2400 + control;
  return {static_cast<char>(0xE0 | (picture >> 12)), static_cast<char>(0x80 | ((picture >> 6) & 0x3F)),
          static_cast<char>(0x80 | (picture & 0x3F))};
}

std::string Formatted(const char* format, unsigned value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

std::size_t FindCharacterToShow(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (IsControl(byte)) {
        return i;
      }
      ++i;
      continue;
    }
    const std::size_t length = OrvDialogs::Utf8SequenceLength(text, i);
    if (length == 0 || (kLeadsOfInvisible[byte] && IsInvisible(CodePoint(text.substr(i, length))))) {
      return i;
    }
    i += length;
  }
  return text.size();
}

LeadingCharacter ReadLeadingCharacter(std::string_view text) {
  const auto byte = static_cast<unsigned char>(text[0]);
  const std::size_t length = OrvDialogs::Utf8SequenceLength(text, 0);
  if (length == 0) {
    return {1, Formatted("<%02X>", byte)};
  }
  if (IsControl(byte)) {
    return {1, ControlPicture(byte)};
  }
  const char32_t codePoint = CodePoint(text.substr(0, length));
  return {length, IsInvisible(codePoint) ? Formatted("<U+%04X>", static_cast<unsigned>(codePoint)) : std::string()};
}

}  // namespace PromptHost
