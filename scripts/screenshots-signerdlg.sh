#!/usr/bin/env bash
# Starts the real OrvSignerDlg on a virtual display, drives it through its protocol and photographs a
# busy dialog and a multi-step progress dialog after two of three steps, for a person to look at:
# out/screenshots/signerdlg-busy.png and signerdlg-progress.png (each also as *-screen.png, whole display).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
out=${OUT_DIR:-out/screenshots}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target OrvSignerDlg -j"$(nproc)" >/dev/null
mkdir -p "$out"

# The client: writes requests, reads each response as one JSON value of the concatenated output, and
# photographs the server's visible window (with a margin) at each pose.
client='
import json, os, subprocess, sys, time
server_path, schemas, out = sys.argv[1:4]
server = subprocess.Popen([server_path, "4", schemas, os.path.join(out, "signerdlg.log")],
                          stdin=subprocess.PIPE, stdout=subprocess.PIPE)
decoder, pending, req_id = json.JSONDecoder(), "", 0

def request(body):
    global pending, req_id
    req_id += 1
    server.stdin.write(json.dumps(dict(body, type="Request", reqId=req_id), ensure_ascii=False).encode())
    server.stdin.flush()
    raw = b""
    while True:
        try:
            response, end = decoder.raw_decode(pending)
            pending = pending[end:]
            break
        except ValueError:
            raw += os.read(server.stdout.fileno(), 4096)
            try:
                pending += raw.decode(); raw = b""
            except UnicodeDecodeError:
                pass
    if "result" not in response:
        sys.exit("request %s failed: %s" % (body, response))
    return response["result"]["value"]

def call(obj, name, *args):
    typed = [{"type": "string", "value": a} for a in args]
    return request({"request": "CallFunction", "fnId": {"name": name, "id": obj}, "args": typed})

def photograph(pose):
    time.sleep(0.6)
    window = subprocess.check_output(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                      str(server.pid)]).split()[0]
    geometry = dict(line.split("=") for line in subprocess.check_output(
        ["xdotool", "getwindowgeometry", "--shell", window]).decode().split())
    x, y, w, h = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
    screen = os.path.join(out, "signerdlg-%s-screen.png" % pose)
    subprocess.check_call(["import", "-window", "root", screen])
    crop = "%dx%d+%d+%d" % (w + 40, h + 40, max(x - 20, 0), max(y - 20, 0))
    subprocess.check_call(["convert", screen, "-crop", crop, "+repage", os.path.join(out, "signerdlg-%s.png" % pose)])
    print("saved %s/signerdlg-%s.png" % (out, pose))

busy = request({"request": "CreateClassInstance", "class": "BusyDialog", "args": []})
call(busy, "SetTitle", "Probíhá podepisování")
call(busy, "SetText", "Čekejte prosím, dokument se podepisuje čipovou kartou. Nevytahujte ji ze čtečky.")
call(busy, "Show")
photograph("busy")
call(busy, "Hide")

steps = ["Načtení dokumentu", "Ověření certifikátu", "Vytvoření elektronického podpisu"]
progress = request({"request": "CreateClassInstance", "class": "MultistepProgressDialog",
                    "args": [{"type": {"kind": "vector", "innerType": "string"}, "value": steps}]})
call(progress, "SetTitle", "Podepisování dokumentu")
call(progress, "SetText", "Probíhají jednotlivé kroky podpisu.")
call(progress, "Show")
call(progress, "Advance")
call(progress, "Advance")
photograph("progress")

server.stdin.close()
sys.exit(server.wait())
'
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
  python3 -c "$client" "$build/signerdlg/OrvSignerDlg" "$PWD/schemas" "$out"
