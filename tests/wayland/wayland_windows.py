#!/usr/bin/env python3
"""Every window of both programs under a headless Wayland compositor (weston), which has no input devices:
each one starts, answers or ends cleanly, and none crashes. Where the compositor's X server (Xwayland) is
named in DISPLAY the programs take it, as on any X desktop, unless the user chose a backend.

The busy dialog is photographed through the compositor's screenshot interface, through its X server and
with GDK_BACKEND=wayland: its rounded corners show the compositor's background (under its shadow, for an
X window), neither black nor white. The screenshots are kept in the folder --out names.

One compositor for the whole script. Exits 77 (skipped) when weston is not installed."""
import argparse
import ctypes
import json
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from collections import namedtuple

NO_INPUT_LINE = "The display has no input devices: the window is not shown and answers as cancelled."
SIGNERDLG_NO_INPUT = "The display has no input devices, so no one could answer a modal dialog"
SKIPPED = 77
# The compositor's plain background, a colour no dialog uses, and no panel over it.
BACKGROUND = (0x20, 0x60, 0x40)
SHELL_CONFIG = "[shell]\nbackground-color=0xff%02x%02x%02x\npanel-position=none\n" % BACKGROUND

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(predicate, seconds, what):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    raise RuntimeError("gave up waiting for " + what)


class Compositor:
    """weston's headless backend with its X server, in a runtime folder of its own. It renders (pixman), so
    that it can be photographed; its debug interface lets any client take the screenshot."""

    def __init__(self):
        self.runtime = tempfile.mkdtemp(prefix="orv-wayland-")
        os.chmod(self.runtime, 0o700)
        self.log = os.path.join(self.runtime, "weston.log")
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w", encoding="ascii") as file:
            file.write(SHELL_CONFIG)
        environment = dict(os.environ, XDG_RUNTIME_DIR=self.runtime)
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--debug", "--width=1024", "--height=768",
             "--socket=orv-wayland", "--idle-time=0", "--config=" + config, "--xwayland", "--log=" + self.log],
            env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, "orv-wayland")), 30, "the compositor's socket")
        self.x_display = wait_for(self._x_display, 30, "the compositor's X server")

    def _x_display(self):
        if self.process.poll() is not None:
            raise RuntimeError("weston ended with status %d" % self.process.returncode)
        with open(self.log, encoding="utf-8", errors="replace") as log:
            match = re.search(r"xserver listening on display (:\d+)", log.read())
        return match.group(1) if match else None

    def environment(self, x11=False, backend=None):
        """A session of the compositor: Wayland alone, or with its X server named in DISPLAY."""
        environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "GDK_BACKEND")}
        environment.update(XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY="orv-wayland", GSETTINGS_BACKEND="memory",
                           NO_AT_BRIDGE="1")
        if x11:
            environment["DISPLAY"] = self.x_display
        if backend:
            environment["GDK_BACKEND"] = backend
        return environment

    def screenshot(self, environment, destination):
        """The whole output as a PNG at `destination`."""
        taken = set(os.listdir(self.runtime))
        subprocess.run(["weston-screenshooter"], env=environment, cwd=self.runtime, timeout=20, check=True,
                       capture_output=True)
        shot = [name for name in set(os.listdir(self.runtime)) - taken if name.startswith("wayland-screenshot")]
        shutil.move(os.path.join(self.runtime, shot[0]), destination)

    def view_of(self, environment, title):
        """The rectangle (left, top, right, bottom) of the view of the top-level window titled `title`, as the
        compositor's scene graph has it, or None while there is none."""
        scene = subprocess.run(["timeout", "5", "weston-debug", "scene-graph"], env=environment, capture_output=True,
                               text=True).stdout
        match = re.search(r"top-level window '%s'[^\n]*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)"
                          % re.escape(title), scene)
        return tuple(int(value) for value in match.groups()) if match else None

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


