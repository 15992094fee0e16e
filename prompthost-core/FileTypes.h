// The allowed file types of the open and save panels, from the file filter of the command line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace PromptHost {

// The extensions of all filter groups in order, or nothing (any file) for an empty filter or one that
// lists "*". Throws std::invalid_argument for a group without "(".
std::optional<std::vector<std::string>> getFileTypesFromString(std::string_view filter);

// A wildcard for the toolkit's file dialog: one entry that shows the extensions and matches each of them
// regardless of case, led by the first extension as written (the one a saved name gets), e.g.
// "*.pdf; *.txt|*.pdf;*.[pP][dD][fF];*.[tT][xX][tT]". Empty extensions are left out; empty when nothing
// remains. A description longer than a line of the panel holds is cut. Empty, so that the panel lists
// every file, for more than kMostPanelExtensions extensions: the toolkit adds each pattern in a time that
// grows with the patterns before it, and tens of thousands would keep the panel from opening for a minute.
std::string FileDialogWildcard(const std::vector<std::string>& extensions);
inline constexpr std::size_t kMostPanelExtensions = 200;

// Whether the file name (the part after the last "/") ends in "." and one of the extensions, ignoring case.
bool HasAllowedExtension(std::string_view path, const std::vector<std::string>& extensions);

// The path with the first non-empty extension appended when it has none of the allowed ones, as the
// platform's save panel does.
std::string WithAllowedExtension(std::string path, const std::vector<std::string>& extensions);

}  // namespace PromptHost
