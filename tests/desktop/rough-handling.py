"""Drives the gallery with seeded random clicks, drags, wheel turns, keys and text, and fails on a crash, a hang,
a sanitizer's report or a Qt warning. Run it on a private desktop:

    tests/desktop/private-desktop python3 tests/desktop/rough-handling.py build/sanitize/examples/gallery --seed 7

A failure names the seed and the last actions, so that the same run can be made again. With
VMK_DESKTOP_SESSION=wayland or sway the private desktop runs the gallery on a Wayland compositor; the window is found
on the compositor's screen by what its showing changed there, the actions keep off its title bar, and the clicks
outside the window stay on the compositor's screen, off the frame that the window manager draws around it.
A run that stops short of its actions fails, whatever stopped it: the gallery's end, the compositor's or the window
no longer being shown. Only an end of the compositor after the last action is put down to the compositor alone.
"""

import argparse
import os
import random
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time

# Lines that are not a fault of the gallery's: the web engine's remarks on drawing without a GPU.
TOLERATED = [
    re.compile(r"qt\.webenginecontext"),
    re.compile(r"No suitable graphics backend"),
    re.compile(r"GL Type: disabled"),
]

# On Wayland, the desktop's honest word that it cannot pick a colour: the private desktop offers no picking there.
TOLERATED_ON_WAYLAND = [
    re.compile(r"The eye-dropper cannot pick a color: the desktop offers no color picking"),
]

# What Qt says when the Wayland compositor has gone away.
COMPOSITOR_GONE = "The Wayland connection broke. Did the Wayland compositor die?"

# The leaks that every test tolerates.
LEAK_SUPPRESSIONS = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "leaks.supp")

# The exit code with which the leak checker ends a process that has no other fault.
LEAKS_FOUND = 23

# How far the window manager's frame reaches beyond a window under X11; under Wayland, how far the title bar and
# edges reach into what the window's showing changed: Qt's own on the window's surface under weston, and sway's
# around it.
TITLE_BAR = 32
DECORATION = 6

KEYS = ["Tab", "shift+Tab", "Return", "Escape", "space", "Up", "Down", "Left", "Right", "Home", "End",
        "Page_Up", "Page_Down", "BackSpace", "Delete", "ctrl+a", "ctrl+z", "a", "7", "minus", "numbersign"]


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], check=False, capture_output=True, text=True).stdout


def gallery_window(pid, deadline):
    while time.monotonic() < deadline:
        found = xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", "Gallery").split()
        if found:
            return found[0]
        time.sleep(0.1)
    sys.exit("The gallery showed no window.")


def geometry(window):
    """Where the window's own area lies on the screen. xdotool's answer is off by the title bar's height under a
    window manager that puts its decorations around the window; xwininfo's is not."""
    info = subprocess.run(["xwininfo", "-id", window], check=True, capture_output=True, text=True).stdout
    value = lambda label: int(re.search(rf"{label}:\s*(-?\d+)", info).group(1))
    return value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")


