#!/usr/bin/env bash
# The browser build on a tablet with a slow CPU (needs `make web` first; not
# run by `make bench` or CI): a 1180x820 page at two pixels a point, touch,
# Chromium's CPU throttled 4x, through the wash and the road. Prints the main
# thread's busy share, frames a second, the longest gap between frames, the
# first drawn frame's time and the machine's cores and load
# (tools/web/tablet_bench.py). BENCH_WEBGL=0 runs it in a browser without
# WebGL, where the game draws with SDL's software renderer.
# Usage: bench/web_tablet.sh [BUILD_DIR] [RATE]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
web=${1:-$root/build-web}
rate=${2:-4}
[ -f "$web/index.html" ] || { echo "no $web/index.html: run make web first" >&2; exit 2; }
flags=()
[ "${BENCH_WEBGL:-1}" = 0 ] && flags+=(--no-webgl)
/usr/bin/python3 "$root/tools/web/tablet_bench.py" "$web" --rate "$rate" "${flags[@]}"
