// Checks on the path chosen in the open and save panels, made before the panel accepts it.
//
// The save panel answers the chosen path with the first allowed extension appended when it has none of
// them. The toolkit's own overwrite prompt would judge the name as typed, before that extension: "report"
// would replace an existing "report.pdf" unasked. So the panel asks about the final path instead, exactly
// when a file of that path exists, and "no" keeps the panel open for another name.
#pragma once

#include <wx/filedlg.h>

#include <optional>
#include <string>
#include <vector>

namespace PromptHost {

using FileTypes = std::optional<std::vector<std::string>>;

// `panel` is made without wxFD_OVERWRITE_PROMPT; the question is in the language's texts.
void ConfirmOverwritingFinalPath(wxFileDialog& panel, const FileTypes& types, int language);

// For an open panel that lists every file because its types are too many for the toolkit's patterns
// (FileDialogWildcard): a file of another type is not accepted, the panel stays open.
void RefuseOtherTypes(wxFileDialog& panel, const std::vector<std::string>& types);

// The path the panel answers with.
std::string FinalSavePath(const wxFileDialog& panel, const FileTypes& types);

}  // namespace PromptHost
