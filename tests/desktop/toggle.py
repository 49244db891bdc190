"""Toggles the control of the given name as a screen reader would, and prints its role and its two states."""

import sys
import time

import pyatspi


def find(name):
    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        for application in filter(None, desktop):
            control = pyatspi.findDescendant(application, lambda item: item.name == name)
            if control is not None:
                return control
        time.sleep(0.1)
    sys.exit(f"Nothing is called {name}")


def state(control):
    control.clearCache()
    return "on" if control.getState().contains(pyatspi.STATE_CHECKED) else "off"


control = find(sys.argv[1])
before = state(control)
actions = control.queryAction()
actions.doAction([actions.getName(i) for i in range(actions.nActions)].index("Toggle"))
print(f"{control.getRoleName()}: {before}, {state(control)}")
