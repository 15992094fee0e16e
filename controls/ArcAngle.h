// The busy indicator's motion, apart from any window: the arc advances with real elapsed time.
#pragma once

#include <chrono>

namespace OrvSignerDlg::wxExtensions {

// `speed` is in degrees per 10 milliseconds; the result grows without bound (or falls, for a
// negative speed).
double AdvanceArcAngle(double angle, std::chrono::nanoseconds elapsed, double speed);

// Degrees to radians as the indicator's drawing uses them.
constexpr double DegreesToRadians(double degrees) { return degrees * 0.017453292519943295; }

}  // namespace OrvSignerDlg::wxExtensions
