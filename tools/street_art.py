#!/usr/bin/env python3
"""Draws the road's six streets, one for each place of the map, into assets/sprites/streets/: the
backdrop of each (NAME.svg, 1920x1080, the same sky, pavement and road as the town's, with the
place's own buildings in between), its edges for screens wider or taller than 16:9 (edges/NAME_*.svg,
made the way tools/backdrop_edges.py makes the shipped ones) and the things that stand at its stops
(NAME_THING.svg). Every picture is in the shipped style: the plum outline, the palette, a white
highlight. Run tools/sprite_manifest.py after it.
    python3 tools/street_art.py
"""
import math
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import backdrop_edges  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "sprites" / "streets"
W, H = 1920, 1080
PLUM = "#2b2140"
LINE = f'stroke="{PLUM}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"'
THIN = f'stroke="{PLUM}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'
YELLOW, ORANGE, RED, PINK = "#ffd23f", "#ff9f1c", "#ff5a5f", "#ff7eb6"
PURPLE, VIOLET, BLUE, TEAL = "#9b5de5", "#7b5cd6", "#3fa9f5", "#2ec4b6"
GREEN, DARK_GREEN, LIME, GREY, DARK = "#7ac943", "#3d9a5b", "#b5e550", "#b8b8c8", "#3a3350"
WINDOW, WHITE, WOOD, SAND, SKIN = "#bfe9ff", "#ffffff", "#8a5a2b", "#ffe6a8", "#ffd9b8"
GROUND_TOP = 780  # where the grass strip in front of the street begins


def n(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def lined(*shapes, thin=False):
    return f'<g {THIN if thin else LINE}>' + "".join(shapes) + "</g>"


def rect(x, y, w, h, fill, rx=0):
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"' + (f' rx="{n(rx)}"' if rx else "") + f' fill="{fill}"/>'


def circle(x, y, r, fill):
    return f'<circle cx="{n(x)}" cy="{n(y)}" r="{n(r)}" fill="{fill}"/>'


def ellipse(x, y, rx, ry, fill):
    return f'<ellipse cx="{n(x)}" cy="{n(y)}" rx="{n(rx)}" ry="{n(ry)}" fill="{fill}"/>'


def path(d, fill):
    return f'<path d="{d}" fill="{fill}"/>'


def poly(points, fill):
    return f'<polygon points="{" ".join(n(a) + "," + n(b) for a, b in points)}" fill="{fill}"/>'


def shine(d, width=10):
    return f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{width}" stroke-linecap="round" opacity="0.7"/>'


def stroke_only(d, width=7, colour=PLUM):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>'


def sun(x, y):
    rays = "".join(f'<rect x="-8" y="-120" width="16" height="34" rx="8" transform="rotate({a})"/>' for a in range(0, 360, 45))
    return (f'<g transform="translate({x} {y})"><g fill="{YELLOW}">{rays}</g>'
            + lined(circle(0, 0, 72, YELLOW)) + shine("M -40 -22 Q -29 -44 -7 -47") + "</g>")


def cloud(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            + lined(path("M 0 60 Q -10 20 40 20 Q 60 -20 110 0 Q 150 -20 170 20 Q 220 20 210 60 Z", WHITE)) + "</g>")


def window(x, y, w=36, h=46):
    return rect(x, y, w, h, WINDOW, 8)


def backdrop(name, sky, middle, ground=GREEN):
    """The town's frame with a place's own middle: the sky, the place's things down to the grass
    strip, then the same grass, pavement and road as the town's, so the taxi drives on the same
    road."""
    dashes = "".join(rect(x, 981, 120, 18, WHITE, 9) for x in range(40, 1981, 260))
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">\n'
           f'<defs><linearGradient id="sky" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0" stop-color="{sky[0]}"/>'
           f'<stop offset="1" stop-color="{sky[1]}"/></linearGradient></defs>'
           f'<rect x="0" y="0" width="1920" height="1080" fill="url(#sky)"/>'
           + middle
           + f'<rect x="-10" y="{GROUND_TOP}" width="1940" height="80" fill="{ground}" stroke="{PLUM}" stroke-width="7"/>'
           + lined(rect(-10, 890, 1940, 200, "#5a5a70")) + dashes + lined(rect(-10, 860, 1940, 34, "#d9d9e3"))
           + "\n</svg>\n")
    (OUT / f"{name}.svg").write_text(svg)