class SignerDlg:
    """OrvSignerDlg spoken to over its pipes; every response is read with a bound."""

    def __init__(self, server, schemas, log, environment):
        self.log = log
        self.process = subprocess.Popen([server, "7", schemas, log], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, env=environment)
        self.received = ""
        self.next_id = 1

    def request(self, body, seconds=30):
        message = dict({"type": "Request", "reqId": self.next_id}, **body)
        self.next_id += 1
        self.process.stdin.write(json.dumps(message, separators=(",", ":")).encode("utf-8"))
        self.process.stdin.flush()
        deadline = time.monotonic() + seconds
        decoder = json.JSONDecoder()
        while True:
            try:
                value, end = decoder.raw_decode(self.received.lstrip())
                self.received = self.received.lstrip()[end:]
                if value.get("reqId") != message["reqId"]:
                    raise RuntimeError("response %r does not answer %r" % (value, message))
                return value
            except ValueError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise RuntimeError("no answer to %r (status %s)" % (message, self.process.poll()))
                if select.select([self.process.stdout], [], [], 0.2)[0]:
                    chunk = os.read(self.process.stdout.fileno(), 65536)
                    self.received += chunk.decode("utf-8")

    def call(self, object_id, name, *args, seconds=30):
        return self.request({"request": "CallFunction", "fnId": {"name": name, "id": object_id}, "args": list(args)},
                            seconds)

    def end(self):
        self.process.stdin.close()
        try:
            return self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return "hung"


def text(value):
    return {"type": "string", "value": value}


def signerdlg_session(arguments, environment, log, modal_seconds=30):
    """Shows a busy and a progress dialog, then runs the progress dialog modally; returns the server, the
    modal run's WasSuccessful response (or None when it did not end within `modal_seconds`)."""
    server = SignerDlg(arguments.signerdlg, arguments.schemas, log, environment)
    busy = server.request({"request": "CreateClassInstance", "class": "BusyDialog", "args": []})["result"]["value"]
    for name, args in (("SetTitle", [text("Podpis")]), ("SetText", [text("Čekejte, prosím.")]), ("Show", []),
                       ("Hide", [])):
        check("result" in server.call(busy, name, *args), "busy dialog " + name)
    server.request({"request": "DestroyClassInstance", "instanceId": busy})
    steps = {"type": {"kind": "vector", "innerType": "string"}, "value": ["Načtení", "Podpis"]}
    progress = server.request({"request": "CreateClassInstance", "class": "MultistepProgressDialog",
                               "args": [steps]})["result"]["value"]
    for name in ("Show", "Advance", "Hide"):
        check("result" in server.call(progress, name), "progress dialog " + name)
    try:
        server.call(progress, "ShowModal", seconds=modal_seconds)
        success = server.call(progress, "WasSuccessful")
    except RuntimeError:
        success = None
    return server, success


def signerdlg_windows(arguments, compositor, work):
    print("-- OrvSignerDlg on Wayland alone", flush=True)
    log = os.path.join(work, "wayland.log")
    server, success = signerdlg_session(arguments, compositor.environment(), log)
    check(success is not None and success["result"]["value"] is False, "the modal run ends as closed")
    check(server.end() == 0, "the server exits with 0")
    check(SIGNERDLG_NO_INPUT in open(log, encoding="utf-8").read(), "the server logs why the run was not shown")

    print("-- OrvSignerDlg with the compositor's X server at hand", flush=True)
    log = os.path.join(work, "x11.log")
    environment = compositor.environment(x11=True)
    server, success = signerdlg_session(arguments, environment, log, modal_seconds=3)
    # On the X server the modal run waits for the user; its window is an X window.
    check(success is None, "the modal run waits for the user")
    window = subprocess.run(["timeout", "20", "xdotool", "search", "--sync", "--onlyvisible", "--pid",
                             str(server.process.pid)], env=environment, capture_output=True, text=True).stdout.split()
    check(bool(window), "the dialog is a window of the X server")
    if window:
        geometry = dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", window[0]], env=environment, capture_output=True,
            text=True, timeout=10).stdout.split())
        screen = subprocess.run(["xdotool", "getdisplaygeometry"], env=environment, capture_output=True,
                                text=True, timeout=10).stdout.split()
        # Where it goes is the compositor's choice (weston places windows itself); it is whole on the screen.
        left, top = int(geometry["X"]), int(geometry["Y"])
        right, bottom = left + int(geometry["WIDTH"]), top + int(geometry["HEIGHT"])
        check(0 <= left and 0 <= top and right <= int(screen[0]) and bottom <= int(screen[1]),
              "the dialog is whole on the screen (%s, screen %s)" % (geometry, screen))
    check(server.end() == 0, "the server exits with 0 when its input ends during the run")

    print("-- OrvSignerDlg with the X server at hand and GDK_BACKEND=wayland", flush=True)
    log = os.path.join(work, "chosen.log")
    server, success = signerdlg_session(arguments, compositor.environment(x11=True, backend="wayland"), log)
    check(success is not None and SIGNERDLG_NO_INPUT in open(log, encoding="utf-8").read(),
          "the user's backend is taken: the run ends at once, as on Wayland")
    check(server.end() == 0, "the server exits with 0")


