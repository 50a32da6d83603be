#!/usr/bin/env bash
# The trip's surprises over seeded journeys: `taxi --autoplay --headless` for
# seeds 1 to 40 (the car is the seed's remainder by 9), counting which surprise
# each trip brought (its "[trip] surprise:" line) and the seconds it took.
# Fails when a journey does not finish, logs no surprise or more than one, or
# when one of the surprises never came by.
# Usage: bench/trip_surprise_bench.sh [BUILD] [LAST_SEED]
set -euo pipefail
build=${1:-build}
last=${2:-40}
root=$(cd "$(dirname "$0")/.." && pwd)
taxi="$root/$build/taxi"
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
declare -A came
status=0
start=$(date +%s.%N)
for seed in $(seq 1 "$last"); do
  if ! out=$("$taxi" --autoplay --headless --seed "$seed" --car $((seed % 9)) 2>/dev/null); then
    echo "seed $seed: the journey did not finish"
    status=1
  fi
  lines=$(grep -c '^\[trip\] surprise: ' <<< "$out" || true)
  if [ "$lines" -ne 1 ]; then
    echo "seed $seed: $lines surprise lines"
    status=1
    continue
  fi
  name=$(sed -n 's/^\[trip\] surprise: //p' <<< "$out")
  came[$name]=$((${came[$name]:-0} + 1))
done
end=$(date +%s.%N)
for name in duck balloon bird kite rainbow frog butterfly cat; do
  printf '%-10s %2d of %d trips\n' "$name" "${came[$name]:-0}" "$last"
  [ "${came[$name]:-0}" -gt 0 ] || status=1
done
printf 'trip surprises: %d journeys in %.1f s\n' "$last" "$(echo "$end - $start" | bc)"
exit "$status"
