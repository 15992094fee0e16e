// Text, encoding and file helpers offered to callers of libOrvGUIDialogs. The members keep no state; any
// instance serves. Character set names are iconv names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dialogs-common/DialogsExport.h"

namespace OrvDialogs {

class ORV_DIALOGS_EXPORT Util {
 public:
  Util() = default;
  virtual ~Util();

  // Conversions go through UTF-32LE; a failed conversion or an unknown character set gives an empty
  // result, and a result is cut at its first NUL. `length` 0 means up to the text's NUL.
  std::wstring MultiByte2WideChar(const char* text, std::size_t length, const char* charset) const;
  std::wstring MultiByte2WideChar(const std::string& text, const char* charset) const;
  // `ascii` selects "ASCII" instead of "UTF-8".
  std::string WideChar2String(const wchar_t* text, bool ascii) const;
  std::string WideChar2String(const std::wstring& text, bool ascii) const;
  std::string WideChar2String(const wchar_t* text, const char* charset) const;
  std::string WideChar2String(const std::wstring& text, const char* charset) const;
  std::string FromCodepage2UTF8(const std::string& text, const char* charset) const;
  std::string FromUTF82Codepage(const std::string& text, const char* charset) const;

  // Letters and digits of the current locale, "+" and "/".
  bool is_base64(unsigned char c) const;
  std::string Base64Encode(const unsigned char* bytes, std::uint32_t count) const;
  // Stops at the first "=" or character outside the alphabet (a line break, say).
  std::string Base64Decode(const std::string& text) const;

  // Writes the text, replacing the file; a new file is the user's alone, and a link at the path is not
  // followed (support/PrivateFile.h). True when it was opened, written and closed.
  bool SaveToFile(const std::string& path, const std::string& text) const;
  // The file's whitespace-separated words joined without the whitespace. False when it cannot be opened.
  bool LoadFile(const std::string& path, std::string& out) const;
  // Keeps only the last `maxSize` bytes of a larger file. False for an empty path or a file that cannot be
  // read or rewritten; true when the file is not larger.
  bool ShrinkBinaryFile(const std::string& path, std::uint64_t maxSize) const;

  std::string ToUpper(std::string text) const;
  // \" → ", \\ → \, \n → line feed, \t → tab; a backslash with any other character is dropped with it; a
  // trailing backslash is kept.
  std::string Unescape(const std::string& text) const;
  // The text in double quotes.
  std::string Apostrophies(const std::string& text) const;
  // Everything up to and including the last backslash; empty without one.
  std::string GetFolderPath(const char* path) const;
  std::string GetFolderPath(const wchar_t* path) const;
  // Appends the space-separated words of the text; runs of spaces count as one separator. The separator
  // argument is accepted for compatibility and not used.
  void SplitString(const std::string& text, char separator, std::vector<std::string>& out) const;
};

}  // namespace OrvDialogs
