#!/usr/bin/env python3
"""Reads the document of the PromptHost window through the accessibility bus as a screen reader does: waits
for the "document text" node of the given name, checks that its text (the text interface, read whole and
in lines) equals the expected file, then presses the window's button of the given name. Exits 0 when the
text was read as expected, 1 otherwise, printing what differed."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def find(node, role, name=None, depth=0):
    try:
        if node.get_role() == role and (name is None or node.get_name() == name):
            return node
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None and depth < 30:
                found = find(child, role, name, depth + 1)
                if found is not None:
                    return found
    except gi.repository.GLib.Error:
        pass  # the window went away while it was read
    return None


def host_node(role, name=None):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == "PromptHost":
            found = find(application, role, name)
            if found is not None:
                return found
    return None


def wait_for(role, name=None, bound=60.0):
    deadline = time.monotonic() + bound
    while time.monotonic() < deadline:
        node = host_node(role, name)
        if node is not None:
            return node
        time.sleep(0.1)
    return None


def main():
    expected = open(sys.argv[1], encoding="utf-8", newline="").read()
    button = sys.argv[2]
    document = wait_for(Atspi.Role.DOCUMENT_TEXT, sys.argv[3])
    ok = document is not None and read(document, expected)
    answer = wait_for(Atspi.Role.PUSH_BUTTON, button, 10.0)
    if answer is None:
        print("no button %r" % button, file=sys.stderr)
        return 1
    Atspi.Action.do_action(answer, 0)
    return 0 if ok else 1


def read(document, expected):
    ok = True
    count = Atspi.Text.get_character_count(document)
    text = Atspi.Text.get_text(document, 0, -1)
    if count != len(expected) or text != expected:
        print("read %d characters, expected %d; first difference at %d" % (
            count, len(expected), next((i for i, (a, b) in enumerate(zip(text, expected)) if a != b),
                                       min(len(text), len(expected)))), file=sys.stderr)
        ok = False
    # Line by line from the middle, as a screen reader reads on.
    offset = len(expected) // 2
    offset = Atspi.Text.get_string_at_offset(document, offset, Atspi.TextGranularity.LINE).start_offset
    lines = ""
    start = offset
    for _ in range(20):
        line = Atspi.Text.get_string_at_offset(document, offset, Atspi.TextGranularity.LINE)
        if line.start_offset != offset or line.end_offset <= offset:
            break
        lines += line.content
        offset = line.end_offset
    if not lines or lines != expected[start:start + len(lines)]:
        print("the lines from offset %d differ" % start, file=sys.stderr)
        ok = False
    return ok


if __name__ == "__main__":
    sys.exit(main())
