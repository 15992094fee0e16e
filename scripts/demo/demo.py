#!/usr/bin/env python3
"""Shows the whole product: OrvSignerDlg shows a busy dialog and a multi-step progress dialog, then the real
PromptHost shows every dialog of libOrvGUIDialogs, each call printed with its status and outputs.

    demo.py [--build DIR] [--lang cs|sk|en] [--out DIR] [--answer]

Without --answer the person at the display answers every window. With --answer the demo answers each
window itself by key presses, saves a screenshot of each into the output folder and checks each status.
Either way it ends with a summary; exit status 0 when every step ended as expected.
scripts/demo.sh builds what this needs and gives it a virtual display when there is none.
"""
import argparse
import ctypes
import os
import secrets
import sys
import time
from dataclasses import dataclass

import library
import samples
import screen
from library import utf8
from statuses import OGD_CANCELLED, OGD_OK, TEXTS as STATUS_TEXTS
from texts import LANGUAGE_NUMBERS, TEXTS

sys.path.insert(0, os.path.join(screen.ROOT, "examples", "python"))
from signerdlg_client import ServerError, SignerDlgClient, string, string_vector, uint32  # noqa: E402

LANGUAGE_NAMES = {"cs": "Czech", "sk": "Slovak", "en": "English"}
# Alt and the first letter of the signature window's preview switch, as PromptHost labels it.
PREVIEW_KEYS = {"cs": "key:alt+z", "sk": "key:alt+z", "en": "key:alt+p"}
# How long each state stays on the screen when a person watches.
PAUSE = 2.0


@dataclass
class Step:
    name: str
    answer: str
    result: str
    ok: bool


def print_shots(answerer):
    if answerer and answerer.shots:
        print("  screenshots: %s" % ", ".join(os.path.basename(path) for path in answerer.shots))


