#!/usr/bin/env python3
"""OrvSignerDlg figures: start to first answer, a burst of SetText requests, sequential round trips, memory
over create/destroy cycles, wake-ups and CPU while idle and with a hidden busy dialog, and CPU (of the server
and of the X server) while a busy dialog is shown, beside zenity's pulsating progress dialog.

    signerdlg_bench.py SERVER SCHEMAS_DIR XSERVER_PID [--quick] [--baseline OTHER_SERVER]

With --baseline, every figure is measured for the other build of the server too, in the same run, and both
are printed side by side.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TICKS = os.sysconf("SC_CLK_TCK")
MARK = b'"type":"Response"'


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def context_switches(pid):
    """Every time a thread of the process went to sleep or was preempted: its wake-ups, near enough."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as status:
                for line in status:
                    if line.startswith(("voluntary_ctxt_switches:", "nonvoluntary_ctxt_switches:")):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def rss_mb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def request(req_id, body):
    return json.dumps({"type": "Request", "reqId": req_id, **body}, separators=(",", ":")).encode()


def create_busy(req_id):
    return request(req_id, {"request": "CreateClassInstance", "class": "BusyDialog", "args": []})


def call(req_id, object_id, name, *args):
    return request(req_id, {"request": "CallFunction", "fnId": {"name": name, "id": object_id}, "args": list(args)})


def destroy(req_id, object_id):
    return request(req_id, {"request": "DestroyClassInstance", "instanceId": object_id})


def text(value):
    return {"type": "string", "value": value}


ERROR_LEVEL = "2"
INFO_LEVEL = "4"


