#!/usr/bin/env python3
"""Waits until the PromptHost window shows a label with the given text, reading the labels through the
accessibility bus as a screen reader does. Exits 0 once it does, 1 after the bound, printing the labels it
saw last."""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def labels(node, found, depth=0):
    try:
        if node.get_role_name() == "label":
            found.append(node.get_name())
        for i in range(node.get_child_count()):
            child = node.get_child_at_index(i)
            if child is not None and depth < 30:
                labels(child, found, depth + 1)
    except gi.repository.GLib.Error:
        pass  # the window went away while it was read


def host_labels():
    found = []
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_name() == "PromptHost":
            labels(application, found)
    return found


def main():
    expected = sys.argv[1]
    deadline = time.monotonic() + 30.0
    seen = []
    while time.monotonic() < deadline:
        seen = host_labels()
        if expected in seen:
            return 0
        time.sleep(0.05)
    print("labels seen: %r" % seen, file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
