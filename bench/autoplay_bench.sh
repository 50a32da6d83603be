#!/usr/bin/env bash
# `taxi --autoplay --headless`: one car's whole journey, from the opening
# screen back to the map, over RUNS runs (default 5): the whole process's
# wall time and its peak memory (/usr/bin/time -v) as medians with their
# spread, and the game time it played, beside the machine's cores and load. Fails when the median passes 3 s wall or 200 MB or is less than 50
# times faster than real time, and when the journey was not played to its end.
# Usage: bench/autoplay_bench.sh [BUILD] [CAR] [ASSETS]   (CORE pins the runs to that CPU)
set -euo pipefail
build=${1:-build}
car=${2:-0}
assets=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

pin=()
[ -n "${CORE:-}" ] && pin=(taskset -c "$CORE")
runs=${RUNS:-5}
walls=()
peaks=()
game_s=0
for ((run = 0; run < runs; run++)); do
  rm -f "$work/settings.db"
  status=0
  began=$(date +%s%N)
  /usr/bin/time -v "${pin[@]}" "$taxi" --autoplay --headless --car "$car" --assets "${assets:-$root/assets}" --settings "$work/settings.db" \
    >"$work/out.txt" 2>"$work/time.txt" || status=$?
  summary=$(grep -E '^autoplay (finished|did not finish)' "$work/out.txt" || true)
  if [ "$status" -ne 0 ]; then
    echo "the autoplay did not play the journey to its end (status $status):"
    echo "${summary:-$(tail -5 "$work/out.txt")}"
    grep '^\[engine error\]' "$work/out.txt" | head -5 || true
    exit 1
  fi
  ended=$(date +%s%N)
  ms=$(( (ended - began) / 1000000 ))  # the whole process, to the millisecond
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  game_s=$(sed -n 's/.* in \([0-9.]*\) s of game time.*/\1/p' <<<"$summary")
  walls+=("$ms")
  peaks+=("$kb")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
lowest() { printf '%s\n' "$@" | sort -n | head -1; }
highest() { printf '%s\n' "$@" | sort -n | tail -1; }
mid_ms=$(median "${walls[@]}")
mid_kb=$(median "${peaks[@]}")
speedup=$(awk -v g="$game_s" -v ms="$mid_ms" 'BEGIN { printf "%d", (ms > 0 ? g * 1000 / ms : 999999) }')
echo "autoplay of car $car's journey on $(nproc) cores${CORE:+ (CPU $CORE)}, load $(cut -d' ' -f1-3 /proc/loadavg):" \
  "${game_s} s of game time in ${mid_ms} ms wall (median of $runs, $(lowest "${walls[@]}")-$(highest "${walls[@]}") ms)," \
  "${speedup}x real time, $((mid_kb / 1024)) MiB peak (median; $((  $(highest "${peaks[@]}") / 1024 )) MiB at most)"
status=0
[ "$mid_ms" -lt 3000 ] || { echo "over 3 s"; status=1; }
[ "$mid_kb" -lt $((200 * 1024)) ] || { echo "over 200 MB"; status=1; }
[ "$speedup" -ge 50 ] || { echo "less than 50 times faster than real time"; status=1; }
exit $status
