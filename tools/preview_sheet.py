#!/usr/bin/env python3
"""Lays every SVG of a sprite folder out on one sheet, each fitted into a cell,
for a quick look at a whole folder:
    python3 tools/preview_sheet.py wash /tmp/wash.svg && rsvg-convert /tmp/wash.svg -o /tmp/wash.png
"""
import re
import sys
from pathlib import Path

SPRITES = Path(__file__).resolve().parent.parent / "assets" / "sprites"


def main():
    folder, out = sys.argv[1], Path(sys.argv[2])
    cell, cols = 260, 6
    files = sorted((SPRITES / folder).glob("*.svg"))
    parts = []
    for i, f in enumerate(files):
        text = f.read_text()
        w = float(re.search(r'width="([\d.]+)"', text).group(1))
        h = float(re.search(r'height="([\d.]+)"', text).group(1))
        inner = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
        # keep gradient ids apart between files
        inner = re.sub(r'id="([^"]+)"', rf'id="f{i}_\1"', inner)
        inner = re.sub(r'url\(#([^)]+)\)', rf'url(#f{i}_\1)', inner)
        s = min((cell - 20) / w, (cell - 20) / h)
        x, y = (i % cols) * cell, (i // cols) * cell
        parts.append(f'<rect x="{x + 2}" y="{y + 2}" width="{cell - 4}" height="{cell - 4}" fill="#dff1ff"/>')
        parts.append(f'<g transform="translate({x + (cell - w * s) / 2:.1f} {y + (cell - h * s) / 2:.1f}) '
                     f'scale({s:.4f})">{inner}</g>')
    rows = (len(files) + cols - 1) // cols
    out.write_text(f'<svg xmlns="http://www.w3.org/2000/svg" width="{cols * cell}" height="{rows * cell}" '
                   f'viewBox="0 0 {cols * cell} {rows * cell}">' + "".join(parts) + "</svg>")


if __name__ == "__main__":
    main()
