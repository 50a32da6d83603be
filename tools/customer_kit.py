#!/usr/bin/env python3
"""Draws the map's eighteen customers (three a place) into assets/sprites/customers/: each one's
standing picture (240x370), its waving arm (120x170, turned about its shoulder by the figures'
arm pivot) and both put together as it waves (300x370, the album's sticker). They share the
shipped customers' layout, outline, palette and soft shine; a figure is its colours, its head and
what it carries.
    python3 tools/customer_kit.py            # writes the SVGs and the arms' pivots
    python3 tools/customer_kit.py --check    # exit 1 if a written file differs
"""
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
OUT = ROOT / "assets" / "sprites" / "customers"
SETTINGS = ROOT / "assets" / "sprites" / "sprite_settings.json"
ARM_PIVOT = [0.1667, 0.1176]  # the shoulder, as the shipped arms have it

INK = "#2b2140"
SHOE = "#3a3350"
CHEEK = "#ff7eb6"
LINE = f'stroke="{INK}" stroke-width="7" stroke-linejoin="round" stroke-linecap="round"'
THIN = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def g(body, thin=False):
    return f'<g {THIN if thin else LINE}>{body}</g>'


# --- the parts every figure has, in the shipped drawing order ---

def legs(leg, shoe=SHOE):
    return g(f'<rect x="88" y="300" width="26" height="50" rx="10" fill="{leg}"/>'
             f'<rect x="126" y="300" width="26" height="50" rx="10" fill="{leg}"/>\n'
             f'<ellipse cx="96" cy="352" rx="26" ry="14" fill="{shoe}"/>'
             f'<ellipse cx="144" cy="352" rx="26" ry="14" fill="{shoe}"/>')


def side_arm(shirt, hand):
    return g(f'<path fill="{shirt}" d="M 78 196 Q 50 220 48 270 L 70 274 Q 74 236 92 220 Z"/>'
             f'<circle cx="58" cy="280" r="16" fill="{hand}"/>')


def torso(shirt):
    return (g(f'<path fill="{shirt}" d="M 80 186 Q 120 166 160 186 Q 184 250 178 306 Q 120 320 62 306 Q 56 250 80 186 Z"/>')
            + '\n<path d="M 86 220 Q 90 200 104 194" fill="none" stroke="#ffffff" stroke-width="6" '
              'stroke-linecap="round" opacity="0.6"/>')


def face(y=110, mouth="smile"):
    """Eyes with their shine, soft cheeks and a smile; y is the eyes' height."""
    m = {"smile": f'<path d="M 104 {y + 24} Q 120 {y + 40} 136 {y + 24}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>',
         "open": f'<path d="M 106 {y + 24} Q 120 {y + 44} 134 {y + 24} Z" fill="#ff5a5f" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>',
         "none": ""}[mouth]
    return (f'<circle cx="98" cy="{y}" r="9" fill="{INK}"/><circle cx="142" cy="{y}" r="9" fill="{INK}"/>\n'
            f'<circle cx="101" cy="{y - 3}" r="3" fill="#ffffff"/><circle cx="145" cy="{y - 3}" r="3" fill="#ffffff"/>\n'
            f'<circle cx="82" cy="{y + 22}" r="10" fill="{CHEEK}" opacity="0.6"/>'
            f'<circle cx="158" cy="{y + 22}" r="10" fill="{CHEEK}" opacity="0.6"/>\n' + m)


def arm(shirt, hand, sleeve="M 10 140 Q 40 100 70 56 L 92 70 Q 64 120 34 160 Z", held=""):
    """The waving arm, 120x170: its sleeve from the shoulder (bottom left) up to the hand."""
    return (g(f'<path fill="{shirt}" d="{sleeve}"/><circle cx="86" cy="46" r="20" fill="{hand}"/>' + held) + '\n'
            f'<path d="M 104 18 Q 114 28 110 40 M 70 14 Q 72 4 84 2" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>')


# --- heads: a skin, the hair or hat over it, and the face ---

def head(skin, top="", under="", y=110, mouth="smile", extra=""):
    return (g(under + f'<circle cx="120" cy="104" r="70" fill="{skin}"/>' + top) + '\n' + face(y, mouth) + extra)


def short_hair(colour):
    return f'<path fill="{colour}" d="M 52 96 Q 48 30 120 30 Q 192 30 188 96 Q 176 66 150 62 Q 120 76 92 62 Q 64 66 52 96 Z"/>'


