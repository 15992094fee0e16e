#!/usr/bin/env python3
"""OrvSignerDlg figures: start to first answer, a burst of SetText requests, sequential round trips, memory
over create/destroy cycles, CPU (of the server and of the X server) while a busy dialog is shown, beside
zenity's pulsating progress dialog, and Show with texts of 4 KB to 400 KB.

    signerdlg_bench.py SERVER SCHEMAS_DIR XSERVER_PID [--quick]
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


def show_long_texts(server, schemas, log, quick):
    """Show of a busy dialog whose text is 4 KB, 40 KB and 400 KB long; the text is set beforehand."""
    s = Server(server, schemas, log, ERROR_LEVEL)
    s.send(create_busy(1))
    s.receive(1)
    next_id = 2
    medians = {}
    for size in (4096, 40960, 409600):
        words = "Podepisuje se dokument. " * (size // 24 + 1)
        s.send(call(next_id, 1, "SetText", text(words[:size])))
        s.receive(1)
        next_id += 1
        times = []
        for _ in range(3 if quick else 9):
            begin = time.perf_counter()
            s.send(call(next_id, 1, "Show"))
            s.receive(1)
            times.append(time.perf_counter() - begin)
            s.send(call(next_id + 1, 1, "Hide"))
            s.receive(1)
            next_id += 2
        medians[size] = median_ms(times)
        print("Show with a text of %d KB: median %.1f ms" % (size // 1024, medians[size]))
    s.close()
    print("Show, 400 KB / 4 KB: %.2f (goal <= 10)" % (medians[409600] / medians[4096]))


def main():
    server, schemas, xserver_pid = sys.argv[1], sys.argv[2], int(sys.argv[3])
    quick = "--quick" in sys.argv
    work = tempfile.mkdtemp(prefix="orv-bench-")
    log = os.path.join(work, "server.log")
    results = {}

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
    print("OrvSignerDlg start to first answered request (CreateClassInstance BusyDialog): median %.1f ms"
          % results["start"])

    # The burst at the Error level, where a client normally runs the server, and at the Info level, where
    # every request also writes ten trace records.
    burst = 10000
    data = b"".join(call(2 + i, 1, "SetText", text("Čekejte prosím %d" % i)) for i in range(burst))
    for level, name in ((INFO_LEVEL, "Info"), (ERROR_LEVEL, "Error")):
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
        results["burst"] = statistics.median(rates)
        print("burst of %d SetText written at once, log level %s: median %.0f requests/s (goal >= 50000), "
              "%d errors" % (burst, name, results["burst"], s.errors))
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
    print("sequential SetText round trip: median %.3f ms" % results["roundtrip"])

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
    print("RSS after 100 create/destroy cycles %.1f MB, after %d: %.1f MB (growth %.2f MB, goal <= 1 MB); "
          "%.0f cycles/s" % (rss_100, cycles, rss_end, rss_end - rss_100, (cycles - 100) / cycle_time))

    # The floor under the busy dialog: the event loop's 5 ms slices and the indicator's timer, window hidden.
    seconds = 3 if quick else 10
    own = cpu_seconds(s.process.pid)
    time.sleep(seconds)
    own = cpu_seconds(s.process.pid) - own
    print("busy dialog hidden %d s: %.0f ms CPU in OrvSignerDlg" % (seconds, own * 1000))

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
    print("busy dialog shown %d s: %.0f ms CPU in OrvSignerDlg + %.0f ms in the X server = %.0f ms"
          % (seconds, own * 1000, xs * 1000, (own + xs) * 1000))

    zenity = shutil.which("zenity")
    if zenity:
        z = subprocess.Popen([zenity, "--progress", "--pulsate", "--text", "Čekejte prosím…"], stdin=subprocess.PIPE,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.5)
        own_z, xs_z = cpu_seconds(z.pid), cpu_seconds(xserver_pid)
        time.sleep(seconds)
        own_z, xs_z = cpu_seconds(z.pid) - own_z, cpu_seconds(xserver_pid) - xs_z
        z.kill()
        z.wait()
        total_z = (own_z + xs_z) * 1000.0
        print("zenity --progress --pulsate %d s: %.0f ms CPU + %.0f ms in the X server = %.0f ms; ratio %.2f "
              "(goal <= 0.6)" % (seconds, own_z * 1000, xs_z * 1000, total_z, results["busy_cpu"] / total_z))
    else:
        print("zenity not installed: no busy-dialog comparison")

    show_long_texts(server, schemas, log, quick)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