def pixels(png):
    """(width, height, rows of (r, g, b)) of a PNG, read through ImageMagick."""
    width, height = (int(value) for value in subprocess.run(["identify", "-format", "%w %h", png], capture_output=True,
                                                            text=True, check=True).stdout.split())
    raw = subprocess.run(["convert", png, "-alpha", "off", "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    return width, height, [[tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
                           for y in range(height)]


def shows_background(pixel):
    """Whether `pixel` is the compositor's background, perhaps darkened by the shadow it draws round an X
    window: the background's hue at no less than a third of its brightness."""
    share = pixel[1] / BACKGROUND[1]
    return share >= 1 / 3 and all(abs(value - reference * share) <= 8 for value, reference in zip(pixel, BACKGROUND))


def busy_dialog_corners(arguments, compositor, work, out):
    for name, environment in (("xwayland", compositor.environment(x11=True)),
                              ("wayland", compositor.environment(backend="wayland"))):
        print("-- the busy dialog's corners, " + name, flush=True)
        title = "Rohy " + name
        server = SignerDlg(arguments.signerdlg, arguments.schemas, os.path.join(work, name + "-corners.log"),
                           environment)
        busy = server.request({"request": "CreateClassInstance", "class": "BusyDialog", "args": []})["result"]["value"]
        for call, args in (("SetTitle", [text(title)]), ("SetText", [text("Čekejte, prosím.")]), ("Show", [])):
            check("result" in server.call(busy, call, *args), "busy dialog " + call)
        view = wait_for(lambda: compositor.view_of(environment, title), 20, "the busy dialog's view")
        left, top, right, bottom = view
        if name == "xwayland":
            # The view holds the frame the compositor draws its shadow in, evenly round the X window.
            window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", title], env=environment,
                                    capture_output=True, text=True, timeout=20).stdout.split()[0]
            geometry = dict(line.split("=") for line in subprocess.run(
                ["xdotool", "getwindowgeometry", "--shell", window], env=environment, capture_output=True,
                text=True, timeout=10).stdout.split())
            margin = (right - left - int(geometry["WIDTH"])) // 2
            left, top, right, bottom = left + margin, top + margin, right - margin, bottom - margin
        # The first frames of the busy indicator are drawn once the dialog is up; the picture is taken after.
        shot = os.path.join(out, "busy-%s.png" % name)
        deadline = time.monotonic() + 10
        while True:
            compositor.screenshot(environment, shot)
            _, _, image = pixels(shot)
            inside = image[bottom - 8][(left + right) // 2]
            if min(inside) >= 0xF0 or time.monotonic() > deadline:
                break
            time.sleep(0.2)
        check(min(inside) >= 0xF0, "%s: the dialog's white body is where the compositor has it (%s)" % (name, view))
        for x, y, step_x, step_y in ((left, top, 1, 1), (right - 1, top, -1, 1), (left, bottom - 1, 1, -1),
                                     (right - 1, bottom - 1, -1, -1)):
            for inset in (0, 1):
                pixel = image[y + inset * step_y][x + inset * step_x]
                check(shows_background(pixel), "%s: the corner pixel %d,%d shows the background, not %s"
                      % (name, x + inset * step_x, y + inset * step_y, pixel))
        check(server.end() == 0, "the server exits with 0")


Certificate = namedtuple("Certificate", "der holder not_after validity_sentence warn_renew")


def system_certificate():
    import ssl
    folder = "/etc/ssl/certs"
    name = sorted(n for n in os.listdir(folder) if n.endswith(".pem"))[0]
    with open(os.path.join(folder, name), encoding="ascii") as pem:
        der = ssl.PEM_cert_to_DER_cert(pem.read())
    return Certificate(der, "Jan Novák", "31.12.2030", "Platnost vašeho certifikátu vyprší 31.12.2030.", False)


def prompthost_windows(arguments, compositor):
    print("-- PromptHost through the library, on Wayland alone", flush=True)
    os.environ.clear()
    os.environ.update(compositor.environment())
    sys.path.insert(0, arguments.demo)
    import library as ogd  # noqa: E402  (scripts/demo/library.py)
    lib = ogd.load(arguments.library)
    check(lib.OGD_SetAppPath(arguments.prompthost.encode()) == 0, "host path set")
    lib.OGD_SetLanguage(0)
    lib.OGD_SetOrvSignVersion(b"1.0")
    certificate = system_certificate()
    certificates = ogd.CertificateArray([certificate])
    der = ogd.bytes_array(certificate.der)
    items, _ = ogd.text_array(["Účet 1", "Účet 2"])
    path = ctypes.create_string_buffer(4096)
    password = ctypes.create_string_buffer(256)
    decision = ctypes.c_bool(True)
    index = ctypes.c_uint(0)
    # The status each window answers with when it is cancelled: 0 where the refusal is an answer of its own.
    calls = [
        ("MessageBox", 0, lambda: lib.OGD_MessageBox(b"Hotovo", b"Podpis je ulozen.", 0)),
        ("YesNoDialog", 0, lambda: lib.OGD_YesNoDialog(b"Smazat?", b"", 0, ctypes.byref(decision))),
        ("FileOpen", 8, lambda: lib.OGD_FileOpenDialog(b"Otevrit", None, path, len(path), b"PDF (pdf)")),
        ("FileSave", 8, lambda: lib.OGD_FileSaveDialog(b"Ulozit", b"podpis", path, len(path), b"Podpis (p7s)")),
        ("DisplayCert", 0, lambda: lib.OGD_DisplayCertificate(der, len(certificate.der))),
        ("SignatureConfirm", 0, lambda: lib.OGD_ConfirmSignature(
            certificates.records, len(certificates), ctypes.byref(index), b"Smlouva", None, b"SHA-256", b"3A:7F",
            ctypes.byref(decision))),
        ("CertificateSelect", 8, lambda: lib.OGD_SelectCertificate(certificates.records, len(certificates),
                                                                   ctypes.byref(index))),
        ("ListSelect", 8, lambda: lib.OGD_SelectItem(items, 2, ctypes.byref(index))),
        ("SelectPKCS12", 8, lambda: lib.OGD_SelectPKCS12(path, len(path), password, len(password))),
    ]
    for name, expected, call in calls:
        _, before = ogd.library_log(lib)
        start = time.monotonic()
        status = call()
        _, after = ogd.library_log(lib)
        check(status == expected, "%s answers with %d (got %d) in %.1f s" % (name, expected, status,
                                                                             time.monotonic() - start))
        check(after[len(before):].count(NO_INPUT_LINE) == 1, name + " logs why it was not shown")
    check(decision.value is False, "the question and the confirmation answer no")

    # The re-insert-card prompt needs no one at the display: the caller closes it.
    check(lib.OGD_ReinsertCardShow(b"Ctecka 1 / Karta") == 0, "ReinsertCard shows")
    check(lib.OGD_ReinsertCardSwitchText(1) == 0, "ReinsertCard switches its text")
    check(lib.OGD_ReinsertCardClose() == 0, "ReinsertCard closes with 0")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("signerdlg", "schemas", "prompthost", "library", "demo", "out"):
        parser.add_argument("--" + option, required=True)
    arguments = parser.parse_args()
    if shutil.which("weston") is None:
        print("weston is not installed")
        return SKIPPED
    compositor = Compositor()
    work = tempfile.mkdtemp(prefix="orv-wayland-logs-")
    os.makedirs(arguments.out, exist_ok=True)
    try:
        busy_dialog_corners(arguments, compositor, work, arguments.out)
        signerdlg_windows(arguments, compositor, work)
        prompthost_windows(arguments, compositor)
    finally:
        compositor.close()
        shutil.rmtree(work, ignore_errors=True)
    print("%d failed" % len(failures) if failures else "all passed")
    return 1 if failures else 0


if __name__ == "__main__":
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    sys.exit(main())