# ---- the six middles ----

def home(x, w, h, wall, roof):
    top = 800 - h
    peak = w * 0.45
    door_w = w * 0.22
    parts = [rect(x + w * 0.68, top - peak * 0.9, 34, peak * 0.7, RED),  # the chimney, behind the roof
             rect(x, top, w, h, wall),
             poly([(x - 24, top + 6), (x + w / 2, top - peak), (x + w + 24, top + 6)], roof),
             rect(x + w / 2 - door_w / 2, 800 - h * 0.45, door_w, h * 0.45 + 10, WOOD, 10)]
    wins = [window(x + w * 0.14, top + h * 0.14, w * 0.22, w * 0.22), window(x + w * 0.64, top + h * 0.14, w * 0.22, w * 0.22)]
    return (lined(*parts) + lined(*wins, thin=True)
            + shine(f"M {n(x + w * 0.2)} {n(top - peak * 0.35)} L {n(x + w * 0.38)} {n(top - peak * 0.75)}", 8))


def tree(x, base, r, crown=GREEN):
    return (lined(rect(x - 14, base - r * 1.6, 28, r * 1.6, WOOD, 6), circle(x, base - r * 1.8, r, crown),
                  circle(x - r * 0.7, base - r * 1.35, r * 0.6, crown), circle(x + r * 0.7, base - r * 1.35, r * 0.6, crown))
            + shine(f"M {n(x - r * 0.55)} {n(base - r * 2.1)} Q {n(x - r * 0.3)} {n(base - r * 2.5)} {n(x + r * 0.1)} {n(base - r * 2.55)}", 8))


def hedge(x0, x1, y, colour=DARK_GREEN):
    bumps, x = [], x0
    d = f"M {x0} 800 L {x0} {y}"
    while x < x1:
        d += f" Q {n(x + 30)} {n(y - 36)} {n(x + 60)} {y}"
        x += 60
    return lined(path(d + f" L {n(x)} 800 Z", colour))


def flowers(x0, x1, y, colours=(PINK, YELLOW, RED, PURPLE)):
    out = []
    for i, x in enumerate(range(x0, x1, 70)):
        c = colours[i % len(colours)]
        out.append(lined(circle(x, y - (i % 2) * 14, 14, c), thin=True))
        out.append(circle(x, y - (i % 2) * 14, 5, YELLOW if c != YELLOW else ORANGE))
    return "".join(out)


def picket_fence(x0, x1, top=720):
    pickets = "".join(poly([(x, 800), (x, top + 14), (x + 14, top), (x + 28, top + 14), (x + 28, 800)], WHITE)
                      for x in range(x0, x1, 44))
    return lined(rect(x0 - 6, top + 34, x1 - x0 + 6, 16, WHITE, 6), pickets, thin=True)


def house_middle():
    homes = [(60, 300, 300, ORANGE, RED), (470, 260, 260, PINK, PURPLE), (850, 320, 330, YELLOW, BLUE),
             (1290, 270, 280, TEAL, ORANGE), (1660, 240, 260, "#ffe6a8", RED)]
    out = [sun(1760, 130), cloud(420, 90), cloud(1120, 150, 0.8)]
    out += [tree(415, 800, 44), tree(1225, 800, 40, DARK_GREEN), tree(1620, 800, 34)]
    out += [home(*h) for h in homes]
    out += [hedge(-10, 430, 740), picket_fence(440, 1270), hedge(1280, 1930, 740, GREEN)]
    out += [flowers(20, 420, 742), flowers(1300, 1900, 742, (RED, YELLOW, PINK))]
    return "".join(out)


