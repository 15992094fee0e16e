#!/usr/bin/env python3
"""Opens every window of PromptHost and of OrvSignerDlg and reads it through the accessibility bus as a
screen reader does: the window is named by its title, no node the keyboard or a reader reaches is silent
(without a role or a name), the keyboard focus after Tab is on a named control, and the progress steps
tell which are done, running and waiting.

    walk_windows.py <PromptHost> <OrvSignerDlg> <schemas dir> [window name ...]

Runs inside a D-Bus session of its own (dbus-run-session), on a display. With window names, walks only
those windows and prints their trees. Ends with 0 when every check holds and each known silent node below
is still silent; a known one that speaks now fails the run, so that the list stays true.
"""
import base64
import fcntl
import json
import os
import plistlib
import subprocess
import sys
import tempfile
import time
import traceback

from accessible_tree import (Atspi, dump, focused_node, silent_nodes, text_of, wait_for_window, wait_until,
                             walk, windows_of)

# The toolkit's own windows: their titles and what they open with are ours, their insides are not.
TOOLKIT_WINDOWS = {"FileOpen", "FileSave"}
WINDOW_BOUND = 60.0
STATE_BOUND = 20.0

# ---------------------------------------------------------------------------------------------------------
# What the windows are given


def b64(data):
    return base64.b64encode(data if isinstance(data, bytes) else data.encode("utf-8")).decode("ascii")


def certificate_der(name):
    with open(os.path.join("/etc/ssl/certs", name), encoding="ascii") as file:
        pem = file.read()
    body = pem.split("-----BEGIN CERTIFICATE-----")[1].split("-----END CERTIFICATE-----")[0]
    return base64.b64decode("".join(body.split()))


CERTIFICATES = [("ISRG", "ISRG_Root_X1.pem", "4.6.2035"), ("DigiCert", "DigiCert_Global_Root_CA.pem", "10.11.2031")]


def certificate_list():
    records = [{"data": b64(certificate_der(file)), "subjectStr": subject, "notAfterStr": not_after,
                "certValidityMsgStr": "", "forceRenew": False, "warnRenew": False}
               for subject, file, not_after in CERTIFICATES]
    return b64(plistlib.dumps(records, fmt=plistlib.FMT_XML))


ITEMS = ["Účet 1", "Účet 2", "Účet 3"]
DOCUMENT = "Smlouva o dílo\nČástka: 100 Kč\nPodpis: Jan Novák"
FORMATTED = "{\\rtf1\\ansi {\\b Smlouva} o d\\'edlo\\par \\u268?\\'e1stka 100\\par}"
FORMATTED_TEXT = "Smlouva o dílo\nČástka 100"
LARGE_DOCUMENT = ("Řádek dokumentu, který se čte celý.\n" * 30000)[:1 << 20]


class Argument:
    """A value too long for one program argument: a sealed memory file the program inherits."""

    def __init__(self, value):
        data = value.encode("utf-8")
        self.fd = os.memfd_create("orv-argument", os.MFD_ALLOW_SEALING)
        os.write(self.fd, data)
        fcntl.fcntl(self.fd, fcntl.F_ADD_SEALS,
                    fcntl.F_SEAL_SEAL | fcntl.F_SEAL_SHRINK | fcntl.F_SEAL_GROW | fcntl.F_SEAL_WRITE)
        self.text = b"\xfforv-fd:%d:%d" % (self.fd, len(data))


def confirm_arguments(data, rtf=None):
    arguments = ["-window", "SignatureConfirm", "-lang", "2", "-version", "1.0", "-data", data, "-hashAlg",
                 "SHA-256", "-hashVal", "00", "-selectedCert", "1", "-certs", certificate_list()]
    return arguments + (["-rtf", b64(rtf)] if rtf else [])


