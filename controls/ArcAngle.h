// The busy indicator's motion, apart from any window: the arc advances with real elapsed time.
#pragma once

#include <chrono>

namespace OrvSignerDlg::wxExtensions {

// `speed` is in degrees per 10 milliseconds; the result grows without bound (or falls, for a
// negative speed).
double AdvanceArcAngle(double angle, std::chrono::nanoseconds elapsed, double speed);

// Degrees to radians as the indicator's drawing uses them.
constexpr double DegreesToRadians(double degrees) { return degrees * 0.017453292519943295; }

// A rectangle in whole pixels.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The pixels that a stroke of `penWidth` along the arc touches, antialiasing included: the arc runs from
// `startDegrees` through `sweepDegrees` (0 to 360) on the circle round (`centerX`, `centerY`), angles
// growing clockwise on the screen (y downwards).
PixelBox ArcBounds(double centerX, double centerY, double radius, double startDegrees, double sweepDegrees,
                   double penWidth);

// The smallest box that holds both.
PixelBox Union(const PixelBox& a, const PixelBox& b);

}  // namespace OrvSignerDlg::wxExtensions
