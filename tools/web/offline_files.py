#!/usr/bin/env python3
"""Makes the built game installable and playable offline: the shipped pages
(assets/docs, opened by the menus' links) beside the game, the game's icon
at the sizes a home screen asks for (and a maskable one, its taxi inside the
circle every launcher's mask keeps), the web app manifest, the service worker
with this build's version and every file it caches with its SHA-256, the game
files' sizes in the page (for its loading picture), and a brotli and a gzip
copy beside each file for hosts that serve those.

Usage: offline_files.py BUILD_DIR SOURCE_ROOT
"""
import gzip
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys

GAME_FILES = ["index.html", "index.js", "index.wasm", "index.data"]
ICON_SIZES = [192, 512]
MASKABLE_SIZE = 512
# The launcher's mask keeps at least a centred circle of 40% of the icon's size;
# the icon's sky disc (122 of its 256 px) fits in it at this share of the size.
MASKABLE_SHARE = 0.74
MASKABLE_BACKGROUND = "#bfe9ff"
# What the page downloads itself, with a taxi driving along as the bytes come (shell.html).
PAGE_BYTES = re.compile(r"bytes: \{/\*@GAME_BYTES@\*/[^}]*\}")


def maskable_icon(icon_svg, out):
    """The icon on a full-bleed square of its sky, small enough for any mask."""
    with open(icon_svg) as f:
        icon = f.read()
    inner = MASKABLE_SIZE * MASKABLE_SHARE
    at = (MASKABLE_SIZE - inner) / 2
    icon = icon.replace("<svg ", f'<svg x="{at:g}" y="{at:g}" width="{inner:g}" height="{inner:g}" ', 1)
    icon = re.sub(r' width="256" height="256"', "", icon, count=1)
    square = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{MASKABLE_SIZE}" height="{MASKABLE_SIZE}" '
              f'viewBox="0 0 {MASKABLE_SIZE} {MASKABLE_SIZE}">'
              f'<rect width="{MASKABLE_SIZE}" height="{MASKABLE_SIZE}" fill="{MASKABLE_BACKGROUND}"/>{icon}</svg>')
    subprocess.run(["rsvg-convert", "-w", str(MASKABLE_SIZE), "-h", str(MASKABLE_SIZE), "-o", out],
                   input=square.encode(), check=True)


def fill_page_sizes(out):
    """The page's own downloads with their sizes, however the host compresses them."""
    path = os.path.join(out, "index.html")
    with open(path) as f:
        page = f.read()
    sizes = ", ".join(f'"{f}": {os.path.getsize(os.path.join(out, f))}' for f in ("index.js", "index.wasm", "index.data"))
    filled, n = PAGE_BYTES.subn(lambda _: "bytes: {/*@GAME_BYTES@*/" + sizes + "}", page)
    if n != 1:
        sys.exit("offline files: index.html has no place for the game's sizes (web/shell.html's @GAME_BYTES@)")
    with open(path, "w") as f:
        f.write(filled)


def precompress(out, files):
    """file.br and file.gz beside each file; their totals in bytes."""
    totals = {"br": 0, "gz": 0}
    for f in files:
        path = os.path.join(out, f)
        subprocess.run(["brotli", "-f", "-q", "11", "-o", path + ".br", path], check=True)
        with open(path, "rb") as src, open(path + ".gz", "wb") as dst:
            dst.write(gzip.compress(src.read(), compresslevel=9, mtime=0))
        totals["br"] += os.path.getsize(path + ".br")
        totals["gz"] += os.path.getsize(path + ".gz")
    return totals


def main():
    out, root = sys.argv[1], sys.argv[2]
    for f in GAME_FILES:
        if not os.path.isfile(os.path.join(out, f)):
            sys.exit(f"offline files: {out}/{f} is missing (the game was not built)")

    fill_page_sizes(out)

    # The pages the links open, as same-origin addresses (assets/docs/NAME).
    docs = os.path.join(out, "assets", "docs")
    shutil.rmtree(docs, ignore_errors=True)
    shutil.copytree(os.path.join(root, "assets", "docs"), docs)
    pages = sorted(f"assets/docs/{name}" for name in os.listdir(docs))

    icon_svg = os.path.join(root, "packaging", "tinytaxi.svg")
    shutil.copyfile(icon_svg, os.path.join(out, "icon.svg"))
    icons = []
    for size in ICON_SIZES:
        name = f"icon-{size}.png"
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", os.path.join(out, name), icon_svg],
                       check=True)
        icons.append({"src": name, "sizes": f"{size}x{size}", "type": "image/png", "purpose": "any"})
    maskable_icon(icon_svg, os.path.join(out, f"icon-maskable-{MASKABLE_SIZE}.png"))
    icons.append({"src": f"icon-maskable-{MASKABLE_SIZE}.png", "sizes": f"{MASKABLE_SIZE}x{MASKABLE_SIZE}",
                  "type": "image/png", "purpose": "maskable"})
    icons.append({"src": "icon.svg", "sizes": "any", "type": "image/svg+xml", "purpose": "any"})

    manifest = {
        "name": "Tiny Taxi",
        "short_name": "Tiny Taxi",
        "description": "Drive, wash, fuel and mend a little taxi: a touch game for small children.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": "#000000",
        "theme_color": "#ffd21f",
        "icons": icons,
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w") as f:
        json.dump(manifest, f, indent=2)
        f.write("\n")

    # "./" is what an installed game opens: the same page as index.html.
    cached = ["./", *GAME_FILES, "manifest.webmanifest", "icon.svg", *(i["src"] for i in icons[:-1]), *pages]
    hashes = {}
    digest = hashlib.sha256()
    for f in cached:
        with open(os.path.join(out, "index.html" if f == "./" else f), "rb") as data:
            hashes[f] = hashlib.sha256(data.read()).hexdigest()
        if f != "./":
            digest.update(f.encode() + b"\0" + bytes.fromhex(hashes[f]))
    version = digest.hexdigest()[:16]
    with open(os.path.join(root, "web", "service_worker.js")) as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(version)).replace("@FILES@", json.dumps(hashes))
    with open(os.path.join(out, "service-worker.js"), "w") as f:
        f.write(worker)
    print(f"web: offline version {version}, {len(cached)} files cached")
    totals = precompress(out, [*cached[1:], "service-worker.js"])
    print(f"web: the site is {totals['br'] / 1e6:.2f} MB with brotli, {totals['gz'] / 1e6:.2f} MB with gzip")


if __name__ == "__main__":
    main()
