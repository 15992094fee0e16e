// OrvIconv on any bytes between encodings from a fixed list, through each entry point; the default error
// handler must turn every unconvertible unit into text, so no conversion may throw.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "support/OrvIconv.h"

namespace {

const char* const kEncodings[] = {"",           "UTF-8",    "UTF-16LE", "UTF-16BE", "UTF-32LE", "UTF-32BE",
                                  "ISO-8859-2", "CP1250",   "CP1252",   "ASCII",    "UTF-7",    "WINDOWS-1251",
                                  "SHIFT_JIS",  "GB18030",  "UCS-2",    "BIG5"};
constexpr std::size_t kEncodingCount = sizeof kEncodings / sizeof kEncodings[0];

template <typename Char>
std::basic_string<Char> UnitsOf(const std::uint8_t* data, std::size_t size) {
  std::basic_string<Char> units(size / sizeof(Char), Char());
  std::memcpy(units.data(), data, units.size() * sizeof(Char));
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) {
    return 0;
  }
  const std::string from = kEncodings[data[0] % kEncodingCount];
  const std::string to = kEncodings[data[1] % kEncodingCount];
  const int entry = data[2] % 6;
  data += 3;
  size -= 3;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  switch (entry) {
    case 0:
      OrvIconv::MultiByte2WideChar(bytes, from);
      break;
    case 1:
      OrvIconv::WideChar2String(UnitsOf<wchar_t>(data, size), to);
      break;
    case 2:
      OrvIconv::Convert<char, char>(bytes, from, to);
      break;
    case 3:
      OrvIconv::Convert<char16_t, char>(bytes, from, "");
      break;
    case 4:
      OrvIconv::Convert<char, char32_t>(UnitsOf<char32_t>(data, size), "", to);
      break;
    default: {
      // A text that is valid in the source encoding survives the round trip through UTF-32.
      const std::wstring wide = OrvIconv::MultiByte2WideChar(bytes, "UTF-8");
      ORV_FUZZ_CHECK(OrvIconv::MultiByte2WideChar(OrvIconv::WideChar2String(wide, "UTF-8"), "UTF-8") == wide);
      break;
    }
  }
  return 0;
}