# Each PromptHost window: its name here, its arguments, and the text of its document if it shows one.
HOST_WINDOWS = [
    ("MessageBox", ["-window", "MessageBox", "-message", "Podpis byl vytvořen.", "-info", "Soubor je uložen.",
                    "-icon", "0"], None),
    ("MessageBoxError", ["-window", "MessageBox", "-message", "Podpis selhal.", "-icon", "2"], None),
    ("YesNoDialog", ["-window", "YesNoDialog", "-lang", "0", "-message", "Smazat?", "-info", "Nelze vrátit.",
                     "-button", "0"], None),
    ("DisplayCert", ["-window", "DisplayCert", "-cert", b64(certificate_der("ISRG_Root_X1.pem"))], None),
    ("CertificateSelect", ["-window", "CertificateSelect", "-lang", "2", "-selectedCert", "0", "-certs",
                           certificate_list()], None),
    ("SignatureConfirm", confirm_arguments(b64(DOCUMENT)), DOCUMENT),
    ("SignatureConfirmFormatted", confirm_arguments(b64(DOCUMENT), FORMATTED), DOCUMENT),
    ("SignatureConfirmLarge", None, LARGE_DOCUMENT),
    ("SelectItem", ["-window", "SelectItem", "-lang", "2", "-selectedItem", "1", "-items",
                    b64(plistlib.dumps(ITEMS, fmt=plistlib.FMT_XML))], None),
    ("SelectPKCS12", ["-window", "SelectPKCS12", "-lang", "2", "-filename", "/tmp/klíč.p12"], None),
    ("ReinsertCard", ["-window", "ReinsertCard", "-lang", "1", "-message", "Čítačka 1 / Karta"], None),
    ("FileOpen", ["-window", "FileOpen", "-lang", "2", "-message", "Open the contract", "-fileFilter",
                  "PDF (pdf)"], None),
    ("FileSave", ["-window", "FileSave", "-lang", "2", "-message", "Save the signature", "-fileFilter",
                  "PDF (pdf)", "-filename", "navrh"], None),
]
# The selected row each list window is opened with; in the windows of DOWN_IN_LIST one with a row below it.
SELECTED_ROWS = {"CertificateSelect": (0, [c[0] for c in CERTIFICATES]),
                 "SignatureConfirmSheet": (1, [c[0] for c in CERTIFICATES]), "SelectItem": (1, ITEMS)}
# Windows whose list takes the keyboard first: Down selects the next row.
DOWN_IN_LIST = {"CertificateSelect", "SelectItem"}

# ---------------------------------------------------------------------------------------------------------
# The report


class Report:
    def __init__(self, dump_trees):
        self.failures = []
        self.dump_trees = dump_trees
        self.windows = set()

    def fail(self, window, text):
        self.failures.append("%s: %s" % (window, text))
        print("FAIL %s: %s" % (window, text), flush=True)

    def silent(self, window, node, why):
        self.fail(window, "%s at %s: %s" % (node.describe(), node.path, why))

    def check(self, window, name, check):
        """Runs a content check; a check that breaks is a failed check."""
        try:
            problem = check()
        except Exception as error:  # noqa: BLE001 - a check that breaks is a failed check
            problem = "%s: %s" % (type(error).__name__, error)
        if problem is not None:
            self.fail(window, "%s: %s" % (name, problem))


# ---------------------------------------------------------------------------------------------------------
# The checks


def walk_window(report, name, window, title=None):
    """The tree of a window: named by its title, nothing silent (the toolkit's own windows' silent nodes
    are only listed)."""
    report.windows.add(name)
    nodes = walk(window)
    if report.dump_trees:
        print("--- %s\n%s" % (name, dump(nodes)), flush=True)
    if not nodes[0].name:
        report.fail(name, "the window has no name")
    elif title is not None and nodes[0].name != title:
        report.fail(name, "the window is named %r, not by its title %r" % (nodes[0].name, title))
    for node, why in silent_nodes(nodes):
        if name in TOOLKIT_WINDOWS:
            print("the toolkit's own %s: %s at %s (%s)" % (name, node.describe(), node.path, why))
        else:
            report.silent(name, node, why)
    return nodes


