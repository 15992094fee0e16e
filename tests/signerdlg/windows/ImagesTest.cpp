#include "signerdlg/windows/Images.h"

#include <stdexcept>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "signerdlg/windows/ResizeBitmap.h"

using namespace OrvSignerDlg;

namespace {

int CountPixels(const wxImage& image, unsigned char r, unsigned char g, unsigned char b) {
  int count = 0;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      count += image.GetRed(x, y) == r && image.GetGreen(x, y) == g && image.GetBlue(x, y) == b && image.GetAlpha(x, y) == 255;
  return count;
}

}  // namespace

TEST(Images, LogoIs17By17WithTransparency) {
  const wxImage logo = LogoBitmap().ConvertToImage();
  EXPECT_EQ(logo.GetSize(), wxSize(17, 17));
  ASSERT_TRUE(logo.HasAlpha());
  EXPECT_EQ(logo.GetAlpha(0, 0), 0);
}

TEST(Images, CheckMarkIsGreenOnTransparent) {
  const wxImage check = CheckMarkBitmap().ConvertToImage();
  EXPECT_EQ(check.GetSize(), wxSize(48, 48));
  ASSERT_TRUE(check.HasAlpha());
  EXPECT_EQ(check.GetAlpha(0, 0), 0);
  EXPECT_EQ(check.GetAlpha(47, 47), 0);
  EXPECT_GT(CountPixels(check, 5, 168, 51), 100);
  // Every visible pixel is the same green; only the alpha of the edges varies.
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 48; ++x) {
      if (check.GetAlpha(x, y) == 0) continue;
      ASSERT_EQ(wxColour(check.GetRed(x, y), check.GetGreen(x, y), check.GetBlue(x, y)), wxColour(5, 168, 51))
          << x << "," << y;
    }
  }
}

TEST(Images, BytesThatAreNoPngAreRefused) {
  const unsigned char junk[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3};
  EXPECT_THROW(DecodePng(junk), std::runtime_error);
}

TEST(ResizeBitmap, ScalesToTheGivenSizeKeepingTransparency) {
  const wxBitmap small = ResizeBitmap(CheckMarkBitmap(), 26, 26);
  EXPECT_EQ(small.GetSize(), wxSize(26, 26));
  EXPECT_DOUBLE_EQ(small.GetScaleFactor(), 1.0);
  const wxImage image = small.ConvertToImage();
  ASSERT_TRUE(image.HasAlpha());
  EXPECT_EQ(image.GetAlpha(0, 0), 0);
  EXPECT_GT(CountPixels(image, 5, 168, 51), 30);

  EXPECT_EQ(ResizeBitmap(LogoBitmap(), 40, 10).GetSize(), wxSize(40, 10));
}
