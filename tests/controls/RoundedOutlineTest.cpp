/*
 * Checks the spans RoundedRectangleSpans returns for a rectangle with rounded corners by treating
 * them as a set of pixels. Inside tells whether any span covers a pixel; the first test sets its
 * answers against the summed areas, chosen corner pixels and the mirror images. The second test
 * takes sizes without area and radii that are zero or too large for the rectangle.
 */
#include "controls/RoundedOutline.h"

#include <gtest/gtest.h>

using OrvSignerDlg::wxExtensions::OutlineSpan;
using OrvSignerDlg::wxExtensions::RoundedRectangleSpans;

namespace {

bool Inside(const std::vector<OutlineSpan>& spans, int x, int y) {
  for (const OutlineSpan& s : spans)
    if (x >= s.x && x < s.x + s.width && y >= s.y && y < s.y + s.height) return true;
  return false;
}

}  // namespace

TEST(RoundedOutline, ArcsCutTheCornersAndTheRestIsWhole) {
  // At 20 x 18 the height is exactly twice the radius of 9, so no straight rows remain between the
  // upper and lower arcs.
  for (const auto& [w, h] : {std::pair{218, 120}, std::pair{1280, 1024}, std::pair{20, 18}}) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    const std::vector<OutlineSpan> spans = RoundedRectangleSpans(w, h, 9);
    // The bound equals one span for each row of both arcs plus one for the middle: 9 + 9 + 1 = 19.
    EXPECT_LE(spans.size(), 19U);  // however large the window
    // Each pixel once: the spans do not overlap and cover the rectangle less the corners.
    long area = 0;
    for (const OutlineSpan& s : spans) area += long{s.width} * s.height;
    long inside = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) inside += Inside(spans, x, y) ? 1 : 0;
    // An overlap raises area but not inside. So does a span that leaves the rectangle, because the
    // loops visit only its own pixels.
    EXPECT_EQ(area, inside);
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1},
                               std::pair{1, 1}, std::pair{w - 2, h - 2}})
      EXPECT_FALSE(Inside(spans, x, y)) << x << "," << y;
    // The arc of radius 9 passes about 2.6 pixels in along the diagonal; the pixel it enters is inside.
    for (const auto& [x, y] : {std::pair{3, 3}, std::pair{w - 4, 3}, std::pair{3, h - 4}, std::pair{w - 4, h - 4},
                               std::pair{9, 0}, std::pair{0, 9}, std::pair{w - 10, h - 1}, std::pair{w / 2, h / 2}})
      EXPECT_TRUE(Inside(spans, x, y)) << x << "," << y;
    // Symmetric under both mirrors.
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        EXPECT_EQ(Inside(spans, x, y), Inside(spans, w - 1 - x, y));
        EXPECT_EQ(Inside(spans, x, y), Inside(spans, x, h - 1 - y));
      }
  }
}

TEST(RoundedOutline, NoWindowNoSpansAndARadiusBeyondHalfTheSizeIsClamped) {
  EXPECT_TRUE(RoundedRectangleSpans(0, 100, 9).empty());
  EXPECT_TRUE(RoundedRectangleSpans(100, -1, 9).empty());
  const std::vector<OutlineSpan> square = RoundedRectangleSpans(10, 10, 0);
  ASSERT_EQ(square.size(), 1U);
  EXPECT_EQ(square[0].width * square[0].height, 100);
  const std::vector<OutlineSpan> small = RoundedRectangleSpans(6, 4, 9);
  // Radius 9 is more than half of either side (3 and 2), yet no span may reach outside the 6 x 4
  // rectangle.
  for (const OutlineSpan& s : small) {
    EXPECT_GE(s.x, 0);
    EXPECT_LE(s.x + s.width, 6);
    EXPECT_GE(s.y, 0);
    EXPECT_LE(s.y + s.height, 4);
  }
}
