// Types keys into PromptHost's window the moment the X server maps it, as a program the user is typing into
// would when the window pops up over it. Watches the display's top-level windows for the one whose
// _NET_WM_PID is the host's.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <chrono>

#include "HostProcess.h"

namespace HostTest {

inline long WindowPid(Display* display, Window window, Atom pidAtom) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data != nullptr) {
    if (type == XA_CARDINAL && format == 32 && count == 1) {
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    XFree(data);
  }
  return pid;
}

// Whether the keyboard focus is on `window` or one of its descendants.
inline bool HasFocusWithin(Display* display, Window window) {
  Window focus = None;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  while (focus != None && focus != PointerRoot) {
    if (focus == window) {
      return true;
    }
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, focus, &root, &parent, &children, &count) == 0) {
      return false;
    }
    if (children != nullptr) {
      XFree(children);
    }
    if (parent == root) {
      return false;
    }
    focus = parent;
  }
  return false;
}

// Runs the host to its end; `keys` (X keysym names) are pressed and released as its window maps.
inline HostResult RunHostTypingAtMap(const std::vector<std::string>& arguments, const std::vector<const char*>& keys) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    ADD_FAILURE() << "no display";
    return {};
  }
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  std::vector<std::string> command{PROMPTHOST_PATH};
  command.insert(command.end(), arguments.begin(), arguments.end());
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe";
    XCloseDisplay(display);
    return {};
  }
  const pid_t pid = Spawn(command, output[1], environ);
  ::close(output[1]);

  bool mapped = false;
  Window mappedWindow = None;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (pid > 0 && !mapped && std::chrono::steady_clock::now() < deadline) {
    while (!mapped && XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      mapped = event.type == MapNotify && !event.xmap.override_redirect &&
               WindowPid(display, event.xmap.window, pidAtom) == pid;
      if (mapped) {
        mappedWindow = event.xmap.window;
      }
    }
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    ::poll(&readable, 1, mapped ? 0 : 50);
  }
  EXPECT_TRUE(mapped) << "no window appeared";
  // Keys typed before the toolkit has given its window the keyboard go nowhere and the host would wait for
  // ever; the guard under test times keys from that moment, so typing at once after it is still "at map".
  const auto focusDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (mapped && !HasFocusWithin(display, mappedWindow) && std::chrono::steady_clock::now() < focusDeadline) {
    pollfd readable{ConnectionNumber(display), POLLIN, 0};
    ::poll(&readable, 1, 5);
  }
  for (const char* key : keys) {
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(key));
    XTestFakeKeyEvent(display, code, True, 0);
    XTestFakeKeyEvent(display, code, False, 0);
  }
  XSync(display, False);
  XCloseDisplay(display);

  return CollectHost(output[0], pid);
}

}  // namespace HostTest
