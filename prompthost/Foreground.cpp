#include "prompthost/Foreground.h"

namespace PromptHost {

void BringToFrontWhenShown(wxTopLevelWindow& window, wxWindow* focus) {
  window.Bind(wxEVT_SHOW, [&window, focus](wxShowEvent& event) {
    event.Skip();
    if (!event.IsShown()) {
      return;
    }
    // After the toolkit has mapped the window, or the raise and focus requests are lost.
    window.CallAfter([&window, focus] {
      window.Raise();
      (focus != nullptr ? focus : &window)->SetFocus();
    });
  });
}

}  // namespace PromptHost
