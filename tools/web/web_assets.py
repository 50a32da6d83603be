#!/usr/bin/env python3
"""The page's copy of the game's assets, packed into index.data: the same files
under the same names, except each sound effect and voice line as Ogg Vorbis
(quality 6) in place of its WAV. The game finds a sound by its name, trying
NAME.wav and then NAME.ogg, and SDL_mixer reads either; the WAVs are a quarter
of the site with brotli and a sixth of that as Vorbis, which is transparent
for these clips (22 kHz mono synth and speech). Only changed files are
rewritten, so an unchanged build packs the same bytes.

Usage: web_assets.py SOURCE_ASSETS OUT_DIR
"""
import os
import shutil
import subprocess
import sys

QUALITY = "6"


def main():
    src, out = (os.path.abspath(a) for a in sys.argv[1:3])
    wanted = set()
    for folder, _, files in os.walk(src):
        rel = os.path.relpath(folder, src)
        os.makedirs(os.path.join(out, rel), exist_ok=True)
        for name in files:
            source = os.path.join(folder, name)
            stem, ext = os.path.splitext(name)
            as_ogg = ext == ".wav"
            target = os.path.normpath(os.path.join(out, rel, stem + ".ogg" if as_ogg else name))
            if as_ogg and os.path.exists(os.path.join(folder, stem + ".ogg")):
                sys.exit(f"web assets: {source} and {stem}.ogg beside it would be one sound in the page")
            wanted.add(target)
            if os.path.exists(target) and os.path.getmtime(target) >= os.path.getmtime(source):
                continue
            if as_ogg:
                subprocess.run(["sox", source, "-C", QUALITY, target], check=True)
            else:
                shutil.copy2(source, target)
    for folder, _, files in os.walk(out, topdown=False):
        for name in files:
            if os.path.join(folder, name) not in wanted:
                os.remove(os.path.join(folder, name))
        if not os.listdir(folder):
            os.rmdir(folder)


if __name__ == "__main__":
    main()
