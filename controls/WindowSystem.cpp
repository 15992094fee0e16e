/*
 * Asks GDK about its default screen and display, and narrows the backends GDK may open, allowing
 * for there being no display.
 */
#include "controls/WindowSystem.h"

#include <gdk/gdk.h>

#include <cstdlib>

#include "support/DisplayBackends.h"

namespace OrvSignerDlg::wxExtensions {

void PreferXServer() {
  if (const auto backends = OrvUtils::PreferredDisplayBackends(std::getenv("GDK_BACKEND"), std::getenv("DISPLAY"))) {
    gdk_set_allowed_backends(backends->c_str());
  }
}

bool DisplayComposites() {
  GdkScreen* screen = gdk_screen_get_default();
  // Both tests are needed: a screen can offer an RGBA visual while no compositor is running to
  // blend it.
  return screen != nullptr && gdk_screen_is_composited(screen) && gdk_screen_get_rgba_visual(screen) != nullptr;
}

bool DisplayHasInputDevices() {
  GdkDisplay* display = gdk_display_get_default();
  return display == nullptr || gdk_display_get_default_seat(display) != nullptr;
}

}  // namespace OrvSignerDlg::wxExtensions
