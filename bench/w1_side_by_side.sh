#!/usr/bin/env bash
# The W1 workload on this engine and on LOVE 11 (Debian's `love`), measured
# the same way on both sides, in turns within each round so that the
# machine's load falls on both alike:
# - the whole process: wall time of `taxi --headless --scene W1 --frames N`
#   (the peers' W1.json in a scratch copy of the assets, its log written to a
#   file) and of `love love-w1 N`, for N = 600 and N = 0; a frame is the
#   difference of their medians over 600 (a process's start varies by more
#   than 600 frames take, so round-by-round differences are noise), start-up
#   the N = 0 run;
# - each side's own timer: LOVE's printed time from building its world to
#   its last frame, and w1_bench's W1Whole (an engine loading the scene, then
#   N frames), again 600 less 0 over 600.
# Both sides count the first frame and the JIT's or caches' warm-up alike.
# Medians (min-max) over the rounds, the machine's cores and load beside them.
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
[ -x "$build/w1_bench" ] && [ -x "$build/taxi" ] || { echo "no $build/w1_bench or taxi: build first" >&2; exit 2; }
[ -n "$peers" ] && [ -f "$peers/taxi-w1/W1.json" ] || { echo "no peers folder with taxi-w1/W1.json" >&2; exit 2; }
have_love=1
command -v love >/dev/null || { have_love=0; echo "LOVE is not installed (apt-get install love): ours only"; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The shipped assets with the W1 scene added, as the peers' README says.
mkdir -p "$work/assets/scenes"
for e in "$root"/assets/*; do
  case "$(basename "$e")" in scenes | project.json) ;; *) ln -s "$e" "$work/assets/" ;; esac
done
for e in "$root"/assets/scenes/*; do ln -s "$e" "$work/assets/scenes/"; done
cp "$peers/taxi-w1/W1.json" "$work/assets/scenes/W1.json"
python3 -c 'import json, sys; p = json.load(open(sys.argv[1])); p["scenes"].append("W1"); json.dump(p, open(sys.argv[2], "w"))' \
  "$root/assets/project.json" "$work/assets/project.json"

now_ns() { date +%s%N; }
ours_wall() {  # ms of the whole process for N frames; checks the 128 entries
  local t0 t1
  t0=$(now_ns)
  env -u DISPLAY "${pin[@]}" "$build/taxi" --headless --assets "$work/assets" --scene W1 --frames "$1" \
    --settings "$work/w1.db" >"$work/ours.txt"
  t1=$(now_ns)
  if [ "$1" = 600 ] && [ "$(grep -c 'car Flag1' "$work/ours.txt")" != 128 ]; then echo "ours did not count 128 entries" >&2; exit 1; fi
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", (b - a) / 1e6 }'
}
love_run() {  # "wall_ms own_ms" for N frames
  local t0 t1 own
  t0=$(now_ns)
  own=$(env -u DISPLAY "${pin[@]}" love "$peers/love-w1" "$1" 2>/dev/null | sed -n 's/.* frames in \([0-9.]*\) ms.*/\1/p')
  t1=$(now_ns)
  awk -v a="$t0" -v b="$t1" -v o="$own" 'BEGIN { printf "%.3f %s", (b - a) / 1e6, o }'
}
ours_own() {  # W1Whole's ms for 600 and for 0 frames
  "${pin[@]}" "$build/w1_bench" --benchmark_filter='^W1Whole/' --benchmark_min_time=0.5 2>/dev/null | awk '
    /^W1Whole\/frames:600/ { for (i = 1; i <= NF; i++) if ($i ~ /^run_ms=/) a = substr($i, 8) }
    /^W1Whole\/frames:0/ { for (i = 1; i <= NF; i++) if ($i ~ /^run_ms=/) b = substr($i, 8) }
    END { print a, b }'
}
per_frame() { awk -v f="$1" -v e="$2" 'BEGIN { printf "%.3f", (f - e) * 1000 / 600 }'; }  # us

ours_full=() ours_start=() ours_own_frame=() love_full=() love_start=() love_own_frame=()
for ((r = 0; r < rounds; r++)); do
  ours_full+=("$(ours_wall 600)"); ours_start+=("$(ours_wall 0)")
  read -r a b <<<"$(ours_own)"
  ours_own_frame+=("$(per_frame "$a" "$b")")
  if [ "$have_love" = 1 ]; then
    read -r w600 l600 <<<"$(love_run 600)"
    read -r w0 l0 <<<"$(love_run 0)"
    love_full+=("$w600"); love_start+=("$w0")
    love_own_frame+=("$(per_frame "$l600" "$l0")")
  fi
done

summary() {  # median (min-max) of the numbers given, with a unit
  local unit=$1; shift
  printf '%s\n' "$@" | sort -g | awk -v u="$unit" '{ v[NR] = $1 } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.2f %s (%.2f-%.2f)", m, u, v[1], v[NR] }'
}
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratios() {  # round-by-round ratios of two arrays given by name
  local -n x=$1 y=$2
  for ((r = 0; r < rounds; r++)); do awk -v a="${x[r]}" -v b="${y[r]}" 'BEGIN { printf "%.3f\n", a / b }'; done
}
ours_frame=$(per_frame "$(median "${ours_full[@]}")" "$(median "${ours_start[@]}")")
echo "W1, $rounds rounds on $(nproc) cores${CORE:+, pinned to CPU $CORE}, load $(cut -d' ' -f1-3 /proc/loadavg); median (min-max):"
echo "  600 frames, whole process: Tiny Taxi $(summary ms "${ours_full[@]}")"
[ "$have_love" = 1 ] && echo "                             LOVE      $(summary ms "${love_full[@]}")"
echo "  frame, whole process:   Tiny Taxi $ours_frame us"
if [ "$have_love" = 1 ]; then
  love_frame=$(per_frame "$(median "${love_full[@]}")" "$(median "${love_start[@]}")")
  echo "                          LOVE      $love_frame us  (ours / LOVE $(awk -v a="$ours_frame" -v b="$love_frame" 'BEGIN { printf "%.2f", a / b }'))"
fi
echo "  frame, own timer:       Tiny Taxi $(summary us "${ours_own_frame[@]}")"
[ "$have_love" = 1 ] && echo "                          LOVE      $(summary us "${love_own_frame[@]}")"
echo "  start-up (0 frames):    Tiny Taxi $(summary ms "${ours_start[@]}")"
[ "$have_love" = 1 ] && echo "                          LOVE      $(summary ms "${love_start[@]}")"
if [ "$have_love" = 1 ]; then
  mapfile -t rw < <(ratios ours_full love_full)
  mapfile -t ro < <(ratios ours_own_frame love_own_frame)
  echo "  ours / LOVE, round by round: 600 frames' whole process $(summary x "${rw[@]}"), frame by own timer $(summary x "${ro[@]}")"
fi
echo "  load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