def school_middle():
    x, y, w, h = 520, 400, 820, 400
    wins = [window(x + 60 + c * 130, y + 50 + r * 110, 64, 70) for r in range(2) for c in range(6) if not (r == 1 and c in (2, 3))]
    tower = [rect(840, 240, 180, 170, RED),
             poly([(820, 246), (930, 150), (1040, 246)], PURPLE),
             circle(930, 320, 50, WHITE)]
    clock = stroke_only("M 930 320 L 930 288 M 930 320 L 954 332", 8)
    flag = [rect(926, 80, 8, 76, GREY), path("M 934 84 L 1000 100 L 934 118 Z", YELLOW)]
    doors = [rect(840, 640, 180, 170, WOOD, 16)]
    slide = [rect(1520, 560, 16, 240, GREY), rect(1600, 560, 16, 240, GREY), rect(1512, 550, 112, 22, ORANGE, 8),
             path("M 1616 560 Q 1700 570 1760 760 L 1800 800 L 1760 800 L 1720 770 Q 1680 620 1616 600 Z", RED)]
    rungs = stroke_only(" ".join(f"M 1528 {y0} L 1608 {y0}" for y0 in range(600, 800, 45)), 7)
    swings = [poly([(120, 800), (200, 520), (280, 800)], "none"), poly([(360, 800), (440, 520), (520, 800)], "none")]
    swing_bar = rect(190, 512, 260, 20, BLUE, 10)
    seats = [stroke_only("M 270 532 L 270 700 M 330 532 L 330 700", 6), rect(256, 696, 88, 18, YELLOW, 8)]
    out = [sun(1760, 130), cloud(300, 110, 0.9), cloud(1250, 80, 0.8),
           lined(*flag), lined(rect(x, y, w, h, "#ff9f9f"), *tower, *doors), clock, lined(*wins, thin=True),
           shine(f"M {x + 24} {y + 40} L {x + 24} {y + 160}"), shine("M 860 170 L 900 140", 8),
           lined(*swings, swing_bar), lined(*seats[1:]), seats[0], lined(*slide), rungs,
           picket_fence(-10, 520, 730), picket_fence(1350, 1930, 730)]
    return "".join(out)


def bench(x, base):
    return lined(rect(x, base - 90, 150, 22, WOOD, 8), rect(x, base - 60, 150, 22, ORANGE, 8),
                 rect(x + 14, base - 40, 14, 40, DARK), rect(x + 122, base - 40, 14, 40, DARK))


def duck(x, y, s=1.0):
    return (f'<g transform="translate({x} {y}) scale({s})">'
            + lined(path("M -40 0 Q -40 -34 0 -30 L 20 -30 Q 30 -60 50 -56 Q 70 -52 62 -34 L 80 -30 L 62 -22 Q 56 0 20 6 Z", YELLOW), thin=True)
            + circle(48, -46, 5, PLUM) + "</g>")


def park_middle():
    out = [sun(1720, 140), cloud(420, 100), cloud(1000, 60, 0.8),
           lined(ellipse(420, 820, 620, 380, LIME), ellipse(1500, 840, 700, 420, "#9fd86b")),
           tree(150, 790, 96), tree(420, 740, 70, DARK_GREEN), tree(1320, 760, 84, DARK_GREEN), tree(1800, 790, 100),
           tree(880, 600, 52), tree(1560, 520, 46, DARK_GREEN),
           lined(ellipse(960, 730, 300, 64, BLUE)), shine("M 740 712 Q 800 694 880 692", 8),
           duck(900, 730, 0.8), duck(1060, 742, 0.7),
           stroke_only("M 640 760 L 630 680 M 660 760 L 668 690 M 1270 760 L 1262 680", 6, DARK_GREEN),
           bench(500, 790), bench(1480, 790), flowers(60, 360, 770), flowers(1600, 1900, 770, (RED, YELLOW))]
    return "".join(out)


