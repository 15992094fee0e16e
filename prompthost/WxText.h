// The host keeps the "C" locale, so every text crosses between our UTF-8 strings and the toolkit's
// strings explicitly as UTF-8.
#pragma once

#include <wx/string.h>

#include <string>
#include <string_view>

namespace PromptHost {

inline wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

inline std::string ToUtf8(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

}  // namespace PromptHost
