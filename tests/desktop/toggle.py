"""Toggles the control of the given name as a screen reader would, and prints its role and its two states."""

import sys

import pyatspi

from accessible import find


def state(control):
    control.clearCache()
    return "on" if control.getState().contains(pyatspi.STATE_CHECKED) else "off"


control = find(sys.argv[1])
before = state(control)
actions = control.queryAction()
actions.doAction([actions.getName(i) for i in range(actions.nActions)].index("Toggle"))
print(f"{control.getRoleName()}: {before}, {state(control)}")
