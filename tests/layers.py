#!/usr/bin/env python3
"""Fails when an include of the library runs against its layers, or when files include each other in a loop.

The layers, lowest first: platform; appearance; controls and components; web, picker, downloads, permissions
and support. A folder may include its own layer's files only within itself, and any layer below it.
"""

import os
import re
import sys

LAYERS = {
    "platform": 0,
    "appearance": 1,
    "controls": 2,
    "components": 2,
    "web": 3,
    "picker": 3,
    "downloads": 3,
    "permissions": 3,
    "support": 3,
}
INCLUDE = re.compile(r'\s*#\s*include\s*<VelmoraKit/([^>]+)>')


def includes_of(root):
    graph = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith((".h", ".cpp")):
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as source:
                    graph[os.path.relpath(path, root)] = [m.group(1) for m in map(INCLUDE.match, source) if m]
    return graph


def wrong_ways(graph):
    for source, included in graph.items():
        for target in included:
            here, there = source.split("/")[0], target.split("/")[0]
            if here in LAYERS and there in LAYERS and here != there and LAYERS[there] >= LAYERS[here]:
                yield f"{source} includes {target}"


def loops(graph):
    state, found = {}, []

    def visit(node, path):
        state[node] = "open"
        path.append(node)
        for next_node in graph.get(node, ()):
            if state.get(next_node) == "open":
                found.append(" -> ".join(path[path.index(next_node):] + [next_node]))
            elif next_node not in state:
                visit(next_node, path)
        path.pop()
        state[node] = "done"

    for node in list(graph):
        if node not in state:
            visit(node, [])
    return found


def main():
    graph = includes_of(sys.argv[1])
    faults = list(wrong_ways(graph)) + [f"loop: {loop}" for loop in loops(graph)]
    for fault in faults:
        print(fault)
    if not graph:
        print(f"no sources under {sys.argv[1]}")
        return 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
