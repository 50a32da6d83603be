#!/usr/bin/env python3
"""Writes cars/body_N_turned.svg for the cars whose frame the build-up turns by
-90 degrees (3, 5 and 6): the same drawing a quarter turn counter-clockwise, nose
up, so that it stands upright again once the frame is turned.
    python3 tools/turn_bodies.py
"""
import re
from pathlib import Path

CARS = Path(__file__).resolve().parent.parent / "assets" / "sprites" / "cars"
TURNED = (3, 5, 6)


def main():
    for n in TURNED:
        text = (CARS / f"body_{n}.svg").read_text()
        w = int(re.search(r'width="(\d+)"', text).group(1))
        h = int(re.search(r'height="(\d+)"', text).group(1))
        inner = re.search(r"<svg[^>]*>\n?(.*)</svg>", text, re.S).group(1)
        out = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{h}" height="{w}" viewBox="0 0 {h} {w}">\n'
               f'<g transform="translate(0 {w}) rotate(-90)">\n{inner}</g>\n</svg>\n')
        (CARS / f"body_{n}_turned.svg").write_text(out)


if __name__ == "__main__":
    main()
