#!/usr/bin/env python3
"""Makes the built game installable and playable offline: the shipped pages
(assets/docs, opened by the menus' links) beside the game, the game's icon
at the sizes a home screen asks for, the web app manifest, and the service
worker with this build's version and the list of every file it caches.

Usage: offline_files.py BUILD_DIR SOURCE_ROOT
"""
import hashlib
import json
import os
import shutil
import subprocess
import sys

GAME_FILES = ["index.html", "index.js", "index.wasm", "index.data"]
ICON_SIZES = [192, 512]


def main():
    out, root = sys.argv[1], sys.argv[2]
    for f in GAME_FILES:
        if not os.path.isfile(os.path.join(out, f)):
            sys.exit(f"offline files: {out}/{f} is missing (the game was not built)")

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
    digest = hashlib.sha256()
    for f in cached[1:]:
        digest.update(f.encode() + b"\0")
        with open(os.path.join(out, f), "rb") as data:
            digest.update(hashlib.sha256(data.read()).digest())
    version = digest.hexdigest()[:16]
    with open(os.path.join(root, "web", "service_worker.js")) as f:
        worker = f.read()
    worker = worker.replace("'@VERSION@'", json.dumps(version)).replace("@FILES@", json.dumps(cached))
    with open(os.path.join(out, "service-worker.js"), "w") as f:
        f.write(worker)
    print(f"web: offline version {version}, {len(cached)} files cached")


if __name__ == "__main__":
    main()
