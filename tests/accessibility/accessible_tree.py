"""Reads a program's windows through the accessibility bus, as a screen reader reads them: finds the
program's application, waits for windows and states with a bound, walks a window's tree and tells which of
its nodes a screen reader could not speak."""
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# Bounds of a walk: deeper or larger trees are a fault of their own.
MAX_DEPTH = 40
MAX_NODES = 5000

# Roles that say nothing about what a node is.
ROLELESS = {"invalid", "unknown", "redundant object"}
# Nodes a user meets while reading the window, even without the keyboard focus: each needs a name (an
# image may carry a description instead).
SPOKEN_ROLES = {"push button", "toggle button", "check box", "radio button", "text", "password text", "entry",
                "progress bar", "animation", "image", "icon", "list", "table", "tree table", "list box",
                "combo box", "spin button", "slider", "document text", "link"}
IMAGE_ROLES = {"image", "icon"}


def wait_until(what, condition, seconds=30.0):
    """Returns condition()'s first true value; raises TimeoutError with `what` after `seconds`. Reading
    the bus is the only way to learn of these states in another process, so this polls, briefly."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = condition()
        except GLib.Error:
            value = None  # the node went away while it was read
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("no %s within %.0f s" % (what, seconds))
        time.sleep(0.05)


def application_of(pid):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(i)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def windows_of(pid):
    """The program's top-level windows that are on the screen."""
    application = application_of(pid)
    if application is None:
        return []
    found = []
    for i in range(application.get_child_count()):
        window = application.get_child_at_index(i)
        if window is not None and window.get_state_set().contains(Atspi.StateType.SHOWING):
            found.append(window)
    return found


def wait_for_window(pid, title=None, seconds=30.0):
    """The program's first window on the screen (titled `title` when given), once it has a child."""
    def shown():
        for window in windows_of(pid):
            if window.get_child_count() > 0 and (title is None or window.get_name() == title):
                return window
        return None
    return wait_until("window %r of process %d" % (title or "", pid), shown, seconds)


class Node:
    """One node as read at one moment: what a screen reader would speak of it."""

    def __init__(self, accessible, depth, path, context):
        self.accessible = accessible
        self.depth = depth
        self.path = path
        self.role = accessible.get_role_name()
        self.name = accessible.get_name() or ""
        self.description = accessible.get_description() or ""
        states = accessible.get_state_set()
        self.states = {s.value_nick for s in states.get_states()}
        self.relations = {}
        for relation in accessible.get_relation_set() or []:
            targets = [relation.get_target(i) for i in range(relation.get_n_targets())]
            self.relations[relation.get_relation_type().value_nick] = targets
        # The name of the label of this node or of its nearest labelled ancestor: where in the window it is.
        labels = [t.get_name() for t in self.relations.get("labelled-by", []) if t is not None]
        self.context = labels[0] if labels else context

    def spoken_name(self):
        """The name a reader speaks: its own, or its label's."""
        if self.name:
            return self.name
        return " ".join(t.get_name() for t in self.relations.get("labelled-by", []) if t is not None)

    def has(self, state):
        return state in self.states

    def describe(self):
        text = "%s %r" % (self.role, self.name)
        if self.description:
            text += " (%s)" % self.description
        shown = sorted(self.states & {"focusable", "focused", "busy", "checked", "selected", "indeterminate"})
        if shown:
            text += " [" + ", ".join(shown) + "]"
        for kind in sorted(self.relations):
            names = ", ".join(repr(t.get_name()) for t in self.relations[kind] if t is not None)
            text += " %s: %s" % (kind, names)
        return text


def walk(root):
    """Every node under `root` (itself included) that is on the screen, in reading order."""
    nodes = []

    def visit(accessible, depth, path, context):
        if len(nodes) >= MAX_NODES:
            raise RuntimeError("more than %d nodes under %s" % (MAX_NODES, path))
        node = Node(accessible, depth, path, context)
        if depth > 0 and not node.has("showing"):
            return
        nodes.append(node)
        if depth >= MAX_DEPTH:
            return
        for i in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(i)
            if child is not None:
                visit(child, depth + 1, "%s/%d" % (path, i), node.context)

    visit(root, 0, "", "")
    return nodes


def dump(nodes):
    return "\n".join("  " * n.depth + n.describe() for n in nodes)


def silent_nodes(nodes):
    """(node, why) for each node a screen reader could not speak: one the keyboard reaches, or of a role a
    reader stops at, without a role or without a name."""
    silent = []
    for node in nodes:
        reachable = node.has("focusable") or node.role in SPOKEN_ROLES
        if not reachable:
            continue
        if node.role in ROLELESS:
            silent.append((node, "no role"))
        elif node.role in IMAGE_ROLES:
            if not node.name and not node.description:
                silent.append((node, "an image without a description"))
        elif not node.spoken_name():
            silent.append((node, "no name"))
    return silent


def focused_node(root):
    for node in walk(root):
        if node.has("focused"):
            return node
    return None


def text_of(accessible, chunk=65536):
    """The whole text of a node with the text interface, read in chunks as a reader pages through it."""
    if "Text" not in accessible.get_interfaces():
        return None
    count = Atspi.Text.get_character_count(accessible)
    parts = []
    for start in range(0, count, chunk):
        parts.append(Atspi.Text.get_text(accessible, start, min(count, start + chunk)))
    return "".join(parts)
