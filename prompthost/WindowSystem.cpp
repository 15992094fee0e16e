/*
 * Looks for input devices before the modal run starts, since a run that nobody can answer would
 * hold the caller.
 */
#include "prompthost/WindowSystem.h"

#include "controls/WindowSystem.h"
#include "prompthost-core/HostLog.h"

namespace PromptHost {

int ShowModalOrCancel(wxDialog& dialog, int cancelId) {
  if (!OrvSignerDlg::wxExtensions::DisplayHasInputDevices()) {
    HostLog::LogLine(kNoInputDevicesLogLine);
    return cancelId;
  }
  return dialog.ShowModal();
}

}  // namespace PromptHost
