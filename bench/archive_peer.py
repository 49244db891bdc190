"""The peer of the archive-memory comparisons: plistlib, on the object graph that the library writes and reads.

  archive_peer.py write FILE   makes the objects of the gradient archived in FILE, from its colours' texts, and
                               writes them as a binary property list
  archive_peer.py read FILE    reads FILE

Prints what the work added to the process's peak memory, in KiB, as the library's side measures its own.
"""
import gc
import plistlib
import sys
from plistlib import UID


def status(field):
    with open("/proc/self/status") as lines:
        return next(int(line.split()[1]) for line in lines if line.startswith(field + ":"))


def forget_peak():
    with open("/proc/self/clear_refs", "w") as reset:
        reset.write("5")


def colours_of(data):
    """What the library starts from: each colour's two texts, and the colour space's profile."""
    objects = plistlib.loads(data)["$objects"]
    colours = [item for item in objects if isinstance(item, dict) and "NSComponents" in item]
    space = objects[colours[0]["NSCustomColorSpace"].data]
    return [(item["NSComponents"], item["NSRGB"]) for item in colours], objects[space["NSICC"].data]["NS.data"]


def archive(colours, profile):
    def description(*names):
        objects.append({"$classname": names[0], "$classes": [*names, "NSObject"]})
        return UID(len(objects) - 1)

    objects = ["$null"]
    data = description("NSMutableData", "NSData")
    objects.append({"$class": data, "NS.data": profile})
    space = {"$class": description("NSColorSpace"), "NSID": 7, "NSICC": UID(len(objects) - 1)}
    objects.append(space)
    space = UID(len(objects) - 1)
    colour = description("NSColor")
    references = []
    for components, rgb in colours:
        objects.append({"$class": colour, "NSColorSpace": 1, "NSComponents": components, "NSCustomColorSpace": space, "NSRGB": rgb})
        references.append(UID(len(objects) - 1))
    objects.append({"$class": description("NSArray"), "NS.objects": references})
    objects.append({"$class": description("VMKGradient"), "gradientColors": UID(len(objects) - 1), "gradientStyle": 1, "gradientAngle": 90.0})
    top = {"$version": 100000, "$archiver": "NSKeyedArchiver", "$top": {"root": UID(len(objects) - 1)}, "$objects": objects}
    return plistlib.dumps(top, fmt=plistlib.FMT_BINARY)


with open(sys.argv[2], "rb") as file:
    data = file.read()
if sys.argv[1] == "write":
    colours, profile = colours_of(data)
    del data
    gc.collect()
    before = status("VmRSS")
    forget_peak()
    written = archive(colours, profile)
else:
    before = status("VmRSS")
    forget_peak()
    read = plistlib.loads(data)
print(max(1, status("VmHWM") - before))
