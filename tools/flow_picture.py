#!/usr/bin/env python3
"""Draws the scene flow of Tiny Taxi from the scene files.

Reads assets/project.json and every scene it lists (prefab instances and their
overrides expanded), finds each scene's ways out and writes docs/flow.svg, a
layered drawing of boxes and arrows, and docs/flow.md, which embeds it and
lists every way out. With --check nothing is written: the exit status is 1
when either file is not what the scene files give.

Ways out are what the game's kinds say lead to another scene, read from their describe code in
interaction/, scenes/ and flow/: each field the check requires to name a scene (require_scene), where
the field is filled, and each scene a kind's own code loads (require_loaded_scene), from the scene
whose buttons or animation events call the action that loads it. A nxtbtn is a back button where a
call names back_btn; the back key (BackKey) has a table of its own.

    python3 tools/flow_picture.py [--assets DIR] [--docs DIR] [--source DIR] [--check]
"""

import argparse
import copy
import json
import os
import re
import sys
from xml.sax.saxutils import escape

KIND_FOLDERS = ("interaction", "scenes", "flow")
DESCRIBE = re.compile(r"^void (\w+)::describe\(", re.M)
SCENE_FIELD = re.compile(r"require_scene\w*\((?:t, )?&(\w+)::(\w+)")
LOADED_SCENE = re.compile(r'require_loaded_scene\("(\w+)", "(\w+)"\)')
BACK_KEY = "BackKey"  # the device's back key, told in its own table


class FlowError(Exception):
    pass


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except OSError as e:
        raise FlowError("%s: cannot be read: %s" % (path, e.strerror))
    except json.JSONDecodeError as e:
        raise FlowError("%s: line %d column %d: %s" % (path, e.lineno, e.colno, e.msg))


def expand(node, assets, depth=0):
    """The object with its prefab instance replaced by the prefab's objects."""
    if "prefab" in node:
        if depth > 16:
            raise FlowError("prefab '%s' nests too deep" % node["prefab"])
        root = copy.deepcopy(read_json(os.path.join(assets, "prefabs", node["prefab"] + ".json")))
        for key, value in node.items():
            if key not in ("prefab", "id", "overrides"):
                root[key] = value
        for inner, changes in node.get("overrides", {}).items():
            target = find_inner(root, inner)
            if target is None:
                continue
            for key, value in changes.items():
                if isinstance(value, dict):
                    comps = target.setdefault("components", [])
                    comp = next((c for c in comps if c.get("type") == key), None)
                    if comp is None:
                        comp = {"type": key}
                        comps.append(comp)
                    comp.update(value)
                else:
                    target[key] = value
        root["id"] = node["id"]
        node = expand(root, assets, depth + 1)
    out = dict(node)
    out["children"] = [expand(c, assets, depth) for c in node.get("children", [])]
    return out


def find_inner(root, inner):
    if root.get("id") == inner:
        return root
    for child in root.get("children", []):
        found = find_inner(child, inner)
        if found is not None:
            return found
    return None


def scene_rules(source):
    """({kind: [fields naming a scene]}, {(kind, action): scene it loads}) from the kinds' describe code."""
    fields, loads = {}, {}
    for folder in KIND_FOLDERS:
        base = os.path.join(source, folder)
        if not os.path.isdir(base):
            raise FlowError("%s: no such folder (give the game's source with --source)" % base)
        for name in sorted(os.listdir(base)):
            if not name.endswith(".cpp"):
                continue
            with open(os.path.join(base, name), encoding="utf-8") as f:
                text = f.read()
            for kind, field in SCENE_FIELD.findall(text):
                if kind != BACK_KEY and field not in fields.setdefault(kind, []):
                    fields[kind].append(field)
            # A kind's own loads are named in its describe, after its name.
            starts = [(m.start(), m.group(1)) for m in DESCRIBE.finditer(text)]
            for m in LOADED_SCENE.finditer(text):
                kind = [k for at, k in starts if at < m.start()]
                if kind:
                    loads[(kind[-1], m.group(1))] = m.group(2)
    if not fields or not loads:
        raise FlowError("%s: no kind names a scene; is it the game's source?" % source)
    return fields, loads


def walk(objects):
    for o in objects:
        yield o
        yield from walk(o.get("children", []))


def calls_of(component):
    """Every action call a component holds: button presses and animation events."""
    for key in ("on_click", "on_press", "on_release"):
        for c in component.get(key, []) or []:
            yield c
    for state in (component.get("states") or {}).values():
        for e in state.get("events", []) or []:
            yield e


