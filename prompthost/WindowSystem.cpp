#include "prompthost/WindowSystem.h"

#include <gdk/gdk.h>

#include <cstdlib>

#include "prompthost-core/HostLog.h"
#include "support/DisplayBackends.h"

namespace PromptHost {

void PreferXServer() {
  if (const auto backends = OrvUtils::PreferredDisplayBackends(std::getenv("GDK_BACKEND"), std::getenv("DISPLAY"))) {
    gdk_set_allowed_backends(backends->c_str());
  }
}

bool DisplayHasInputDevices() {
  GdkDisplay* display = gdk_display_get_default();
  return display == nullptr || gdk_display_get_default_seat(display) != nullptr;
}

int ShowModalOrCancel(wxDialog& dialog, int cancelId) {
  if (!DisplayHasInputDevices()) {
    HostLog::LogLine(kNoInputDevicesLogLine);
    return cancelId;
  }
  return dialog.ShowModal();
}

}  // namespace PromptHost
