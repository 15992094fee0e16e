/*
 * Takes a controller window from its answer to the end of the main loop, with IsEnded as the gate
 * that keeps a second call from repeating the steps.
 */
#include "prompthost/ControllerEnd.h"

#include <wx/app.h>

#include "dialogs-common/Wipe.h"
#include "prompthost-core/AppUtils.h"

namespace PromptHost {

wxTopLevelWindow* ControllerEnd::window() { return IsEnded(m_window) ? nullptr : &m_window; }

void ControllerEnd::end(std::int32_t status, const std::function<std::string()>& answer) {
  if (IsEnded(m_window)) {
    return;
  }
  if (answer) {
    std::string line = answer();
    AppUtils::writeToStdout(line);
    // The PKCS#12 answer carries the password.
    OrvDialogs::WipeText(line);
  }
  m_delegate.setLastError(status);
  if (m_delegate.window() == this) {
    m_delegate.setWindow(nullptr);
  }
  m_window.Hide();
  m_window.Destroy();
  if (wxTheApp != nullptr) {
    wxTheApp->ExitMainLoop();
  }
}

bool IsEnded(const wxTopLevelWindow& window) {
  // Destroy() only queues a top-level window, and IsBeingDeleted() stays false until its
  // destruction starts; the check for scheduled windows covers the time between.
  return window.IsBeingDeleted() ||
         (wxTheApp != nullptr && wxTheApp->IsScheduledForDestruction(const_cast<wxTopLevelWindow*>(&window)));
}

}  // namespace PromptHost
