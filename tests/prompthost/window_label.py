#!/usr/bin/env python3
"""Waits until a PromptHost window shows a label (or, with --role, a control of that role, e.g. "push
button") with the given text, reading the controls through the accessibility bus as a screen reader does.
Exits 0 once it does, 1 after the bound, printing the names it saw last."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def labels(node, found, role, depth=0):
    try:
        if node.get_role_name() == role:
            found.append(node.get_name())
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None and depth < 30:
                labels(child, found, role, depth + 1)
    except gi.repository.GLib.Error:
        pass  # the window went away while it was read


def host_labels(role):
    found = []
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == "PromptHost":
            labels(application, found, role)
    return found


def main():
    role = "label"
    if len(sys.argv) > 3 and sys.argv[1] == "--role":
        role = sys.argv[2]
        del sys.argv[1:3]
    expected = sys.argv[1]
    deadline = time.monotonic() + 30.0
    seen = []
    while time.monotonic() < deadline:
        seen = host_labels(role)
        if expected in seen:
            return 0
        time.sleep(0.05)
    print("labels seen: %r" % seen, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
