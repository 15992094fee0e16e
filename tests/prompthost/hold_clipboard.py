"""Holds a text on the display's clipboard for a paste, for the key script of the host's tests.

Prints "ready" once it owns the clipboard and "served" each time a program has taken the text.
Ends after two minutes, or when killed.
"""
import sys

import gi

gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk  # noqa: E402

text = sys.argv[1]
clipboard = Gdk.Atom.intern("CLIPBOARD", False)
owner = Gtk.Invisible()
for target in ("UTF8_STRING", "TEXT", "STRING", "text/plain;charset=utf-8"):
    Gtk.selection_add_target(owner, clipboard, Gdk.Atom.intern(target, False), 0)


def serve(_widget, data, _info, _time):
    data.set_text(text, -1)
    print("served", flush=True)


owner.connect("selection-get", serve)
owner.realize()
if not Gtk.selection_owner_set(owner, clipboard, Gdk.CURRENT_TIME):
    sys.exit(1)
print("ready", flush=True)
GLib.timeout_add_seconds(120, Gtk.main_quit)
Gtk.main()
