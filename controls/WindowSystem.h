// What both programs ask of the window system underneath the toolkit, before and while they show a window.
#pragma once

namespace OrvSignerDlg::wxExtensions {

// Starts the toolkit on an X server where there is one (Xwayland under a Wayland session), so that shaped
// frames keep their outline and their place; a GDK_BACKEND the user set wins (see
// support/DisplayBackends.h). Call before the toolkit starts.
void PreferXServer();

// True where the display blends windows with what lies behind them (any Wayland compositor, an X screen
// with a compositing manager) and offers windows an alpha channel; false without a display.
bool DisplayComposites();

// False on a display without input devices (a headless Wayland compositor): no one can answer a window
// there, and the toolkit fails inside every modal run, which takes the pointer from whoever holds it.
// True whenever the toolkit has no display to ask.
bool DisplayHasInputDevices();

}  // namespace OrvSignerDlg::wxExtensions
