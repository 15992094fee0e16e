#!/usr/bin/env python3
"""A client of the dialog server OrvSignerDlg, with the Python standard library only.

Starts the server, shows a busy dialog, then a multi-step progress dialog that advances through its
steps, destroys both and ends the server by closing its input. Prints every request and response.

    signerdlg_client.py [--server PATH] [--schemas DIR] [--log FILE] [--pause SECONDS]

The defaults are the installed server (OrvSignerDlg on PATH) and its schemas
(/usr/share/OrvSignerDlg/schemas). The server needs a display (DISPLAY or WAYLAND_DISPLAY).
Exit status 0 when every request succeeded and the server ended normally.
"""
import argparse
import json
import os
import subprocess
import sys
import time


class ServerError(Exception):
    """The server answered a request with "error" or "exception" instead of "result"."""


class SignerDlgClient:
    """Speaks the protocol: one JSON object per request, responses read as concatenated JSON values."""

    def __init__(self, server, schemas, log_file, log_level=4):
        self._process = subprocess.Popen([server, str(log_level), schemas, log_file],
                                         stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self._decoder = json.JSONDecoder()
        self._received = b""
        self._next_id = 1

    def request(self, body):
        """Sends one request and returns the typed value of its "result"; raises ServerError otherwise."""
        message = {"type": "Request", "reqId": self._next_id, **body}
        self._next_id += 1
        text = json.dumps(message, ensure_ascii=False, separators=(",", ":"))
        print(">>", text)
        self._process.stdin.write(text.encode("utf-8"))
        self._process.stdin.flush()
        response = self._read_response()
        print("<<", json.dumps(response, ensure_ascii=False, separators=(",", ":")))
        if response.get("reqId") != message["reqId"]:
            raise ServerError("response %r does not answer request %d" % (response, message["reqId"]))
        if "result" in response:
            return response["result"]
        if "error" in response:
            raise ServerError(response["error"])
        raise ServerError("%s: %s" % (response["exception"]["type"], response["exception"]["description"]))

    def _read_response(self):
        # Responses carry no line ends and no separators: parse one JSON value off the front of what has
        # arrived, and read more until a whole value is there.
        while True:
            text = self._received.lstrip()
            try:
                value, end = self._decoder.raw_decode(text.decode("utf-8"))
                self._received = text.decode("utf-8")[end:].encode("utf-8")
                return value
            except (ValueError, UnicodeDecodeError):
                chunk = os.read(self._process.stdout.fileno(), 65536)
                if not chunk:
                    raise ServerError("the server ended without answering (exit status %s)" % self._process.wait())
                self._received += chunk

    @property
    def pid(self):
        """The server's process id, e.g. to find its windows."""
        return self._process.pid

    def create(self, class_name, *args):
        """Creates a remote dialog and returns its object id."""
        return self.request({"request": "CreateClassInstance", "class": class_name, "args": list(args)})["value"]

    def call(self, object_id, method, *args):
        """Calls a method of a remote dialog and returns the value of its result."""
        return self.request({"request": "CallFunction", "fnId": {"name": method, "id": object_id},
                             "args": list(args)})["value"]

    def destroy(self, object_id):
        self.request({"request": "DestroyClassInstance", "instanceId": object_id})

    def close(self):
        """Ends the server: closing its input is the only way, and it then exits with status 0."""
        self._process.stdin.close()
        return self._process.wait()


def string(text):
    return {"type": "string", "value": text}


def uint32(number):
    return {"type": "uint32", "value": number}


def string_vector(texts):
    return {"type": {"kind": "vector", "innerType": "string"}, "value": list(texts)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--server", default="OrvSignerDlg")
    parser.add_argument("--schemas", default="/usr/share/OrvSignerDlg/schemas")
    parser.add_argument("--log", default=os.path.join(os.environ.get("TMPDIR", "/tmp"), "signerdlg-client.log"))
    parser.add_argument("--pause", type=float, default=1.0, help="seconds each state stays on the screen")
    options = parser.parse_args()

    client = SignerDlgClient(options.server, options.schemas, options.log)
    try:
        busy = client.create("BusyDialog")
        client.call(busy, "SetTitle", string("Please wait"))
        client.call(busy, "SetText", string("Connecting to the signing card…"))
        client.call(busy, "SetMaxWidth", uint32(420))
        client.call(busy, "Show")
        time.sleep(options.pause)
        client.destroy(busy)

        steps = ["Reading the document", "Checking the certificate", "Creating the signature"]
        progress = client.create("MultistepProgressDialog", string_vector(steps))
        client.call(progress, "SetTitle", string("Signing"))
        client.call(progress, "SetText", string("The document is being signed."))
        client.call(progress, "Show")
        for _ in steps:
            time.sleep(options.pause)
            client.call(progress, "Advance")
        time.sleep(options.pause)
        client.call(progress, "Hide")
        client.destroy(progress)
    except ServerError as error:
        print("request failed:", error, file=sys.stderr)
        client.close()
        return 1
    status = client.close()
    print("server ended with status", status)
    return 0 if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
