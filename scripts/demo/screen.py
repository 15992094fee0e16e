"""Windows on the X display: waiting for them, photographing them, and answering PromptHost's windows with
the key-pressing script of the PromptHost tests."""
import ctypes
import os
import subprocess
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PRESS_KEYS = os.path.join(ROOT, "tests", "prompthost", "press_keys.sh")

PROMPTHOST = ("--classname", "PromptHost")


def hold_display():
    """Opens a connection to the X server and keeps it for the life of the process. An X server whose
    last client leaves resets itself, and a dialog that starts during the reset cannot connect: between
    two dialogs this process may be the only client."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    return x11.XOpenDisplay(None) is not None


def of_process(pid):
    return ("--pid", str(pid))


def visible_windows(selector):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", *selector], capture_output=True, text=True)
    return found.stdout.split()


def wait_for_window(selector, seconds=20, stop=None):
    """True once a window matching the xdotool search selector is visible; False after `seconds` or once
    `stop` is set."""
    stop = stop or threading.Event()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if visible_windows(selector):
            return True
        if stop.wait(0.2):
            return False
    return False


def _geometry(window):
    output = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in output.split())
    return tuple(int(values.get(key, 0)) for key in ("X", "Y", "WIDTH", "HEIGHT"))


def photograph(selector, path, margin=12):
    """Saves the part of the screen around every visible window matching the selector (a dialog and the
    sheet it opened) as a PNG. Tiny helper windows of the toolkit are left out."""
    boxes = [box for box in map(_geometry, visible_windows(selector)) if box[2] > 20 and box[3] > 20]
    if not boxes:
        return False
    left = max(min(x for x, _, _, _ in boxes) - margin, 0)
    top = max(min(y for _, y, _, _ in boxes) - margin, 0)
    right = max(x + w for x, _, w, _ in boxes) + margin
    bottom = max(y + h for _, y, _, h in boxes) + margin
    crop = "%dx%d+%d+%d" % (right - left, bottom - top, left, top)
    return subprocess.run(["import", "-window", "root", "-crop", crop, "+repage", path]).returncode == 0


class Answerer:
    """Answers the next PromptHost window while a dialog call blocks: photographs it as `<name>.png`,
    then performs the actions (see press_keys.sh); "shot:<suffix>" photographs it again on the way."""

    def __init__(self, actions, shots_dir, name):
        self.seen = False
        self.shots = []
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, args=(list(actions), shots_dir, name), daemon=True)
        self._thread.start()

    def _shot(self, path):
        if photograph(PROMPTHOST, path):
            self.shots.append(path)

    def _run(self, actions, shots_dir, name):
        if not wait_for_window(PROMPTHOST, stop=self._stop):
            return
        self.seen = True
        # The window takes its size and focus just after it is mapped.
        time.sleep(1.0)
        self._shot(os.path.join(shots_dir, name + ".png"))
        segment = []
        for action in actions + ["shot:"]:
            if not action.startswith("shot:"):
                segment.append(action)
                continue
            if segment:
                subprocess.run(["/bin/sh", PRESS_KEYS, *segment])
                segment = []
            if action != "shot:":
                time.sleep(0.5)
                self._shot(os.path.join(shots_dir, "%s-%s.png" % (name, action[len("shot:"):])))

    def finish(self, window_may_still_come=False):
        """Waits for the actions to end; True when the window appeared. A dialog call that has returned
        has closed its window, so unless the window outlives its call, waiting for it ends here."""
        if not window_may_still_come:
            self._stop.set()
        self._thread.join(60)
        return self.seen
