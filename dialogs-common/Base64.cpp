/*
 * Turns bytes into Base64 text and back, three bytes to four characters. Both decoders look each
 * character up in a table built at compile time and feed the values to a GroupDecoder, which
 * appends bytes to the result. They differ in what they do with a character outside the alphabet
 * and with an unfinished last group.
 */
#include "dialogs-common/Base64.h"

#include <array>

namespace OrvDialogs::Base64 {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kNotInAlphabet = -1;

constexpr std::array<int, 256> MakeValueTable() {
  std::array<int, 256> table{};
  table.fill(kNotInAlphabet);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 256> kValues = MakeValueTable();

// The cast matters: where char is signed, a byte above 127 would give a negative index.
int ValueOf(char c) { return kValues[static_cast<unsigned char>(c)]; }

// Collects 6-bit values and emits bytes; `Flush` emits what a partial group holds.
class GroupDecoder {
 public:
  explicit GroupDecoder(std::string& out) : m_out(out) {}

  void Add(int value) {
    m_group[m_count++] = value;
    if (m_count == 4) {
      Emit(3);
      m_count = 0;
    }
  }

  // Bytes a partial group of `count` characters gives are chosen by the caller's rule.
  void Flush(int bytes) {
    for (int i = m_count; i < 4; ++i) {
      m_group[i] = 0;
    }
    Emit(bytes);
    m_count = 0;
  }

  int count() const { return m_count; }

 private:
  void Emit(int bytes) {
    // The first character lands in the highest six bits. "TWFu" has the values 19, 22, 5 and 46,
    // which make 0x4D616E, the bytes of "Man".
    const unsigned triple = (static_cast<unsigned>(m_group[0]) << 18) | (static_cast<unsigned>(m_group[1]) << 12) |
                            (static_cast<unsigned>(m_group[2]) << 6) | static_cast<unsigned>(m_group[3]);
    for (int i = 0; i < bytes; ++i) {
      m_out.push_back(static_cast<char>((triple >> (16 - 8 * i)) & 0xFF));
    }
  }

  std::string& m_out;
  std::array<int, 4> m_group{};
  int m_count = 0;
};

// Whole groups give three bytes each and a partial one at most two: 7 characters give up to 1 * 3
// + 2 = 5. Skipped characters only make the result shorter.
std::size_t DecodedSizeAtMost(std::string_view text) { return text.size() / 4 * 3 + 2; }

}  // namespace

std::string Encode(const unsigned char* bytes, std::size_t count) {
  std::string out;
  if (bytes == nullptr || count == 0) {
    return out;
  }
  // Rounds up to whole groups, padding included: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((count + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= count; i += 3) {
    const unsigned triple = (unsigned{bytes[i]} << 16) | (unsigned{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kAlphabet[(triple >> 18) & 0x3F];
    out += kAlphabet[(triple >> 12) & 0x3F];
    out += kAlphabet[(triple >> 6) & 0x3F];
    out += kAlphabet[triple & 0x3F];
  }
  const std::size_t rest = count - i;
  if (rest > 0) {
    // The second byte is read only if there is one. A lone 0x4D becomes 0x4D0000 and gives "TQ==".
    const unsigned triple = (unsigned{bytes[i]} << 16) | (rest == 2 ? unsigned{bytes[i + 1]} << 8 : 0U);
    out += kAlphabet[(triple >> 18) & 0x3F];
    out += kAlphabet[(triple >> 12) & 0x3F];
    out += rest == 2 ? kAlphabet[(triple >> 6) & 0x3F] : '=';
    out += '=';
  }
  return out;
}

std::string DecodeSkippingForeign(std::string_view text) {
  // Room for the whole result at once: a growing string would leave copies of a decoded secret behind.
  std::string out;
  out.reserve(DecodedSizeAtMost(text));
  GroupDecoder decoder(out);
  for (const char c : text) {
    if (c == '=') {
      // One or two characters of a group make one byte, three make two.
      if (decoder.count() > 0) {
        decoder.Flush(decoder.count() == 3 ? 2 : 1);
      }
      break;
    }
    const int value = ValueOf(c);
    if (value != kNotInAlphabet) {
      decoder.Add(value);
    }
  }
  return out;
}

std::string DecodeUntilForeign(std::string_view text) {
  std::string out;
  out.reserve(DecodedSizeAtMost(text));
  GroupDecoder decoder(out);
  for (const char c : text) {
    const int value = ValueOf(c);
    if (value == kNotInAlphabet) {
      break;
    }
    decoder.Add(value);
  }
  // A single character holds six bits, too few for a byte. Three characters such as "TWE" give two
  // bytes, "Ma".
  if (decoder.count() > 1) {
    decoder.Flush(decoder.count() - 1);
  }
  return out;
}

}  // namespace OrvDialogs::Base64