class Server:
    def __init__(self, server, schemas, log, level=INFO_LEVEL):
        self.process = subprocess.Popen([server, level, schemas, log], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.out = self.process.stdout.fileno()
        self.tail = b""
        self.errors = 0

    def send(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def send_in_background(self, data):
        thread = threading.Thread(target=self.send, args=(data,))
        thread.start()
        return thread

    def receive(self, count):
        """Reads until `count` more responses have arrived."""
        seen = 0
        while seen < count:
            chunk = os.read(self.out, 1 << 20)
            if not chunk:
                raise RuntimeError("the server ended early")
            joined = self.tail + chunk
            seen += joined.count(MARK)
            self.errors += joined.count(b'"error"') + joined.count(b'"exception"')
            self.tail = joined[-(len(MARK) - 1):]

    def close(self):
        self.process.stdin.close()
        self.process.wait()


def median_ms(values):
    return statistics.median(values) * 1000.0


def measure(server, schemas, xserver_pid, quick, label):
    """Runs every measurement on one build of the server; prints each figure as it comes."""
    def say(text):
        print("[%s] %s" % (label, text))
        sys.stdout.flush()

    work = tempfile.mkdtemp(prefix="orv-bench-")
    log = os.path.join(work, "server.log")
    results = {}
    seconds = 3 if quick else 10

    # Start to first answer: the first request is written at once, as a client does.
    starts = []
    for _ in range(5 if quick else 15):
        begin = time.perf_counter()
        s = Server(server, schemas, log)
        s.send(create_busy(1))
        s.receive(1)
        starts.append(time.perf_counter() - begin)
        s.close()
    results["start"] = median_ms(starts)
    say("start to first answered request (CreateClassInstance BusyDialog): median %.1f ms" % results["start"])

    # Idle, with no dialog and then with a hidden busy dialog: what a server that waits costs.
    s = Server(server, schemas, log, ERROR_LEVEL)
    s.send(call(1, 99, "Hide"))
    s.receive(1)
    for name, prepare in (("no dialog", None), ("hidden busy dialog", create_busy(2))):
        if prepare:
            s.send(prepare)
            s.receive(1)
        time.sleep(1.0)
        switches, own = context_switches(s.process.pid), cpu_seconds(s.process.pid)
        time.sleep(seconds)
        switches = context_switches(s.process.pid) - switches
        own = cpu_seconds(s.process.pid) - own
        key = "idle" if prepare is None else "hidden"
        results[key + "_wakeups"] = switches / seconds
        results[key + "_cpu"] = own * 1000.0 * 10 / seconds
        say("idle, %s, %d s: %.1f wake-ups/s (goal <= 1), %.0f ms CPU per 10 s (goal < 1)"
            % (name, seconds, results[key + "_wakeups"], results[key + "_cpu"]))
    s.close()

    # The burst at the Error level, where a client normally runs the server, and at the Info level, where
    # every request also writes ten trace records.
    burst = 10000
    data = b"".join(call(2 + i, 1, "SetText", text("Čekejte prosím %d" % i)) for i in range(burst))
    for level, name, goal in ((INFO_LEVEL, "Info", 50000), (ERROR_LEVEL, "Error", 100000)):
        s = Server(server, schemas, log, level)
        s.send(create_busy(1))
        s.receive(1)
        rates = []
        for _ in range(3 if quick else 7):
            begin = time.perf_counter()
            writer = s.send_in_background(data)
            s.receive(burst)
            rates.append(burst / (time.perf_counter() - begin))
            writer.join()
        results["burst_" + name] = statistics.median(rates)
        say("burst of %d SetText written at once, log level %s: median %.0f requests/s (goal >= %d), %d errors"
            % (burst, name, results["burst_" + name], goal, s.errors))
        if level == INFO_LEVEL:
            s.close()

    rounds = []
    next_id = 2 + burst
    for _ in range(500 if quick else 2000):
        begin = time.perf_counter()
        s.send(call(next_id, 1, "SetText", text("Krok")))
        s.receive(1)
        rounds.append(time.perf_counter() - begin)
        next_id += 1
    results["roundtrip"] = median_ms(rounds)
    say("sequential SetText round trip: median %.3f ms (goal <= 0.5 ms)" % results["roundtrip"])

    # Create/destroy cycles, 100 at a time; ids are never reused, so the id of each is known in advance.
    next_object = 2
    cycles = 1000 if quick else 10000

    def run_cycles(count):
        nonlocal next_id, next_object
        done = 0
        while done < count:
            batch = min(100, count - done)
            chunk = []
            for _ in range(batch):
                chunk.append(create_busy(next_id))
                chunk.append(destroy(next_id + 1, next_object))
                next_id += 2
                next_object += 1
            writer = s.send_in_background(b"".join(chunk))
            s.receive(2 * batch)
            writer.join()
            done += batch

    run_cycles(100)
    rss_100 = rss_mb(s.process.pid)
    begin = time.perf_counter()
    run_cycles(cycles - 100)
    cycle_time = time.perf_counter() - begin
    rss_end = rss_mb(s.process.pid)
    results["rss_growth"] = rss_end - rss_100
    say("RSS after 100 create/destroy cycles %.1f MB, after %d: %.1f MB (growth %.2f MB, goal <= 1 MB); "
        "%.0f cycles/s" % (rss_100, cycles, rss_end, rss_end - rss_100, (cycles - 100) / cycle_time))

    # A busy dialog on the screen for 10 s.
    s.send(call(next_id, 1, "SetTitle", text("Podepisování")) + call(next_id + 1, 1, "SetText", text("Čekejte prosím…"))
           + call(next_id + 2, 1, "Show"))
    s.receive(3)
    time.sleep(1.0)
    own, xs = cpu_seconds(s.process.pid), cpu_seconds(xserver_pid)
    time.sleep(seconds)
    own, xs = cpu_seconds(s.process.pid) - own, cpu_seconds(xserver_pid) - xs
    s.close()
    results["busy_cpu"] = (own + xs) * 1000.0
    say("busy dialog shown %d s: %.0f ms CPU in OrvSignerDlg + %.0f ms in the X server = %.0f ms"
        % (seconds, own * 1000, xs * 1000, (own + xs) * 1000))
    shutil.rmtree(work, ignore_errors=True)
    return results


def measure_zenity(xserver_pid, quick):
    """CPU of zenity's pulsating progress and of the X server for it, in ms over the same time."""
    seconds = 3 if quick else 10
    zenity = shutil.which("zenity")
    if not zenity:
        return None
    z = subprocess.Popen([zenity, "--progress", "--pulsate", "--text", "Čekejte prosím…"], stdin=subprocess.PIPE,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.5)
    own_z, xs_z = cpu_seconds(z.pid), cpu_seconds(xserver_pid)
    time.sleep(seconds)
    own_z, xs_z = cpu_seconds(z.pid) - own_z, cpu_seconds(xserver_pid) - xs_z
    z.kill()
    z.wait()
    print("zenity --progress --pulsate %d s: %.0f ms CPU + %.0f ms in the X server = %.0f ms"
          % (seconds, own_z * 1000, xs_z * 1000, (own_z + xs_z) * 1000))
    return (own_z + xs_z) * 1000.0


def main():
    server, schemas, xserver_pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
    quick = "--quick" in sys.argv
    builds = [("this build", server)]
    if "--baseline" in sys.argv:
        builds.append(("baseline", sys.argv[sys.argv.index("--baseline") + 1]))
    results = {label: measure(path, schemas, xserver_pid, quick, label) for label, path in builds}
    zenity = measure_zenity(xserver_pid, quick)

    rows = [
        ("start to first answer, ms", "start", "%.1f", None),
        ("idle, no dialog: wake-ups/s", "idle_wakeups", "%.1f", "<= 1"),
        ("idle, no dialog: CPU ms per 10 s", "idle_cpu", "%.1f", "< 1"),
        ("hidden busy dialog: wake-ups/s", "hidden_wakeups", "%.1f", "<= 1"),
        ("hidden busy dialog: CPU ms per 10 s", "hidden_cpu", "%.1f", "< 1"),
        ("burst, Error level: requests/s", "burst_Error", "%.0f", ">= 100000"),
        ("burst, Info level: requests/s", "burst_Info", "%.0f", ">= 50000"),
        ("sequential round trip: median ms", "roundtrip", "%.3f", "<= 0.5"),
        ("RSS growth over create/destroy: MB", "rss_growth", "%.2f", "<= 1"),
        ("busy dialog shown: CPU ms (+ X server)", "busy_cpu", "%.0f", None),
    ]
    labels = [label for label, _ in builds]
    print()
    print("%-40s" % "" + "".join("%14s" % label for label in labels) + "   goal")
    for title, key, form, goal in rows:
        print("%-40s" % title + "".join("%14s" % (form % results[label][key]) for label in labels)
              + ("   " + goal if goal else ""))
    if zenity:
        print("%-40s" % "busy dialog shown / zenity's pulsating" +
              "".join("%14.2f" % (results[label]["busy_cpu"] / zenity) for label in labels) + "   <= 0.6")
    else:
        print("zenity not installed: no busy-dialog comparison")


if __name__ == "__main__":
    main()