class Actions:
    """One random action at a time, as the words of an xdotool command chain."""

    def __init__(self, seed, frame, area):
        """The frame is the window's area that the actions may reach; the area is where clicks outside it may land."""
        self.random = random.Random(seed)
        self.frame = frame
        self.area = area
        x, y, width, height = frame
        ax, ay, area_width, area_height = area
        # What keeps the clicks outside off the window and the decorations around it. On a screen that the window
        # fills there is no outside, and those clicks are not made.
        self.kept_off = (x - DECORATION, y - TITLE_BAR, x + width + DECORATION, y + height + DECORATION)
        left, top, right, bottom = self.kept_off
        self.has_outside = left > ax or top > ay or right < ax + area_width or bottom < ay + area_height

    def point(self):
        x, y, width, height = self.frame
        return [str(x + self.random.randrange(width)), str(y + self.random.randrange(height))]

    def outside(self):
        # Anywhere on the screen but on the window and the window manager's decorations around it, whose close
        # button would end the run as a user would end the gallery.
        ax, ay, width, height = self.area
        left, top, right, bottom = self.kept_off
        while True:
            px, py = ax + self.random.randrange(width), ay + self.random.randrange(height)
            if not (left <= px < right and top <= py < bottom):
                return [str(px), str(py)]

    def sidebar(self):
        # The page list and the theme switcher.
        x, y, _, height = self.frame
        return [str(x + self.random.randrange(10, 190)), str(y + self.random.randrange(height))]

    def next(self):
        kind = self.random.choices(
            ["click", "sidebar", "right", "outside", "drag", "wheel", "key", "text"],
            weights=[40, 10, 4, 4 if self.has_outside else 0, 12, 6, 18, 6])[0]
        if kind == "click":
            return ["mousemove", *self.point(), "click", "1"]
        if kind == "sidebar":
            return ["mousemove", *self.sidebar(), "click", "1"]
        if kind == "right":
            return ["mousemove", *self.point(), "click", "3"]
        if kind == "outside":
            return ["mousemove", *self.outside(), "click", "1"]
        if kind == "drag":
            return ["mousemove", *self.point(), "mousedown", "1", "mousemove", *self.point(),
                    "mousemove", *self.point(), "mouseup", "1"]
        if kind == "wheel":
            return ["mousemove", *self.point(), "click", "--repeat", "3", self.random.choice(["4", "5"])]
        if kind == "key":
            return ["key", self.random.choice(KEYS)]
        text = "".join(self.random.choice("abc#0F9 .-") for _ in range(self.random.randrange(1, 8)))
        return ["type", "--delay", "5", text]


class Compositor:
    """The Wayland compositor of the private desktop, whose parent this program is: whether it has ended, and how."""

    def __init__(self):
        self.pid = int(os.environ["VMK_WAYLAND_COMPOSITOR"])
        self.ending = None

    def ended(self):
        if self.ending is None:
            try:
                pid, status = os.waitpid(self.pid, os.WNOHANG)
                if pid:
                    self.ending = (f"was killed by signal {os.WTERMSIG(status)}" if os.WIFSIGNALED(status)
                                   else f"exited with {os.WEXITSTATUS(status)}")
            except ChildProcessError:
                # Started otherwise than through the private desktop: not ours to wait for, but seen to end.
                try:
                    with open(f"/proc/{self.pid}/stat") as stat:
                        if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                            self.ending = "ended"
                except FileNotFoundError:
                    self.ending = "ended"
        return self.ending


def screen_pixels(area):
    """The X server's pixels of an area (x, y, width, height), a bytes object of 4 a pixel for each row. xwd gives 32
    bits a pixel, or 24 where windows with colormaps of their own lie on the screen, as sway's does."""
    dump = subprocess.run(["xwd", "-root", "-silent"], check=True, capture_output=True).stdout
    header = struct.unpack(">25I", dump[:100])
    header_size, bits_per_pixel, bytes_per_line, colours = header[0], header[11], header[12], header[19]
    if bits_per_pixel not in (24, 32):
        sys.exit(f"The screen has {bits_per_pixel} bits a pixel.")
    size = bits_per_pixel // 8
    start = header_size + 12 * colours
    x, y, width, height = area
    rows = [dump[start + row * bytes_per_line + size * x:start + row * bytes_per_line + size * (x + width)]
            for row in range(y, y + height)]
    if size == 4:
        return rows
    widened = []
    for row in rows:
        pixels = bytearray(4 * width)
        for channel in range(3):
            pixels[channel::4] = row[channel::3]
        widened.append(bytes(pixels))
    return widened


def settled_pixels(area, deadline):
    """The pixels of the area once two looks a moment apart find them the same: the compositor draws its background
    in its own time."""
    last = screen_pixels(area)
    while time.monotonic() < deadline:
        time.sleep(0.5)
        now = screen_pixels(area)
        if now == last:
            return now
        last = now
    sys.exit("The compositor's screen did not settle.")