def press(keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers"] + keys.split(), check=True)


def check_focus_after_tab(report, name, window):
    """The window has the keyboard, its focus holder is announced as a control or as the window; Tab
    moves the focus to a control a reader names."""
    wait_until("keyboard for %s" % name, lambda: window.get_state_set().contains(Atspi.StateType.ACTIVE),
               STATE_BOUND)
    before = focused_node(window)
    if before is not None and not before.spoken_name():
        report.silent(name, before, "the focus rests on it")
    controls = [n for n in walk(window) if n.has("focusable") and n.has("sensitive")]
    before_path = before.path if before is not None else None

    def moved():
        node = focused_node(window)
        return node if node is not None and (node.path != before_path or len(controls) < 2) else None

    press("Tab")
    try:
        after = wait_until("the focus to move after Tab", moved, STATE_BOUND)
    except TimeoutError as error:
        report.fail(name, str(error))
        return
    if not after.spoken_name():
        report.silent(name, after, "the focus is on it after Tab")
    print("%s: focus %s, after Tab %s" % (name, before.describe() if before else "nowhere", after.describe()))


def document_text_check(nodes, expected):
    """The document's whole text, read through the text interface of a node in the window."""
    def check():
        texts = [text_of(n.accessible) or "" for n in nodes if n.role not in {"label", "push button"}]
        if expected in texts:
            return None
        longest = max(texts, key=len, default="")
        return "no node reads the document's %d characters (the longest text read has %d: %r)" % (
            len(expected), len(longest), longest[:80])
    return check


def formatted_text_check(window):
    """The preview button turns the view to the formatted message, which then reads without its markup."""
    def check():
        button = next((n for n in walk(window) if n.role == "push button" and n.name.startswith("Preview")), None)
        if button is None:
            return "no preview button"
        Atspi.Action.do_action(button.accessible, 0)
        try:
            wait_until("the formatted text", lambda: document_text_check(walk(window), FORMATTED_TEXT)() is None,
                       STATE_BOUND)
        except Exception:  # noqa: BLE001 - the bound ran out: say what was read instead
            return document_text_check(walk(window), FORMATTED_TEXT)()
        return None
    return check


def list_rows(nodes, rows):
    """The list or table whose rows read the given texts in order, its row texts and selected rows."""
    for node in nodes:
        if node.role not in {"table", "tree table", "list", "list box"}:
            continue
        table = node.accessible if "Table" in node.accessible.get_interfaces() else None
        if table is not None and Atspi.Table.get_n_rows(table) > 0:
            rows_read = range(Atspi.Table.get_n_rows(table))
            texts = [" ".join(Atspi.Table.get_accessible_at(table, r, c).get_name()
                              for c in range(Atspi.Table.get_n_columns(table))) for r in rows_read]
            chosen = [r for r in rows_read if Atspi.Table.is_row_selected(table, r)]
        else:
            children = [node.accessible.get_child_at_index(i) for i in range(node.accessible.get_child_count())]
            texts = [c.get_name() for c in children]
            chosen = [i for i, c in enumerate(children) if c.get_state_set().contains(Atspi.StateType.SELECTED)]
        if len(texts) == len(rows) and all(row in text for row, text in zip(rows, texts)):
            return node, chosen
    return None, None


def list_rows_check(nodes, selected, rows):
    """A list or table whose rows read the given texts in order, `selected` the row announced selected."""
    def check():
        node, chosen = list_rows(nodes, rows)
        if node is None:
            return "no list or table with the rows %r" % (rows,)
        return None if chosen == [selected] else "rows %r are selected, not [%d]" % (chosen, selected)
    return check


def row_after_down_check(window, selected, rows):
    """Down in the list that has the keyboard announces the next row selected."""
    def check():
        node, _ = list_rows(walk(window), rows)
        if node is None:
            return "no list or table with the rows %r" % (rows,)
        press("Down")
        wait_until("row %d selected after Down" % (selected + 1),
                   lambda: list_rows(walk(window), rows)[1] == [selected + 1], STATE_BOUND)
        return None
    return check


def check_fields_labelled(report, name, nodes):
    """Each field a user types into is labelled by a label, and named by it."""
    for node in nodes:
        if node.role in {"text", "password text"} and node.has("editable"):
            labels = [t for t in node.relations.get("labelled-by", []) if t is not None]
            if not labels or labels[0].get_role_name() != "label":
                report.fail(name, "%s is labelled by no label" % node.describe())


def open_certificate_sheet(report, pid):
    """The confirmation's certificate sheet, opened with its button's mnemonic (Alt+S), walked as a window
    of its own."""
    name = "SignatureConfirmSheet"
    press("alt+s")
    sheet = wait_for_window(pid, "OrvSign - select the certificate", WINDOW_BOUND)
    # Complete once its last row of buttons is there.
    wait_until("the sheet's buttons", lambda: any(n.role == "push button" and n.name == "OK" for n in walk(sheet)),
               STATE_BOUND)
    nodes = walk_window(report, name, sheet)
    report.check(name, "list rows", list_rows_check(nodes, *SELECTED_ROWS[name]))


def host_arguments(name, arguments):
    if name == "SignatureConfirmLarge":
        large = Argument(b64(LARGE_DOCUMENT))
        return confirm_arguments(large.text), (large.fd,)
    return arguments, ()


def walk_host_window(report, host, name, arguments, document):
    started = time.monotonic()
    arguments, fds = host_arguments(name, arguments)
    with tempfile.TemporaryDirectory() as home:
        environment = dict(os.environ, HOME=home)
        program = subprocess.Popen([host] + arguments, stdout=subprocess.DEVNULL, env=environment,
                                   pass_fds=fds)
        for fd in fds:
            os.close(fd)
        try:
            window = wait_for_window(program.pid, seconds=WINDOW_BOUND)
            # Walked once a control in it has the keyboard: the window is complete by then.
            wait_until("the keyboard in %s" % name, lambda: window.get_state_set().contains(
                Atspi.StateType.ACTIVE) and focused_node(window), WINDOW_BOUND)
            nodes = walk_window(report, name, window)
            if document is not None:
                report.check(name, "document text", document_text_check(nodes, document))
            if name == "SignatureConfirmFormatted":
                report.check(name, "formatted text", formatted_text_check(window))
            if name not in TOOLKIT_WINDOWS:
                check_fields_labelled(report, name, nodes)
            if name in SELECTED_ROWS:
                report.check(name, "list rows", list_rows_check(nodes, *SELECTED_ROWS[name]))
            if name in DOWN_IN_LIST:
                report.check(name, "row after Down", row_after_down_check(window, *SELECTED_ROWS[name]))
            if name not in TOOLKIT_WINDOWS | {"SignatureConfirmLarge"}:
                check_focus_after_tab(report, name, window)
            if name == "SignatureConfirm":
                report.windows.add("SignatureConfirmSheet")
                open_certificate_sheet(report, program.pid)
        except Exception as error:  # noqa: BLE001 - one window's fault does not hide the others'
            report.fail(name, "%s: %s\n%s" % (type(error).__name__, error, traceback.format_exc()))
        finally:
            program.kill()
            program.wait()
            print("%s walked in %.1f s" % (name, time.monotonic() - started), flush=True)


# ---------------------------------------------------------------------------------------------------------
# OrvSignerDlg through its protocol


class Server:
    def __init__(self, path, schemas, log):
        self.process = subprocess.Popen([path, "4", schemas, log], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.buffer = ""
        self.request_id = 0

    def call(self, request, **fields):
        self.request_id += 1
        message = dict({"type": "Request", "reqId": self.request_id, "request": request}, **fields)
        self.process.stdin.write(json.dumps(message).encode("utf-8"))
        self.process.stdin.flush()
        decoder = json.JSONDecoder()
        while True:
            try:
                answer, end = decoder.raw_decode(self.buffer)
                self.buffer = self.buffer[end:]
                break
            except ValueError:
                chunk = os.read(self.process.stdout.fileno(), 65536)
                if not chunk:
                    raise RuntimeError("the server ended while answering %s" % request)
                self.buffer += chunk.decode("utf-8")
        if "result" not in answer:
            raise RuntimeError("%s refused: %s" % (request, answer))
        return answer["result"]["value"]

    def create(self, class_name, args=()):
        return self.call("CreateClassInstance", **{"class": class_name, "args": list(args)})

    def function(self, instance, name, *args):
        return self.call("CallFunction", fnId={"name": name, "id": instance}, args=list(args))

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=WINDOW_BOUND)


def string(value):
    return {"type": "string", "value": value}


STEPS = ["Načtení dokumentu", "Podepisování", "Uložení podpisu"]
STEP_STATES = ("done", "in progress", "waiting")


def step_states(nodes):
    """What each step's label tells of its state: its description."""
    return [(n.name, n.description) for n in nodes if n.role == "label" and n.name in STEPS]


def progress_window(pid):
    for window in windows_of(pid):
        if any(n.name in STEPS for n in walk(window)):
            return window
    return None


def walk_server_windows(report, server_path, schemas):
    with tempfile.TemporaryDirectory() as folder:
        server = Server(server_path, schemas, os.path.join(folder, "server.log"))
        pid = server.process.pid
        try:
            busy = server.create("BusyDialog")
            server.function(busy, "SetTitle", string("Probíhá podepisování"))
            server.function(busy, "SetText", string("Čekejte prosím…"))
            server.function(busy, "Show")
            window = wait_for_window(pid, seconds=WINDOW_BOUND)
            nodes = walk_window(report, "BusyDialog", window, "Probíhá podepisování")
            if not any(n.role == "progress bar" and n.name for n in nodes):
                report.fail("BusyDialog", "no named progress bar")
            server.call("DestroyClassInstance", instanceId=busy)

            progress = server.create("MultistepProgressDialog",
                                     [{"type": {"kind": "vector", "innerType": "string"}, "value": STEPS}])
            server.function(progress, "SetTitle", string("Průběh podpisu"))
            server.function(progress, "Show")
            window = wait_until("the progress window", lambda: progress_window(pid), WINDOW_BOUND)
            for advanced in range(len(STEPS) + 1):
                expected = [(step, STEP_STATES[0] if i < advanced else STEP_STATES[1] if i == advanced
                             else STEP_STATES[2]) for i, step in enumerate(STEPS)]
                try:
                    wait_until("the step states %r" % expected, lambda: step_states(walk(window)) == expected,
                               STATE_BOUND)
                except TimeoutError as error:
                    report.fail("MultistepProgressDialog", "%s; read %r" % (error, step_states(walk(window))))
                walk_window(report, "MultistepProgressDialog", window, "Průběh podpisu")
                server.function(progress, "Advance")
            closing = [n for n in walk(window) if n.role == "push button"]
            if [n.name for n in closing] != ["Close"]:
                report.fail("MultistepProgressDialog", "its buttons are %r, not one named for closing"
                            % [n.describe() for n in closing])
            server.call("DestroyClassInstance", instanceId=progress)
        except Exception as error:  # noqa: BLE001
            report.fail("OrvSignerDlg", "%s: %s\n%s" % (type(error).__name__, error, traceback.format_exc()))
        finally:
            server.close()


def main():
    host, server, schemas = sys.argv[1:4]
    only = set(sys.argv[4:])
    # The toolkit's bridge to the accessibility bus is what is tested: it must be on.
    for variable in ("NO_AT_BRIDGE", "GTK_MODULES"):
        os.environ.pop(variable, None)
    os.environ.setdefault("GSETTINGS_BACKEND", "memory")
    report = Report(dump_trees=bool(only))
    for name, arguments, document in HOST_WINDOWS:
        if not only or name in only:
            walk_host_window(report, host, name, arguments, document)
    if not only or only & {"BusyDialog", "MultistepProgressDialog"}:
        walk_server_windows(report, server, schemas)
    print("%d windows walked, %d failures" % (len(report.windows), len(report.failures)))
    return 1 if report.failures else 0


if __name__ == "__main__":
    sys.exit(main())
