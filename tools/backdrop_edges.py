#!/usr/bin/env python3
"""Draws the edges of each scene's backdrop: the world beyond the 1920x1080 frame, which screens
wider or taller than 16:9 show instead of bars. Each edge is the frame's own art mirrored across
that edge of the frame, so a sky, a wall, a floor or a road goes on without a seam: 300 px at each
side (enough for 21:9) and 180 px above and below (enough for 4:3). The frame's pictures are not
touched. Writes assets/sprites/backgrounds/edges/NAME_{left,right,above,below}.svg for every
backdrop; run tools/sprite_manifest.py after it.
    python3 tools/backdrop_edges.py
"""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDER = ROOT / "assets" / "sprites" / "backgrounds"
W, H = 1920, 1080
SIDE, TOPS = 300, 180  # beyond the frame at 21:9 (each side) and at 4:3 (above and below)
# edge: its size and the mirror that maps the frame's art onto it
EDGES = {
    "left": (SIDE, H, f"matrix(-1 0 0 1 {SIDE} 0)"),
    "right": (SIDE, H, f"matrix(-1 0 0 1 {W} 0)"),  # x' = 2W - x, shifted by -W
    "above": (W, TOPS, f"matrix(1 0 0 -1 0 {TOPS})"),
    "below": (W, TOPS, f"matrix(1 0 0 -1 0 {H})"),  # y' = 2H - y, shifted by -H
}


def art_of(text):
    head = re.match(r'\s*<svg[^>]*width="1920" height="1080"[^>]*>', text)
    if not head:
        raise SystemExit("not a 1920x1080 backdrop")
    body = text[head.end():text.rindex("</svg>")]
    defs = re.search(r"<defs>.*?</defs>", body, re.S)
    if defs:
        body = body[: defs.start()] + body[defs.end():]
    return (defs.group(0) if defs else ""), body.strip()


def main():
    out = FOLDER / "edges"
    out.mkdir(exist_ok=True)
    for f in sorted(FOLDER.glob("*.svg")):
        defs, art = art_of(f.read_text())
        for edge, (w, h, matrix) in EDGES.items():
            svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                   + (defs + "\n" if defs else "")
                   + f'<g transform="{matrix}">\n{art}\n</g>\n</svg>\n')
            (out / f"{f.stem}_{edge}.svg").write_text(svg)
            print(out / f"{f.stem}_{edge}.svg")


if __name__ == "__main__":
    main()
