#!/usr/bin/env python3
"""Draws the edges of each scene's backdrop: the world beyond the 1920x1080 frame, which screens
wider or taller than 16:9 show instead of bars: 300 px at each side (enough for 21:9) and 180 px
above and below (enough for 4:3), and 20 px more. The sides and the bottom are the frame's own art mirrored across
that edge, so a road, a street or a floor goes on without a seam; above is the backdrop's own sky
or wall colour (the top of its first, full-frame shape), as a mirrored sun or shelf would hang
there twice. The frame's pictures are not touched. Writes assets/sprites/backgrounds/edges/NAME_{left,right,above,below}.svg for every
backdrop; run tools/sprite_manifest.py after it.
    python3 tools/backdrop_edges.py
"""
import re
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
FOLDER = ROOT / "assets" / "sprites" / "backgrounds"
W, H = 1920, 1080
# beyond the frame at 21:9 (300 px each side) and at 4:3 (180 px above and below), and a little
# more, as a picture drawn a third of its size may lose its last pixel column
SIDE, TOPS = 320, 200
# Each edge reaches this far into the frame, drawn behind the frame's own picture: the two meet
# without a seam at any scale, and a 16:9 screen shows the frame's pixels alone.
INTO = 4
# edge: its size and the mirror (about a line INTO / 2 inside the frame) that maps the art onto it
EDGES = {
    "left": (SIDE + INTO, H, f"matrix(-1 0 0 1 {SIDE + INTO} 0)"),  # art x = INTO - frame x
    "right": (SIDE + INTO, H, f"matrix(-1 0 0 1 {W} 0)"),  # art x = 2W - INTO - frame x
    "below": (W, TOPS + INTO, f"matrix(1 0 0 -1 0 {H})"),  # art y = 2H - INTO - frame y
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


def top_colour(defs, art):
    """The colour at the top of the backdrop's first shape, which fills the frame: its fill, or the
    first stop of its gradient."""
    first = re.search(r'<rect x="0" y="0" width="1920" height="1080" fill="([^"]+)"', art)
    if not first:
        raise SystemExit("the backdrop does not begin with a full-frame rect")
    fill = first.group(1)
    ref = re.fullmatch(r"url\(#([^)]+)\)", fill)
    if not ref:
        return fill
    gradient = re.search(r'<linearGradient id="%s"[^>]*>\s*<stop[^>]*stop-color="([^"]+)"' % re.escape(ref.group(1)), defs)
    if not gradient:
        raise SystemExit("gradient %s not found" % ref.group(1))
    return gradient.group(1)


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
        (out / f"{f.stem}_above.svg").write_text(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{TOPS + INTO}" viewBox="0 0 {W} {TOPS + INTO}">\n'
            f'<rect x="0" y="0" width="{W}" height="{TOPS + INTO}" fill="{top_colour(defs, art)}"/>\n</svg>\n')
        print(out / f"{f.stem}_above.svg")


if __name__ == "__main__":
    main()
