#!/usr/bin/env python3
"""Fails when the game's code includes upward, in a circle, or a library outside its wrapper.

The layers, from the ground up, are written in docs/architecture.md: a file may
include its own folder, any folder of a lower layer, and another folder of its
own layer as long as no two folders of a layer include each other, directly or
round a longer circle. platform/sdl/ stands beside the layers: only app/, web/
and itself include it. A quoted include is read as the compiler reads it: from
the including file's folder when it starts with ./ or ../ or names a file
there, else from the root.

No two of the game's components (a header and its source, in
COMPONENT_FOLDERS) include each other, directly or round a longer circle. The
engine below is built of pairs that know each other (the engine and its
objects, a service and its component kind), and the app's classes span
several files, so the rule stops at the components.

The browser's folder builds beside every source of platform/sdl/: what the
page does its own way is in its one back-end file (web/web_backend.cpp, the
functions of platform/sdl/platform_pieces.h), so a web/ source named as a
platform/sdl/ one, which would stand in for it, is a fault.

A library's headers are included only in the folders that wrap it
(LIBRARIES); a library no rule names is a fault, so a new one gets its place.
Tests, benchmarks, the fuzz target and tools may include anything and are not
looked at.

Usage: tools/check_layers.py [SOURCE_DIR]
Prints each fault as FILE:LINE: the include and the rule it breaks.
"""

import pathlib
import posixpath
import re
import sys

# Lowest first; folders on one line share a layer.
LAYERS = [
    ["platform/compat", "platform/time", "platform/settings"],
    ["platform/object"],
    ["platform/view"],  # camera, sprites and their table: what physics, ui, particles and render draw on
    ["platform/physics", "platform/render", "platform/ui", "platform/audio", "platform/particles",
     "platform/tween", "platform/anim", "platform/system"],
    ["platform/input"],
    ["platform"],  # platform_types and platform_services: every engine kind and service
    ["shared"],
    ["interaction"],
    ["scenes"],
    ["flow"],
    ["app"],
    ["web"],
]
BESIDE = "platform/sdl"
MAY_INCLUDE_BESIDE = {"app", "web", BESIDE}
CHECKED = ["platform", "shared", "interaction", "scenes", "flow", "app", "web"]
COMPONENT_FOLDERS = {"shared", "interaction", "scenes", "flow"}
INCLUDE = re.compile(r'^\s*#\s*include\s+(?:"([^"]+)"|<([^>]+)>)')

# Each library's headers (by how their names begin) and the folders that wrap it.
LIBRARIES = [
    ("box2d/", ["platform/physics"]),
    ("sqlite3.h", ["platform/settings"]),
    ("tweeny/", ["platform/tween"]),
    ("fmt/", ["platform/compat"]),
    # The scene data's reader and the engine kinds that read their own data.
    ("nlohmann/", ["platform/object", "platform/anim", "platform/audio", "platform/input", "platform/view"]),
    ("SDL", ["platform/sdl", "web"]),
    ("vorbis/", ["platform/sdl"]),
    ("fontconfig/", ["platform/sdl"]),
    ("X11/", ["platform/sdl"]),
    ("emscripten", ["web"]),
]
# The system's own headers, open to every folder: the C++ library's (no
# suffix) and the few POSIX ones the platform code calls.
SYSTEM_PREFIXES = ("sys/", "experimental/")
SYSTEM_HEADERS = {"unistd.h", "fcntl.h", "spawn.h", "signal.h", "poll.h", "dirent.h", "pthread.h", "errno.h", "strings.h", "malloc.h"}

LEVEL = {folder: i for i, layer in enumerate(LAYERS) for folder in layer}
# Beside the layers, sdl/ may include everything of the engine below it.
LEVEL[BESIDE] = LEVEL["platform"]


UNLISTED = "unlisted"  # a folder of the game no layer names: a fault, so a new folder gets a place


def folder_of(path):
    """The layer folder a repository path belongs to, UNLISTED, or None outside the game's code."""
    parts = pathlib.PurePosixPath(path).parts
    if len(parts) >= 3 and parts[0] == "platform":
        folder = "platform/" + parts[1]
        return folder if folder in LEVEL else UNLISTED
    if len(parts) == 2 and parts[0] == "platform":
        return "platform"
    if len(parts) >= 2 and parts[0] in LEVEL:
        return parts[0]
    return None


