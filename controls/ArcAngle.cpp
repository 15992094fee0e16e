#include "controls/ArcAngle.h"

namespace OrvSignerDlg::wxExtensions {

double AdvanceArcAngle(double angle, std::chrono::nanoseconds elapsed, double speed) {
  // 1e-7: nanoseconds to units of 10 ms, the unit the speed is given in.
  return static_cast<double>(elapsed.count()) * 1e-7 * speed + angle;
}

}  // namespace OrvSignerDlg::wxExtensions
