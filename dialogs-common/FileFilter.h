// The file filter of the open and save dialogs: groups separated by "|", each a description followed by
// its extensions in round brackets, e.g. "Documents (pdf,txt)|Pictures (png)".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OrvDialogs {

// The allowed extensions of all groups in order, taken exactly as written; nothing (no restriction) for an
// empty filter or when any extension is "*". Throws std::invalid_argument for a group without "(".
std::optional<std::vector<std::string>> ParseFileFilter(std::string_view filter);

}  // namespace OrvDialogs
