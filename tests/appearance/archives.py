"""The other side of ArchivingTest.cpp: keyed archives through plistlib, which shares no code with the library.

  archives.py describe       prints the archive on standard input as JSON, with its references followed
  archives.py count          prints how many objects of each class the archive on standard input holds
  archives.py write FOLDER   writes good-*, empty-*, bad-* and big-* archives
"""
import collections
import datetime
import json
import pathlib
import plistlib
import struct
import sys
from plistlib import UID


def describe(archive):
    objects = archive["$objects"]
    assert (archive["$archiver"], archive["$version"], objects[0]) == ("NSKeyedArchiver", 100000, "$null")

    def follow(value):
        if isinstance(value, UID):
            return follow(objects[value.data])
        if isinstance(value, list):
            return [follow(item) for item in value]
        if isinstance(value, dict):
            return value.get("$classname") or {key: follow(item) for key, item in value.items()}
        if isinstance(value, bytes):
            return "ICC" if value[36:40] == b"acsp" else value.decode().replace("\0", "$")
        return value

    return follow(archive["$top"]["root"])


def count(archive):
    objects = archive["$objects"]
    return collections.Counter(objects[item["$class"].data]["$classname"] for item in objects if isinstance(item, dict) and "$class" in item)


COLOR, SPACE, ARRAY, GRADIENT, FIRST = map(UID, range(1, 6))


def archive(*objects, **replaced):
    """The given objects are numbered from 5, and the first is the root."""
    classes = [{"$classname": name, "$classes": [name, "NSObject"]} for name in ("NSColor", "NSColorSpace", "NSArray", "VMKGradient")]
    top = {"$archiver": "NSKeyedArchiver", "$version": 100000, "$top": {"root": FIRST}, "$objects": ["$null", *classes, *objects]}
    return plistlib.dumps(top | replaced, fmt=plistlib.FMT_BINARY)


def color(rgb=b"1 0 0\0", space=2, **more):
    return {"$class": COLOR, "NSColorSpace": space, "NSRGB": rgb, **more}


def array(*indexes):
    return {"$class": ARRAY, "NS.objects": [UID(index) for index in indexes]}


def catalogue(**more):
    return {"$class": COLOR, "NSColorSpace": 6, "NSCatalogName": "System", "NSColorName": "controlAccentColor", **more}


def gradient(**replaced):
    return {"$class": GRADIENT, "gradientColors": UID(6), "gradientStyle": 2, "gradientAngle": 45.0} | replaced


def self_reference(fields, in_front=0, cls=ARRAY):
    """An object whose fields all refer back to it, behind a chain of `in_front` plain objects that lead to it."""
    chain = [{"$class": COLOR, "next": UID(6 + level)} for level in range(in_front)]
    return archive(*chain, {"$class": cls, **{f"field{i}": UID(5 + in_front) for i in range(fields)}})


def overlapping(count):
    """A list of `count` texts, each of which the offset table sends to the list itself: objects that overlap."""
    data = bytearray(archive(array(*range(6, 6 + count)), *(str(index) for index in range(count))))
    offset_width, _, objects, _, table = struct.unpack(">6xBBQQQ", data[-32:])
    offset_at = lambda number: int.from_bytes(data[table + number * offset_width:][:offset_width], "big")
    items = next(offset_at(number) for number in range(objects) if data[offset_at(number)] == 0xAF)
    for number in range(objects):
        start = offset_at(number)
        if data[start] >> 4 == 0x5 and data[start + 1:start + 1 + (data[start] & 0xF)].isdigit():
            data[table + number * offset_width:table + (number + 1) * offset_width] = items.to_bytes(offset_width, "big")
    return bytes(data)


def nested_arrays(depth, width):
    """A bare property list in which each array holds the next one `width` times."""
    objects = [bytes([0xA0 + width]) + struct.pack(">I", level + 1) * width for level in range(depth)] + [b"\xa0"]
    offsets = b"".join(struct.pack(">I", 8 + level * len(objects[0])) for level in range(depth + 1))
    body = b"bplist00" + b"".join(objects)
    return body + offsets + struct.pack(">6xBBQQQ", 4, 4, depth + 1, 0, len(body))


