#!/usr/bin/env python3
"""Checks the art and sounds against the rules the engine's loaders need:
every SVG parses, has pixel width and height matching its viewBox, and uses only
elements SDL2_image's rasteriser draws (no text, images, references, filters,
clips, masks or patterns) and gradients it reads as meant (fractions of the
shape written as percentages); every WAV is mono 22050 Hz 16-bit; each folder stays
under 3 MB. Prints one line per problem, naming the file, and exits 1 if any.
    python3 tools/check_art.py [--assets DIR]
"""
import argparse
import sys
import wave
import xml.etree.ElementTree as ET
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NS = "{http://www.w3.org/2000/svg}"
ALLOWED = {"svg", "g", "defs", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}
GRADIENT_POINTS = ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy")
LIMIT = 3 * 1024 * 1024
# the game's art; other folders (e.g. shapes/, the engine's own test sprites) follow looser rules
ART_FOLDERS = ("backgrounds", "cars", "customers", "fuel", "repair", "road", "scenery", "streets", "surprises", "ui", "wash", "weather")


def check_svg(path, problems):
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        problems.append(f"{path}: not well-formed XML ({e})")
        return
    w, h, vb = root.get("width", ""), root.get("height", ""), root.get("viewBox", "")
    try:
        wv, hv = float(w.removesuffix("px")), float(h.removesuffix("px"))
        box = [float(v) for v in vb.replace(",", " ").split()]
        if box != [0, 0, wv, hv]:
            problems.append(f"{path}: viewBox '{vb}' does not match width {w} and height {h}")
    except ValueError:
        problems.append(f"{path}: width, height and viewBox must be plain pixel numbers")
    for el in root.iter():
        tag = el.tag.removeprefix(NS)
        if tag not in ALLOWED:
            problems.append(f"{path}: element <{tag}> is not drawn by the game's SVG loader")
        if tag in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            check_gradient(path, el, problems)
        for key, value in el.attrib.items():
            if key.endswith("href") or ("url(" in value and not value.startswith("url(#")):
                problems.append(f"{path}: external reference in {key}")


def check_gradient(path, el, problems):
    """SDL2_image's rasteriser reads a plain number in a gradient of the shape's box as pixels, not as a
    fraction of the box: y2="1" ends the gradient one pixel down and paints the rest with the last stop."""
    for key in GRADIENT_POINTS:
        value = el.get(key, "").strip()
        try:
            fraction = float(value)
        except ValueError:
            continue
        problems.append(f"{path}: gradient '{el.get('id', '')}' gives {key}=\"{value}\" as a plain number, which the game "
                        f"draws as pixels; write the fraction of the shape as a percentage ({key}=\"{fraction * 100:g}%\")")


def check_wav(path, problems):
    try:
        with wave.open(str(path)) as w:
            if (w.getnchannels(), w.getframerate(), w.getsampwidth()) != (1, 22050, 2):
                problems.append(f"{path}: must be mono, 22050 Hz, 16-bit")
            if w.getnframes() / 22050 > 3.0:
                problems.append(f"{path}: longer than 3 seconds")
    except wave.Error as e:
        problems.append(f"{path}: not a readable WAV ({e})")


def main():
    parser = argparse.ArgumentParser(description="Checks the game's art and sounds.")
    parser.add_argument("--assets", type=Path, default=ROOT / "assets", help="the assets folder (default: the repository's)")
    assets = parser.parse_args().assets.resolve()
    sprites, sounds = assets / "sprites", assets / "sounds"
    problems = []
    svgs = sorted(p for f in ART_FOLDERS for p in (sprites / f).rglob("*.svg"))
    for p in svgs:
        check_svg(p, problems)
    wavs = sorted(sounds.glob("*.wav"))
    for p in wavs:
        check_wav(p, problems)
    for folder in (sprites, sounds):
        size = sum(p.stat().st_size for p in folder.rglob("*") if p.is_file())
        if size > LIMIT:
            problems.append(f"{folder}: {size} bytes, over the 3 MB budget")
        print(f"{folder.relative_to(assets.parent)}: {size / 1024:.0f} KiB")
    print(f"{len(svgs)} SVG files, {len(wavs)} WAV files")
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
