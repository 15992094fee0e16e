/*
 * Gives the present time on the clock that a window's key events use: the X server's for an X11
 * window, otherwise the local monotonic clock cut to 32 bits.
 */
#include "prompthost/KeyboardClock.h"

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace PromptHost {

std::uint32_t KeyboardClockNow(wxTopLevelWindow& window) {
  // A window not yet realized has no GdkWindow and falls through to the monotonic clock.
  GdkWindow* gdkWindow = window.GetHandle() != nullptr ? gtk_widget_get_window(window.GetHandle()) : nullptr;
  if (gdkWindow != nullptr && GDK_IS_X11_WINDOW(gdkWindow)) {
    return gdk_x11_get_server_time(gdkWindow);
  }
  // Elsewhere key events carry the monotonic clock's milliseconds.
  return static_cast<std::uint32_t>(g_get_monotonic_time() / 1000);
}

}  // namespace PromptHost
