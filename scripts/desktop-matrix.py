#!/usr/bin/env python3
"""Shows every window of OrvSignerDlg and PromptHost as a desktop runs them: under a real window manager
(openbox), in the light and the dark theme, at scale 1 and 2. Saves a screenshot of each in the output
folder and checks each by measurement, from the record of its windows that the programs write when
ORV_WIDGET_DUMP asks for it (the colours the controls use, not pixels):
  contrast  every shown, enabled text against what it is drawn on: 4.5:1; a document's own colours 3:1
  inside    every shown child window inside its parent's client area
  frame     the top-level window as the display server has it is the size the program laid out, and no
            smaller than its layout needs
  indicator the busy indicator whole (its best size) and inside its dialog as the display server shows it
Starts its own virtual display and window manager. Ends with 0 when every row holds (or fails only where
EXPECTED_TO_FAIL says so), else 1.
Usage: desktop-matrix.py [--build DIR] [--out DIR] [--only NAME]"""
import argparse
import base64
import ctypes
import json
import os
import plistlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCREEN = "2560x1600x24"
CONDITIONS = [("light", 1), ("dark", 1), ("light", 2), ("dark", 2)]
TEXT_MINIMUM = 4.5
DOCUMENT_MINIMUM = 3.0
WAIT_SECONDS = 30

# Rows that fail for a known reason being fixed elsewhere: "<condition>/<window>/<check>" -> reason.
EXPECTED_TO_FAIL = {
}


# --- colour arithmetic, on its own so that it checks the programs' rather than repeating it ---

