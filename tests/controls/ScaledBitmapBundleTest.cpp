// The bundle both programs' pictures use: the toolkit asks for the pixels a display's scale needs and gets a
// bitmap made at exactly that size, marked with the scale it was made for.
#include "controls/ScaledBitmapBundle.h"

#include <vector>

#include <gtest/gtest.h>

using OrvSignerDlg::wxExtensions::ScaledBitmapBundle;

TEST(ScaledBitmapBundle, EachScaleGetsABitmapMadeAtItsOwnPixels) {
  std::vector<wxSize> made;
  const wxBitmapBundle bundle = ScaledBitmapBundle(wxSize(17, 17), [&made](const wxSize& pixels) {
    made.push_back(pixels);
    return wxBitmap(pixels, 32);
  });
  EXPECT_EQ(bundle.GetDefaultSize(), wxSize(17, 17));
  struct Case {
    double scale;
    wxSize pixels;
  };
  // Fractional scales round to the nearest pixel.
  for (const Case& c :
       {Case{1, wxSize(17, 17)}, Case{1.5, wxSize(26, 26)}, Case{2, wxSize(34, 34)}, Case{3, wxSize(51, 51)}}) {
    SCOPED_TRACE(c.scale);
    made.clear();
    ASSERT_EQ(bundle.GetPreferredBitmapSizeAtScale(c.scale), c.pixels);
    const wxBitmap bitmap = bundle.GetBitmap(c.pixels);
    ASSERT_EQ(bitmap.GetSize(), c.pixels);
    EXPECT_DOUBLE_EQ(bitmap.GetScaleFactor(), c.pixels.y / 17.0);
    // Repaints at one size reuse the bitmap.
    bundle.GetBitmap(c.pixels);
    EXPECT_EQ(made, std::vector<wxSize>{c.pixels});
  }
}
