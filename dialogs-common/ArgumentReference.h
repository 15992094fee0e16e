// Argument values too long for one program argument travel through a sealed memory file that the child
// inherits; the argument itself then holds a reference: the byte 0xFF, "orv-fd:", the descriptor number,
// ":" and the value's length in bytes. 0xFF never occurs in UTF-8, so no text or base64 value reads as a
// reference; a value that begins with it anyway is sent by reference too, so that it arrives unchanged.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvDialogs::ArgumentReference {

inline constexpr std::string_view kPrefix = "\xFF" "orv-fd:";
// Values up to this many bytes stay plain arguments. Well below the kernel's limit on one argument
// (131072 bytes), so that several of them together still fit the limit on the whole command line.
inline constexpr std::size_t kLongestPlainValue = 32768;

// The largest value a reference may claim; a larger claim is refused before anything is read (a sealed
// sparse memory file may claim any size without holding it).
inline constexpr std::size_t kLargestValue = std::size_t{1} << 30;

struct Reference {
  int fd = -1;
  std::size_t length = 0;
};

// True for a value that must travel by reference.
bool NeedsReference(std::string_view value);

std::string Format(const Reference& reference);
// The reference an argument holds; nullopt for a plain value or a malformed reference.
std::optional<Reference> Parse(std::string_view argument);
bool LooksLikeReference(std::string_view argument);

// A sealed, close-on-exec memory file holding `bytes`. Throws std::system_error naming the cause.
int CreateSealedFile(std::string_view bytes);

// Replaces every reference among `arguments` by the value it names and closes its descriptor. A reference
// that cannot be read (not an inherited descriptor, not sealed, length differs, more than kLargestValue
// bytes) becomes an empty value; the returned texts say which arguments (counted from 1) and why.
std::vector<std::string> ResolveAll(std::vector<std::string>& arguments);

}  // namespace OrvDialogs::ArgumentReference
