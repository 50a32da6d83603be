#!/usr/bin/env bash
# The trip's weather over seeds: `taxi --autoplay --headless --car 4 --seed N` for N in FIRST..LAST
# (default 1..40), counting the looks the map drew ("[trip] look: ..."). Fails when a journey does
# not finish or a look never comes; prints each seed's look and how many times each came.
# Usage: bench/trip_look_bench.sh [BUILD] [FIRST] [LAST]
set -euo pipefail
build=${1:-build}
first=${2:-1}
last=${3:-40}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
declare -A count=([sunny]=0 [rain]=0 [snow]=0 [evening]=0)
status=0
began=$(date +%s%N)
for ((seed = first; seed <= last; seed++)); do
  out=$("$taxi" --autoplay --headless --car 4 --seed "$seed" --assets "$root/assets" 2>&1 || true)
  look=$(grep -m1 -oE '^\[trip\] look: [a-z]+' <<<"$out" | awk '{print $3}')
  grep -q '^autoplay finished' <<<"$out" || { echo "seed $seed: the journey did not finish"; status=1; }
  [ -n "$look" ] || { echo "seed $seed: no look drawn"; status=1; continue; }
  count[$look]=$((count[$look] + 1))
  printf 'seed %2d: %s\n' "$seed" "$look"
done
ms=$(( ($(date +%s%N) - began) / 1000000 ))
echo "looks over seeds $first-$last: sunny ${count[sunny]}, rain ${count[rain]}, snow ${count[snow]}, evening ${count[evening]} ($ms ms)"
for look in sunny rain snow evening; do
  ((count[$look] > 0)) || { echo "the look $look never came"; status=1; }
done
exit $status