def ways_out(scene, assets, rules):
    """(target scene, how) for every way out of one scene, in file order, without repeats."""
    fields, loads = rules
    data = read_json(os.path.join(assets, "scenes", scene + ".json"))
    objects = [expand(o, assets) for o in data.get("objects", [])]
    found = []
    back_buttons = set()
    for o in walk(objects):
        for c in o.get("components", []):
            for call in calls_of(c):
                if call.get("component") == "nxtbtn" and call.get("action") == "back_btn":
                    back_buttons.add(call.get("object", o.get("id")))
    for o in walk(objects):
        for c in o.get("components", []):
            kind = c.get("type")
            for field in fields.get(kind, []):
                if not c.get(field):
                    continue
                # A kind with one such field is named alone; a nxtbtn also says which way it goes.
                how = kind if len(fields[kind]) == 1 else kind + "." + field
                if kind == "nxtbtn":
                    how += " back" if o.get("id") in back_buttons else " next"
                found.append((c[field], how))
            for call in calls_of(c):
                action = (call.get("component"), call.get("action"))
                if action in loads:
                    found.append((loads[action], "%s.%s" % action))
    unique = []
    for edge in found:
        if edge not in unique:
            unique.append(edge)
    return unique


def layers(first, scenes, edges):
    """Columns by the shortest way from the first scene; scenes never reached come last."""
    depth = {first: 0}
    queue = [first]
    while queue:
        s = queue.pop(0)
        for target, _ in edges.get(s, []):
            if target in scenes and target not in depth:
                depth[target] = depth[s] + 1
                queue.append(target)
    last = max(depth.values(), default=0) + 1
    for s in scenes:
        depth.setdefault(s, last)
    columns = {}
    for s in scenes:
        columns.setdefault(depth[s], []).append(s)
    return [columns[k] for k in sorted(columns)]


BOX_W, BOX_H, GAP_X, GAP_Y, MARGIN = 150, 44, 70, 36, 30
COLOURS = {"next": "#3d9a5b", "back": "#9b5de5", "fixed": "#ff9f1c", "event": "#3fa9f5"}


def colour_of(how):
    if how.endswith("back"):
        return COLOURS["back"]
    if how.startswith("EventFun") or how == "TriggerScript":
        return COLOURS["event"]
    if "." in how and not how.startswith("EventFun"):
        return COLOURS["fixed"]
    return COLOURS["next"]


def svg(first, columns, edges):
    place = {}
    rows = max(len(c) for c in columns)
    width = MARGIN * 2 + len(columns) * BOX_W + (len(columns) - 1) * GAP_X
    height = MARGIN * 2 + rows * BOX_H + (rows - 1) * GAP_Y + 40
    for ci, column in enumerate(columns):
        top = MARGIN + (rows - len(column)) * (BOX_H + GAP_Y) / 2
        for ri, s in enumerate(column):
            place[s] = (MARGIN + ci * (BOX_W + GAP_X), top + ri * (BOX_H + GAP_Y))
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
           'font-family="sans-serif" font-size="14">' % (width, height, width, height),
           '<defs>']
    for name, c in sorted(COLOURS.items()):
        out.append('<marker id="head-%s" viewBox="0 0 10 10" refX="10" refY="5" markerWidth="8" markerHeight="8" '
                   'orient="auto-start-reverse"><path d="M0,0 L10,5 L0,10 z" fill="%s"/></marker>' % (name, c))
    out.append('</defs>')
    out.append('<rect width="100%" height="100%" fill="#fffdf5"/>')
    name_of = {v: k for k, v in COLOURS.items()}
    for source in sorted(edges):
        for target, how in edges[source]:
            if source not in place or target not in place:
                continue
            (sx, sy), (tx, ty) = place[source], place[target]
            c = colour_of(how)
            if tx > sx:
                x1, y1, x2, y2 = sx + BOX_W, sy + BOX_H / 2, tx, ty + BOX_H / 2
                path = "M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (
                    x1, y1, x1 + GAP_X / 2, y1, x2 - GAP_X / 2, y2, x2, y2)
            elif tx == sx and ty > sy:
                path = "M%.1f,%.1f L%.1f,%.1f" % (sx + BOX_W / 2, sy + BOX_H, tx + BOX_W / 2, ty)
            else:
                # Backwards, or up within a column: a curve below the boxes.
                x1, y1 = sx + BOX_W / 2, sy + BOX_H
                x2, y2 = tx + BOX_W / 2, ty + BOX_H
                dip = max(y1, y2) + GAP_Y * 0.8 + abs(sx - tx) * 0.08
                path = "M%.1f,%.1f C%.1f,%.1f %.1f,%.1f %.1f,%.1f" % (x1, y1, x1, dip, x2, dip, x2, y2)
            dash = ' stroke-dasharray="6 4"' if how.endswith("back") else ""
            out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2"%s marker-end="url(#head-%s)">'
                       '<title>%s -&gt; %s (%s)</title></path>'
                       % (path, c, dash, name_of[c], escape(source), escape(target), escape(how)))
    for s, (x, y) in place.items():
        fill = "#ffd23f" if s == first else "#ffffff"
        out.append('<rect x="%.1f" y="%.1f" width="%d" height="%d" rx="12" fill="%s" stroke="#2b2140" '
                   'stroke-width="2"/>' % (x, y, BOX_W, BOX_H, fill))
        out.append('<text x="%.1f" y="%.1f" text-anchor="middle" fill="#2b2140">%s</text>'
                   % (x + BOX_W / 2, y + BOX_H / 2 + 5, escape(s)))
    legend = [("next", "next button, opening"), ("back", "back button"), ("event", "animation event, trigger"),
              ("fixed", "load held by the code")]
    lx = MARGIN
    for key, text in legend:
        ly = height - 22
        out.append('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3"%s/>'
                   % (lx, ly, lx + 26, ly, COLOURS[key], ' stroke-dasharray="6 4"' if key == "back" else ""))
        out.append('<text x="%d" y="%d" fill="#2b2140">%s</text>' % (lx + 32, ly + 5, text))
        lx += 60 + len(text) * 8
    out.append('</svg>')
    return "\n".join(out) + "\n"


