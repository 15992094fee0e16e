#include "prompthost/AlertIcons.h"

#include <array>

#include <gtest/gtest.h>
#include <wx/image.h>

using PromptHost::AlertIcon;
using PromptHost::AlertIconBundle;

namespace {

// Aligned `scale` x `scale` blocks whose pixels are not all alike: none in a small picture blown up.
int UnevenBlocks(const wxImage& image, int scale) {
  const auto pixel = [&](int x, int y) {
    return std::array<int, 4>{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), image.GetAlpha(x, y)};
  };
  int count = 0;
  for (int y = 0; y + scale <= image.GetHeight(); y += scale)
    for (int x = 0; x + scale <= image.GetWidth(); x += scale) {
      bool uneven = false;
      for (int dy = 0; dy < scale && !uneven; ++dy)
        for (int dx = 0; dx < scale && !uneven; ++dx) uneven = pixel(x + dx, y + dy) != pixel(x, y);
      count += uneven;
    }
  return count;
}

// The area the picture covers, in logical pixels: partly covered pixels count in part.
double Coverage(const wxImage& image, int scale) {
  double covered = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) covered += image.GetAlpha(x, y) / 255.0;
  return covered / (scale * scale);
}

// Pixels the outline crosses, partly covered: an edge drawn at a scale is about one pixel wide, an edge
// enlarged from a smaller picture is as wide as the enlargement.
int EdgePixels(const wxImage& image) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) count += image.GetAlpha(x, y) > 25 && image.GetAlpha(x, y) < 230;
  return count;
}

}  // namespace

// The toolkit asks a bundle for the pixels a display's scale needs: every scale gets a picture of the
// icon's logical size made of its own pixels, not the 48-pixel form enlarged pixel by pixel.
TEST(AlertIcons, EveryScaleGetsTheIconAtItsSizeInItsOwnPixels) {
  for (const AlertIcon icon : {AlertIcon::Information, AlertIcon::Warning, AlertIcon::Error, AlertIcon::Question}) {
    const wxBitmapBundle bundle = AlertIconBundle(icon);
    EXPECT_EQ(bundle.GetDefaultSize(), wxSize(48, 48));
    const wxBitmap single = bundle.GetBitmap(wxSize(48, 48));
    ASSERT_TRUE(single.IsOk());
    const double area = Coverage(single.ConvertToImage(), 1);
    const int edge = EdgePixels(single.ConvertToImage());
    ASSERT_GT(area, 48 * 48 / 4);
    for (const int scale : {2, 3}) {
      SCOPED_TRACE(testing::Message() << "icon " << static_cast<int>(icon) << ", scale " << scale);
      const wxSize pixels = bundle.GetPreferredBitmapSizeAtScale(scale);
      ASSERT_EQ(pixels, wxSize(48, 48) * scale);
      const wxBitmap bitmap = bundle.GetBitmap(pixels);
      ASSERT_EQ(bitmap.GetSize(), pixels);
      EXPECT_DOUBLE_EQ(bitmap.GetScaleFactor(), scale);
      const wxImage image = bitmap.ConvertToImage();
      EXPECT_GT(UnevenBlocks(image, scale), 20);
      EXPECT_NEAR(Coverage(image, scale), area, area * 0.05);
      // Drawn for a doubled display, the outline is twice as long; the 48-pixel form enlarged would also have
      // edges twice as wide. Other scales get the nearest form resized.
      if (scale == 2) {
        EXPECT_LT(EdgePixels(image), edge * scale * 1.5) << "edge at 1x: " << edge;
      }
    }
  }
}
