// Whether the display has input devices: a Wayland compositor may run without any (a headless one), and
// the toolkit then fails inside every modal run, which takes the pointer from whoever holds it.
#pragma once

namespace OrvSignerDlg {

// True on a display with a seat of input devices, and whenever the toolkit has no display to ask.
bool DisplayHasInputDevices();

}  // namespace OrvSignerDlg
