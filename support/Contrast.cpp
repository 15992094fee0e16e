#include "support/Contrast.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace OrvContrast {
namespace {

double LinearChannel(std::uint8_t channel) {
  const double value = channel / 255.0;
  return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

std::uint8_t MixChannel(std::uint8_t from, std::uint8_t to, int step) {
  return static_cast<std::uint8_t>(std::lround(from + (to - from) * (step / 255.0)));
}

Rgb Mix(Rgb from, Rgb to, int step) {
  return {MixChannel(from.red, to.red, step), MixChannel(from.green, to.green, step),
          MixChannel(from.blue, to.blue, step)};
}

// The smallest step (of 255) toward `end` at which the mix reaches `minimum`, if `end` itself does. Along
// the way the contrast first falls (while the mix nears the background) and then grows, and it is under
// `minimum` at the start: once reached it holds for every later step, so a bisection finds the first.
std::optional<int> StepsToward(Rgb wanted, Rgb end, Rgb background, double minimum) {
  if (ContrastRatio(end, background) < minimum) return std::nullopt;
  int low = 0;
  int high = 255;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (ContrastRatio(Mix(wanted, end, middle), background) >= minimum) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return high;
}

}  // namespace

double RelativeLuminance(Rgb colour) {
  return 0.2126 * LinearChannel(colour.red) + 0.7152 * LinearChannel(colour.green) +
         0.0722 * LinearChannel(colour.blue);
}

double ContrastRatio(Rgb first, Rgb second) {
  const double a = RelativeLuminance(first);
  const double b = RelativeLuminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReadableOn(Rgb wanted, Rgb background, double minimum) {
  if (ContrastRatio(wanted, background) >= minimum) return wanted;
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  const std::optional<int> toBlack = StepsToward(wanted, black, background, minimum);
  const std::optional<int> toWhite = StepsToward(wanted, white, background, minimum);
  if (toBlack && toWhite) return *toBlack <= *toWhite ? Mix(wanted, black, *toBlack) : Mix(wanted, white, *toWhite);
  if (toBlack) return Mix(wanted, black, *toBlack);
  if (toWhite) return Mix(wanted, white, *toWhite);
  return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

Rgb DocumentColourOn(Rgb wanted, Rgb background) {
  if (ContrastRatio(wanted, background) >= kForeignColourFloor) return wanted;
  return ReadableOn(wanted, background, kTextMinimum);
}

}  // namespace OrvContrast
