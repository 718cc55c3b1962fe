#!/usr/bin/env python3
"""Checks the library's floors and looks for circles between files.

Prints one line for every #include "..." in source/ and demo/ that points
from a lower floor to a higher one (or sideways, between two folders of the
same floor), and one line for every circle of files that call each other.
Prints nothing and exits 0 when there is neither; otherwise exits 1.

Floors, highest first; a file may include its own folder, the floors below
its own, and the public header (include/). The hosts in demo/ stand above
the library and see only the public header and each other.
"""
import os
import re
import sys

FLOORS = [
    ["demo/brdview", "demo"],        # hosts of the C interface
    ["source/jni"],                  # the Java entry: a host inside the library
    ["source/face"],                 # every export and the control-code dispatchers
    ["source/pane", "source/picture"],  # windows, messages, scrolling; picture files
    ["source/render"],               # the painter and its painting index
    ["source/pane_record"],          # the pane record both of them share
    ["source/layout"],               # LocVerts' phases
    ["source/graph"],                # the model
    ["source/version"],              # the version record, read by nobody
]
SHARED = ["include"]                 # the public header: every floor's contract
ROOTS = ["source", "demo", "include"]
SOURCE_ENDINGS = (".c", ".cpp")
HEADER_ENDINGS = (".h",)
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def floor_of(folder):
    for rank, folders in enumerate(FLOORS):
        if folder in folders:
            return rank
    return None


def project_files(top):
    files = {}
    for root in ROOTS:
        for folder, _, names in os.walk(os.path.join(top, root)):
            for name in names:
                if name.endswith(SOURCE_ENDINGS + HEADER_ENDINGS):
                    path = os.path.relpath(os.path.join(folder, name), top)
                    files[path] = read_includes(os.path.join(top, path))
    return files


def read_includes(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return INCLUDE.findall(f.read())


def resolver(files):
    """Includes name a file by its bare name; every project file's name is unique."""
    by_name = {}
    for path in files:
        by_name.setdefault(os.path.basename(path), []).append(path)

    def resolve(includer, name):
        near = os.path.normpath(os.path.join(os.path.dirname(includer), name))
        if near in files:
            return near
        found = by_name.get(os.path.basename(name), [])
        return found[0] if len(found) == 1 else None

    return resolve


def wrong_way_includes(files, resolve):
    lines = []
    for path, names in sorted(files.items()):
        here = floor_of(os.path.dirname(path))
        for name in names:
            target = resolve(path, name)
            if not target:
                continue
            folder = os.path.dirname(target)
            if folder in SHARED or folder == os.path.dirname(path):
                continue
            there = floor_of(folder)
            if here is None or there is None:
                lines.append(f"include outside the floors: {path} -> {target}")
            elif there <= here:
                way = "up" if there < here else "sideways"
                lines.append(f"include {way}: {path} -> {target}")
    return lines


DECLARED = re.compile(r"^[A-Za-z_][^;{}()]*?\b([A-Za-z_]\w*)\s*\([^;{]*\)[^;{]*;", re.M)
DEFINED = re.compile(r"^(?!static\b)[A-Za-z_][^;{}()=]*?\b([A-Za-z_]\w*)\s*\([^;{]*\)[^;{]*\{", re.M)
CALLED = re.compile(r"\b([A-Za-z_]\w*)\s*\(")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)


def call_graph(top, files):
    """File -> files whose functions it calls (a function declared in a
    header leads to the file that defines it), and the calls that reach a
    higher floor."""
    text = {}
    for path in files:
        with open(os.path.join(top, path), encoding="utf-8", errors="replace") as f:
            text[path] = COMMENT.sub("", f.read())
    declared = {}
    for path, body in text.items():
        if path.endswith(HEADER_ENDINGS):
            for name in DECLARED.findall(body):
                declared.setdefault(name, set()).add(os.path.dirname(path))
    definers = {}
    for path, body in text.items():
        if path.endswith(SOURCE_ENDINGS):
            for name in set(DEFINED.findall(body)) & declared.keys():
                definers.setdefault(name, set()).add(path)
    graph, calls_up = {}, []
    for path, body in text.items():
        if not path.endswith(SOURCE_ENDINGS):
            continue
        here = floor_of(os.path.dirname(path))
        edges = set()
        for name in set(CALLED.findall(body)):
            # A file that defines the name itself calls its own: the other
            # definitions are the variants of other platforms.
            if path in definers.get(name, ()):
                continue
            for target in definers.get(name, ()):
                there = floor_of(os.path.dirname(target))
                # A call through an interface declared on the caller's own
                # floor or below reaches a higher floor only as that
                # interface: the caller owns it and names no function above.
                owned_below = any(floor_of(d) is not None and here is not None and
                                  floor_of(d) >= here for d in declared[name])
                if there is not None and here is not None and there < here and owned_below:
                    continue
                edges.add(target)
                if there is not None and here is not None and there < here:
                    calls_up.append(f"call up: {path} -> {target}: {name}")
        graph[path] = edges - {path}
    return graph, sorted(calls_up)


def circles(graph):
    """Strongly connected components of more than one file (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(start):
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, edges = work[-1]
            advanced = False
            for nxt in edges:
                if nxt not in graph:
                    continue
                if nxt not in index:
                    index[nxt] = low[nxt] = counter[0]
                    counter[0] += 1
                    stack.append(nxt)
                    on_stack.add(nxt)
                    work.append((nxt, iter(sorted(graph[nxt]))))
                    advanced = True
                    break
                if nxt in on_stack:
                    low[node] = min(low[node], index[nxt])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == index[node]:
                part = []
                while True:
                    top = stack.pop()
                    on_stack.discard(top)
                    part.append(top)
                    if top == node:
                        break
                if len(part) > 1:
                    found.append(sorted(part))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return sorted(found)


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), ".."))
    files = project_files(top)
    resolve = resolver(files)
    lines = wrong_way_includes(files, resolve)
    calls, calls_up = call_graph(top, files)
    lines += calls_up
    lines += ["call circle: " + " <-> ".join(c) for c in circles(calls)]
    for line in lines:
        print(line)
    return 1 if lines else 0


if __name__ == "__main__":
    sys.exit(main())