def samples():
    return {
        "good-device": archive(color(b"0.2 0.4 0.6 0.8\0")),
        "good-generic": archive(color(b"0.1564897 0.4130738 0.9984152\0", 1)),
        "good-grey": archive({"$class": COLOR, "NSColorSpace": 4, "NSWhite": b"0.25 0.5\0"}),
        "good-srgb": archive(color(b"0 0 0\0", 1, NSComponents=b"0.1 0.2 0.3 1", NSCustomColorSpace=UID(6)), {"$class": SPACE, "NSID": 7}),
        "good-other-space": archive(color(b"1 1 1\0", 1, NSComponents=b"0 0 0 1", NSCustomColorSpace=UID(6)), {"$class": SPACE, "NSICC": UID(7)}, b"icc"),
        "good-gradient": archive(gradient(), array(7, 8, 7), color(), color(b"0 0 1\0")),
        "good-catalogue": archive(catalogue(NSColor=UID(6)), color(b"0.2 0.4 0.6\0")),
        "good-catalogue-gradient": archive(gradient(), array(7, 8), color(), catalogue(NSColor=UID(9)), color(b"0 0 1\0")),
        "good-real-style": archive(gradient(gradientStyle=2.0, gradientAngle=90), array(7), color()),
        "good-true-style": archive(gradient(gradientStyle=True), array(7), color()),
        "good-unasked-keys": archive(gradient(other=UID(99)), array(7), color(NSDate=datetime.datetime(2024, 5, 1), NSOther=UID(99))),
        "good-underflow": archive(color(b"1e-400 0.5 1e-310\0")),
        "good-zero-in-key": archive(color(**{"a\0b": 1})),
        "good-zero-in-wide-key": archive(color(**{"é\0b": 1})),
        "empty-missing": archive({"$class": GRADIENT, "gradientStyle": 5}),
        "empty-strings": archive(gradient(gradientStyle=-1, gradientAngle=0.0), array(7, 8), color(), "blue"),
        "empty-damaged": archive(gradient(gradientStyle=1, gradientAngle=90.0), array(7, 8), color(), color(b"inf 0 0\0")),
        "empty-catalogue": archive(gradient(), array(8, 7), color(), catalogue()),
        "empty-unknown-space": archive(gradient(), array(7, 8), color(), color(space=9)),
        "bad-nan": archive(color(b"nan 0 0\0")),
        "bad-infinite": archive(color(b"1e999 0 0\0")),
        "bad-comma": archive(color(b"0,5 0 0\0")),
        "bad-too-few": archive(color(b"0 0\0")),
        "bad-space": archive(color(space=9)),
        "bad-type": archive(color("1 0 0")),
        "bad-archiver": archive(color(), **{"$archiver": "Other"}),
        "bad-root": archive(color(), **{"$top": {"root": UID(99)}}),
        "bad-class": archive(color(**{"$class": UID(99)})),
        "bad-index": archive(gradient(), array(99)),
        "bad-angle": archive(gradient(gradientAngle=float("nan")), array()),
        "bad-huge-angle": archive(gradient(gradientAngle=1e300), array()),
        "bad-cycle": archive(gradient(), array(6, 5)),
        # Objects that refer back to themselves, which would be read again through every reference.
        **{f"bad-self-{fields}": self_reference(fields) for fields in (1, 2, 3, 8)},
        "bad-self-behind-14": self_reference(2, 14),
        "bad-self-plain": self_reference(3, cls=COLOR),
        "bad-mutual": archive({"$class": COLOR, "a": UID(6), "b": UID(6)}, {"$class": COLOR, "a": UID(5), "b": UID(5)}),
        "bad-gradient-of-self": archive(gradient(), {"$class": ARRAY, "a": UID(6), "b": UID(6)}),
        "bad-inline-back": archive(gradient(), {"$class": ARRAY, "NS.objects": [{"$class": COLOR, "back": UID(6)}]}),
        "bad-chain": archive(gradient(), *(array(index + 1) for index in range(6, 20000)), array()),
        "bad-deep": nested_arrays(200000, 1),
        "bad-overlapping": overlapping(100000),
        "bad-bomb": nested_arrays(8, 14),
        "bad-catalogue": archive(catalogue()),
        "bad-asked-key": archive(color(NSRGB=UID(99))),
        "big-repeated": archive(gradient(), array(*[7] * 20000), color()),
    }


if sys.argv[1] == "describe":
    print(json.dumps(describe(plistlib.loads(sys.stdin.buffer.read()))))
elif sys.argv[1] == "count":
    print(json.dumps(count(plistlib.loads(sys.stdin.buffer.read()))))
else:
    for name, data in samples().items():
        pathlib.Path(sys.argv[2], name).write_bytes(data)
