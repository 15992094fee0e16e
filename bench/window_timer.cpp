// Times one run of a dialog program under X: from the start of the process to the map of a top-level window
// whose _NET_WM_PID is the child, then (after a pause for the window to take focus) from a Return key press
// sent with XTest to the child's exit. Prints "<map ms> <exit ms> <peak RSS MB> <exit status>".
//
//   window_timer [--settle MS] [--keys KEY,...] [--accept-delay MS] -- PROGRAM ARG...
//
// --keys: keys (X keysym names, e.g. "Tab") pressed after the pause and before the timed Return, to move the
// focus to the field where Return is to be typed.
// --accept-delay: waits this long after focusing the window before the timed Return, for a window that
// holds its accepting answer back until it has had the keyboard for a while; the time is then measured
// from the end of that delay.
//
// An argument "@FILE" passes the file's content as that argument's value by reference to an inherited
// memory file, as the dialog library does with values too long for the command line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogs-common/ArgumentReference.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace Ref = OrvDialogs::ArgumentReference;

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

long WindowPid(Display* display, Window window, Atom pidAtom) {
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

std::string ReadFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void PressKey(Display* display, KeySym key) {
  const KeyCode code = XKeysymToKeycode(display, key);
  XTestFakeKeyEvent(display, code, True, 0);
  XTestFakeKeyEvent(display, code, False, 0);
  XFlush(display);
}

// The keysyms of a comma-separated list of names; NoSymbol for a name X does not know.
std::vector<KeySym> KeysOf(const char* names) {
  std::vector<KeySym> keys;
  std::string list(names);
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = std::min(list.find(',', start), list.size());
    keys.push_back(XStringToKeysym(list.substr(start, end - start).c_str()));
    start = end + 1;
  }
  return keys;
}

// Waits for X events until `deadline`; returns the child's mapped top-level window, or None.
Window WaitForMap(Display* display, pid_t child, Atom pidAtom, Clock::time_point deadline) {
  const int connection = ConnectionNumber(display);
  while (Clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect &&
          WindowPid(display, event.xmap.window, pidAtom) == child) {
        return event.xmap.window;
      }
    }
    pollfd readable{connection, POLLIN, 0};
    ::poll(&readable, 1, 50);
  }
  return None;
}

}  // namespace

int main(int argc, char** argv) {
  int settleMs = 600;
  int acceptDelayMs = 0;
  const char* keyNames = nullptr;
  int first = 1;
  for (; first < argc && std::strcmp(argv[first], "--") != 0; ++first) {
    if (std::strcmp(argv[first], "--settle") == 0 && first + 1 < argc) {
      settleMs = std::atoi(argv[++first]);
    } else if (std::strcmp(argv[first], "--accept-delay") == 0 && first + 1 < argc) {
      acceptDelayMs = std::atoi(argv[++first]);
    } else if (std::strcmp(argv[first], "--keys") == 0 && first + 1 < argc) {
      keyNames = argv[++first];
    }
  }
  if (first + 1 >= argc) {
    std::fprintf(stderr, "usage: %s [--settle MS] [--keys KEY,...] [--accept-delay MS] -- PROGRAM ARG...\n",
                 argv[0]);
    return 2;
  }
  const std::vector<KeySym> keys = keyNames != nullptr ? KeysOf(keyNames) : std::vector<KeySym>{};
  if (std::find(keys.begin(), keys.end(), static_cast<KeySym>(NoSymbol)) != keys.end()) {
    std::fprintf(stderr, "unknown key in \"%s\"\n", keyNames);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no display\n");
    return 2;
  }
  const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  std::vector<std::string> arguments(argv + first + 1, argv + argc);
  std::vector<int> files;
  for (std::string& argument : arguments) {
    if (argument.starts_with("@")) {
      const std::string value = ReadFile(argument.c_str() + 1);
      files.push_back(Ref::CreateSealedFile(value));
      argument = Ref::Format({2 + static_cast<int>(files.size()), value.size()});
    }
  }
  std::vector<char*> childArgv;
  for (std::string& argument : arguments) {
    childArgv.push_back(argument.data());
  }
  childArgv.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(ConnectionNumber(display));
    // The dialog's answer is not ours to print.
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    for (std::size_t i = 0; i < files.size(); ++i) {
      ::dup2(files[i], 3 + static_cast<int>(i));
    }
    ::execv(childArgv[0], childArgv.data());
    _exit(127);
  }
  const Window window = WaitForMap(display, child, pidAtom, start + std::chrono::seconds(60));
  const double mapMs = Milliseconds(Clock::now() - start);
  if (window == None) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::fprintf(stderr, "no window of process %d appeared\n", static_cast<int>(child));
    return 1;
  }
  ::usleep(static_cast<useconds_t>(settleMs) * 1000);
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  XSync(display, False);
  ::usleep(static_cast<useconds_t>(acceptDelayMs) * 1000);
  if (!keys.empty()) {
    for (const KeySym key : keys) {
      PressKey(display, key);
      ::usleep(50 * 1000);
    }
    ::usleep(200 * 1000);
  }
  const Clock::time_point pressed = Clock::now();
  PressKey(display, XK_Return);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const double exitMs = Milliseconds(Clock::now() - pressed);
  std::printf("%.2f %.2f %.1f %d\n", mapMs, exitMs, static_cast<double>(usage.ru_maxrss) / 1024.0,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  XCloseDisplay(display);
  return 0;
}
