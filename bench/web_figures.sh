#!/usr/bin/env bash
# The browser build's figures (needs `make web` first; not run by `make bench`):
# the download, raw and gzip-compressed, then the journey in headless Chromium
# with the first drawn frame, the wasm memory and the wash's frame intervals.
# Fails past 5 MB compressed.
set -euo pipefail
web=${1:-build-web}
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root/$web"
raw=0 packed=0
for f in index.html index.js index.wasm index.data; do
  [ -f "$f" ] || { echo "no $web/$f: run make web first" >&2; exit 2; }
  r=$(stat -c %s "$f") p=$(gzip -9c "$f" | wc -c)
  printf '%-11s %9d bytes, %9d gzip -9\n' "$f" "$r" "$p"
  raw=$((raw + r)) packed=$((packed + p))
done
printf 'download    %9d bytes, %9d gzip -9 (goal: 5242880)\n' "$raw" "$packed"
cd "$root"
/usr/bin/python3 tools/web/browser_test.py "$web" --car 4
[ "$packed" -le 5242880 ]
