/*
 * Answers from GDK's default seat: a display without one has no input devices.
 */
#include "signerdlg/windows/InputDevices.h"

#include <gdk/gdk.h>

namespace OrvSignerDlg {

bool DisplayHasInputDevices() {
  GdkDisplay* display = gdk_display_get_default();
  return display == nullptr || gdk_display_get_default_seat(display) != nullptr;
}

}  // namespace OrvSignerDlg
