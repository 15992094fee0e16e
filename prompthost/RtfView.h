// Shows the paragraphs of a read RTF document, or plain text, in a read-only rich text view.
#pragma once

#include <wx/richtext/richtextctrl.h>

#include <string_view>

#include "prompthost-core/RtfReader.h"

namespace PromptHost {

void ShowRtfDocument(wxRichTextCtrl& view, const RtfDocument& document);
void ShowPlainText(wxRichTextCtrl& view, std::string_view text);

}  // namespace PromptHost