def long_hair(colour):
    under = f'<path fill="{colour}" d="M 56 90 Q 40 170 64 196 L 176 196 Q 200 170 184 90 Z"/>'
    return under, f'<path fill="{colour}" d="M 52 100 Q 50 30 120 30 Q 190 30 188 100 Q 150 64 120 60 Q 96 80 52 100 Z"/>'


def pigtails(colour, bow):
    under = f'<circle cx="44" cy="100" r="26" fill="{colour}"/><circle cx="196" cy="100" r="26" fill="{colour}"/>'
    top = f'<path fill="{colour}" d="M 52 100 Q 50 30 120 30 Q 190 30 188 100 Q 160 70 120 76 Q 80 70 52 100 Z"/>'
    bows = g(f'<circle cx="62" cy="80" r="10" fill="{bow}"/><circle cx="178" cy="80" r="10" fill="{bow}"/>', thin=True)
    return under, top, bows


def cap(colour, peak_right=True):
    x = 200 if peak_right else 40
    return (f'<path fill="{colour}" d="M 54 84 Q 56 28 120 28 Q 184 28 186 84 Z"/>'
            f'<path fill="{colour}" d="M 120 84 L {x} 84 Q {x + (8 if peak_right else -8)} 72 {x - (10 if peak_right else -10)} 68 L 120 68 Z"/>')


def brim_hat(colour, band):
    return (f'<path fill="{colour}" d="M 40 66 Q 60 44 120 42 Q 180 44 200 66 Z"/>'
            f'<rect x="74" y="6" width="92" height="50" rx="16" fill="{colour}"/>'
            f'<rect x="74" y="36" width="92" height="14" fill="{band}"/>')


def chef_hat():
    return ('<rect x="72" y="44" width="96" height="30" rx="6" fill="#ffffff"/>'
            '<path fill="#ffffff" d="M 76 48 Q 50 20 78 8 Q 94 -8 120 6 Q 146 -8 162 8 Q 190 20 164 48 Z"/>')


def bun(colour):
    under = f'<circle cx="120" cy="34" r="28" fill="{colour}"/>'
    top = f'<path fill="{colour}" d="M 52 100 Q 48 40 120 40 Q 192 40 188 100 Q 170 66 120 66 Q 70 66 52 100 Z"/>'
    return under, top


def glasses():
    return g('<circle cx="98" cy="110" r="18" fill="none"/><circle cx="142" cy="110" r="18" fill="none"/>'
             '<path d="M 116 108 L 124 108" fill="none"/>', thin=True)


def animal_ears(fur, inner):
    return (g(f'<circle cx="50" cy="104" r="24" fill="{fur}"/><circle cx="190" cy="104" r="24" fill="{fur}"/>'),
            f'<circle cx="50" cy="104" r="11" fill="{inner}"/><circle cx="190" cy="104" r="11" fill="{inner}"/>')


# --- what a figure carries (drawn over the body, beside the side arm's hand) ---

def ball():
    return g('<circle cx="46" cy="318" r="30" fill="#ff5a5f"/>'
             '<path d="M 18 312 Q 46 300 74 312 M 30 340 Q 46 290 60 292" fill="none" stroke="#ffffff" stroke-width="6"/>') + \
        '<path d="M 30 304 Q 36 296 46 294" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.6"/>'


def baby():
    return g('<ellipse cx="120" cy="250" rx="44" ry="36" fill="#ffc2dc"/><circle cx="120" cy="214" r="30" fill="#ffd9b8"/>'
             '<path fill="#ffc2dc" d="M 92 206 Q 96 178 120 178 Q 144 178 148 206 Q 120 194 92 206 Z"/>', thin=True) + \
        (f'<path d="M 108 214 Q 112 210 116 214 M 124 214 Q 128 210 132 214" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
         f'<circle cx="120" cy="228" r="4" fill="{INK}"/><circle cx="104" cy="224" r="6" fill="{CHEEK}" opacity="0.6"/>'
         f'<circle cx="136" cy="224" r="6" fill="{CHEEK}" opacity="0.6"/>')


def backpack(colour):
    # the straps over the shoulders; the pack itself shows beside the body (drawn before it)
    return g(f'<path d="M 92 186 Q 90 240 96 270 M 148 186 Q 150 240 144 270" fill="none" stroke="{colour}" stroke-width="10"/>', thin=True)


def pack_behind(colour):
    return g(f'<rect x="150" y="196" width="58" height="96" rx="20" fill="{colour}"/>'
             f'<rect x="166" y="246" width="34" height="30" rx="8" fill="#ffd23f"/>')


