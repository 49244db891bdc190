"""What the desktop's scripts share: finding an object of a running application on the accessibility bus."""

import sys
import time

import pyatspi


def find(name, role=None):
    """The first shown object of that name, and of that role where one is given, in any application."""
    def matches(item):
        return item.name == name and (role is None or item.getRoleName() == role)

    for _ in range(300):
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        for application in filter(None, desktop):
            found = pyatspi.findDescendant(application, matches)
            if found is not None:
                return found
        time.sleep(0.1)
    sys.exit(f"Nothing is called {name}")
