#include "controls/ArcAngle.h"

#include <algorithm>
#include <cmath>

namespace OrvSignerDlg::wxExtensions {

double AdvanceArcAngle(double angle, std::chrono::nanoseconds elapsed, double speed) {
  // 1e-7: nanoseconds to units of 10 ms, the unit the speed is given in.
  return static_cast<double>(elapsed.count()) * 1e-7 * speed + angle;
}

PixelBox ArcBounds(double centerX, double centerY, double radius, double startDegrees, double sweepDegrees,
                   double penWidth) {
  double left = centerX, right = centerX, top = centerY, bottom = centerY;
  bool first = true;
  const auto include = [&](double degrees) {
    const double x = centerX + radius * std::cos(DegreesToRadians(degrees));
    const double y = centerY + radius * std::sin(DegreesToRadians(degrees));
    left = first ? x : std::min(left, x);
    right = first ? x : std::max(right, x);
    top = first ? y : std::min(top, y);
    bottom = first ? y : std::max(bottom, y);
    first = false;
  };
  const double start = std::fmod(startDegrees, 360.0) + (std::fmod(startDegrees, 360.0) < 0 ? 360.0 : 0.0);
  include(start);
  include(start + sweepDegrees);
  // The circle's extremes (right, bottom, left, top) that the arc passes.
  for (double axis = std::ceil(start / 90.0) * 90.0; axis < start + sweepDegrees; axis += 90.0) {
    include(axis);
  }
  // Half the pen on each side, and a pixel for the antialiased edge.
  const double margin = penWidth / 2 + 1;
  const int x = static_cast<int>(std::floor(left - margin));
  const int y = static_cast<int>(std::floor(top - margin));
  return {x, y, static_cast<int>(std::ceil(right + margin)) - x, static_cast<int>(std::ceil(bottom + margin)) - y};
}

PixelBox Union(const PixelBox& a, const PixelBox& b) {
  const int x = std::min(a.x, b.x);
  const int y = std::min(a.y, b.y);
  return {x, y, std::max(a.x + a.width, b.x + b.width) - x, std::max(a.y + a.height, b.y + b.height) - y};
}

}  // namespace OrvSignerDlg::wxExtensions
