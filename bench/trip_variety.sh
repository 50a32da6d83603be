#!/usr/bin/env bash
# How trips differ over seeds: `taxi --autoplay --headless --car 4 --seed N` for N in FIRST..LAST
# (default 1..40), each a one-trip journey. Counts the street the road showed, the weather and the
# surprise each trip drew (their "[trip] street:", "[trip] look:" and "[trip] surprise:" lines) and
# the customer who rode. Fails when a journey does not finish, when a street, a look or a surprise
# never comes, or when one (street, look, surprise) comes three times or more.
# Usage: bench/trip_variety.sh [BUILD] [FIRST] [LAST]
set -euo pipefail
build=${1:-build}
first=${2:-1}
last=${3:-40}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
declare -A streets looks surprises customers trips
status=0
began=$(date +%s%N)
for ((seed = first; seed <= last; seed++)); do
  out=$("$taxi" --autoplay --headless --car 4 --seed "$seed" --assets "$root/assets" 2>&1 || true)
  grep -q '^autoplay finished' <<<"$out" || { echo "seed $seed: the journey did not finish"; status=1; }
  field() { sed -n "s/^\[trip\] $1: //p" <<<"$out" | head -1; }
  street=$(field street) look=$(field look) surprise=$(field surprise) customer=$(field customer)
  printf 'seed %2d: %-7s %-8s %-10s %s\n' "$seed" "${street:--}" "${look:--}" "${surprise:--}" "${customer:--}"
  [[ -n $street && -n $look && -n $surprise ]] || { echo "seed $seed: a trip line is missing"; status=1; continue; }
  streets[$street]=$((${streets[$street]:-0} + 1))
  looks[$look]=$((${looks[$look]:-0} + 1))
  surprises[$surprise]=$((${surprises[$surprise]:-0} + 1))
  [[ -n $customer ]] && customers[$customer]=$((${customers[$customer]:-0} + 1))
  trips["$street $look $surprise"]=$((${trips["$street $look $surprise"]:-0} + 1))
done
ms=$(( ($(date +%s%N) - began) / 1000000 ))
report() {  # NAME, then the names that must each come at least once; reads the array named NAME
  local -n seen=$1
  local line="$1:"
  shift
  for name in "$@"; do
    line+=" $name ${seen[$name]:-0}"
    ((${seen[$name]:-0} > 0)) || { echo "$name never came"; status=1; }
  done
  echo "$line"
}
report streets house school park shop zoo beach
report looks sunny rain snow evening
report surprises duck balloon bird kite rainbow frog butterfly cat
echo "customers: ${#customers[@]} different over $((last - first + 1)) trips"
most=0
for trip in "${!trips[@]}"; do
  ((trips[$trip] > most)) && most=${trips[$trip]}
  ((trips[$trip] < 3)) || { echo "($trip) came ${trips[$trip]} times"; status=1; }
done
echo "${#trips[@]} different (street, look, surprise), none more than $most times ($ms ms)"
exit $status
