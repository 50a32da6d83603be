#!/usr/bin/env python3
"""Writes the page's shell with the game's pictures in it (web/shell.html's
@PICTURE:folder/name@ as the SVG of assets/sprites/folder/name.svg), so that
the loading picture shows before any other file has come. The file is only
rewritten when it changes, so an unchanged shell does not link the game again.

Usage: page_shell.py SOURCE_ROOT OUTPUT
"""
import base64
import os
import re
import sys


def main():
    root, out = sys.argv[1], sys.argv[2]
    with open(os.path.join(root, "web", "shell.html")) as f:
        shell = f.read()

    def picture(m):
        with open(os.path.join(root, "assets", "sprites", m.group(1) + ".svg"), "rb") as svg:
            return "data:image/svg+xml;base64," + base64.b64encode(svg.read()).decode()

    page = re.sub(r"@PICTURE:([a-z0-9_/]+)@", picture, shell)
    if os.path.exists(out) and open(out).read() == page:
        return
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "w") as f:
        f.write(page)


if __name__ == "__main__":
    main()