def luminance(hex_colour):
    def channel(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(first, second):
    a, b = luminance(first), luminance(second)
    return (max(a, b) + 0.05) / (min(a, b) + 0.05)


# --- the display ---

def run(*command, **options):
    return subprocess.run(command, capture_output=True, text=True, **options)


def start_window_manager():
    manager = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + WAIT_SECONDS
    while time.monotonic() < deadline:
        if "window id #" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK").stdout:
            return manager
        time.sleep(0.1)
    sys.exit("desktop-matrix: openbox did not start")


def x_geometry(xid):
    """(x, y, width, height) of a window in device pixels."""
    output = run("xwininfo", "-id", str(xid)).stdout
    values = {}
    for line in output.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    try:
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    except (KeyError, ValueError):
        return None


def framed_geometry(xid):
    """The window with the frame the window manager put round it."""
    box = x_geometry(xid)
    extents = run("xprop", "-id", str(xid), "_NET_FRAME_EXTENTS").stdout.partition("=")[2]
    if not box or not extents.strip():
        return box
    left, right, top, bottom = (int(v) for v in extents.split(","))
    return (box[0] - left, box[1] - top, box[2] + left + right, box[3] + top + bottom)


def photograph(boxes, path, margin=10):
    left = max(min(b[0] for b in boxes) - margin, 0)
    top = max(min(b[1] for b in boxes) - margin, 0)
    right = max(b[0] + b[2] for b in boxes) + margin
    bottom = max(b[1] + b[3] for b in boxes) + margin
    run("import", "-window", "root", "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top), "+repage", path)


# --- the record of the windows ---

def read_dump(path):
    try:
        with open(path, encoding="utf-8") as file:
            return json.load(file)
    except (OSError, ValueError):
        return None


def shown_windows(dump):
    return [w for w in (dump or {}).get("windows", []) if w["shown"] and w["rect"][2] > 20 and w["rect"][3] > 20]


def settled_dump(path, ready, previous=None):
    """The record once `ready` holds for it and two records running show the same windows."""
    deadline = time.monotonic() + WAIT_SECONDS
    last_key = None
    while time.monotonic() < deadline:
        dump = read_dump(path)
        if dump and dump["sequence"] != (previous or {}).get("sequence") and ready(dump):
            key = json.dumps(shown_windows(dump))
            if key == last_key:
                return dump
            last_key = key
            previous = dump
        time.sleep(0.15)
    return None


def walk(window, parent=None):
    """The window and its descendants, with their parents; a top-level child (a sheet) has its own record."""
    yield window, parent
    for child in window["children"]:
        if not child["toplevel"]:
            yield from walk(child, window)


def contains(outer, inner):
    return (inner[0] >= outer[0] and inner[1] >= outer[1] and inner[0] + inner[2] <= outer[0] + outer[2]
            and inner[1] + inner[3] <= outer[1] + outer[3])


def describe(widget):
    return "%s %r" % (widget["type"].split("::")[-1], widget["text"][:40])


def check(dump):
    """{check name: [faults]} for every shown top-level window of the record."""
    faults = {"contrast": [], "inside": [], "frame": [], "indicator": []}
    for top in shown_windows(dump):
        scale = top["scale"]
        server = x_geometry(top["xid"]) if top["xid"] else None
        device = lambda rect: [round(v * scale) for v in rect]
        if server and not (abs(server[2] - device(top["client"])[2]) <= 1 and abs(server[3] - device(top["client"])[3]) <= 1):
            faults["frame"].append("%r: laid out %dx%d, the display shows %dx%d" % (
                top["title"], *device(top["client"])[2:], *server[2:]))
        best = top.get("best", [0, 0])  # none for the toolkit's own windows
        if top["rect"][2] < best[0] or top["rect"][3] < best[1]:
            faults["frame"].append("%r: %dx%d, smaller than its layout's %dx%d" % (top["title"], *top["rect"][2:], *best))
        for widget, parent in walk(top):
            if not widget["shown"] or widget is top:
                continue
            if widget["text"] and widget["enabled"] and widget["fg"] and widget["bg"]:
                ratio = contrast(widget["fg"], widget["bg"])
                if ratio < TEXT_MINIMUM:
                    faults["contrast"].append("%s: %s on %s, %.2f:1" % (describe(widget), widget["fg"], widget["bg"], ratio))
            for pair in widget.get("drawn", []):
                ratio = contrast(pair["fg"], pair["bg"])
                if ratio < DOCUMENT_MINIMUM:
                    faults["contrast"].append("%s draws %s on %s, %.2f:1" % (describe(widget), pair["fg"], pair["bg"], ratio))
            if parent and parent["shown"] and not contains(parent["client"], widget["rect"]):
                faults["inside"].append("%s %s outside %s %s" % (describe(widget), widget["rect"], describe(parent), parent["client"]))
            if widget["type"].endswith("OrvBusyIndicator"):
                if widget["rect"][2] < widget["best"][0] or widget["rect"][3] < widget["best"][1]:
                    faults["indicator"].append("indicator cut to %dx%d of its %dx%d" % (*widget["rect"][2:], *widget["best"]))
                if server and not contains(server, device(widget["rect"])):
                    faults["indicator"].append("indicator at %s (device pixels), the dialog shows %s" % (device(widget["rect"]), list(server)))
    return faults


# --- the windows ---

def prompthost_cases():
    pem = "/etc/ssl/certs"
    certs = run(sys.executable, os.path.join(ROOT, "scripts", "certificate-list.py"), pem + "/ISRG_Root_X1.pem",
                pem + "/DigiCert_Global_Root_CA.pem:warn", pem + "/NetLock_Arany_=Class_Gold=_Főtanúsítvány.pem:force",
                check=True).stdout.strip()
    with open(os.path.join(ROOT, "tests", "fixtures", "rtf", "wordprocessor-cp1250.rtf"), "rb") as file:
        rtf = base64.b64encode(file.read()).decode()
    certificate = base64.b64encode(subprocess.run(
        ["openssl", "x509", "-in", pem + "/ISRG_Root_X1.pem", "-outform", "DER"], capture_output=True, check=True).stdout).decode()
    items = base64.b64encode(plistlib.dumps(["Main account 2900123456/2010", "Fees account", "Refunds"])).decode()
    data = base64.b64encode("Payment order no. 17\nPayee: Example Ltd.\nAmount: 12,500.00 CZK\n".encode()).decode()
    confirm = ["-window", "SignatureConfirm", "-lang", "2", "-version", "3.1.4", "-data", data, "-hashAlg", "SHA-256",
               "-hashVal", "3A:7F:00:12:9C:4B:E1:D2:77:08:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45:67:89:AB:CD:EF:01:23:45",
               "-certs", certs]
    two_windows = lambda dump: len(shown_windows(dump)) >= 2
    formatted = lambda dump: any(len(w.get("drawn", [])) > 1 for top in shown_windows(dump) for w, _ in walk(top) if w["shown"])
    return [
        ("message", ["-window", "MessageBox", "-message", "The signature was created.", "-info", "The signed file is in Documents.", "-icon", "0"], None),
        ("message-stop", ["-window", "MessageBox", "-message", "The card was removed.", "-icon", "2"], None),
        ("question", ["-window", "YesNoDialog", "-lang", "2", "-message", "Delete the certificate \"Jan Novák\"?",
                      "-info", "It cannot be undone.", "-button", "1"], None),
        ("file-open", ["-window", "FileOpen", "-lang", "2", "-message", "Choose the contract", "-fileFilter", "PDF (pdf)|Text (txt,rtf)"], None),
        ("file-save", ["-window", "FileSave", "-lang", "2", "-message", "Save the contract", "-fileFilter", "PDF (pdf)", "-filename", "contract.pdf"], None),
        ("certificate", ["-window", "DisplayCert", "-cert", certificate], None),
        ("certificate-select", ["-window", "CertificateSelect", "-lang", "2", "-selectedCert", "1", "-certs", certs], None),
        ("confirm", confirm + ["-selectedCert", "0", "-rtf", rtf], None),
        ("confirm-formatted", confirm + ["-selectedCert", "0", "-rtf", rtf], ("alt+p", formatted)),
        ("confirm-renewal-warning", confirm + ["-selectedCert", "1"], None),
        ("confirm-renewal-required", confirm + ["-selectedCert", "2"], None),
        ("confirm-sheet", confirm + ["-selectedCert", "0"], ("alt+s", two_windows)),
        ("item-select", ["-window", "SelectItem", "-lang", "2", "-selectedItem", "1", "-items", items], None),
        ("pkcs12", ["-window", "SelectPKCS12", "-lang", "2", "-filename", "/home/jan/Documents/signing key.p12"], None),
        ("card", ["-window", "ReinsertCard", "-lang", "2", "-message", "Reader: ACS ACR39U / Card: Jan Novák (0042)"], None),
    ]


class SignerServer:
    """OrvSignerDlg driven through its protocol."""

    def __init__(self, program, environment, log):
        self.process = subprocess.Popen([program, "4", os.path.join(ROOT, "schemas"), log], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, env=environment)
        self.decoder, self.pending, self.request_id = json.JSONDecoder(), "", 0

    def request(self, body):
        self.request_id += 1
        self.process.stdin.write(json.dumps(dict(body, type="Request", reqId=self.request_id)).encode())
        self.process.stdin.flush()
        raw = b""
        while True:
            try:
                response, end = self.decoder.raw_decode(self.pending.lstrip())
                self.pending = self.pending.lstrip()[end:]
                break
            except ValueError:
                chunk = os.read(self.process.stdout.fileno(), 4096)
                if not chunk:
                    raise RuntimeError("OrvSignerDlg ended")
                raw += chunk
                try:
                    self.pending += raw.decode()
                    raw = b""
                except UnicodeDecodeError:
                    pass
        if "result" not in response:
            raise RuntimeError("request %s failed: %s" % (body, response))
        return response["result"]["value"]

    def create(self, name, *args):
        return self.request({"request": "CreateClassInstance", "class": name, "args": list(args)})

    def call(self, instance, name, *args):
        typed = [{"type": "string", "value": a} for a in args]
        return self.request({"request": "CallFunction", "fnId": {"name": name, "id": instance}, "args": typed})

    def close(self):
        self.process.stdin.close()
        try:
            self.process.wait(timeout=WAIT_SECONDS)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


# --- the matrix ---

class Matrix:
    def __init__(self, build, out, only):
        self.build, self.out, self.only = build, out, only
        self.rows = []  # (row name, faults)
        self.scratch = tempfile.mkdtemp(prefix="desktop-matrix-")

    def environment(self, theme, scale, dump):
        environment = dict(os.environ, GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1", GDK_SCALE=str(scale),
                           ORV_WIDGET_DUMP=dump, LANG="C.UTF-8")
        environment.pop("GDK_DPI_SCALE", None)
        environment.pop("GTK_THEME", None)
        if theme == "dark":
            environment["GTK_THEME"] = "Adwaita:dark"
        return environment

    def record(self, condition, window, dump, shot):
        if dump is None:
            self.rows.append(("%s/%s/shown" % (condition, window), ["no settled window within %d s" % WAIT_SECONDS]))
            return
        boxes = [framed_geometry(top["xid"]) for top in shown_windows(dump) if top["xid"]]
        boxes = [box for box in boxes if box]
        if boxes:
            photograph(boxes, shot)
        for name, faults in check(dump).items():
            self.rows.append(("%s/%s/%s" % (condition, window, name), faults))

    def prompthost(self, condition, theme, scale):
        for window, arguments, action in prompthost_cases():
            if self.only and self.only != window:
                continue
            dump = os.path.join(self.scratch, "prompthost.json")
            if os.path.exists(dump):
                os.remove(dump)
            host = subprocess.Popen([os.path.join(self.build, "prompthost", "PromptHost"), *arguments],
                                    stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    env=self.environment(theme, scale, dump))
            try:
                settled = settled_dump(dump, lambda d: bool(shown_windows(d)))
                if settled and action:
                    keys, ready = action
                    xid = shown_windows(settled)[0]["xid"]
                    run("xdotool", "windowactivate", "--sync", str(xid))
                    # The window holds keys back for a moment after it got the keyboard.
                    time.sleep(0.8)
                    run("xdotool", "key", "--clearmodifiers", keys)
                    settled = settled_dump(dump, ready, settled)
                self.record(condition, window, settled, os.path.join(self.out, "%s-%s.png" % (condition, window)))
            finally:
                host.send_signal(signal.SIGTERM)
                try:
                    host.wait(timeout=WAIT_SECONDS)
                except subprocess.TimeoutExpired:
                    host.kill()
                    host.wait()

    def signerdlg(self, condition, theme, scale):
        if self.only and self.only not in ("signerdlg-busy", "signerdlg-progress"):
            return
        dump = os.path.join(self.scratch, "signerdlg.json")
        if os.path.exists(dump):
            os.remove(dump)
        server = SignerServer(os.path.join(self.build, "signerdlg", "OrvSignerDlg"), self.environment(theme, scale, dump),
                              os.path.join(self.scratch, "signerdlg.log"))
        try:
            busy = server.create("BusyDialog")
            server.call(busy, "SetTitle", "Signing in progress")
            server.call(busy, "SetText", "Please wait, the document is being signed with your card. Do not remove it.")
            server.call(busy, "Show")
            self.record(condition, "signerdlg-busy", settled_dump(dump, lambda d: bool(shown_windows(d))),
                        os.path.join(self.out, "%s-signerdlg-busy.png" % condition))
            server.call(busy, "Hide")
            steps = ["Reading the document", "Checking the certificate", "Creating the electronic signature"]
            progress = server.create("MultistepProgressDialog", {"type": {"kind": "vector", "innerType": "string"}, "value": steps})
            server.call(progress, "SetTitle", "Signing the document")
            server.call(progress, "SetText", "The steps of the signature are under way.")
            server.call(progress, "Show")
            server.call(progress, "Advance")
            # The first step's check mark is the dialog's only image.
            advanced = lambda d: any(w["shown"] and w["class"] == "wxStaticBitmap"
                                     for top in shown_windows(d) for w, _ in walk(top))
            self.record(condition, "signerdlg-progress", settled_dump(dump, advanced),
                        os.path.join(self.out, "%s-signerdlg-progress.png" % condition))
        finally:
            server.close()

    def run(self):
        for theme, scale in CONDITIONS:
            condition = "%s-x%d" % (theme, scale)
            self.signerdlg(condition, theme, scale)
            self.prompthost(condition, theme, scale)
        shutil.rmtree(self.scratch, ignore_errors=True)

    def report(self):
        unexpected = 0
        for row, faults in self.rows:
            expected = EXPECTED_TO_FAIL.get(row)
            if faults and expected:
                print("XFAIL %s (%s)" % (row, expected))
            elif faults:
                unexpected += 1
                print("FAIL  %s" % row)
            elif expected:
                print("XPASS %s: remove it from EXPECTED_TO_FAIL" % row)
                unexpected += 1
            else:
                print("ok    %s" % row)
            for fault in faults:
                print("        " + fault)
        print("desktop-matrix: %d rows, %d unexpected; screenshots in %s" % (len(self.rows), unexpected, self.out))
        return 1 if unexpected else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--out", default=os.path.join(ROOT, "out", "desktop"))
    parser.add_argument("--only", help="one window, e.g. question or signerdlg-busy")
    options = parser.parse_args()
    if os.environ.get("ORV_DESKTOP_MATRIX_DISPLAY") != os.environ.get("DISPLAY") or not os.environ.get("DISPLAY"):
        # A display of its own, large enough for every window at scale 2, so that the window manager never
        # touches the windows of tests running beside it.
        command = ["xvfb-run", "-a", "-s", "-screen 0 %s -noreset" % SCREEN, "sh", "-c",
                   'ORV_DESKTOP_MATRIX_DISPLAY="$DISPLAY" exec "$@"', "sh", sys.executable, *sys.argv]
        os.execvp(command[0], command)
    os.makedirs(options.out, exist_ok=True)
    for old in os.listdir(options.out):
        if old.endswith(".png"):
            os.remove(os.path.join(options.out, old))
    # Held for the whole run: an X server whose last client leaves resets itself.
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay(None)
    manager = start_window_manager()
    try:
        matrix = Matrix(os.path.abspath(options.build), os.path.abspath(options.out), options.only)
        matrix.run()
        return matrix.report()
    finally:
        manager.terminate()
        manager.wait()


if __name__ == "__main__":
    sys.exit(main())
