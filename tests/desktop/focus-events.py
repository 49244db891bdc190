"""Prints each object that takes the keyboard, as a screen reader hears of it, one a line ("list item 'Square'"),
until it has heard of the given number or the time is up. It says "listening" when it is ready."""

import sys
import time

import pyatspi
from gi.repository import GLib

# The bus starts with its first client, and the application joins it in its own time.
for _ in range(300):
    desktop = pyatspi.Registry.getDesktop(0)
    desktop.clearCache()
    if any(application.childCount for application in filter(None, desktop)):
        break
    time.sleep(0.1)

wanted = int(sys.argv[1])
heard = []


def on_focus(event):
    # Events that the bus delivered before the listener stopped are not heard.
    if event.detail1 != 1 or len(heard) == wanted:
        return
    heard.append(f"{event.source.getRoleName()} '{event.source.name}'")
    print(heard[-1], flush=True)
    if len(heard) == wanted:
        pyatspi.Registry.stop()


pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
GLib.timeout_add_seconds(30, lambda: pyatspi.Registry.stop())
# The bus tells the application of a new listener in its own time.
GLib.timeout_add(1000, lambda: print("listening", flush=True) and False)
pyatspi.Registry.start()
