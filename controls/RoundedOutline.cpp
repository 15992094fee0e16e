#include "controls/RoundedOutline.h"

#include <algorithm>
#include <cmath>

namespace OrvSignerDlg::wxExtensions {

std::vector<OutlineSpan> RoundedRectangleSpans(int width, int height, int radius) {
  std::vector<OutlineSpan> spans;
  if (width <= 0 || height <= 0) return spans;
  radius = std::max(0, std::min({radius, width / 2, height / 2}));
  const double r = radius;
  for (int row = 0; row < radius; ++row) {
    // The arc is widest at the row's edge nearer the centre; the pixel it enters there is inside.
    const double dy = r - (row + 1);
    const int inset = static_cast<int>(std::floor(r - std::sqrt(r * r - dy * dy)));
    spans.push_back({inset, row, width - 2 * inset, 1});
    spans.push_back({inset, height - 1 - row, width - 2 * inset, 1});
  }
  if (height > 2 * radius) spans.push_back({0, radius, width, height - 2 * radius});
  return spans;
}

}  // namespace OrvSignerDlg::wxExtensions
