#!/usr/bin/env bash
# Every taxi's whole journey (`taxi --autoplay --fullscreen`) in a 1920x1080
# window on a virtual X display, in real time (about 85 s a car): for each
# scene its first five frame times, its 99th percentile and its longest frame
# (the game's own work in a frame: update and drawing), and the resident
# memory; then, over all journeys, each scene's worst 99th percentile and
# longest frame, the longest frame after the run's first scene, and the peak
# memory of each journey (/usr/bin/time). Not part of `make bench` (nor CI): nine
# journeys take about 13 minutes.
# Usage: bench/window_journeys.sh [BUILD] [CARS...]   (default: cars 0-8)
# CORES (e.g. 2-5) pins each run to those CPUs (taskset); TAXI=path measures
# another build of the game with the same assets (older ones log no first frames).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in /*) ;; *) build="$root/$build" ;; esac
shift || true
cars=("$@")
[ ${#cars[@]} -gt 0 ] || cars=(0 1 2 3 4 5 6 7 8)
taxi=${TAXI:-$build/taxi}
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 2; }
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
work=$(mktemp -d)
store=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
display=""
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work" "$store"
}
trap cleanup EXIT
# The server picks a free display and names it once it listens: two runs
# started together (a build against another, in the same minutes) never share one.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "the virtual X display did not start" >&2; exit 2; }
display=":$(head -1 "$work/display" | tr -d '[:space:]')"

echo "window journeys at 1920x1080 on $(nproc) cores${CORES:+, pinned to CPUs $CORES}; load at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
for car in "${cars[@]}"; do
  rm -f "$store/settings.db"
  status=0
  DISPLAY=$display /usr/bin/time -f "peak %M" "${pin[@]}" "$taxi" --autoplay --fullscreen --car "$car" \
    --assets "$root/assets" --settings "$store/settings.db" >"$work/car$car.txt" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || ! grep -q '^autoplay finished' "$work/car$car.txt"; then
    echo "car $car: the autoplay did not play the journey to its end (status $status)"; tail -3 "$work/car$car.txt"; exit 1
  fi
  echo "car $car (load $(cut -d' ' -f1 /proc/loadavg)):"
  awk '
    /^frame work in / { s = $4; sub(/:$/, "", s); order[++n] = s; longest[s] = $13 }
    /^frame times in / { s = $4; sub(/:$/, "", s); line = $0; sub(/.*first frames /, "", line); split(line, a, " ms, ")
      k = split(a[1], f, " "); first[s] = ""; for (j = 1; j <= k; j++) first[s] = first[s] sprintf("%s%.1f", j > 1 ? " " : "", f[j])
      p = line; sub(/.*99th percentile /, "", p); sub(/ ms.*/, "", p); p99[s] = p
      r = line; sub(/.*resident /, "", r); sub(/ MiB.*/, "", r); res[s] = r }
    /^peak [0-9]+$/ { peak = $2 }
    END {
      for (i = 1; i <= n; i++) { s = order[i]
        printf "  %-13s first %-26s p99 %5s  longest %6.1f ms  resident %s MiB\n", s, (s in first) ? first[s] " ms" : "-", \
          (s in p99) ? p99[s] : "-", longest[s], (s in res) ? sprintf("%.0f", res[s]) : "-" }
      printf "  peak memory %.0f MiB\n", peak / 1024 }' "$work/car$car.txt"
done

echo "over the journeys (cars ${cars[*]}):"
cat "$work"/car*.txt | awk '
  /^frame work in / { s = $4; sub(/:$/, "", s); seen++; if (!(s in worst)) order[++n] = s
    if ($13 > worst[s]) worst[s] = $13; if (seen_in_run > 0 && $13 > after_first) after_first = $13; seen_in_run++ }
  /^frame times in / { s = $4; sub(/:$/, "", s); p = $0; sub(/.*99th percentile /, "", p); sub(/ ms.*/, "", p)
    if (p + 0 > p99[s]) p99[s] = p + 0 }
  /^autoplay finished/ { seen_in_run = 0 }
  /^peak [0-9]+$/ { peaks = peaks sprintf(" %.0f", $2 / 1024); if ($2 > top) top = $2 }
  END {
    for (i = 1; i <= n; i++) printf "  %-13s worst p99 %5s ms  longest %6.1f ms\n", order[i], (order[i] in p99) ? p99[order[i]] : "-", worst[order[i]]
    printf "  longest frame after the first scene: %.1f ms\n", after_first
    printf "  peak memory per journey (MiB):%s; highest %.0f MiB\n", peaks, top / 1024 }'
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
