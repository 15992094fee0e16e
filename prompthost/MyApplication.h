// The application object: the five dialogs that need no controller, and the run of a controller window
// with its delegate and standard-input listener (prompthost/HostWindows.cpp says which window is which).
// Each method writes its answer line and returns the exit status.
#pragma once

#include <wx/app.h>

#include <functional>
#include <string>
#include <vector>

#include "prompthost-core/AppDelegate.h"
#include "prompthost/LayoutWindow.h"

namespace PromptHost {

class MyApplication : public wxApp {
 public:
  // icon: 0 note, 1 caution, 2 stop. `info` may be empty.
  int DisplayMessageBox(const std::string& message, const std::string& info, int icon);
  // button: the default answer, 0 yes, 1 no; its button comes first.
  int DisplayYesNoDialog(int language, const std::string& message, const std::string& info, int button);
  int DisplayFileOpenDialog(int language, const std::string& title, const std::string& filter);
  int DisplayFileSaveDialog(int language, const std::string& title, const std::string& filter,
                            const std::string& defaultFileName);
  // Bytes that are no certificate show nothing and still answer with status 0.
  int DisplayCertificate(const std::vector<unsigned char>& der);

  // Builds the window with `build` from the arguments read, listens to standard input while it is open, and
  // returns the status it left in the delegate; 7 when the window cannot be built.
  int RunControllerWindow(const std::function<LayoutWindow*(AppDelegate&)>& build);

  AppDelegate& delegate() { return m_delegate; }

 private:
  AppDelegate m_delegate;
};

}  // namespace PromptHost