def wayland_window(screen, bare, deadline):
    """Where the window, with the title bar and edges that Qt draws around its content, lies on the compositor's
    screen: the pixels that changed from the bare screen, once they have settled."""
    x, y, width, height = screen
    last = None
    while time.monotonic() < deadline:
        rows = [index for index, (before, now) in enumerate(zip(bare, screen_pixels(screen))) if before != now]
        if rows:
            shown = screen_pixels(screen)
            columns = [column for column in range(width)
                       if any(bare[row][4 * column:4 * column + 4] != shown[row][4 * column:4 * column + 4]
                              for row in rows[::8])]
            found = (x + columns[0], y + rows[0], columns[-1] - columns[0] + 1, rows[-1] - rows[0] + 1)
            if found == last:
                return found
            last = found
        time.sleep(0.5)
    sys.exit("The gallery showed no window on the compositor's screen.")


def shown(window):
    """Whether an X window is still mapped where the user sees it: an iconified or closed one is not."""
    info = subprocess.run(["xwininfo", "-id", window], check=False, capture_output=True, text=True).stdout
    return "Map State: IsViewable" in info


def leaks(log):
    """The first line of each leak report of the log."""
    return [report.splitlines()[0]
            for report in re.findall(r"^(?:Direct|Indirect) leak of .*?(?=^\s*$)", log, re.MULTILINE | re.DOTALL)]


