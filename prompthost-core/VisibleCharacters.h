// Characters a text view would draw as nothing: control characters, characters that are invisible by
// definition (zero-width spaces and joiners, direction marks and overrides, soft hyphens, tags) and bytes
// that are no UTF-8. A view of data to be signed shows each of them as a visible symbol instead, so that
// no byte leaves the view without a trace: C0 controls and DEL as their control pictures ("␇" for BEL),
// the others as their code point ("<U+202E>") or, for a stray byte, its value ("<E9>").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace PromptHost {

// What starts at the front of a text: a character shown as itself (empty symbol) or one that needs a symbol.
struct LeadingCharacter {
  std::size_t length = 0;
  std::string symbol;
};

// Offset of the first byte that starts a character needing a symbol or a line end ("\n" or "\r"); the
// text's size when there is none. Tab is shown as itself.
std::size_t FindCharacterToShow(std::string_view text);

// The character at the front of a non-empty text, whose line ends are the caller's to handle.
LeadingCharacter ReadLeadingCharacter(std::string_view text);

}  // namespace PromptHost
