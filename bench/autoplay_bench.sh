#!/usr/bin/env bash
# `taxi --autoplay --headless`: one car's whole journey, from the opening
# screen back to the map, measured by /usr/bin/time -v as the best wall time
# and the largest peak memory of three runs, with the game time it played.
# Fails past 3 s wall, 200 MB, or less than 50 times faster than real time,
# and when the journey was not played to its end.
# Usage: bench/autoplay_bench.sh [BUILD] [CAR] [ASSETS]
set -euo pipefail
build=${1:-build}
car=${2:-0}
assets=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

best_ms=999999
peak_kb=0
game_s=0
for run in 1 2 3; do
  rm -f "$work/settings.db"
  status=0
  /usr/bin/time -v "$taxi" --autoplay --headless --car "$car" --assets "${assets:-$root/assets}" --settings "$work/settings.db" \
    >"$work/out.txt" 2>"$work/time.txt" || status=$?
  summary=$(grep -E '^autoplay (finished|did not finish)' "$work/out.txt" || true)
  if [ "$status" -ne 0 ]; then
    echo "the autoplay did not play the journey to its end (status $status):"
    echo "${summary:-$(tail -5 "$work/out.txt")}"
    grep '^\[engine error\]' "$work/out.txt" | head -5 || true
    exit 1
  fi
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  ms=$(awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%d", s * 1000 }' <<<"$wall")
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  game_s=$(sed -n 's/.* in \([0-9.]*\) s of game time.*/\1/p' <<<"$summary")
  [ "$ms" -lt "$best_ms" ] && best_ms=$ms
  [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
done
speedup=$(awk -v g="$game_s" -v ms="$best_ms" 'BEGIN { printf "%d", (ms > 0 ? g * 1000 / ms : 999999) }')
echo "autoplay of car $car's journey: ${game_s} s of game time in ${best_ms} ms wall (best of 3), ${speedup}x real time," \
  "$((peak_kb / 1024)) MB peak"
status=0
[ "$best_ms" -lt 3000 ] || { echo "over 3 s"; status=1; }
[ "$peak_kb" -lt $((200 * 1024)) ] || { echo "over 200 MB"; status=1; }
[ "$speedup" -ge 50 ] || { echo "less than 50 times faster than real time"; status=1; }
exit $status
