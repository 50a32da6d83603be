#!/usr/bin/env python3
"""Draws the nine cars as the repair leaves them, side by side, from the same places
tools/scenes/repair_scene.py writes into the scene (car_layout.json's "repair" entries):
    python3 tools/preview_repairs.py /tmp/repaired.svg && rsvg-convert /tmp/repaired.svg -o /tmp/repaired.png
With --before, the cars as they come in (no wheels, no lamps, none of their parts).
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.path.insert(0, str(ROOT / "tools" / "scenes"))
sys.path.insert(0, str(ROOT / "tools"))
from repair_scene import places  # noqa: E402
from cars import LAYOUT  # noqa: E402
from preview_cars import inner  # noqa: E402

SPRITES = ROOT / "assets" / "sprites"


def sprite(name, cx, cy, scale=1.0, angle=0.0):
    body, w, h = inner(SPRITES / (name + ".svg"))
    # Scene angles turn counter-clockwise with y up; SVG turns clockwise with y down.
    return (f'<g transform="translate({cx:.1f} {cy:.1f}) rotate({-angle}) scale({scale}) '
            f'translate({-w / 2:.1f} {-h / 2:.1f})">{body}</g>')


def main():
    out = Path(sys.argv[1])
    before = "--before" in sys.argv[2:]
    cell_w, cell_h = 640, 420
    parts = []
    for i, car in enumerate(LAYOUT):
        ox = (i % 3) * cell_w + cell_w / 2
        oy = (i // 3) * cell_h + cell_h / 2 + 20
        parts.append(f'<rect x="{ox - cell_w / 2 + 4}" y="{oy - cell_h / 2 - 16}" width="{cell_w - 8}" '
                     f'height="{cell_h - 8}" fill="#e8f6ff"/>')
        at = lambda p: (ox + p[0] * 100, oy - p[1] * 100)  # scene units around the body's centre
        parts.append(sprite(f"repair/car{i}_body", ox, oy))
        w, h = car["size"]
        lx, ly = car["logo"]
        parts.append(sprite("cars/taxi_logo", ox + lx - w / 2, oy + ly - h / 2, car["logo_scale"]))
        if not before:
            for _kind, picture, pos, scale, angle, _side in places(i):
                parts.append(sprite(picture, *at(pos), scale, angle))
    out.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{3 * cell_w}" height="{3 * cell_h}" '
                   f'viewBox="0 0 {3 * cell_w} {3 * cell_h}">{"".join(parts)}</svg>\n')


if __name__ == "__main__":
    main()
