// Text fields sized for the desktop's fonts: the library's sizes for them hold at 96 dpi only.
#pragma once

class wxTextCtrl;
class wxWindow;

namespace PromptHost {

// Keeps `field` (one line) at least as high as the toolkit's entry wants to be for its font. The library's
// best height for such a field shrinks as the desktop's fonts grow (GDK_DPI_SCALE), until the text fills
// the field from edge to edge; the toolkit's own measure keeps the theme's room around it at any scale.
void KeepToolkitFieldHeight(wxTextCtrl& field);

// `width` independent pixels grown with the desktop's font scaling, for a field meant to show so much text:
// the screen's font resolution against the 96 dpi the width was chosen at.
int FontScaledWidth(const wxWindow& window, int width);

}  // namespace PromptHost
