/*
 * Holds the button's decisions apart from any window: which look follows a pointer action, and
 * where its outline runs.
 */
#include "controls/RoundButtonLook.h"

namespace OrvSignerDlg::wxExtensions {

RoundButtonLook LookAfter(PointerAction action) {
  switch (action) {
    case PointerAction::Enter:
    case PointerAction::LeftUp:
      return RoundButtonLook::Hover;
    case PointerAction::LeftDown:
    case PointerAction::LeftDoubleClick:
      return RoundButtonLook::Click;
    case PointerAction::Leave:
      break;
  }
  return RoundButtonLook::Normal;
}

RoundButtonOutline OutlineFor(bool focused, std::int64_t focusWidth, bool border) {
  using Pen = RoundButtonOutline::Pen;
  if (focused) {
    // Width 1 needs its own case, as the formula below would give y -1 and a height one more than
    // the button's.
    if (focusWidth == 1) return {Pen::Focus, 0, 0, 1, 1};
    // A wider pen straddles the path: keep it inside the button.
    const double p = static_cast<double>(focusWidth);
    // Width 3 gives x 2, y 1, and takes 4 off the width and 3 off the height.
    return {Pen::Focus, p - 1, p - 2, 2 * p - 2, 2 * p - 3};
  }
  if (border) return {Pen::Border, 0, 0, 1, 1};
  return {Pen::None, 0, 0, 0, 0};
}

}  // namespace OrvSignerDlg::wxExtensions
