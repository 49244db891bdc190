"""Prints what a screen reader reads of each control of the given names, one a line:

    radio button 'Solid': checked
    slider 'Hue': 120 focused
    spin button 'Count': 3pt [0, 10]

A value is printed as a reader prints it: with as many decimals as its smallest step has. A spin button is read by the
text that it shows, where it shows one, and its bounds follow.
"""

import math
import sys

import pyatspi

from accessible import find


def as_read(number, step):
    if step != 0:
        places = math.ceil(max(0, -math.log10(abs(step))))
    else:
        places = 1 if abs(number) < 1 else 0
    return f"{number:.{places}f}"


for name in sys.argv[1:]:
    control = find(name)
    words = []
    try:
        value = control.queryValue()
        shown = ""
        if control.getRole() == pyatspi.ROLE_SPIN_BUTTON:
            try:
                shown = control.queryText().getText(0, -1)
            except NotImplementedError:
                pass
        words.append(shown or as_read(value.currentValue, value.minimumIncrement))
        if control.getRole() == pyatspi.ROLE_SPIN_BUTTON:
            words.append(f"[{as_read(value.minimumValue, value.minimumIncrement)}, "
                         f"{as_read(value.maximumValue, value.minimumIncrement)}]")
    except NotImplementedError:
        pass
    states = control.getState()
    words += [word for word, state in (("checked", pyatspi.STATE_CHECKED), ("focused", pyatspi.STATE_FOCUSED))
              if states.contains(state)]
    print(f"{control.getRoleName()} '{control.name}': {' '.join(words)}".rstrip(": "))