def back_key_of(scene, assets):
    """What the device's back key does in one scene, read from its components."""
    data = read_json(os.path.join(assets, "scenes", scene + ".json"))
    kinds = {}
    for o in walk([expand(o, assets) for o in data.get("objects", [])]):
        for c in o.get("components", []):
            kinds.setdefault(c.get("type"), c)
    if "MainMenu" in kinds or "HomeScene" in kinds:
        return "opens the exit panel (a second press leaves it shown)"
    if "BackKey" in kinds:
        return "goes back to %s at once (BackKey)" % kinds["BackKey"].get("scene_name", "?")
    if "WindDownSleep" in kinds:
        return "nothing: only the grown-ups' check wakes the taxi"
    return "nothing: the screen leads on by itself"


BACK_KEY_TEXT = [
    "", "## The back key", "",
    "The device's back key (Escape on a keyboard) does the same kind of thing everywhere: on the two menus",
    "it opens the exit panel; in the journey's other scenes it goes back at once, as a back button does,",
    "with the step counter at 0 (the car selection and the map to the garage, every service scene to the",
    "map); the opening screens ignore it. While the grown-ups' check or the parents' corner is up, the back",
    "key closes it and nothing else hears it in that frame.", "",
    "| Scene | The back key |", "|---|---|"]


def markdown(scenes, edges, missing, back_keys):
    lines = ["# Scene flow", "",
             "Made by `python3 tools/flow_picture.py` from the scene files; run it again after changing a scene's",
             "ways out (the test suite checks that this page is current).", "",
             "![The scenes of Tiny Taxi and the ways between them](flow.svg)", "",
             "| From | To | By |", "|---|---|---|"]
    for s in scenes:
        for target, how in edges.get(s, []):
            lines.append("| %s | %s | %s |" % (s, target, how))
    if missing:
        lines += ["", "Ways out to scenes the project does not list: " +
                  ", ".join("%s -> %s" % m for m in missing) + "."]
    lines += BACK_KEY_TEXT
    for s in scenes:
        lines.append("| %s | %s |" % (s, back_keys[s]))
    return "\n".join(lines) + "\n"


def build(assets, source):
    project = read_json(os.path.join(assets, "project.json"))
    scenes = list(project.get("scenes", []))
    first = project.get("first_scene", scenes[0] if scenes else "")
    rules = scene_rules(source)
    edges = {s: ways_out(s, assets, rules) for s in scenes}
    missing = [(s, t) for s in scenes for t, _ in edges[s] if t not in scenes]
    columns = layers(first, scenes, edges)
    back_keys = {s: back_key_of(s, assets) for s in scenes}
    return svg(first, columns, edges), markdown(scenes, edges, missing, back_keys)


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", default=os.path.join(here, "assets"))
    parser.add_argument("--docs", default=os.path.join(here, "docs"))
    parser.add_argument("--source", default=here, help="the game's source, whose kinds say what leads on")
    parser.add_argument("--check", action="store_true", help="only tell whether the files are current")
    args = parser.parse_args(argv)
    try:
        picture, page = build(args.assets, args.source)
    except FlowError as e:
        print("flow_picture: " + str(e), file=sys.stderr)
        return 2
    files = {os.path.join(args.docs, "flow.svg"): picture, os.path.join(args.docs, "flow.md"): page}
    if args.check:
        stale = []
        for path, text in files.items():
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
        for path in stale:
            print("flow_picture: %s is not current; run tools/flow_picture.py" % path, file=sys.stderr)
        return 1 if stale else 0
    os.makedirs(args.docs, exist_ok=True)
    for path, text in files.items():
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
