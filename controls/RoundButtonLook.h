// The round button's decisions that need no window: which look follows a pointer action, and where
// the rounded rectangle and its outline go.
#pragma once

#include <cstdint>

namespace OrvSignerDlg::wxExtensions {

enum class RoundButtonLook { Normal, Hover, Click };

enum class PointerAction { Enter, Leave, LeftDown, LeftDoubleClick, LeftUp };

// The look after `action`, whatever the look before: leaving while pressed goes straight to normal.
RoundButtonLook LookAfter(PointerAction action);

// The rounded rectangle is drawn at (x, y), smaller than the button by (dw, dh), with an outline pen of
// `pen`.
struct RoundButtonOutline {
  enum class Pen { None, Focus, Border };
  Pen pen;
  double x;
  double y;
  double dw;
  double dh;
};

// `focusWidth` is the focus border's width; `border` whether the look in use has an outline.
RoundButtonOutline OutlineFor(bool focused, std::int64_t focusWidth, bool border);

}  // namespace OrvSignerDlg::wxExtensions
