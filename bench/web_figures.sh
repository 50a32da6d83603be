#!/usr/bin/env bash
# The browser build's figures (needs `make web` first; not run by `make bench`):
# the download (every file the service worker keeps), raw and gzip-compressed,
# then the browser test: the journey in headless Chromium with the first drawn
# frame, the wasm memory, the wash's own frame work and frame intervals.
# Fails past 5 MB compressed.
set -euo pipefail
web=${1:-build-web}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/$web"
raw=0 packed=0
[ -f service-worker.js ] || { echo "no $web/service-worker.js: run make web first" >&2; exit 2; }
# Everything the page downloads: what its service worker caches, and the worker.
files=$(python3 -c 'import json, re; print("\n".join(f for f in json.loads(re.search(r"^const FILES = (.*);$", open("service-worker.js").read(), re.M).group(1)) if f != "./"))')
for f in $files service-worker.js; do
  [ -f "$f" ] || { echo "no $web/$f: run make web first" >&2; exit 2; }
  r=$(stat -c %s "$f") p=$(gzip -9c "$f" | wc -c)
  printf '%-30s %9d bytes, %9d gzip -9\n' "$f" "$r" "$p"
  raw=$((raw + r)) packed=$((packed + p))
done
printf 'download                       %9d bytes, %9d gzip -9 (goal: 5242880)\n' "$raw" "$packed"
cd "$root"
/usr/bin/python3 tools/web/browser_test.py "$web" --car 4
[ "$packed" -le 5242880 ]
