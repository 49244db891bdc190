"""Listens on the accessibility bus as a screen reader does: for the keys, before the application takes them, and for
what it is told of focus, names, descriptions, windows and children. It writes a line for each event it hears to
the given file and says "listening" on its output once the bus has it. It runs until it is stopped.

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


def describe(source):
    try:
        return f"{source.getRoleName()} '{source.name}'"
    except Exception:  # The object may be gone by the time that its event is read.
        return "a gone object"


def on_event(event):
    named = event.type in NAMED
    heard.write(f"{event.type} {event.detail1}{' ' + describe(event.source) if named else ''}\n")


def on_key(event):
    heard.write(f"key {'press' if event.type == pyatspi.KEY_PRESSED_EVENT else 'release'} {event.event_string}\n")
    return False  # A reader that lets every key through to the application.


pyatspi.Registry.registerEventListener(on_event, *EVENTS)
pyatspi.Registry.registerKeystrokeListener(on_key, mask=pyatspi.allModifiers(),
                                           kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT))
GLib.idle_add(lambda: print("listening", flush=True) and False)
pyatspi.Registry.start()
