"""Listens on the accessibility bus as a screen reader does: for the keys, before the application takes them, and for
what it is told of focus, names, descriptions, windows and children. It writes a line for each event it hears to
the given file and says "listening" on its output once the bus has it. It runs until it is stopped. As a reader, it
keeps the parent that it first reads of each object, whatever it hears later, as Orca does, and walks up them from each
object that takes the focus; a line that begins "unresolved" tells of an object on that walk that the application no
longer knows. It also says an object that takes the focus only when that is not the one that has it already.

    python3 tests/desktop/screen-reader.py HEARD-FILE

While such a listener is registered, an application's bridge behaves as it does for a real reader: it hands each
key to the bus first and delivers it to the window only when the bus has answered.
"""

import sys

import pyatspi
from gi.repository import GLib

EVENTS = [
    "object:state-changed",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "object:children-changed",
    "object:text-changed",
    "object:value-changed",
    "object:property-change:accessible-value",
    "object:selection-changed",
    "object:active-descendant-changed",
    "window:activate",
    "window:deactivate",
    "window:create",
    "focus:",
]

# The events whose line names the object that they concern. Asking an object for its role and name takes a round trip
# to the application, which for every event would keep the reader from answering for the keys in time.
NAMED = {
    "object:state-changed:focused",
    "object:property-change:accessible-name",
    "object:property-change:accessible-description",
    "window:activate",
    "window:create",
}

heard = open(sys.argv[1], "a", buffering=1)


def describe(source, described=False):
    """The object by its role and name and, where asked, by its description too, as a reader says what takes the
    focus."""
    try:
        description = source.description if described else ""
        return f"{source.getRoleName()} '{source.name}'" + (f" described '{description}'" if description else "")
    except Exception:  # The object may be gone by the time that its event is read.
        return "a gone object"


# A reader says the object that takes the focus only when it is not the one that has it already, which it knows by
# the object's path: a focus told again of the same object, whatever changed in it, is not heard, and its line ends
# "(focused already, unsaid)".
focused = None


def on_event(event):
    global focused
    named = event.type in NAMED
    takes_focus = event.type == "object:state-changed:focused" and event.detail1 == 1
    line = f"{event.type} {event.detail1}{' ' + describe(event.source, takes_focus) if named else ''}"
    if takes_focus:
        try:
            if key(event.source) == focused:
                line += " (focused already, unsaid)"
            focused = key(event.source)
        except Exception:  # A gone object is not said either.
            pass
    heard.write(line + "\n")


# What a reader keeps of each object's parent: the first that it read, as it walks up from an object that takes the
# focus to say where that lies. Events of children or of a new parent do not change it (Orca registers for no event
# of a new parent, so an application's bridge sends none). An object on that walk that the application no longer
# knows is a fault that a reader meets and drops the event for: its line begins "unresolved", and a test that hears
# one fails.
parents = {}


def key(item):
    """An object is known by its application's name on the bus and its path there, as the events name it."""
    return item.app.bus_name, item.path


def walk_up(source):
    try:
        source.getRoleName()
    except Exception:  # The object itself may be gone by the time that its event is read.
        return
    item = source
    for _ in range(64):
        try:
            # What the bus library kept of the object would answer for one that has gone.
            if item is not source:
                item.clear_cache()
            if item.getRoleName() == "application":
                return
            if key(item) not in parents:
                parents[key(item)] = item.parent
            item = parents[key(item)]
        except Exception as error:  # The application knows no object of that path any more.
            heard.write(f"unresolved ancestor of {describe(source)}: {error}\n")
            return
        if item is None:
            return


def on_focus(event):
    if event.detail1 == 1:
        walk_up(event.source)


def on_key(event):
    heard.write(f"key {'press' if event.type == pyatspi.KEY_PRESSED_EVENT else 'release'} {event.event_string}\n")
    return False  # A reader that lets every key through to the application.


pyatspi.Registry.registerEventListener(on_event, *EVENTS)
pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
pyatspi.Registry.registerKeystrokeListener(on_key, mask=pyatspi.allModifiers(),
                                           kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
GLib.idle_add(lambda: print("listening", flush=True) and False)
pyatspi.Registry.start()
