#!/usr/bin/env python3
"""Fails when the game's code includes upward or in a circle between folders.

The layers, from the ground up, are written in docs/architecture.md: a file may
include its own folder, any folder of a lower layer, and another folder of its
own layer as long as no two folders of a layer include each other, directly or
round a longer circle. platform/sdl/ stands beside the layers: only app/, web/
and itself include it. Tests, benchmarks, the fuzz target and tools may include
anything and are not looked at.

Usage: tools/check_layers.py [SOURCE_DIR]
Prints each fault as FILE:LINE: the include and the rule it breaks.
"""

import pathlib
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
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')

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


def includes(root):
    """(file, line, included path, from folder, to folder) for every quoted include."""
    for top in CHECKED:
        base = root / top
        if not base.is_dir():
            continue
        for f in sorted(base.rglob("*")):
            if f.suffix not in (".h", ".cpp") or not f.is_file():
                continue
            rel = f.relative_to(root).as_posix()
            source = folder_of(rel)
            if source is None:
                continue
            if source == UNLISTED:
                yield rel, 0, "", UNLISTED, UNLISTED
                continue
            for n, text in enumerate(f.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(text)
                if not m:
                    continue
                target = folder_of(m.group(1))
                if target == UNLISTED:
                    yield rel, n, m.group(1), UNLISTED, UNLISTED
                elif target is not None and target != source:
                    yield rel, n, m.group(1), source, target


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
    faults = []
    edges = {}
    for rel, n, inc, source, target in includes(root):
        if source == UNLISTED:
            where = f"{rel}: lies" if not inc else f"{rel}:{n}: includes {inc}, which lies"
            faults.append(f"{where} in a folder that no layer of {pathlib.Path(__file__).name} names")
        elif target == BESIDE and source not in MAY_INCLUDE_BESIDE:
            faults.append(f"{rel}:{n}: includes {inc}: only app/ and web/ include {BESIDE}/")
        elif LEVEL[target] > LEVEL[source]:
            faults.append(f"{rel}:{n}: includes {inc}: {source}/ is below {target}/ and must not include it")
        else:
            edges.setdefault((source, target), []).append(f"{rel}:{n}: includes {inc}")
    for group in circles(edges):
        faults.append("these folders include each other in a circle: " + ", ".join(g + "/" for g in group))
        for (a, b), where in sorted(edges.items()):
            if a in group and b in group:
                faults.extend("  " + w for w in where)
    for f in faults:
        print(f)
    if faults:
        print(f"{sum(1 for f in faults if not f.startswith('  '))} layer fault(s); the layers: docs/architecture.md")
        return 1
    print("every include points down the layers, with no circle")
    return 0


if __name__ == "__main__":
    sys.exit(main())
