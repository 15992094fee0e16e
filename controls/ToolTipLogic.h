// The tooltip's decisions that need no window: where it sits next to its parent, and how it fades out.
#pragma once

#include <chrono>

#include <wx/gdicmn.h>

namespace OrvSignerDlg::wxExtensions {

// Which side of its parent a tooltip sits on.
enum class OrvToolTipAlign { Above = 0, Below = 1 };

// The screen position of a tooltip `tipHeight` high next to a parent at `parentPosition` (on the
// screen) that is `parentHeight` high: left-aligned with the parent, 8 pixels above it or 5 below.
wxPoint ToolTipPosition(wxPoint parentPosition, int parentHeight, int tipHeight, OrvToolTipAlign align);

// One step of the fade-out: fully opaque for the first second, fading linearly to invisible during
// the next, hidden from two seconds on.
struct FadeOutStep {
  bool hide;
  unsigned char opacity;  // 255 = opaque
};

FadeOutStep FadeOutAt(std::chrono::nanoseconds elapsed);

}  // namespace OrvSignerDlg::wxExtensions
