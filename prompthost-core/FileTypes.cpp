/*
 * Turns a list of file extensions into the wildcard text of a file dialog, and checks or completes
 * a chosen path against the same list. Letter case is ignored for ASCII letters alone, both in the
 * patterns and in the path check. Empty extensions are skipped throughout, and a list with nothing
 * else in it yields an empty wildcard and leaves paths as they are.
 */
#include "prompthost-core/FileTypes.h"

#include <algorithm>

#include "dialogs-common/FileFilter.h"
#include "prompthost-core/TextBounds.h"

namespace PromptHost {
namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

// Glob characters would change what the pattern matches; such extensions are matched literally.
bool IsGlobCharacter(char c) { return c == '*' || c == '?' || c == '[' || c == ']' || c == '\\'; }

// Letters become a set of both cases, so "p12" gives "*.[pP]12".
std::string CaseInsensitivePattern(std::string_view extension) {
  std::string pattern = "*.";
  for (const char c : extension) {
    if (LowerAscii(c) != UpperAscii(c)) {
      pattern += {'[', LowerAscii(c), UpperAscii(c), ']'};
    } else if (IsGlobCharacter(c)) {
      pattern += {'[', c, ']'};
    } else {
      pattern += c;
    }
  }
  return pattern;
}

}  // namespace

std::optional<std::vector<std::string>> getFileTypesFromString(std::string_view filter) {
  return OrvDialogs::ParseFileFilter(filter);
}

std::string FileDialogWildcard(const std::vector<std::string>& extensions) {
  if (extensions.size() > kMostPanelExtensions) {
    return {};
  }
  std::string description;
  std::string patterns;
  for (const std::string& extension : extensions) {
    if (extension.empty()) {
      continue;
    }
    if (patterns.empty()) {
      // The toolkit names a saved file after the first pattern, so that one is the extension as written.
      patterns = "*." + extension;
    }
    description += (description.empty() ? "*." : "; *.") + extension;
    // For "p12" and "pfx" the patterns become "*.p12;*.[pP]12;*.[pP][fF][xX]", the description
    // "*.p12; *.pfx".
    patterns += ";" + CaseInsensitivePattern(extension);
  }
  if (patterns.empty()) {
    return {};
  }
  // The description is shown in one line of the panel; every extension stays in the patterns.
  return CutText(description, kLongestInlineText) + "|" + patterns;
}

bool HasAllowedExtension(std::string_view path, const std::vector<std::string>& extensions) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return std::any_of(extensions.begin(), extensions.end(), [name](const std::string& extension) {
    // The name must be longer than the extension, or the index of the dot before it would wrap
    // below zero. The dot is required, so "myp12" does not pass for "p12".
    return !extension.empty() && name.size() > extension.size() && name[name.size() - extension.size() - 1] == '.' &&
           EqualsIgnoringCase(name.substr(name.size() - extension.size()), extension);
  });
}

std::string WithAllowedExtension(std::string path, const std::vector<std::string>& extensions) {
  const auto first = std::find_if(extensions.begin(), extensions.end(),
                                  [](const std::string& extension) { return !extension.empty(); });
  if (first == extensions.end() || HasAllowedExtension(path, extensions)) {
    return path;
  }
  // The extension is added, not swapped: "key.txt" with "p12" first in the list becomes
  // "key.txt.p12".
  return path + "." + *first;
}

}  // namespace PromptHost