def faults(log, tolerated):
    lines = []
    for line in log.splitlines():
        if line.startswith("qt:warning:") or line.startswith("qt:critical:") or line.startswith("qt:fatal:"):
            if not any(pattern.search(line) for pattern in tolerated):
                lines.append(line)
        elif "ERROR: AddressSanitizer" in line or "runtime error:" in line:
            lines.append(line)
    return lines + leaks(log)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("gallery")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--events", type=int, default=500)
    parser.add_argument("--chunk", type=int, default=20, help="actions sent in one xdotool call")
    parser.add_argument("--preload", help="a library that keeps every library loaded until the end")
    parser.add_argument("--page", help="the page on which the gallery starts")
    arguments = parser.parse_args()

    scratch = tempfile.mkdtemp(prefix="rough-handling-")
    environment = dict(os.environ,
                       QT_MESSAGE_PATTERN="qt:%{type}: %{if-category}%{category}: %{endif}%{message}",
                       LSAN_OPTIONS=f"suppressions={LEAK_SUPPRESSIONS}:print_suppressions=0:exitcode={LEAKS_FOUND}",
                       # OpenGL drivers are unloaded before the leak checker looks, which then cannot tell what
                       # they kept; the gallery draws without them.
                       QT_QUICK_BACKEND="software",
                       QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu",
                       # The web engine frees some of its own objects with the size of another type.
                       ASAN_OPTIONS="new_delete_type_mismatch=0",
                       XDG_CONFIG_HOME=os.path.join(scratch, "config"),
                       XDG_DATA_HOME=os.path.join(scratch, "data"))
    if arguments.preload:
        environment["LD_PRELOAD"] = arguments.preload
        # The address sanitizer wants to come first, but a library that only replaces dlclose may come before it.
        environment["ASAN_OPTIONS"] += ":verify_asan_link_order=0"
    # The web engine refuses to start its sandbox as root.
    if os.geteuid() == 0:
        environment["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    compositor = Compositor() if "VMK_WAYLAND_COMPOSITOR" in os.environ else None
    if compositor:
        wayland_screen = tuple(int(number) for number in os.environ["VMK_WAYLAND_SCREEN"].split(","))
        bare_screen = settled_pixels(wayland_screen, time.monotonic() + 30)
    log_path = os.path.join(scratch, "gallery.log")
    with open(log_path, "w") as log:
        command = [arguments.gallery] + (["--page", arguments.page] if arguments.page else [])
        gallery = subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=environment)

    if compositor:
        # A Wayland compositor tells nobody where its windows are. Qt or the compositor draws the title bar, with its
        # close button, and the edges; the actions keep off them as off the window manager's frame under X11.
        x, y, width, height = wayland_window(wayland_screen, bare_screen, time.monotonic() + 60)
        frame = (x + DECORATION, y + TITLE_BAR, width - 2 * DECORATION, height - TITLE_BAR - DECORATION)
        # The compositor's screen is a window of the X server, whose frame has the window manager's buttons to close
        # and iconify it: the clicks outside the gallery stay on that screen.
        area = wayland_screen
        watched = os.environ["VMK_WAYLAND_WINDOW"]
    else:
        watched = gallery_window(gallery.pid, time.monotonic() + 60)
        frame = geometry(watched)
        area = (0, 0, *(int(side) for side in xdotool("getdisplaygeometry").split()))
    actions = Actions(arguments.seed, frame, area)
    recent = []
    sent = 0
    gone = False
    while sent < arguments.events and gallery.poll() is None and not (compositor and compositor.ended()):
        if not shown(watched):
            gone = True
            break
        chain = []
        for _ in range(min(arguments.chunk, arguments.events - sent)):
            action = actions.next()
            chain += action
            recent = (recent + [" ".join(action)])[-arguments.chunk:]
            sent += 1
        xdotool(*chain)
        time.sleep(0.05)

    # Dismiss what is open, then end the gallery as the session would. An event loop that is stuck never quits.
    if not (compositor and compositor.ended()):
        xdotool("key", "Escape", "key", "Escape")
        time.sleep(0.5)
    if gallery.poll() is None:
        gallery.send_signal(signal.SIGTERM)
    try:
        gallery.wait(timeout=60)
    except subprocess.TimeoutExpired:
        pass
    hung = gallery.poll() is None
    if hung:
        gallery.kill()
        gallery.wait()

    with open(log_path, "rb") as file:
        raw = file.read()
    log = raw.decode(errors="replace")
    # weston 10 now and then dies itself (a call through a null pointer as it destroys a surface), mid-run or as
    # the gallery quits; Qt then ends the gallery with its word that the connection broke. That is the
    # compositor's fault alone, told by the compositor's own end. Anything else that went wrong is ours.
    compositor_died = None
    if compositor:
        # The gallery may hear of it a moment before the compositor is gone.
        deadline = time.monotonic() + (10 if COMPOSITOR_GONE in log else 0)
        while not compositor.ended() and time.monotonic() < deadline:
            time.sleep(0.1)
        compositor_died = compositor.ended()
    if compositor_died:
        log = "".join(line for line in log.splitlines(keepends=True) if COMPOSITOR_GONE not in line)
    found = faults(log, TOLERATED + (TOLERATED_ON_WAYLAND if compositor else []))
    failed = gallery.returncode != 0 and not (compositor_died and gallery.returncode == 1)
    short = sent < arguments.events
    if compositor_died and not (hung or failed or found or short):
        print(f"Seed {arguments.seed}: {sent} actions, no fault; the compositor {compositor_died} as the gallery "
              f"ended.")
        return 0
    if hung or failed or found or short:
        print(log, file=sys.stderr)
        print(f"Seed {arguments.seed}: after {sent} of {arguments.events} actions "
              f"{'the window was no longer shown and ' if gone else ''}the gallery "
              f"{'hung' if hung else f'exited with {gallery.returncode}'}"
              f"{f' and the compositor {compositor_died}' if compositor_died else ''}.", file=sys.stderr)
        print("The last actions:\n  " + "\n  ".join(recent), file=sys.stderr)
        for line in found:
            print("Fault: " + line, file=sys.stderr)
        return 1
    print(f"Seed {arguments.seed}: {sent} actions, no fault.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
