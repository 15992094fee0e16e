/*
 * Flattens a filter text into one list of extensions by splitting it at "|", each group at its
 * brackets and the bracketed piece at commas; a "*" ends the parse at once, so later groups are
 * not checked for brackets.
 */
#include "dialogs-common/FileFilter.h"

#include <stdexcept>

namespace OrvDialogs {
namespace {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find_first_of(separators, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

}  // namespace

std::optional<std::vector<std::string>> ParseFileFilter(std::string_view filter) {
  if (filter.empty()) {
    return std::nullopt;
  }
  std::vector<std::string> extensions;
  for (const std::string_view group : Split(filter, "|")) {
    // "Documents (pdf,txt)" splits into "Documents ", "pdf,txt" and an empty piece, so the list is
    // piece 1. A group without brackets yields one piece and is refused.
    const std::vector<std::string_view> pieces = Split(group, "()");
    if (pieces.size() < 2) {
      throw std::invalid_argument("file filter group without an extension list in brackets: '" +
                                  std::string(group) + "'");
    }
    for (const std::string_view extension : Split(pieces[1], ",")) {
      if (extension == "*") {
        return std::nullopt;
      }
      extensions.emplace_back(extension);
    }
  }
  return extensions;
}

}  // namespace OrvDialogs
