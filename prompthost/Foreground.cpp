#include "prompthost/Foreground.h"

namespace PromptHost {

void BringToFrontWhenShown(wxTopLevelWindow& window, wxWindow* focus) {
  window.Bind(wxEVT_SHOW, [&window, focus](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) {
      return;
    }
    const auto bringToFront = [&window, focus] {
      window.Raise();
      (focus != nullptr ? focus : &window)->SetFocus();
    };
    // At once: until the idle queue runs, which a busy start can delay, Return and Tab would reach the
    // wrong control.
    bringToFront();
    // Again after the toolkit has mapped the window, for a window manager that ignored the first requests;
    // not when the window has the keyboard already, so that a focus the user moved stays where it is.
    window.CallAfter([&window, bringToFront] {
      if (!window.IsActive()) {
        bringToFront();
      }
    });
  });
}

}  // namespace PromptHost
