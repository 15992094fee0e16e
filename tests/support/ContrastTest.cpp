#include "support/Contrast.h"

#include <gtest/gtest.h>

namespace {

using OrvContrast::ContrastRatio;
using OrvContrast::Rgb;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};
// The window backgrounds of the toolkit's light and dark themes.
constexpr Rgb kLightWindow{246, 245, 244};
constexpr Rgb kDarkWindow{53, 53, 53};

TEST(Contrast, RatiosOfKnownPairs) {
  struct Case {
    Rgb first;
    Rgb second;
    double ratio;
  };
  const Case cases[] = {
      {kBlack, kWhite, 21.0},
      {kWhite, kBlack, 21.0},
      {kDarkWindow, kDarkWindow, 1.0},
      // The grey that just misses the text minimum on white, and the red of a contract's heading.
      {{119, 119, 119}, kWhite, 4.478},
      {{192, 0, 0}, kWhite, 6.479},
      {{192, 0, 0}, kDarkWindow, 1.893},
      {kWhite, {243, 243, 243}, 1.110},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.001)
        << int(c.first.red) << "," << int(c.first.green) << "," << int(c.first.blue);
  }
}

TEST(Contrast, ReadableColourKeepsOneThatAlreadyReads) {
  EXPECT_EQ(OrvContrast::ReadableOn({192, 0, 0}, kWhite, 4.5), (Rgb{192, 0, 0}));
  EXPECT_EQ(OrvContrast::ReadableOn(kWhite, kDarkWindow, 4.5), kWhite);
}

// A colour that does not read is moved just far enough, toward the end away from the background, and keeps
// its hue.
TEST(Contrast, ReadableColourMovesJustFarEnough) {
  struct Case {
    Rgb wanted;
    Rgb background;
    bool lighter;
  };
  const Case cases[] = {
      {{192, 0, 0}, kDarkWindow, true},     // red of a document on the dark page
      {{0, 0, 255}, kDarkWindow, true},     // blue likewise
      {kWhite, {243, 243, 243}, false},     // the theme's white text on a fixed light grey
      {{252, 145, 37}, kLightWindow, false},  // orange heading on the light window
      {{40, 40, 40}, kDarkWindow, true},    // near-black text on the dark window
  };
  for (const Case& c : cases) {
    const Rgb result = OrvContrast::ReadableOn(c.wanted, c.background, 4.5);
    const double ratio = ContrastRatio(result, c.background);
    EXPECT_GE(ratio, 4.5);
    EXPECT_LT(ratio, 4.8) << "moved further than needed";
    EXPECT_EQ(OrvContrast::RelativeLuminance(result) > OrvContrast::RelativeLuminance(c.wanted), c.lighter);
    if (c.wanted.red > c.wanted.green) {
      EXPECT_GT(result.red, result.green) << "the hue is lost";
    }
  }
}

// On a middle grey both ends reach the minimum; the nearer one is taken.
TEST(Contrast, ReadableColourTakesTheNearerEnd) {
  const Rgb grey{119, 119, 119};
  ASSERT_GE(ContrastRatio(kBlack, grey), 4.0);
  ASSERT_GE(ContrastRatio(kWhite, grey), 4.0);
  EXPECT_LT(OrvContrast::ReadableOn({60, 60, 60}, grey, 4.0).red, 60);
  EXPECT_GT(OrvContrast::ReadableOn({200, 200, 200}, grey, 4.0).red, 200);
}

TEST(Contrast, UnreachableMinimumGivesTheStrongerEnd) {
  EXPECT_EQ(OrvContrast::ReadableOn({120, 120, 120}, {100, 100, 100}, 21.0), kWhite);
  EXPECT_EQ(OrvContrast::ReadableOn({200, 200, 200}, kLightWindow, 21.0), kBlack);
}

TEST(Contrast, DocumentColoursUnderTheFloorAreMovedToTheTextMinimum) {
  // 3.2:1 on white: the author's colour stays.
  const Rgb mutedBlue{110, 130, 200};
  ASSERT_GE(ContrastRatio(mutedBlue, kWhite), 3.0);
  ASSERT_LT(ContrastRatio(mutedBlue, kWhite), 4.5);
  EXPECT_EQ(OrvContrast::DocumentColourOn(mutedBlue, kWhite), mutedBlue);

  for (const Rgb wanted : {Rgb{192, 0, 0}, Rgb{0, 0, 255}, Rgb{0, 0, 0}}) {
    EXPECT_GE(ContrastRatio(OrvContrast::DocumentColourOn(wanted, kDarkWindow), kDarkWindow), 4.5);
  }
}

}  // namespace