def awning(x, y, w, colours):
    stripes, n_ = [], 6
    sw = w / n_
    for i in range(n_):
        sx = x + i * sw
        stripes.append(path(f"M {n(sx)} {y} L {n(sx + sw)} {y} L {n(sx + sw)} {y + 60} Q {n(sx + sw / 2)} {y + 92} {n(sx)} {y + 60} Z",
                            colours[i % 2]))
    return lined(*stripes)


def goods(kind, x, y):
    if kind == "fruit":
        return "".join(lined(circle(x + 24 + i * 44, y + 60 - (i % 2) * 24, 20, (RED, ORANGE, LIME)[i % 3]), thin=True) for i in range(5))
    if kind == "bread":
        return "".join(lined(ellipse(x + 50 + i * 80, y + 50, 38, 22, "#e0a35a"), thin=True) for i in range(3))
    if kind == "toys":
        return lined(circle(x + 50, y + 50, 28, PINK), rect(x + 100, y + 26, 56, 56, YELLOW, 8), circle(x + 200, y + 50, 28, BLUE), thin=True)
    return "".join(lined(rect(x + 20 + i * 50, y + 20, 38, 64, (TEAL, PURPLE, ORANGE, RED)[i % 4], 6), thin=True) for i in range(5))


def shop(x, w, h, wall, colours, kind):
    top = 800 - h
    win_y = 800 - 240
    return (lined(rect(x, top, w, h, wall), rect(x + 20, win_y, w - 130, 150, WINDOW, 10), rect(x + w - 90, win_y + 20, 70, 220, WOOD, 10))
            + lined(*[window(x + 40 + i * 90, top + 40) for i in range(int((w - 60) // 90))], thin=True)
            + goods(kind, x + 30, win_y + 40) + shine(f"M {x + 40} {win_y + 20} L {x + 40} {win_y + 80}", 8)
            + awning(x - 10, win_y - 70, w + 20, colours))


def shop_middle():
    shops = [(30, 350, 440, "#ffe6a8", (RED, WHITE), "fruit"), (410, 330, 400, PINK, (BLUE, WHITE), "bread"),
             (770, 400, 480, TEAL, (YELLOW, ORANGE), "toys"), (1200, 330, 420, YELLOW, (GREEN, WHITE), "books"),
             (1560, 360, 450, PURPLE, (PINK, WHITE), "fruit")]
    return "".join([sun(1760, 120), cloud(420, 110), cloud(1160, 70, 0.9)] + [shop(*s) for s in shops])


def giraffe(x, base):
    spots = "".join(circle(x + dx, base + dy, r, ORANGE) for dx, dy, r in
                    ((-40, -250, 14), (10, -262, 12), (50, -240, 13), (78, -440, 10), (66, -360, 9)))
    return (lined(rect(x - 60, base - 220, 18, 220, YELLOW, 8), rect(x + 40, base - 220, 18, 220, YELLOW, 8),
                  ellipse(x, base - 250, 90, 55, YELLOW),
                  path(f"M {x + 30} {base - 280} L {x + 60} {base - 500} L {x + 100} {base - 500} L {x + 80} {base - 270} Z", YELLOW),
                  ellipse(x + 100, base - 510, 50, 28, YELLOW),
                  rect(x + 66, base - 566, 10, 36, WOOD, 5), rect(x + 90, base - 566, 10, 36, WOOD, 5))
            + spots + circle(x + 110, base - 518, 6, PLUM) + shine(f"M {x - 60} {base - 276} Q {x - 30} {base - 298} {x + 10} {base - 300}", 8))


def elephant(x, base):
    return (lined(rect(x - 100, base - 120, 50, 120, GREY, 16), rect(x + 40, base - 120, 50, 120, GREY, 16),
                  ellipse(x, base - 170, 140, 100, GREY),
                  path(f"M {x + 120} {base - 200} Q {x + 220} {base - 200} {x + 200} {base - 80} Q {x + 196} {base - 40} {x + 220} {base - 30} "
                       f"L {x + 210} {base - 10} Q {x + 168} {base - 30} {x + 170} {base - 90} Q {x + 170} {base - 150} {x + 120} {base - 150} Z", GREY),
                  ellipse(x + 112, base - 210, 70, 80, "#a0a0b4"))
            + circle(x + 170, base - 220, 7, PLUM) + shine(f"M {x - 90} {base - 220} Q {x - 50} {base - 262} {x + 10} {base - 266}", 8))


def zoo_fence(x0, x1, top=700):
    posts = "".join(rect(x, top, 26, 800 - top, WOOD, 6) for x in range(x0, x1, 120))
    return lined(rect(x0, top + 20, x1 - x0, 16, "#c08850", 6), rect(x0, top + 60, x1 - x0, 16, "#c08850", 6), posts, thin=True)


def palm(x, base):
    fronds = "".join(path(f"M {x} {base - 300} Q {x + dx * 0.5} {base - 360} {x + dx} {base - 300 + dy} Q {x + dx * 0.5} {base - 320} {x} {base - 300} Z", GREEN)
                     for dx, dy in ((-150, 30), (150, 30), (-110, -60), (110, -60)))
    return lined(path(f"M {x - 16} {base} Q {x - 30} {base - 150} {x - 6} {base - 300} L {x + 10} {base - 300} Q {x - 6} {base - 150} {x + 16} {base} Z", WOOD), fronds)


def zoo_middle():
    out = [sun(1720, 130), cloud(700, 90), cloud(1300, 160, 0.7),
           lined(ellipse(300, 830, 520, 220, LIME), ellipse(1500, 830, 620, 240, "#9fd86b")),
           palm(120, 790), palm(1820, 790), giraffe(420, 790), elephant(1180, 790),
           lined(ellipse(760, 780, 110, 50, GREY), ellipse(1560, 780, 90, 40, GREY), thin=True),
           zoo_fence(-10, 1940)]
    return "".join(out)


def umbrella(x, base, a, b):
    panels = "".join(path(f"M {x} {base - 210} L {x - 120 + i * 60} {base - 150} L {x - 60 + i * 60} {base - 150} Z", (a, b)[i % 2]) for i in range(4))
    return lined(rect(x - 6, base - 210, 12, 210, WOOD, 4), path(f"M {x - 120} {base - 150} Q {x - 110} {base - 230} {x} {base - 236} "
                                                                      f"Q {x + 110} {base - 230} {x + 120} {base - 150} Z", a)) + lined(panels, thin=True)


def beach_middle():
    LX = 400  # the lighthouse, clear of the fuel gauge and the left drive button
    waves = "".join(stroke_only(f"M {x} {y} q 30 -18 60 0 q 30 18 60 0", 6, WHITE) for x, y in
                    ((620, 560), (900, 610), (1350, 575), (1650, 640), (1100, 680), (560, 690)))
    boat = lined(path("M 1180 600 L 1380 600 L 1340 650 L 1220 650 Z", RED), rect(1274, 440, 10, 160, WOOD),
                 path("M 1290 450 L 1370 580 L 1290 580 Z", WHITE))
    stripes = "".join(path(f"M {LX - 52 + k * 7} {y} L {LX + 52 - k * 7} {y} L {LX + 52 - (k + 1) * 7} {y + 70} L {LX - 52 + (k + 1) * 7} {y + 70} Z", RED)
                      for k, y in ((1, 470), (3, 610)))
    lighthouse = (lined(ellipse(LX, 760, 190, 70, GREY),
                        path(f"M {LX - 52} 760 L {LX - 38} 330 L {LX + 38} 330 L {LX + 52} 760 Z", WHITE))
                  + lined(stripes, thin=True)
                  + lined(rect(LX - 50, 300, 100, 40, DARK, 6), rect(LX - 34, 230, 68, 70, YELLOW, 8), path(f"M {LX - 48} 232 L {LX} 180 L {LX + 48} 232 Z", RED))
                  + shine(f"M {LX - 24} 350 L {LX - 30} 560", 8))
    beams = path(f"M {LX + 34} 250 L {LX + 220} 210 L {LX + 220} 300 Z", "#fff6c0") + path(f"M {LX - 34} 250 L {LX - 180} 220 L {LX - 180} 290 Z", "#fff6c0")
    gulls = "".join(stroke_only(f"M {x} {y} q 20 -18 36 0 q 16 -18 36 0", 6) for x, y in ((700, 200), (800, 250), (1480, 180)))
    out = [sun(1740, 130), cloud(980, 90, 0.9), gulls,
           lined(rect(-10, 520, 1940, 270, "#4fb8f7")), waves, boat, beams,
           lined(path("M -10 700 Q 600 660 1100 700 Q 1500 730 1930 690 L 1930 800 L -10 800 Z", SAND)),
           lighthouse, umbrella(760, 800, RED, WHITE), umbrella(1560, 800, BLUE, YELLOW),
           lined(rect(900, 740, 180, 40, PINK, 10), rect(1640, 744, 70, 44, ORANGE, 12), thin=True)]
    return "".join(out)


STREETS = {
    "house": (("#6ec6ff", "#e0f4ff"), house_middle, GREEN),
    "school": (("#7cc8ff", "#eaf6ff"), school_middle, GREEN),
    "park": (("#78cfff", "#eefbe6"), park_middle, GREEN),
    "shop": (("#8fd3ff", "#fff3d6"), shop_middle, "#b8b8c8"),
    "zoo": (("#6ec6ff", "#fff6d0"), zoo_middle, GREEN),
    "beach": (("#5cc0ff", "#dff6ff"), beach_middle, SAND),
}


# ---- what stands at the stops: 3 a street, each at least 140 px on both sides ----

def thing(name, w, h, body):
    (OUT / f"{name}.svg").write_text(
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n')


def things():
    thing("house_mailbox", 150, 220,
          lined(rect(62, 100, 26, 116, WOOD, 6), path("M 16 110 L 16 60 Q 16 24 62 24 L 100 24 Q 134 24 134 60 L 134 110 Z", BLUE),
                rect(104, 34, 10, 60, DARK, 4), rect(108, 34, 34, 24, RED, 4))
          + stroke_only("M 30 80 L 120 80", 6) + shine("M 32 60 Q 36 40 56 36", 8))
    thing("house_doghouse", 220, 200,
          lined(rect(30, 80, 160, 114, ORANGE, 6), poly([(14, 92), (110, 14), (206, 92)], RED),
                path("M 80 194 L 80 140 Q 80 112 110 112 Q 140 112 140 140 L 140 194 Z", DARK))
          + lined(ellipse(182, 176, 26, 12, WHITE), circle(160, 176, 10, WHITE), circle(204, 176, 10, WHITE), thin=True)
          + shine("M 40 84 L 92 40", 8))
    thing("house_sunflower", 150, 240,
          stroke_only("M 75 90 L 75 180", 10, DARK_GREEN)
          + lined(path("M 75 150 Q 30 120 24 150 Q 40 170 75 160 Z", GREEN),
                  *[ellipse(75 + 42 * math.cos(a), 70 + 42 * math.sin(a), 20, 20, YELLOW) for a in [k * math.pi / 4 for k in range(8)]],
                  circle(75, 70, 28, WOOD), path("M 30 176 L 120 176 L 108 234 L 42 234 Z", ORANGE))
          + shine("M 44 196 L 48 222", 8))
    thing("school_backpack", 160, 180,
          lined(path("M 40 40 Q 40 16 80 16 Q 120 16 120 40", "none"), rect(20, 36, 120, 138, RED, 30), rect(40, 104, 80, 56, ORANGE, 14))
          + stroke_only("M 40 132 L 120 132", 6) + shine("M 38 60 Q 44 46 60 44", 8))
    thing("school_ball", 150, 150,
          lined(circle(75, 75, 66, WHITE), poly([(75, 50), (99, 68), (90, 96), (60, 96), (51, 68)], DARK), thin=False)
          + stroke_only("M 75 50 L 75 12 M 99 68 L 136 58 M 90 96 L 112 130 M 60 96 L 38 130 M 51 68 L 14 58", 5)
          + shine("M 30 60 Q 36 36 58 26", 8))
    thing("school_easel", 180, 240,
          stroke_only("M 50 40 L 20 234 M 130 40 L 160 234 M 90 30 L 90 234", 9, WOOD)
          + lined(rect(24, 24, 132, 120, DARK_GREEN, 8), rect(18, 144, 144, 16, WOOD, 6))
          + stroke_only("M 52 60 L 52 64 M 40 62 L 44 62", 4, WHITE)
          + lined(circle(58, 70, 12, YELLOW), poly([(86, 124), (86, 100), (108, 82), (130, 100), (130, 124)], PINK), thin=True)
          + stroke_only("M 38 126 Q 60 114 76 126", 5, WHITE) + shine("M 36 40 L 60 40", 6))
    thing("park_bench", 230, 160,
          lined(rect(14, 30, 200, 26, WOOD, 8), rect(14, 66, 200, 26, WOOD, 8), rect(8, 96, 214, 24, ORANGE, 8),
                rect(30, 118, 18, 38, DARK), rect(182, 118, 18, 38, DARK))
          + shine("M 30 40 L 100 40", 6))
    thing("park_duck", 170, 150,
          lined(path("M 20 90 Q 20 50 70 56 L 96 56 Q 100 14 130 16 Q 160 20 154 52 L 168 60 L 150 70 Q 148 130 90 136 Q 30 136 20 90 Z", YELLOW),
                path("M 50 90 Q 80 76 110 96 Q 86 116 50 90 Z", ORANGE))
          + circle(136, 36, 7, PLUM) + shine("M 34 78 Q 40 64 60 62", 8))
    thing("park_lamp", 150, 300,
          lined(rect(64, 100, 22, 196, DARK, 6), rect(44, 270, 62, 26, DARK, 8),
                path("M 34 100 L 48 30 L 102 30 L 116 100 Z", YELLOW), rect(40, 16, 70, 18, DARK, 8))
          + shine("M 58 44 L 52 86", 8))
    thing("shop_stall", 230, 210,
          lined(rect(20, 120, 190, 84, WOOD, 8), rect(26, 30, 12, 100, GREY), rect(192, 30, 12, 100, GREY))
          + awning(10, 14, 210, (RED, WHITE))
          + "".join(lined(circle(50 + i * 34, 120 - (i % 2) * 10, 17, (RED, LIME, ORANGE)[i % 3]), thin=True) for i in range(5))
          + shine("M 36 150 L 100 150", 6))
    thing("shop_trolley", 210, 180,
          lined(path("M 20 30 L 44 30 L 64 120 L 180 120 L 196 50 L 50 50", "none"), path("M 50 50 L 196 50 L 180 120 L 64 120 Z", BLUE),
                circle(80, 154, 16, DARK), circle(166, 154, 16, DARK))
          + stroke_only("M 100 52 L 96 118 M 140 52 L 140 118 M 58 86 L 188 86", 5) + shine("M 64 62 L 80 62", 6))
    thing("shop_balloons", 170, 290,
          stroke_only("M 85 280 L 50 120 M 85 280 L 88 90 M 85 280 L 124 130", 4)
          + lined(ellipse(50, 90, 38, 46, RED), ellipse(122, 100, 36, 44, BLUE), ellipse(88, 56, 40, 48, YELLOW))
          + shine("M 70 36 Q 74 24 88 20", 8) + shine("M 30 74 Q 34 60 46 58", 7))
    thing("zoo_penguin", 150, 200,
          lined(ellipse(75, 110, 58, 84, DARK), ellipse(75, 124, 38, 62, WHITE),
                path("M 62 60 L 88 60 L 75 80 Z", ORANGE), ellipse(52, 192, 20, 8, ORANGE), ellipse(98, 192, 20, 8, ORANGE))
          + circle(62, 48, 6, WHITE) + circle(88, 48, 6, WHITE) + shine("M 40 70 Q 44 50 58 40", 7))
    thing("zoo_turtle", 220, 150,
          lined(ellipse(190, 96, 26, 22, LIME), rect(44, 110, 30, 34, LIME, 12), rect(140, 110, 30, 34, LIME, 12),
                path("M 20 120 Q 20 30 108 30 Q 196 30 196 120 Z", DARK_GREEN))
          + lined(path("M 78 120 L 90 76 L 128 76 L 140 120 M 60 68 L 90 76 M 156 68 L 128 76", "none"), thin=True)
          + circle(198, 90, 5, PLUM) + shine("M 48 84 Q 60 56 90 46", 8))
    thing("zoo_flamingo", 160, 270,
          stroke_only("M 76 160 L 76 262 M 92 160 L 104 210 L 88 262", 7)
          + lined(ellipse(84, 140, 60, 38, PINK), path("M 120 128 Q 134 60 110 40 Q 96 28 86 44 L 96 52 Q 110 64 100 124 Z", PINK),
                  path("M 86 44 L 62 50 L 70 62 Z", DARK))
          + circle(102, 38, 5, PLUM) + shine("M 40 128 Q 52 112 72 108", 8))
    thing("beach_umbrella", 240, 250,
          lined(rect(114, 40, 12, 206, WOOD, 4), path("M 10 110 Q 20 16 120 10 Q 220 16 230 110 Z", RED))
          + lined(path("M 120 10 L 66 110 L 98 110 Z M 120 10 L 142 110 L 174 110 Z", WHITE), thin=True)
          + shine("M 40 80 Q 56 40 96 28", 8))
    thing("beach_castle", 210, 180,
          lined(rect(20, 80, 50, 94, SAND), rect(140, 80, 50, 94, SAND), rect(60, 100, 90, 74, SAND),
                path("M 20 80 L 20 64 L 34 64 L 34 76 L 46 76 L 46 64 L 58 64 L 58 76 L 70 76 L 70 64 L 70 80 Z", SAND),
                rect(92, 130, 26, 44, WOOD, 12), rect(100, 16, 6, 60, WOOD), path("M 106 18 L 140 30 L 106 42 Z", RED))
          + shine("M 32 100 L 32 140", 7))
    thing("beach_bucket", 170, 170,
          lined(path("M 30 60 L 140 60 L 124 164 L 46 164 Z", BLUE), path("M 30 60 Q 85 4 140 60", "none"),
                rect(120, 20, 14, 120, YELLOW, 6), path("M 112 120 L 142 120 L 150 164 L 104 164 Z", YELLOW))
          + shine("M 48 80 L 56 130", 8))


def main():
    (OUT / "edges").mkdir(parents=True, exist_ok=True)
    for name, (sky, middle, ground) in STREETS.items():
        backdrop(name, sky, middle(), ground)
        # the world beyond the frame, as every shipped backdrop's (tools/backdrop_edges.py)
        defs, art = backdrop_edges.art_of((OUT / f"{name}.svg").read_text())
        for edge, (w, h, matrix) in backdrop_edges.EDGES.items():
            (OUT / "edges" / f"{name}_{edge}.svg").write_text(
                f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
                + (defs + "\n" if defs else "") + f'<g transform="{matrix}">\n{art}\n</g>\n</svg>\n')
        tops = backdrop_edges.TOPS + backdrop_edges.INTO
        (OUT / "edges" / f"{name}_above.svg").write_text(
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{tops}" viewBox="0 0 {W} {tops}">\n'
            f'<rect x="0" y="0" width="{W}" height="{tops}" fill="{backdrop_edges.top_colour(defs, art)}"/>\n</svg>\n')
    things()
    print("streets written to", OUT)


if __name__ == "__main__":
    main()
