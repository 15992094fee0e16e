// Contrast between two colours as people read it: the relative luminance of a screen colour, the contrast
// ratio of two colours (1:1 to 21:1), and the colour nearest to a wanted one that reads on a background.
#pragma once

#include <cstdint>

namespace OrvContrast {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Text needs this much against its background to be read comfortably.
inline constexpr double kTextMinimum = 4.5;
// A colour of the caller's own below this no longer reads as text at all.
inline constexpr double kForeignColourFloor = 3.0;

// 0 for black to 1 for white, from sRGB channels.
double RelativeLuminance(Rgb colour);
// (lighter + 0.05) / (darker + 0.05): the same whichever colour comes first.
double ContrastRatio(Rgb first, Rgb second);

// `wanted` when it has at least `minimum` against `background`; otherwise `wanted` mixed toward black or
// white, whichever needs the smaller step, just far enough to reach `minimum` (the hue stays). When
// neither end reaches it, the end with the higher contrast.
Rgb ReadableOn(Rgb wanted, Rgb background, double minimum);

// A document's own colour on the view's background: kept when it has at least kForeignColourFloor, else
// moved to kTextMinimum, so that the author's colours stay where they can be read.
Rgb DocumentColourOn(Rgb wanted, Rgb background);

}  // namespace OrvContrast
