#!/usr/bin/env python3
"""Replays every ">>" request of the annotated session in docs/protocol.md against the real OrvSignerDlg and
checks that the server answers each one byte for byte with the "<<" line that follows it, and that it ends
with status 0 when its input is closed.

    replay_protocol_session.py <OrvSignerDlg> <schemas dir> <protocol.md> <log file>
"""
import os
import subprocess
import sys


def session_lines(markdown):
    section = markdown.split("## An annotated session", 1)[1].split("\n## ", 1)[0]
    pairs, request = [], None
    for line in section.splitlines():
        if line.startswith(">> "):
            request = line[3:]
        elif line.startswith("<< "):
            if request is None:
                sys.exit("a response without a request: " + line)
            pairs.append((request, line[3:]))
            request = None
    return pairs


def read_exactly(stream, count):
    data = b""
    while len(data) < count:
        chunk = os.read(stream.fileno(), count - len(data))
        if not chunk:
            break
        data += chunk
    return data


def main():
    server_path, schemas, document, log_file = sys.argv[1:5]
    with open(document, encoding="utf-8") as file:
        pairs = session_lines(file.read())
    if len(pairs) < 5:
        sys.exit("found only %d exchanges in %s" % (len(pairs), document))
    server = subprocess.Popen([server_path, "4", schemas, log_file], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    failures = 0
    for request, expected in pairs:
        server.stdin.write(request.encode("utf-8"))
        server.stdin.flush()
        # The documented response is exactly what the server writes, so it also tells how much to read.
        expected_bytes = expected.encode("utf-8")
        answer = read_exactly(server.stdout, len(expected_bytes))
        if answer != expected_bytes:
            print("request:  %s\nexpected: %s\ngot:      %s" % (request, expected, answer.decode("utf-8", "replace")))
            failures += 1
            break
    server.stdin.close()
    rest = server.stdout.read()
    status = server.wait()
    if rest:
        print("unexpected output after the session: %r" % rest)
        failures += 1
    if status != 0:
        print("the server ended with status %d" % status)
        failures += 1
    print("%d exchanges replayed, %d failures" % (len(pairs), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
