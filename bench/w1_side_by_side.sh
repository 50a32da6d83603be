#!/usr/bin/env bash
# The W1 workload on this engine and on LOVE 11 (Debian's `love`), in turns
# within one run so that the machine's load falls on both alike: each round
# runs ours (w1_bench's frame at 300 tweens and 150 sensors, 600 frames after
# the first), then LOVE's 600-frame and 0-frame runs (its frame is their
# difference over 600, its own README's way). Medians, with the spread.
# Usage: bench/w1_side_by_side.sh [BUILD] [PEERS_DIR]
# ROUNDS (default 7) rounds; CORE pins every run to that CPU (taskset).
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
rounds=${ROUNDS:-7}
pin=()
[ -n "${CORE:-}" ] && pin=(taskset -c "$CORE")
[ -x "$build/w1_bench" ] || { echo "no $build/w1_bench: build first" >&2; exit 2; }
have_love=1
command -v love >/dev/null && [ -n "$peers" ] || { have_love=0; echo "LOVE is not installed (apt-get install love): ours only"; }

love_ms() {  # the ms LOVE reports for N frames
  env -u DISPLAY "${pin[@]}" love "$peers/love-w1" "$1" 2>/dev/null | sed -n 's/.* frames in \([0-9.]*\) ms.*/\1/p'
}

ours_frame=() ours_own=() love_frame=()
for ((r = 0; r < rounds; r++)); do
  line=$("${pin[@]}" "$build/w1_bench" --benchmark_filter='^W1/tweens:300/sensors:150/' --benchmark_min_time=0.3 \
    2>/dev/null | awk '/^W1\/tweens:300\/sensors:150\// {
      for (i = 1; i <= NF; i++) { if ($i ~ /^frame_us=/) f = substr($i, 10); if ($i ~ /^own_us=/) o = substr($i, 8) }
      print f, o }')
  ours_frame+=("${line% *}")
  ours_own+=("${line#* }")
  if [ "$have_love" = 1 ]; then
    full=$(love_ms 600)
    empty=$(love_ms 0)
    love_frame+=("$(awk -v f="$full" -v e="$empty" 'BEGIN { printf "%.3f", (f - e) * 1000 / 600 }')")
  fi
done

summary() {  # median (min-max) of the numbers given
  printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f us (%.2f-%.2f)", m, v[1], v[NR] }'
}
echo "W1, $rounds rounds${CORE:+ on CPU $CORE}, median (min-max):"
echo "  Tiny Taxi frame:      $(summary "${ours_frame[@]}")"
echo "  Tiny Taxi own time:   $(summary "${ours_own[@]}")  (the frame outside Box2D's steps)"
if [ "$have_love" = 1 ]; then
  echo "  LOVE frame:           $(summary "${love_frame[@]}")"
  diffs=()
  for ((r = 0; r < rounds; r++)); do
    diffs+=("$(awk -v a="${ours_frame[r]}" -v b="${love_frame[r]}" 'BEGIN { printf "%.3f", a - b }')")
  done
  echo "  ours less LOVE:       $(summary "${diffs[@]}")  (round by round)"
fi
