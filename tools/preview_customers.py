#!/usr/bin/env python3
"""Builds one sheet with the customers of every place, each as it stands and as it waves (the
album's sticker), a row a place (the start's three first, for no place), so the cast can be
checked by eye beside the shipped figures:
    python3 tools/preview_customers.py /tmp/customers.svg && rsvg-convert /tmp/customers.svg -o docs/customers.png
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CUSTOMERS = ROOT / "assets" / "sprites" / "customers"
ROWS = [("none", ["customer_0", "customer_1", "customer_2"])] + [
    (place, [f"{place}_{who}" for who in names]) for place, names in (
        ("house", ["grandma", "dad_baby", "boy_ball"]), ("school", ["teacher", "girl_backpack", "boy_book"]),
        ("park", ["jogger", "girl_kite", "man_dog"]), ("shop", ["lady_bags", "baker", "boy_ice_cream"]),
        ("zoo", ["zookeeper", "penguin", "monkey"]), ("beach", ["surfer", "girl_bucket", "lifeguard"]))]
BACKS = {"none": "#f3f3f8", "house": "#ffe6a8", "school": "#dff1ff", "park": "#e3f5d0", "shop": "#ffe0ec",
         "zoo": "#e8f0c8", "beach": "#d8f1ff"}


def inner(path):
    text = path.read_text()
    return re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)


def main():
    cell_w, cell_h, scale = 560, 220, 0.5
    parts = []
    for r, (place, names) in enumerate(ROWS):
        y = r * cell_h
        parts.append(f'<rect x="0" y="{y}" width="{cell_w * 3}" height="{cell_h}" fill="{BACKS[place]}"/>')
        for c, name in enumerate(names):
            x = c * cell_w
            parts.append(f'<g transform="translate({x + 30} {y + 14}) scale({scale})">{inner(CUSTOMERS / (name + ".svg"))}</g>')
            parts.append(f'<g transform="translate({x + 190} {y + 14}) scale({scale})">{inner(CUSTOMERS / (name + "_wave.svg"))}</g>')
            parts.append(f'<g transform="translate({x + 380} {y + 60}) scale({scale})">{inner(CUSTOMERS / (name + "_arm.svg"))}</g>')
    w, h = cell_w * 3, cell_h * len(ROWS)
    out = f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">' + "".join(parts) + "</svg>"
    Path(sys.argv[1] if len(sys.argv) > 1 else "/tmp/customers.svg").write_text(out)


if __name__ == "__main__":
    main()
