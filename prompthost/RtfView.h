// Shows a read RTF document, or plain text, in a read-only multi-line text control. The whole text goes
// in at once and the styles follow as ranges: the native view lays out only what it shows, so documents of
// megabytes appear at once.
#pragma once

#include <wx/textctrl.h>

#include <string_view>

#include "prompthost-core/StyledText.h"

namespace PromptHost {

void ShowStyledText(wxTextCtrl& view, const StyledText& document);
void ShowPlainText(wxTextCtrl& view, std::string_view text);

}  // namespace PromptHost
