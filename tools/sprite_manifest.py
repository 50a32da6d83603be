#!/usr/bin/env python3
"""Writes assets/sprites/manifest.json: every sprite's pixel size, pivot and
pixels per unit, so that headless runs know sprite bounds without drawing.

Sizes come from the SVG root's width/height (or its viewBox) and from the PNG
header. Pivot (default the centre) and pixels per unit (default 100) may be
set per sprite in assets/sprites/sprite_settings.json:
    {"cars/taxi0": {"pivot": [0.5, 0], "pixels_per_unit": 120}}

    tools/sprite_manifest.py            write the manifest
    tools/sprite_manifest.py --check    exit 1 when the manifest is not current
"""

import argparse
import json
import re
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

DEFAULT_PIVOT = [0.5, 0.5]
DEFAULT_PPU = 100
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class SpriteError(Exception):
    pass


def svg_length(value, file, field):
    m = re.fullmatch(r"\s*([0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)\s*(px)?\s*", value)
    if not m:
        raise SpriteError(f"{file}: attribute '{field}' is '{value}'; give pixels (a number, or a number with px)")
    return float(m.group(1))


def svg_size(file):
    try:
        root = ET.parse(file).getroot()
    except ET.ParseError as e:
        raise SpriteError(f"{file}: not well-formed XML ({e})")
    if not root.tag.endswith("svg"):
        raise SpriteError(f"{file}: the root element is not <svg>")
    width, height = root.get("width"), root.get("height")
    if width is not None and height is not None and "%" not in width + height:
        return svg_length(width, file, "width"), svg_length(height, file, "height")
    box = root.get("viewBox")
    if box is None:
        raise SpriteError(f"{file}: the <svg> element needs width and height, or a viewBox")
    parts = re.split(r"[\s,]+", box.strip())
    if len(parts) != 4:
        raise SpriteError(f"{file}: attribute 'viewBox' must hold four numbers")
    try:
        return float(parts[2]), float(parts[3])
    except ValueError:
        raise SpriteError(f"{file}: attribute 'viewBox' must hold four numbers")


def png_size(file):
    with open(file, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        raise SpriteError(f"{file}: not a PNG file (no PNG signature and IHDR header)")
    return struct.unpack(">II", head[16:24])


def number(v):
    return int(v) if float(v).is_integer() else round(float(v), 4)


def read_settings(sprites_dir):
    file = sprites_dir / "sprite_settings.json"
    if not file.exists():
        return {}
    try:
        settings = json.loads(file.read_text(encoding="utf-8"))
    except json.JSONDecodeError as e:
        raise SpriteError(f"{file}: {e}")
    if not isinstance(settings, dict):
        raise SpriteError(f"{file}: must be an object of sprite names")
    return settings


def build(assets_dir):
    sprites_dir = assets_dir / "sprites"
    settings = read_settings(sprites_dir)
    sprites = {}
    files = sorted(p for p in sprites_dir.rglob("*") if p.suffix.lower() in (".svg", ".png") and p.is_file())
    for file in files:
        name = file.relative_to(sprites_dir).with_suffix("").as_posix()
        if name in sprites:
            raise SpriteError(f"{file}: a sprite named '{name}' exists twice (as .svg and .png)")
        w, h = svg_size(file) if file.suffix.lower() == ".svg" else png_size(file)
        own = settings.get(name, {})
        pivot = own.get("pivot", DEFAULT_PIVOT)
        ppu = own.get("pixels_per_unit", DEFAULT_PPU)
        where = f"{sprites_dir / 'sprite_settings.json'}: sprite '{name}'"
        if not (isinstance(pivot, list) and len(pivot) == 2 and all(isinstance(v, (int, float)) for v in pivot)):
            raise SpriteError(f"{where}: field 'pivot' must be [x, y]")
        if not isinstance(ppu, (int, float)) or ppu <= 0:
            raise SpriteError(f"{where}: field 'pixels_per_unit' must be a number above 0")
        sprites[name] = {"width": number(w), "height": number(h), "pivot": [number(v) for v in pivot],
                         "pixels_per_unit": number(ppu)}
    for name in settings:
        if name not in sprites:
            raise SpriteError(f"{sprites_dir / 'sprite_settings.json'}: sprite '{name}' has no SVG or PNG file")
    return json.dumps({"sprites": sprites}, indent=2, sort_keys=True) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=Path(__file__).resolve().parent.parent / "assets")
    parser.add_argument("--check", action="store_true", help="only compare with the manifest on disk")
    args = parser.parse_args()
    manifest = args.assets / "sprites" / "manifest.json"
    try:
        text = build(args.assets)
    except (SpriteError, OSError) as e:
        print(f"sprite_manifest: {e}", file=sys.stderr)
        return 2
    if args.check:
        current = manifest.read_text(encoding="utf-8") if manifest.exists() else ""
        if current != text:
            print(f"sprite_manifest: {manifest} is not current; run tools/sprite_manifest.py", file=sys.stderr)
            return 1
        return 0
    manifest.parent.mkdir(parents=True, exist_ok=True)
    manifest.write_text(text, encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