def resolve(root, rel, written):
    """The repository path a quoted include names, or None when it climbs out of the tree."""
    here = posixpath.dirname(rel)
    beside = posixpath.normpath(posixpath.join(here, written))
    if written.startswith(("./", "../")) or (root / beside).is_file():
        return None if beside.startswith("../") or beside == ".." else beside
    return posixpath.normpath(written)


def library_of(header):
    """(prefix, wrapping folders) of the library a <header> belongs to, () for the system's, None unknown."""
    for prefix, folders in LIBRARIES:
        if header.startswith(prefix):
            return prefix, folders
    if "." not in header and "/" not in header or header.startswith(SYSTEM_PREFIXES) or header in SYSTEM_HEADERS:
        return ()
    return None


def sources(root):
    for top in CHECKED:
        base = root / top
        if not base.is_dir():
            continue
        for f in sorted(base.rglob("*")):
            if f.suffix in (".h", ".cpp") and f.is_file():
                rel = f.relative_to(root).as_posix()
                if folder_of(rel) is not None:
                    yield f, rel


def includes(root):
    """(file, line, as written, resolved path or None, angle?) for every include of the game's code."""
    for f, rel in sources(root):
        for n, text in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(text)
            if m and m.group(1) is not None:
                yield rel, n, m.group(1), resolve(root, rel, m.group(1)), False
            elif m:
                yield rel, n, m.group(2), None, True


def component_of(path):
    """A header and its source are one component: the path without its suffix."""
    return posixpath.splitext(path)[0]


def circles(edges):
    """Groups of two or more folders that reach each other (Tarjan's algorithm)."""
    graph = {}
    for (a, b) in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on_stack, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    tool = pathlib.Path(__file__).name
    faults = []
    edges = {}
    file_edges = {}
    for _, rel in sources(root):
        if folder_of(rel) == UNLISTED:
            faults.append(f"{rel}: lies in a folder that no layer of {tool} names")
    for _, rel in sources(root):
        name = posixpath.basename(rel)
        if folder_of(rel) == "web" and rel.endswith(".cpp") and (root / BESIDE / name).is_file():
            faults.append(f"{rel}: stands in for {BESIDE}/{name}: the page's own ways go in web/web_backend.cpp")
    for rel, n, inc, target_path, angle in includes(root):
        source = folder_of(rel)
        if source == UNLISTED:
            continue
        if angle:
            lib = library_of(inc)
            if lib is None:
                faults.append(f"{rel}:{n}: includes <{inc}>, a library that no rule of {tool} places")
            elif lib and source not in lib[1]:
                faults.append(f"{rel}:{n}: includes <{inc}>: only " + ", ".join(d + "/" for d in lib[1])
                              + f" include {lib[0]}")
            continue
        if target_path is None:
            faults.append(f"{rel}:{n}: includes {inc}, which lies outside the source tree")
            continue
        shown = inc if inc == target_path else f"{inc} ({target_path})"
        target = folder_of(target_path)
        if source in COMPONENT_FOLDERS and target in COMPONENT_FOLDERS and component_of(target_path) != component_of(rel):
            file_edges.setdefault((component_of(rel), component_of(target_path)), []).append(
                f"{rel}:{n}: includes {shown}")
        if target is None or target == source:
            continue
        if target == UNLISTED:
            faults.append(f"{rel}:{n}: includes {shown}, which lies in a folder that no layer of {tool} names")
        elif target == BESIDE and source not in MAY_INCLUDE_BESIDE:
            faults.append(f"{rel}:{n}: includes {shown}: only app/ and web/ include {BESIDE}/")
        elif LEVEL[target] > LEVEL[source]:
            faults.append(f"{rel}:{n}: includes {shown}: {source}/ is below {target}/ and must not include it")
        else:
            edges.setdefault((source, target), []).append(f"{rel}:{n}: includes {shown}")
    for group in circles(edges):
        faults.append("these folders include each other in a circle: " + ", ".join(g + "/" for g in group))
        for (a, b), where in sorted(edges.items()):
            if a in group and b in group:
                faults.extend("  " + w for w in where)
    for group in circles(file_edges):
        faults.append("these components include each other in a circle: " + ", ".join(group))
        for (a, b), where in sorted(file_edges.items()):
            if a in group and b in group:
                faults.extend("  " + w for w in where)
    for f in faults:
        print(f)
    if faults:
        print(f"{sum(1 for f in faults if not f.startswith('  '))} layer fault(s); the layers: docs/architecture.md")
        return 1
    print("every include points down the layers, with no circle, and each library stays in its wrapper")
    return 0


if __name__ == "__main__":
    sys.exit(main())
