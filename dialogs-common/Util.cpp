/*
 * Converts text between charsets by way of wide strings and offers small base64, file and string
 * helpers. The conversion overloads narrow down to one for each direction, and both end in
 * ConvertOrEmpty, so a failed conversion looks like an empty input to the caller: both give an
 * empty text. SaveToFile and ShrinkBinaryFile share WritePrivateFile, which replaces the file's
 * content. File helpers report failure by returning false.
 */
#include "dialogs-common/Util.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <sstream>

#include "dialogs-common/Base64.h"
#include "support/OrvIconv.h"
#include "support/PrivateFile.h"

namespace OrvDialogs {
namespace {

// Conversion without a replacement handler: any unconvertible input fails the whole conversion.
template <typename To, typename From>
std::basic_string<To> ConvertOrEmpty(const std::basic_string<From>& input, const std::string& source,
                                     const std::string& target) {
  if (input.empty()) {
    return {};
  }
  try {
    std::basic_string<To> result =
        OrvIconv::Convert<To, From>(input, OrvIconv::ErrHandlerPtr<From, To>(nullptr), source, target);
    // The result ends at its first NUL, as a C string would, even when the input went on after it.
    const std::size_t nul = result.find(To{});
    if (nul != std::basic_string<To>::npos) {
      result.resize(nul);
    }
    return result;
  } catch (const std::exception&) {
    return {};
  }
}

// Fits a wchar_t of four little-endian bytes, as on x86 and ARM Linux. Naming the byte order keeps
// a byte order mark out of the converted text.
constexpr const char* kWide = "UTF-32LE";

// The file is the user's alone (support/PrivateFile.h); false when it cannot be opened or written.
bool WritePrivateFile(const std::string& path, const std::string& bytes) {
  int fd = -1;
  try {
    fd = OrvUtils::OpenPrivateFile(path, O_TRUNC);
  } catch (const OrvUtils::PrivateFileError&) {
    return false;
  }
  const bool written = OrvUtils::WriteFully(fd, bytes.data(), bytes.size());
  // close() stands first so that the descriptor is released even after a failed write; its own
  // result counts because some write errors show up only then.
  return ::close(fd) == 0 && written;
}

}  // namespace

Util::~Util() = default;

std::wstring Util::MultiByte2WideChar(const char* text, std::size_t length, const char* charset) const {
  if (text == nullptr || charset == nullptr) {
    return {};
  }
  // A `length` of 0 means that the text is NUL-terminated and is measured here, so an empty range
  // cannot be passed by its length alone.
  return MultiByte2WideChar(std::string(text, length == 0 ? std::strlen(text) : length), charset);
}

std::wstring Util::MultiByte2WideChar(const std::string& text, const char* charset) const {
  return charset == nullptr ? std::wstring() : ConvertOrEmpty<wchar_t>(text, charset, kWide);
}

std::string Util::WideChar2String(const wchar_t* text, bool ascii) const {
  return WideChar2String(text, ascii ? "ASCII" : "UTF-8");
}

std::string Util::WideChar2String(const std::wstring& text, bool ascii) const {
  return WideChar2String(text, ascii ? "ASCII" : "UTF-8");
}

std::string Util::WideChar2String(const wchar_t* text, const char* charset) const {
  return text == nullptr ? std::string() : WideChar2String(std::wstring(text), charset);
}

std::string Util::WideChar2String(const std::wstring& text, const char* charset) const {
  return charset == nullptr ? std::string() : ConvertOrEmpty<char>(text, kWide, charset);
}

std::string Util::FromCodepage2UTF8(const std::string& text, const char* charset) const {
  // If the first step fails it yields an empty wide string, which the second step returns as an
  // empty text, so no separate check is needed. FromUTF82Codepage works the same way in the other
  // direction.
  return WideChar2String(MultiByte2WideChar(text, charset), "UTF-8");
}

std::string Util::FromUTF82Codepage(const std::string& text, const char* charset) const {
  return WideChar2String(MultiByte2WideChar(text, "UTF-8"), charset);
}

bool Util::is_base64(unsigned char c) const { return std::isalnum(c) != 0 || c == '+' || c == '/'; }

std::string Util::Base64Encode(const unsigned char* bytes, std::uint32_t count) const {
  return Base64::Encode(bytes, count);
}

std::string Util::Base64Decode(const std::string& text) const { return Base64::DecodeUntilForeign(text); }

bool Util::SaveToFile(const std::string& path, const std::string& text) const {
  return WritePrivateFile(path, text);
}

// Reading word by word drops all whitespace, so "ab cd" and "ef" on two lines load as "abcdef".
// That suits base64 broken into lines, but it does not give back ordinary text as saved. `out` is
// cleared even when the file cannot be opened.
bool Util::LoadFile(const std::string& path, std::string& out) const {
  out.clear();
  std::ifstream file(path);
  if (!file) {
    return false;
  }
  std::string word;
  while (file >> word) {
    out += word;
  }
  return true;
}

// Keeps the last `maxSize` bytes of a longer file and leaves a shorter one as it is, which also
// counts as success.
bool Util::ShrinkBinaryFile(const std::string& path, std::uint64_t maxSize) const {
  if (path.empty()) {
    return false;
  }
  // Opening at the end makes tellg() return the file size.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size < 0) {
    return false;
  }
  if (static_cast<std::uint64_t>(size) <= maxSize) {
    return true;
  }
  std::string tail(static_cast<std::size_t>(maxSize), '\0');
  // With 10 bytes and a `maxSize` of 4, reading starts at offset 6 and takes bytes 6 to 9.
  in.seekg(size - static_cast<std::streamoff>(maxSize));
  // A short read returns before anything is written, so the file keeps its content.
  if (!in.read(tail.data(), static_cast<std::streamsize>(tail.size()))) {
    return false;
  }
  in.close();
  // The tail must be completely in memory by now, since this call truncates the very file it was
  // read from.
  return WritePrivateFile(path, tail);
}

std::string Util::ToUpper(std::string text) const {
  for (char& c : text) {
    // std::toupper is undefined for negative values other than EOF, and char may be signed, hence
    // the cast to unsigned char first.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return text;
}

std::string Util::Unescape(const std::string& text) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as it is.
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    switch (text[++i]) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      // An unknown escape loses both its backslash and its letter: "a\qb" becomes "ab".
      default: break;
    }
  }
  return out;
}

std::string Util::Apostrophies(const std::string& text) const { return '"' + text + '"'; }

std::string Util::GetFolderPath(const char* path) const {
  if (path == nullptr) {
    return {};
  }
  const std::string text(path);
  const std::size_t slash = text.rfind('\\');
  // The separator is the backslash and stays in the result: "C:\a\b.txt" gives "C:\a\". A path
  // without one gives an empty text.
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

std::string Util::GetFolderPath(const wchar_t* path) const {
  if (path == nullptr) {
    return {};
  }
  const std::wstring text(path);
  const std::size_t slash = text.rfind(L'\\');
  // The folder part is converted to UTF-8, so a path that cannot be converted gives an empty text,
  // just like one without a backslash.
  return slash == std::wstring::npos ? std::string() : WideChar2String(text.substr(0, slash + 1), false);
}

void Util::SplitString(const std::string& text, char /*separator*/, std::vector<std::string>& out) const {
  std::istringstream words(text);
  std::string word;
  while (std::getline(words, word, ' ')) {
    // Spaces in a row yield empty words, which are dropped: "a  b" adds "a" and "b". The words are
    // added after whatever `out` already holds.
    if (!word.empty()) {
      out.push_back(word);
    }
  }
}

}  // namespace OrvDialogs
