#!/usr/bin/env bash
# The W1 workload on this engine and on LOVE 11 (Debian's `love`), one after
# the other in one run, best of five each: LOVE's frame is its 600-frame run
# less its 0-frame run, over 600 (its own README's way); ours is w1_bench's
# frame at 300 tweens and 150 sensors (600 frames after the first).
# Usage: bench/w1_side_by_side.sh [BUILD] [PEERS_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
peers=${2:-}
if [ -z "$peers" ]; then
  for p in "$root/../shared/peers" "$root/../../shared/peers"; do
    [ -d "$p/love-w1" ] && peers=$p && break
  done
fi
[ -x "$build/w1_bench" ] || { echo "no $build/w1_bench: build first" >&2; exit 2; }
command -v love >/dev/null || { echo "LOVE is not installed (apt-get install love): ours only"; }

ours=$("$build/w1_bench" --benchmark_filter='W1/tweens:300/sensors:150' --benchmark_repetitions=5 \
  --benchmark_min_time=0.5 2>/dev/null | awk '/W1\/tweens:300\/sensors:150\/real_time / {
    for (i = 1; i <= NF; i++) if ($i ~ /^frame_us=/) { v = substr($i, 10) + 0; if (best == "" || v < best) best = v }
    for (i = 1; i <= NF; i++) if ($i ~ /^own_us=/) { o = substr($i, 8) + 0; if (own == "" || o < own) own = o }
  } END { printf "%.2f %.2f", best, own }')
echo "Tiny Taxi W1: ${ours% *} us a frame (engine's own, outside Box2D: ${ours#* } us), best of 5"

if command -v love >/dev/null && [ -n "$peers" ]; then
  run_love() {  # prints the ms LOVE reports for N frames, best of five
    local best=""
    for _ in 1 2 3 4 5; do
      ms=$(env -u DISPLAY love "$peers/love-w1" "$1" 2>/dev/null | sed -n 's/.* frames in \([0-9.]*\) ms.*/\1/p')
      best=$(awk -v a="$best" -v b="$ms" 'BEGIN { print (a == "" || b < a) ? b : a }')
    done
    echo "$best"
  }
  full=$(run_love 600)
  empty=$(run_love 0)
  awk -v f="$full" -v e="$empty" 'BEGIN { printf "LOVE W1: %.2f us a frame ((%.2f - %.2f ms) / 600)\n", (f - e) * 1000 / 600, f, e }'
fi
