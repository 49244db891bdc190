"""Prints what a screen reader reads of each control of the given names, one a line:

    radio button 'Solid': checked
    slider 'Hue': 120 focused
"""

import sys

import pyatspi

from accessible import find

for name in sys.argv[1:]:
    control = find(name)
    words = []
    try:
        words.append(f"{control.queryValue().currentValue:g}")
    except NotImplementedError:
        pass
    states = control.getState()
    words += [word for word, state in (("checked", pyatspi.STATE_CHECKED), ("focused", pyatspi.STATE_FOCUSED))
              if states.contains(state)]
    print(f"{control.getRoleName()} '{control.name}': {' '.join(words)}".rstrip(": "))
