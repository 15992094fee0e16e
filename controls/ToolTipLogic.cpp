/*
 * Plain arithmetic for a tooltip's place and for its opacity after a given time; nothing is kept
 * between calls.
 */
#include "controls/ToolTipLogic.h"

#include <algorithm>

namespace OrvSignerDlg::wxExtensions {

wxPoint ToolTipPosition(wxPoint parentPosition, int parentHeight, int tipHeight, OrvToolTipAlign align) {
  if (align == OrvToolTipAlign::Above) return wxPoint(parentPosition.x, parentPosition.y - (tipHeight + 8));
  return wxPoint(parentPosition.x, parentPosition.y + parentHeight + 5);
}

FadeOutStep FadeOutAt(std::chrono::nanoseconds elapsed) {
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  const float t = static_cast<float>(milliseconds) / 2000.0f;
  if (t >= 1.0f) return {true, 0};
  // The cap holds full opacity until t reaches 0.5. At 1500 ms t is 0.75, so 2 * 0.25 * 255 =
  // 127.5, cut to 127.
  const float opacity = std::min(2.0f * (1.0f - t), 1.0f) * 255.0f;
  return {false, static_cast<unsigned char>(static_cast<int>(opacity))};
}

}  // namespace OrvSignerDlg::wxExtensions
