// The end every controller window shares, kept in one place so that each controller only says what it
// answers and with which status.
#pragma once

#include <wx/toplevel.h>

#include <cstdint>
#include <functional>
#include <string>

#include "prompthost-core/AppDelegate.h"
#include "prompthost/LayoutWindow.h"

namespace PromptHost {

class ControllerEnd : public LayoutWindow {
 public:
  // Null once the window is ending, also when it ended while it was being set up (an argument error).
  wxTopLevelWindow* window() final;

 protected:
  ControllerEnd(wxTopLevelWindow& window, AppDelegate& delegate) : m_delegate(delegate), m_window(window) {}

  // Writes the answer `answer` makes (where the window has one), then the delegate gets the status and forgets
  // the controller, the window goes, and with it the run. A window that is already going is left alone, so a
  // second request to close neither answers nor changes the status.
  void end(std::int32_t status, const std::function<std::string()>& answer = nullptr);

  AppDelegate& m_delegate;

 private:
  wxTopLevelWindow& m_window;
};

// Whether the window's end has begun.
bool IsEnded(const wxTopLevelWindow& window);

}  // namespace PromptHost
