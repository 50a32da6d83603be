#!/usr/bin/env python3
"""Builds one SVG sheet with every car put together (shadow, tyres, body, roof sign)
from tools/car_layout.json, so the axle and logo numbers can be checked by eye:
    python3 tools/preview_cars.py /tmp/cars.svg && rsvg-convert /tmp/cars.svg -o /tmp/cars.png
"""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CARS = ROOT / "assets" / "sprites" / "cars"


def inner(path):
    text = path.read_text()
    m = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S)
    w = float(re.search(r'width="([\d.]+)"', text).group(1))
    h = float(re.search(r'height="([\d.]+)"', text).group(1))
    return m.group(1), w, h


def place(path, cx, cy, scale=1.0):
    body, w, h = inner(path)
    return (f'<g transform="translate({cx:.1f} {cy:.1f}) scale({scale}) '
            f'translate({-w / 2:.1f} {-h / 2:.1f})">{body}</g>')


def main():
    layout = json.loads((ROOT / "tools" / "car_layout.json").read_text())
    cell_w, cell_h = 640, 420
    parts = []
    for i, car in enumerate(layout["cars"]):
        ox = (i % 3) * cell_w + cell_w / 2
        oy = (i // 3) * cell_h + cell_h / 2
        parts.append(f'<rect x="{ox - cell_w / 2 + 4}" y="{oy - cell_h / 2 + 4}" width="{cell_w - 8}" '
                     f'height="{cell_h - 8}" fill="#e8f6ff"/>')
        w, h = car["size"]
        px = lambda v: (ox + v[0] - w / 2, oy + v[1] - h / 2)
        sx, sy = px(car["shadow"])
        parts.append(place(CARS / "shadow.svg", sx, sy, car["shadow_scale"]))
        for key in ("rear", "front"):
            tx, ty = px(car[key])
            parts.append(place(CARS / f"tyre_{i}.svg", tx, ty))
        parts.append(place(CARS / f"body_{i}.svg", ox, oy))
        lx, ly = px(car["logo"])
        parts.append(place(CARS / "taxi_logo.svg", lx, ly, car["logo_scale"]))
    w, h = cell_w * 3, cell_h * 3
    out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
           + "".join(parts) + "</svg>")
    Path(sys.argv[1] if len(sys.argv) > 1 else "/tmp/cars.svg").write_text(out)


if __name__ == "__main__":
    main()
