#!/usr/bin/env python3
"""The page's copy of the assets (tools/web/web_assets.py), made from the real
assets folder: every sound the manifest names is there under its own name,
each WAV as Ogg Vorbis of the same length in samples (a loop keeps its seam),
every other file byte for byte; a second run rewrites nothing and a file gone
from the assets goes from the copy; a WAV and an Ogg of one name are refused,
naming the file.

Usage: web_assets_test.py SOURCE_ROOT
"""
import filecmp
import json
import os
import shutil
import subprocess
import sys
import tempfile

root = os.path.abspath(sys.argv[1])
tool = os.path.join(root, "tools", "web", "web_assets.py")
assets = os.path.join(root, "assets")
failures = []


def samples(path):
    return int(subprocess.run(["soxi", "-s", path], capture_output=True, text=True, check=True).stdout)


with tempfile.TemporaryDirectory() as tmp:
    out = os.path.join(tmp, "assets")
    subprocess.run([sys.executable, tool, assets, out], check=True)
    sounds = os.path.join(assets, "sounds")
    with open(os.path.join(sounds, "manifest.json")) as f:
        clips = json.load(f)["clips"]
    wavs = 0
    for clip in clips:
        source = next((os.path.join(sounds, clip + e) for e in (".wav", ".ogg")
                       if os.path.isfile(os.path.join(sounds, clip + e))), None)
        packed = [e for e in (".wav", ".ogg") if os.path.isfile(os.path.join(out, "sounds", clip + e))]
        if packed != [".ogg"]:
            failures.append(f"{clip}: the page holds {packed or 'nothing'}, not one Ogg file")
            continue
        ogg = os.path.join(out, "sounds", clip + ".ogg")
        with open(ogg, "rb") as f:
            if f.read(4) != b"OggS":
                failures.append(f"{ogg} is not an Ogg stream")
        if source and source.endswith(".wav"):
            wavs += 1
            if samples(source) != samples(ogg):
                failures.append(f"{clip}: {samples(ogg)} samples in the page, {samples(source)} in the WAV")
        elif source and not filecmp.cmp(source, ogg, shallow=False):
            failures.append(f"{clip}: the Ogg file was not copied as it is")
    if wavs == 0:
        failures.append("no WAV sound was found to pack: the check checked nothing")
    for folder, _, files in os.walk(assets):
        for name in files:
            if name.endswith(".wav"):
                continue
            rel = os.path.relpath(os.path.join(folder, name), assets)
            if not filecmp.cmp(os.path.join(assets, rel), os.path.join(out, rel), shallow=False):
                failures.append(f"{rel} differs in the page's copy")

    # Again: nothing rewritten; a file no longer in the assets leaves the copy.
    before = {os.path.join(d, n): os.stat(os.path.join(d, n)).st_mtime_ns for d, _, fs in os.walk(out) for n in fs}
    stale = os.path.join(out, "sounds", "gone.ogg")
    open(stale, "wb").close()
    subprocess.run([sys.executable, tool, assets, out], check=True)
    after = {os.path.join(d, n): os.stat(os.path.join(d, n)).st_mtime_ns for d, _, fs in os.walk(out) for n in fs}
    if after != before:
        failures.append("a second run changed the copy: "
                        f"{sorted(set(before.items()) ^ set(after.items()))[:3]}")

    # One name, two sounds: refused, naming the file.
    twice = os.path.join(tmp, "twice")
    os.makedirs(os.path.join(twice, "sounds"))
    shutil.copy(os.path.join(sounds, "click.wav"), os.path.join(twice, "sounds", "click.wav"))
    shutil.copy(os.path.join(sounds, "click.wav"), os.path.join(twice, "sounds", "click.ogg"))
    refused = subprocess.run([sys.executable, tool, twice, os.path.join(tmp, "twice-out")],
                             capture_output=True, text=True)
    if refused.returncode == 0 or "click.wav" not in refused.stderr:
        failures.append(f"a WAV beside an Ogg of its name was not refused by name: {refused.stderr.strip()}")

for f in failures:
    print(f"web assets: {f}", file=sys.stderr)
sys.exit(1 if failures else 0)
