"""Opens every page of the gallery, walks each page's accessibility tree and fails on an object that the user can act
on but that has no name; then tabs through the page, as a user of the keyboard alone would, and fails where Tab stops
at a nameless object or at the page's scroll area. Run it on a private desktop:

    tests/desktop/private-desktop python3 tests/desktop/gallery-accessibility.py build/dev/examples/gallery

With --dump it prints every object of every page, with its role, name, value and states, and fails on nothing.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# The roles of objects that the user acts on, each of which a screen reader must be able to name.
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_PUSH_BUTTON_MENU,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_DIAL,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_TEXT,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_LINK,
    pyatspi.ROLE_MENU_ITEM,
}

ITEMS = {pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL, pyatspi.ROLE_TREE_ITEM}

# Roles whose children speak for them.
CONTAINERS = {pyatspi.ROLE_LIST, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE}


def wait_for(find, what, timeout=30):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit(f"Not found: {what}")


def application(pid):
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        desktop.clearCache()
        for candidate in filter(None, desktop):
            try:
                if candidate.get_process_id() == pid and candidate.childCount > 0:
                    return candidate
            except Exception:
                pass
        return None

    return wait_for(find, "the gallery on the accessibility bus")


def press(node, action):
    actions = node.queryAction()
    actions.doAction([actions.getName(i) for i in range(actions.nActions)].index(action))


def describe(node):
    value = ""
    try:
        value = f" = {node.queryValue().currentValue:g}"
    except NotImplementedError:
        pass
    states = node.getState()
    flags = [name for name, state in (("focusable", pyatspi.STATE_FOCUSABLE), ("checked", pyatspi.STATE_CHECKED),
                                      ("checkable", pyatspi.STATE_CHECKABLE)) if states.contains(state)]
    return f"{node.getRoleName()} '{node.name}'{value} [{' '.join(flags)}]"


def is_named(node):
    """A lone mark ("?", "+") is no name either."""
    return any(character.isalnum() for character in node.name)


def walk(node, depth, lines, faults, path):
    try:
        role = node.getRole()
        states = node.getState()
    except Exception:
        return
    if not states.contains(pyatspi.STATE_SHOWING):
        return
    lines.append("  " * depth + describe(node))
    # An item of a view that can be neither selected nor focused holds nothing to act on.
    if role in ITEMS:
        interactive = states.contains(pyatspi.STATE_FOCUSABLE) or states.contains(pyatspi.STATE_SELECTABLE)
    else:
        interactive = role in INTERACTIVE or (role not in CONTAINERS and states.contains(pyatspi.STATE_FOCUSABLE))
    if interactive and not is_named(node):
        faults.append(" > ".join(path + [describe(node)]))
    for child in node:
        if child is not None:
            walk(child, depth + 1, lines, faults, path + [f"{node.getRoleName()} '{node.name}'"])


class FocusListener:
    """What a screen reader hears of the keyboard's moves: each object that takes it."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")

    def on_focus(self, event):
        if event.detail1 == 1:
            self.heard.append(event.source)

    def after(self, key, timeout=3):
        """The object that takes the keyboard after the key, or None."""
        self.heard.clear()
        subprocess.run(["xdotool", "key", key], check=True)
        deadline = time.monotonic() + timeout
        context = GLib.MainContext.default()
        while not self.heard and time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.02)
        return self.heard[-1] if self.heard else None


def hosts_web_page(node):
    """The web engine's own widget, whose page is named by the engine."""
    return any(child is not None and child.getRole() == pyatspi.ROLE_DOCUMENT_WEB for child in node)


def click(item):
    extents = item.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x, y = extents.x + extents.width // 2, extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def tab_stops(listener, page_list, count):
    """The objects that Tab reaches from the page list, up to `count` of them or back to the list."""
    stops = []
    for _ in range(count):
        focused = listener.after("Tab")
        if focused is None or focused.getRole() in ITEMS | {pyatspi.ROLE_LIST}:
            break
        stops.append(focused)
    return stops


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("gallery")
    parser.add_argument("--dump", action="store_true")
    arguments = parser.parse_args()

    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       QT_QUICK_BACKEND="software", QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu")
    # Under the address sanitizer: the web engine frees some of its own objects with the size of another type, and
    # leaks are the rough-handling run's to find.
    environment["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "new_delete_type_mismatch=0",
                                                         "detect_leaks=0"]))
    environment.pop("NO_AT_BRIDGE", None)
    # The web engine refuses to start its sandbox as root.
    if os.geteuid() == 0:
        environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    log = tempfile.TemporaryFile(mode="w+")
    gallery = subprocess.Popen([arguments.gallery], env=environment, stdout=log, stderr=subprocess.STDOUT)
    try:
        app = application(gallery.pid)
        page_list = wait_for(lambda: pyatspi.findDescendant(app, lambda n: n.getRole() == pyatspi.ROLE_LIST),
                             "the page list")
        titles = [item.name for item in page_list]
        listener = FocusListener()
        faults = []
        for index, title in enumerate(titles):
            click(page_list[index])
            # The page is made when it is chosen; its title heads it.
            frame = [window for window in app if window.name == "VelmoraKit Gallery"][0]
            wait_for(lambda: pyatspi.findDescendant(frame, lambda n: n.getRole() == pyatspi.ROLE_LABEL
                                                    and n.name == title and n.getState().contains(
                                                        pyatspi.STATE_SHOWING)), f"the page {title}")
            time.sleep(0.5)
            frame.clearCache()
            lines, found = [], []
            walk(frame, 0, lines, found, [])
            # With the keys alone: Tab stops only at named controls, and never at the page's scroll area.
            for stop in tab_stops(listener, page_list, sum(1 for line in lines if "[focusable" in line) + 2):
                if hosts_web_page(stop):
                    continue
                if not is_named(stop) or stop.getRole() in (pyatspi.ROLE_FILLER, pyatspi.ROLE_SCROLL_PANE):
                    found.append(f"Tab stops at {describe(stop)}")
            if arguments.dump:
                print(f"== {title}\n" + "\n".join(lines))
            faults += [f"{title}: {fault}" for fault in found]
        if faults and not arguments.dump:
            sys.exit("Interactive objects without a name:\n" + "\n".join(faults))
        print(f"{len(titles)} pages, every interactive object named")
    except BaseException:
        log.seek(0)
        print("The gallery's output:\n" + log.read()[-4000:], file=sys.stderr)
        raise
    finally:
        gallery.terminate()
        gallery.wait(30)


main()
