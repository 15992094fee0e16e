#include "prompthost/ControllerEnd.h"

#include <wx/app.h>

namespace PromptHost {

void EndControllerWindow(wxTopLevelWindow& window, WindowController& controller, AppDelegate& delegate,
                         std::int32_t status) {
  if (IsEnded(window)) {
    return;
  }
  delegate.setLastError(status);
  if (delegate.window() == &controller) {
    delegate.setWindow(nullptr);
  }
  window.Hide();
  window.Destroy();
  if (wxTheApp != nullptr) {
    wxTheApp->ExitMainLoop();
  }
}

bool IsEnded(const wxTopLevelWindow& window) {
  return window.IsBeingDeleted() ||
         (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(const_cast<wxTopLevelWindow*>(&window)));
}

}  // namespace PromptHost
