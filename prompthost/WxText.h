// The host keeps the "C" locale, so every text crosses between our UTF-8 strings and the toolkit's
// strings explicitly as UTF-8.
#pragma once

#include <string.h>

#include <wx/string.h>

#include <string>
#include <string_view>

namespace PromptHost {

inline wxString FromUtf8(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

inline std::string ToUtf8(const wxString& text) {
  const wxScopedCharBuffer utf8 = text.utf8_str();
  return std::string(utf8.data(), utf8.length());
}

// The UTF-8 of a secret (a password); the copies made on the way, the toolkit's string included, are wiped.
inline std::string SecretToUtf8(wxString secret) {
  std::string text;
  {
    const wxScopedCharBuffer utf8 = secret.utf8_str();
    text.assign(utf8.data(), utf8.length());
    ::explicit_bzero(const_cast<char*>(utf8.data()), utf8.length());
  }
  ::explicit_bzero(const_cast<wchar_t*>(secret.wc_str()), secret.length() * sizeof(wchar_t));
  return text;
}

}  // namespace PromptHost