def book(colour):
    return g(f'<rect x="30" y="272" width="60" height="48" rx="6" fill="{colour}" transform="rotate(-10 60 296)"/>'
             '<path d="M 40 286 L 78 280 M 42 298 L 80 292" fill="none" stroke="#ffffff" stroke-width="5"/>', thin=True) + \
        side_hand()


def side_hand(skin="#ffd9b8"):
    return g(f'<circle cx="58" cy="280" r="16" fill="{skin}"/>')


def kite():
    return (g('<path fill="#ff5a5f" d="M 32 8 L 60 40 L 32 80 L 4 40 Z"/>'
              '<path d="M 32 8 L 32 80 M 4 40 L 60 40" fill="none"/>', thin=True)
            + '<path d="M 32 80 Q 40 150 24 200 Q 14 240 50 270" fill="none" stroke="#2b2140" stroke-width="3" stroke-linecap="round"/>'
            + g('<path fill="#ffd23f" d="M 30 100 L 20 110 L 36 116 Z"/><path fill="#3fa9f5" d="M 34 136 L 22 146 L 38 150 Z"/>', thin=True))


def dog():
    return (g('<path fill="none" d="M 58 288 Q 46 300 40 310" stroke-width="4"/>', thin=True)
            + g('<ellipse cx="40" cy="336" rx="36" ry="22" fill="#ffe6a8"/>'
                '<rect x="14" y="340" width="14" height="24" rx="6" fill="#ffe6a8"/><rect x="50" y="340" width="14" height="24" rx="6" fill="#ffe6a8"/>'
                '<circle cx="28" cy="308" r="22" fill="#ffe6a8"/><ellipse cx="12" cy="310" rx="9" ry="16" fill="#b87a4b"/>', thin=True)
            + f'<circle cx="24" cy="304" r="4" fill="{INK}"/><circle cx="38" cy="314" r="5" fill="{INK}"/>'
              '<rect x="10" y="320" width="36" height="6" rx="3" fill="#ff5a5f"/>')


def bags():
    return (g('<path d="M 38 300 Q 40 280 58 282 Q 76 280 78 300" fill="none" stroke-width="5"/>', thin=True)
            + g('<rect x="26" y="296" width="64" height="62" rx="10" fill="#ffd23f"/>'
                '<path fill="#7ac943" d="M 40 296 Q 44 276 54 282 Q 60 268 70 284 Z"/>')
            + side_hand("#b87a4b")
            # the second bag stands on the ground by her feet
            + g('<path d="M 188 312 Q 190 294 203 296 Q 216 294 218 312" fill="none" stroke-width="5"/>', thin=True)
            + g('<rect x="180" y="306" width="48" height="52" rx="10" fill="#ff7eb6"/>'
                '<path fill="#ff9f1c" d="M 192 306 Q 196 290 206 296 Z"/>'))


def bread():
    return g('<ellipse cx="58" cy="268" rx="40" ry="18" fill="#e8a85c" transform="rotate(-20 58 268)"/>'
             '<path d="M 34 270 L 42 258 M 52 266 L 60 252 M 70 258 L 78 246" fill="none" stroke-width="4"/>', thin=True) + side_hand()


def ice_cream():
    return (g('<circle cx="58" cy="226" r="22" fill="#ffc2dc"/><circle cx="58" cy="208" r="14" fill="#fff6b0"/>'
              '<path fill="#e8b04b" d="M 38 234 L 78 234 L 58 282 Z"/>', thin=True) + side_hand("#f0c89a"))


def bucket():
    return g('<path fill="#2ec4b6" d="M 30 296 L 86 296 L 78 350 L 38 350 Z"/>'
             '<path d="M 30 296 Q 58 264 86 296" fill="none" stroke-width="5"/>'
             '<path fill="#ffd23f" d="M 86 330 L 104 300 L 110 306 L 94 336 Z"/>', thin=True) + side_hand("#f5c9a0")


def surfboard():
    return g('<ellipse cx="34" cy="220" rx="28" ry="140" fill="#ff9f1c"/>'
             '<path d="M 34 82 L 34 358" fill="none" stroke="#ffffff" stroke-width="8"/>', thin=True)


def whistle():
    return (f'<path d="M 96 178 Q 120 226 144 178" fill="none" stroke="{INK}" stroke-width="4"/>'
            + g('<rect x="110" y="214" width="26" height="16" rx="6" fill="#ffd23f"/>', thin=True)
            + g('<path fill="#ffffff" d="M 110 250 L 130 250 L 130 236 L 144 236 L 144 250 L 158 250 L 158 264 L 144 264 '
                'L 144 278 L 130 278 L 130 264 L 110 264 Z" transform="translate(-14 0)"/>', thin=True))


