#!/usr/bin/env python3
"""Prints a libFuzzer dictionary of every object key, component kind, field
name and short string the shipped scenes and prefabs use, so mutations speak
the scene format."""
import json
import pathlib
import sys


def words(value, out):
    if isinstance(value, dict):
        for key, v in value.items():
            out.add(key)
            words(v, out)
    elif isinstance(value, list):
        for v in value:
            words(v, out)
    elif isinstance(value, str) and len(value) <= 40:
        out.add(value)


def main():
    assets = pathlib.Path(sys.argv[1])
    found = set()
    for f in sorted(assets.glob("scenes/*.json")) + sorted(assets.glob("prefabs/*.json")):
        words(json.loads(f.read_text()), found)
    for w in sorted(found):
        # libFuzzer reads printable ASCII with \\ and \" escapes only.
        if w.isascii() and w.isprintable():
            print(json.dumps(json.dumps(w)))


main()
