// Colours of our own or of a document, moved as little as needed to be read on the background they are
// drawn on, whichever theme the desktop has (OrvContrast does the arithmetic).
#pragma once

#include <wx/colour.h>

namespace PromptHost {

// At least the text minimum against `background`.
wxColour ReadableColour(const wxColour& wanted, const wxColour& background);
// A document's own colour: kept while it still reads as text, else moved to the text minimum.
wxColour DocumentColour(const wxColour& wanted, const wxColour& background);

}  // namespace PromptHost