def apron():
    return g('<path fill="#ffffff" d="M 88 214 L 152 214 L 164 306 Q 120 314 76 306 Z"/>', thin=True) + \
        f'<path d="M 92 214 Q 120 180 148 214" fill="none" stroke="{INK}" stroke-width="4"/>'


def headband(colour):
    return f'<path fill="{colour}" d="M 52 84 Q 120 56 188 84 L 188 100 Q 120 72 52 100 Z"/>'


def pocket_badge():
    return g('<circle cx="142" cy="226" r="12" fill="#ffd23f"/>', thin=True)


# --- animals: a body of their own, the same outline and size ---

def penguin():
    black, belly, orange = "#3a3350", "#ffffff", "#ff9f1c"
    body = (g(f'<ellipse cx="96" cy="352" rx="28" ry="14" fill="{orange}"/><ellipse cx="144" cy="352" rx="28" ry="14" fill="{orange}"/>')
            + g(f'<path fill="{black}" d="M 80 200 Q 50 230 42 290 L 62 292 Q 70 250 92 226 Z"/>')
            + g(f'<path fill="{black}" d="M 78 180 Q 120 160 162 180 Q 192 260 176 338 Q 120 356 64 338 Q 48 260 78 180 Z"/>'
                f'<path fill="{belly}" d="M 92 196 Q 120 186 148 196 Q 166 260 156 326 Q 120 338 84 326 Q 74 260 92 196 Z"/>')
            + '<path d="M 84 220 Q 88 200 100 194" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>'
            + g(f'<circle cx="120" cy="104" r="70" fill="{black}"/>'
                f'<path fill="{belly}" d="M 70 120 Q 70 64 104 70 Q 120 80 136 70 Q 170 64 170 120 Q 160 166 120 168 Q 80 166 70 120 Z"/>'
                f'<path fill="{orange}" d="M 104 128 L 136 128 L 120 148 Z"/>')
            + face(108, "none").replace('cy="130"', 'cy="136"'))
    flipper = arm(black, black, held="").replace(f'<circle cx="86" cy="46" r="20" fill="{black}"/>',
                                                 f'<ellipse cx="84" cy="44" rx="16" ry="24" fill="{black}" transform="rotate(30 84 44)"/>')
    return body, flipper


def monkey():
    fur, face_c = "#8a5a2b", "#f0c89a"
    ears, inner = animal_ears(fur, face_c)
    tail = f'<path d="M 172 290 Q 232 300 218 240 Q 208 210 226 200" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>' \
           f'<path d="M 172 290 Q 232 300 218 240 Q 208 210 226 200" fill="none" stroke="{fur}" stroke-width="8" stroke-linecap="round"/>'
    body = (tail + legs(fur) + side_arm(fur, face_c) + torso(fur)
            + g(f'<path fill="{face_c}" d="M 96 216 Q 120 204 144 216 Q 156 260 144 296 Q 120 304 96 296 Q 84 260 96 216 Z"/>', thin=True)
            + ears + inner
            + g(f'<circle cx="120" cy="104" r="70" fill="{fur}"/>'
                f'<path fill="{face_c}" d="M 66 118 Q 66 70 100 74 Q 120 86 140 74 Q 174 70 174 118 Q 166 164 120 166 Q 74 164 66 118 Z"/>')
            + '\n' + face(106, "smile").replace('cy="128"', 'cy="130"')
            + g(f'<path fill="{fur}" d="M 94 42 Q 104 20 114 38 Q 122 16 132 40" />', thin=True))
    return body, arm(fur, face_c)


# --- the cast: place, index, file name and what makes each one ---

def person(shirt, skin, leg, hair_under="", hair_top="", front="", behind="", extra="", arm_shirt=None, shoe=SHOE,
           mouth="smile", hand_arm=None):
    body = (behind + legs(leg, shoe) + side_arm(shirt, skin) + torso(shirt) + front
            + head(skin, hair_top, hair_under, mouth=mouth, extra=extra))
    return body, arm(arm_shirt or shirt, hand_arm or skin)


