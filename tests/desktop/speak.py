"""Prints what a screen reader reads of each control of the given names, one a line:

    radio button 'Solid': checked
    slider 'Hue': 120 focused
    spin button 'Count': 3pt [0, 10]

A value is printed as a reader prints it: with as many decimals as its smallest step has. A spin button is read by the
text that it shows, where it shows one, and its bounds follow. With --labels first, each line also says by what the
control is labelled, which a reader says in place of its name, and how it is described:

    check box 'Snap' described 'On': checked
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


labels = sys.argv[1:2] == ["--labels"]
for name in sys.argv[1 + labels:]:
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
    told = ""
    if labels:
        for relation in control.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                told += "".join(f" labelled '{relation.getTarget(i).name}'" for i in range(relation.getNTargets()))
        told += f" described '{control.description}'" if control.description else ""
    print(f"{control.getRoleName()} '{control.name}'{told}: {' '.join(words)}".rstrip(": "))
