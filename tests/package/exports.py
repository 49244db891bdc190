#!/usr/bin/env python3
"""Fails when an installed library exports a name of its own that no installed header declares.

Hosts can link whatever a library exports, so what they may not rely on must not be exported at all.
usage: exports.py PREFIX   (the folder that the package was installed into)
"""

import glob
import os
import re
import subprocess
import sys

prefix = sys.argv[1]
headers = " ".join(open(path, errors="replace").read()
                   for path in glob.glob(os.path.join(prefix, "include", "VelmoraKit", "**", "*.h"), recursive=True))
declared = set(re.findall(r"\b\w+\b", headers))

problems = []
libraries = sorted(glob.glob(os.path.join(prefix, "lib*", "**", "libVelmoraKit*.so"), recursive=True))
if not libraries:
    problems.append(f"No library of the package lies in {prefix}")
for library in libraries:
    symbols = subprocess.run(["nm", "-DC", "--defined-only", library], capture_output=True, text=True,
                             check=True).stdout
    names = set()
    for line in symbols.splitlines():
        # The first name below the namespace of what the symbol defines: a class, a function or a namespace of the
        # library. Templates of others made for the library's types are not the library's to hide.
        name = line.split(" ", 2)[-1]
        found = re.match(r"(?:(?:vtable|typeinfo|typeinfo name|VTT|construction vtable) for "
                         r"|(?:non-)?virtual thunk to )?vmk::(\w+)", name)
        if found:
            names.add(found.group(1))
    problems += [f"{os.path.basename(library)} exports vmk::{name}, which no installed header declares"
                 for name in sorted(names - declared)]
    if not names:
        problems.append(f"{os.path.basename(library)} exports nothing of the library")

print("\n".join(problems) or "Every exported name is declared in an installed header.")
sys.exit(1 if problems else 0)
