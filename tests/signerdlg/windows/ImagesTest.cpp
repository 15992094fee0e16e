#include "signerdlg/windows/Images.h"

#include <array>
#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>
#include <wx/image.h>

using namespace OrvSignerDlg;

namespace {

bool IsColour(const wxImage& image, int x, int y, const wxColour& colour) {
  return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
         image.GetBlue(x, y) == colour.Blue();
}

// The area the picture covers, in pixels: partly covered pixels count in part.
double Coverage(const wxImage& image) {
  double covered = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) covered += image.GetAlpha(x, y) / 255.0;
  return covered;
}

int CountOpaque(const wxImage& image, const wxColour& colour) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x) count += image.GetAlpha(x, y) == 255 && IsColour(image, x, y, colour);
  return count;
}

// Aligned 2 x 2 blocks whose four pixels are not all alike: none in a small image doubled up.
int UnevenBlocks(const wxImage& image) {
  const auto pixel = [&](int x, int y) {
    return std::array<int, 4>{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y), image.GetAlpha(x, y)};
  };
  int count = 0;
  for (int y = 0; y + 1 < image.GetHeight(); y += 2)
    for (int x = 0; x + 1 < image.GetWidth(); x += 2)
      count += pixel(x, y) != pixel(x + 1, y) || pixel(x, y) != pixel(x, y + 1) || pixel(x, y) != pixel(x + 1, y + 1);
  return count;
}

const wxColour kGreen(5, 168, 51);
const wxColour kBlue(21, 101, 192);

struct ImageCase {
  const char* name;
  std::function<wxBitmapBundle()> bundle;
  wxSize logical;
  wxColour main;  // the colour most of the picture is painted in
};

class ImagesAtScale : public testing::TestWithParam<ImageCase> {};

const ImageCase kImages[] = {
    {"CheckMark", [] { return CheckMarkBitmap(wxSize(26, 26)); }, wxSize(26, 26), kGreen},
    {"Logo", [] { return LogoBitmap(); }, wxSize(17, 17), kBlue},
};

}  // namespace

// The toolkit asks a bundle for the size a window's scale needs; each answer is drawn at that size, with its
// own edges, not the logical form enlarged.
TEST_P(ImagesAtScale, EachScaleGetsABitmapOfItsOwnPixelsShowingTheSameShape) {
  const ImageCase& c = GetParam();
  const wxBitmapBundle bundle = c.bundle();
  EXPECT_EQ(bundle.GetDefaultSize(), c.logical);
  const wxImage single = bundle.GetBitmap(c.logical).ConvertToImage();
  const double singleArea = Coverage(single);
  ASSERT_GT(CountOpaque(single, c.main), c.logical.x * c.logical.y / 20);
  for (int scale : {1, 2, 3}) {
    SCOPED_TRACE(testing::Message() << "scale " << scale);
    const wxSize pixels = bundle.GetPreferredBitmapSizeAtScale(scale);
    ASSERT_EQ(pixels, c.logical * scale);
    const wxBitmap bitmap = bundle.GetBitmap(pixels);
    EXPECT_EQ(bitmap.GetSize(), pixels);
    EXPECT_DOUBLE_EQ(bitmap.GetScaleFactor(), scale);
    EXPECT_EQ(bitmap.GetLogicalSize(), c.logical);

    const wxImage image = bitmap.ConvertToImage();
    ASSERT_TRUE(image.HasAlpha());
    EXPECT_EQ(image.GetAlpha(0, 0), 0);
    EXPECT_EQ(image.GetAlpha(pixels.x - 1, pixels.y - 1), 0);
    // The same share of the picture is painted at every scale.
    EXPECT_NEAR(Coverage(image) / (scale * scale), singleArea, singleArea * 0.05);
    EXPECT_GT(CountOpaque(image, c.main), CountOpaque(single, c.main) * scale * scale * 3 / 4);
    if (scale == 2) {
      EXPECT_GT(UnevenBlocks(image), c.logical.x) << "the logical form doubled up";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Images, ImagesAtScale, testing::ValuesIn(kImages),
                         [](const testing::TestParamInfo<ImageCase>& info) { return info.param.name; });

TEST(Images, CheckMarkIsOneGreenOnTransparent) {
  for (const wxSize size : {wxSize(26, 26), wxSize(52, 52)}) {
    SCOPED_TRACE(size.x);
    const wxImage check = DrawArtwork(CheckMarkArtwork(), size).ConvertToImage();
    // Only the alpha of the edges varies; their colour is the green within what a partly covered pixel keeps.
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        const int alpha = check.GetAlpha(x, y);
        if (alpha == 0) continue;
        const int tolerance = alpha == 255 ? 0 : 255 / alpha + 1;
        ASSERT_LE(std::abs(check.GetRed(x, y) - kGreen.Red()), tolerance) << x << "," << y;
        ASSERT_LE(std::abs(check.GetGreen(x, y) - kGreen.Green()), tolerance) << x << "," << y;
        ASSERT_LE(std::abs(check.GetBlue(x, y) - kGreen.Blue()), tolerance) << x << "," << y;
      }
    }
    // The mark runs from the left, down to its foot in the lower half and up to the top right.
    const int s = size.x;
    EXPECT_EQ(check.GetAlpha(s * 10 / 48, s * 26 / 48), 255);
    EXPECT_EQ(check.GetAlpha(s * 20 / 48, s * 35 / 48), 255);
    EXPECT_EQ(check.GetAlpha(s * 39 / 48, s * 14 / 48), 255);
    EXPECT_EQ(check.GetAlpha(s * 10 / 48, s * 14 / 48), 0);
  }
}

TEST(Images, LogoIsABlueDiscWithAWhiteStroke) {
  const wxImage logo = DrawArtwork(LogoArtwork(), wxSize(34, 34)).ConvertToImage();
  EXPECT_EQ(logo.GetAlpha(0, 0), 0);
  EXPECT_TRUE(IsColour(logo, 17, 4, kBlue));
  EXPECT_EQ(logo.GetAlpha(17, 4), 255);
  EXPECT_GT(CountOpaque(logo, *wxWHITE), 20);
}