def cast():
    lh_under, lh_top = long_hair("#ffd23f")
    t_under, t_top = long_hair("#8a5a2b")
    gb_under, gb_top, gb_bows = pigtails("#3a3350", "#ffd23f")
    gk_under, gk_top, gk_bows = pigtails("#ff9f1c", "#7ac943")
    gu_under, gu_top, gu_bows = pigtails("#8a5a2b", "#ff7eb6")
    bun_under, bun_top = bun("#d9d9e3")
    lady_under, lady_top = bun("#8a5a2b")
    return [
        ("house_grandma", person("#ff7eb6", "#ffd9b8", "#b8b8c8", bun_under, bun_top, extra=glasses(), shoe="#5a5a70")),
        ("house_dad_baby", person("#7ac943", "#f0c89a", "#3a3350", hair_top=short_hair("#3a3350"), front=baby())),
        ("house_boy_ball", person("#ff9f1c", "#b87a4b", "#3fa9f5", hair_top=short_hair("#2b2140"), front=ball(),
                                  mouth="open")),
        ("school_teacher", person("#2ec4b6", "#f5c9a0", "#5a5a70", t_under, t_top, extra=glasses())),
        ("school_girl_backpack", person("#ffd23f", "#b87a4b", "#ffd9b8".replace("#ffd9b8", "#b87a4b"), gb_under, gb_top,
                                        front=backpack("#ff5a5f"), behind=pack_behind("#ff5a5f"), extra=gb_bows)),
        ("school_boy_book", person("#9b5de5", "#ffd9b8", "#3a3350", hair_top=short_hair("#ff9f1c"), front=book("#3fa9f5"))),
        ("park_jogger", person("#ff5a5f", "#8a5a2b", "#3fa9f5", hair_top=short_hair("#2b2140") + headband("#ffd23f"),
                               shoe="#ffffff", mouth="open")),
        ("park_girl_kite", person("#3fa9f5", "#ffd9b8", "#ffd9b8", gk_under, gk_top, behind=kite(), extra=gk_bows)),
        ("park_man_dog", person("#9b5de5", "#f0c89a", "#5a5a70", hair_top=cap("#ff5a5f"), front=dog())),
        ("shop_lady_bags", person("#ff5a5f", "#b87a4b", "#b87a4b", lady_under, lady_top, front=bags())),
        ("shop_baker", person("#ffffff", "#ffd9b8", "#5a5a70", hair_top=chef_hat(), front=apron() + bread())),
        ("shop_boy_ice_cream", person("#7ac943", "#f0c89a", "#ff9f1c", hair_top=short_hair("#8a5a2b"), front=ice_cream(),
                                      mouth="open")),
        ("zoo_zookeeper", person("#e8b04b", "#f5c9a0", "#8a5a2b", hair_top=brim_hat("#7ac943", "#3d9a5b"),
                                 front=pocket_badge())),
        ("zoo_penguin", penguin()),
        ("zoo_monkey", monkey()),
        ("beach_surfer", person("#2ec4b6", "#e8a85c", "#e8a85c", hair_top=short_hair("#ffd23f"), behind=surfboard(),
                                shoe="#ff9f1c", mouth="open")),
        ("beach_girl_bucket", person("#ff7eb6", "#f5c9a0", "#f5c9a0", gu_under, gu_top, front=bucket(), extra=gu_bows,
                                     shoe="#ffd23f")),
        ("beach_lifeguard", person("#ff5a5f", "#b87a4b", "#ffd23f", hair_top=cap("#ffffff", peak_right=False),
                                   front=whistle(), shoe="#ff9f1c")),
    ]


def svg(w, h, inner):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{inner}\n</svg>\n'


def files():
    out = {}
    for name, (body, arm_svg) in cast():
        out[f"{name}.svg"] = svg(240, 370, body)
        out[f"{name}_arm.svg"] = svg(120, 170, arm_svg)
        out[f"{name}_wave.svg"] = svg(300, 370, f'<g transform="translate(140 50)">{arm_svg}</g>\n{body}')
    return out


def pivots(settings):
    for name, _ in cast():
        settings[f"customers/{name}_arm"] = {"pivot": ARM_PIVOT}
    return settings


def settings_text(settings):
    # The file's own layout: one sprite a line.
    lines = [f'  {json.dumps(k)}: {json.dumps(v, separators=(", ", ": "))}' for k, v in settings.items()]
    return "{\n" + ",\n".join(lines) + "\n}\n"


def main():
    check = "--check" in sys.argv
    wrong = []
    written = files()
    for name, text in written.items():
        path = OUT / name
        if check:
            if not path.is_file() or path.read_text() != text:
                wrong.append(str(path))
        else:
            path.write_text(text)
    settings = json.loads(SETTINGS.read_text())
    text = settings_text(pivots(dict(settings)))
    if check:
        if SETTINGS.read_text() != text:
            wrong.append(str(SETTINGS))
    else:
        SETTINGS.write_text(text)
    for w in wrong:
        print(f"{w}: differs from what tools/customer_kit.py draws; run it again")
    if not check:
        print(f"{len(written)} customer pictures written to {OUT.relative_to(ROOT)}")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
