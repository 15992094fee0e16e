// The outline of a rounded rectangle as a few rectangles, apart from any window: a window's shape is
// built from them instead of from the pixels of a drawing of the whole window.
#pragma once

#include <vector>

namespace OrvSignerDlg::wxExtensions {

struct OutlineSpan {
  int x, y, width, height;
};

// One span per row of the four arcs and one rectangle between them, however large the window: 2·radius + 1
// spans at most. A pixel that the arc passes through counts as inside, as with an antialiased drawing.
std::vector<OutlineSpan> RoundedRectangleSpans(int width, int height, int radius);

}  // namespace OrvSignerDlg::wxExtensions