class Demo:
    def __init__(self, language, out, answering):
        self.language = language
        self.texts = TEXTS[language]
        self.out = out
        self.answering = answering
        self.steps = []

    def record(self, name, answer, result, ok, user_answers=False):
        self.steps.append(Step(name, "by you" if user_answers and not self.answering else answer, result, ok))

    # --- OrvSignerDlg -------------------------------------------------------------------------------------

    def pose(self, client, shot):
        """Lets a server window be seen; when answering, checks that it is up and photographs it."""
        if not self.answering:
            time.sleep(PAUSE)
            return True
        shown = screen.wait_for_window(screen.of_process(client.pid))
        time.sleep(0.6)
        return shown and screen.photograph(screen.of_process(client.pid), os.path.join(self.out, shot + ".png"))

    def signer_dialogs(self, server, schemas):
        t = self.texts
        print("=== OrvSignerDlg: busy and multi-step progress dialogs ===")
        client = SignerDlgClient(server, schemas, os.path.join(self.out, "signerdlg.log"))
        try:
            busy = client.create("BusyDialog")
            client.call(busy, "SetTitle", string(t["busy_title"]))
            client.call(busy, "SetText", string(t["busy_text"]))
            client.call(busy, "SetMaxWidth", uint32(420))
            client.call(busy, "Show")
            shown = self.pose(client, "signerdlg-busy")
            client.destroy(busy)
            self.record("BusyDialog", "shown, destroyed", "shown" if shown else "not seen", shown)

            progress = client.create("MultistepProgressDialog", string_vector(t["steps"]))
            client.call(progress, "SetTitle", string(t["progress_title"]))
            client.call(progress, "SetText", string(t["progress_text"]))
            client.call(progress, "Show")
            shown = True
            for step in range(len(t["steps"])):
                shown = self.pose(client, "signerdlg-progress-%d" % step) and shown
                client.call(progress, "Advance")
            shown = self.pose(client, "signerdlg-progress-done") and shown
            client.call(progress, "Hide")
            client.destroy(progress)
            self.record("MultistepProgressDialog", "%d steps advanced, destroyed" % len(t["steps"]),
                        "shown" if shown else "not seen", shown)
        except ServerError as error:
            self.record("OrvSignerDlg request", "-", str(error), False)
        status = client.close()
        self.record("OrvSignerDlg end", "input closed", "exit status %d" % status, status == 0)

    # --- libOrvGUIDialogs ---------------------------------------------------------------------------------

    def setting(self, name, status):
        print("%s: status %d (%s)" % (name, status, STATUS_TEXTS.get(status, "unknown status")))
        self.record(name, "-", "status %d" % status, status == OGD_OK)

    def dialog(self, name, shot, actions, expected, call, answer=None):
        """One dialog call; when answering, a helper acts on the window meanwhile. Returns the status."""
        answerer = screen.Answerer(actions, self.out, shot) if self.answering else None
        status = call()
        shown = answerer.finish() if answerer else True
        print("%s: status %d (%s)" % (name, status, STATUS_TEXTS.get(status, "unknown status")))
        print_shots(answerer)
        ok = shown and (status == expected if self.answering else status in (OGD_OK, OGD_CANCELLED))
        result = "status %d%s" % (status, "" if shown else ", no window")
        self.record(name, answer or " ".join(a.split(":", 1)[1] for a in actions if a.startswith("key:")), result, ok,
                    user_answers=True)
        return status

    def library_dialogs(self, lib, host, certificates, contract):
        t = self.texts
        print("=== libOrvGUIDialogs with PromptHost ===")
        self.setting("OGD_SetAppPath", lib.OGD_SetAppPath(utf8(host)))
        self.setting("OGD_SetLanguage", lib.OGD_SetLanguage(LANGUAGE_NUMBERS[self.language]))
        self.setting("OGD_SetOrvSignVersion", lib.OGD_SetOrvSignVersion(b"1.0.0"))

        yes = ctypes.c_bool()
        if self.dialog("OGD_YesNoDialog", "question", ["key:Return"], OGD_OK, lambda: lib.OGD_YesNoDialog(
                utf8(t["question"]), utf8(t["question_info"]), 0, ctypes.byref(yes))) == OGD_OK:
            print("  answer: %s" % ("yes" if yes.value else "no"))

        path = ctypes.create_string_buffer(4096)
        if self.dialog("OGD_FileOpenDialog", "file-open", ["path:" + contract.path, "key:Return"], OGD_OK,
                       lambda: lib.OGD_FileOpenDialog(utf8(t["open_title"]), None, path, len(path),
                                                      b"RTF (rtf)|PDF (pdf)"),
                       answer="typed the contract's path") == OGD_OK:
            print("  path: %s" % path.value.decode())
        signed_path = os.path.join(os.path.dirname(contract.path), t["save_name"])
        if self.dialog("OGD_FileSaveDialog", "file-save", ["key:ctrl+a", "path:" + signed_path, "key:Return"], OGD_OK,
                       lambda: lib.OGD_FileSaveDialog(utf8(t["save_title"]), utf8(t["save_name"]), path, len(path),
                                                      b"PDF (pdf)"), answer="typed a path") == OGD_OK:
            print("  path: %s" % path.value.decode())

        der = library.bytes_array(certificates[0].der)
        self.dialog("OGD_DisplayCertificate", "certificate", ["key:Escape"], OGD_OK,
                    lambda: lib.OGD_DisplayCertificate(der, len(der)))

        records = library.CertificateArray(certificates)
        index = ctypes.c_uint(0)
        if self.dialog("OGD_SelectCertificate", "certificate-select", ["key:Down Return"], OGD_OK,
                       lambda: lib.OGD_SelectCertificate(records.records, len(records), ctypes.byref(index))) == OGD_OK:
            print("  chosen certificate: %d (%s)" % (index.value, certificates[index.value].holder))

        decision = ctypes.c_bool()
        if self.dialog("OGD_ConfirmSignature", "signature-confirm",
                       [PREVIEW_KEYS[self.language], "shot:preview", "key:Return"], OGD_OK,
                       lambda: lib.OGD_ConfirmSignature(records.records, len(records), ctypes.byref(index),
                                                        utf8(contract.text), utf8(contract.rtf),
                                                        utf8(contract.hash_alg), utf8(contract.hash_value),
                                                        ctypes.byref(decision)),
                       answer="preview, Return") == OGD_OK:
            print("  decision: %s, certificate %d" % ("sign" if decision.value else "do not sign", index.value))

        items, _keep = library.text_array(t["accounts"])
        item = ctypes.c_uint(1)
        if self.dialog("OGD_SelectItem", "item-select", ["key:Down Return"], OGD_OK,
                       lambda: lib.OGD_SelectItem(items, len(t["accounts"]), ctypes.byref(item))) == OGD_OK:
            print("  chosen item: %d (%s)" % (item.value, t["accounts"][item.value]))

        self.pkcs12(lib)
        self.reinsert_card(lib)

        self.dialog("OGD_MessageBox", "message", ["key:Return"], OGD_OK,
                    lambda: lib.OGD_MessageBox(utf8(t["done"]), utf8(t["done_info"]), 0))

        status, log = library.library_log(lib)
        with open(os.path.join(self.out, "library.log"), "w", encoding="utf-8") as file:
            file.write(log)
        print("OGD_GetLog: status %d, %d lines, saved as library.log" % (status, len(log.splitlines())))
        self.record("OGD_GetLog", "-", "%d lines" % len(log.splitlines()), status == OGD_OK and log != "")

    def pkcs12(self, lib):
        # A throwaway password for the demo to type; only its length is ever shown.
        typed = secrets.token_urlsafe(9)
        path = ctypes.create_string_buffer(utf8(os.path.join(self.out, "samples", "jan-novak.p12")), 4096)
        password = ctypes.create_string_buffer(256)
        if self.dialog("OGD_SelectPKCS12", "pkcs12", ["key:Tab Tab", "type:" + typed, "shot:typed", "key:Return"],
                       OGD_OK,
                       lambda: lib.OGD_SelectPKCS12(path, len(path), password, len(password)),
                       answer="typed a password") == OGD_OK:
            print("  path: %s, password of %d characters" % (path.value.decode(), len(password.value)))
        ctypes.memset(password, 0, len(password))

    def reinsert_card(self, lib):
        """The card window stays up while the client switches its text, as a card reader would report."""
        name = "OGD_ReinsertCardShow"
        watcher = screen.Answerer([], self.out, "reinsert-card-remove") if self.answering else None
        status = lib.OGD_ReinsertCardShow(utf8(self.texts["card"]))
        shown = watcher.finish(window_may_still_come=True) if watcher else True
        print("%s: status %d (%s)" % (name, status, STATUS_TEXTS.get(status, "unknown status")))
        print_shots(watcher)
        self.record(name, "-", "status %d%s" % (status, "" if shown else ", no window"), shown and status == OGD_OK)
        time.sleep(0.5 if self.answering else PAUSE)  # ... until the reader reports the card removed
        status = lib.OGD_ReinsertCardSwitchText(1)
        print("OGD_ReinsertCardSwitchText(insert): status %d" % status)
        self.record("OGD_ReinsertCardSwitchText", "insert", "status %d" % status, status == OGD_OK)
        if self.answering:
            time.sleep(0.5)
            if screen.photograph(screen.PROMPTHOST, os.path.join(self.out, "reinsert-card-insert.png")):
                print("  screenshots: reinsert-card-insert.png")
        else:
            time.sleep(PAUSE)  # ... until it reports the card inserted
        status = lib.OGD_ReinsertCardClose()
        print("OGD_ReinsertCardClose: status %d" % status)
        self.record("OGD_ReinsertCardClose", "-", "status %d" % status, status == OGD_OK)

    # --- summary --------------------------------------------------------------------------------------------

    def summary(self):
        mode = "answered by the demo" if self.answering else "answered by you"
        print("\n=== Summary: %s, %s; output in %s ===" % (LANGUAGE_NAMES[self.language], mode, self.out))
        width = max(len(step.name) for step in self.steps) + 2
        for step in self.steps:
            print("  %-*s %-34s %-22s %s" % (width, step.name, step.answer, step.result, "ok" if step.ok else "FAILED"))
        failed = [step.name for step in self.steps if not step.ok]
        if failed:
            print("demo: %d of %d steps FAILED: %s" % (len(failed), len(self.steps), ", ".join(failed)))
            return 1
        if self.answering:
            print("demo: all %d steps shown and answered as expected" % len(self.steps))
        else:
            print("demo: all %d steps ended without a failure" % len(self.steps))
        return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(screen.ROOT, "build"), help="the build folder")
    parser.add_argument("--lang", choices=sorted(TEXTS), default="cs", help="language of the dialogs")
    parser.add_argument("--out", default=os.path.join(screen.ROOT, "out", "demo"), help="output folder")
    parser.add_argument("--answer", action="store_true", help="answer every window by key presses")
    options = parser.parse_args()
    sys.stdout.reconfigure(line_buffering=True)  # each call's lines as it ends, also through a pipe
    if not os.environ.get("DISPLAY") or not screen.hold_display():
        parser.error("no display: run scripts/demo.sh, which starts a virtual display when there is none")

    out = os.path.abspath(options.out)
    os.makedirs(os.path.join(out, "samples"), exist_ok=True)
    if options.answer:
        # The virtual display has no desktop settings service nor accessibility bus to wait for.
        os.environ.setdefault("GSETTINGS_BACKEND", "memory")
        os.environ.setdefault("NO_AT_BRIDGE", "1")

    build = os.path.abspath(options.build)
    texts = TEXTS[options.lang]
    certificates = samples.make_certificates(os.path.join(out, "samples"), texts, options.lang)
    contract = samples.make_contract(os.path.join(out, "samples"), texts)

    demo = Demo(options.lang, out, options.answer)
    demo.signer_dialogs(os.path.join(build, "signerdlg", "OrvSignerDlg"), os.path.join(screen.ROOT, "schemas"))
    lib = library.load(os.path.join(build, "dialogs-lib", "libOrvGUIDialogs.so"))
    demo.library_dialogs(lib, os.path.join(build, "prompthost", "PromptHost"), certificates, contract)
    return demo.summary()


if __name__ == "__main__":
    sys.exit(main())
