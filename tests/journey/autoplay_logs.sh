#!/usr/bin/env bash
# The headless autoplay of every car (0-8) for seeds 1, 2 and 3 against its
# recorded log under tests/journey/autoplay_logs/, line for line. Prints the
# first differing lines of each run that changed; fails when any did.
# Record them again with tools/record_autoplay_logs.sh, giving the reason.
# Usage: tests/journey/autoplay_logs.sh TAXI [BASELINES] [ASSETS]
set -euo pipefail
taxi=${1:?usage: autoplay_logs.sh TAXI [BASELINES] [ASSETS]}
root=$(cd "$(dirname "$0")/../.." && pwd)
baselines=${2:-$root/tests/journey/autoplay_logs}
assets=${3:-$root/assets}
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run's log as recorded: standard output, then standard error, each in
# its own order (their interleaving depends on buffering, not on the game).
# The line naming the assets folder differs by checkout and is left out.
play() {
  local car=$1 seed=$2 out=$3
  local status=0
  "$taxi" --autoplay --headless --car "$car" --seed "$seed" --assets "$assets" \
    >"$out.stdout" 2>"$out.stderr" || status=$?
  {
    cat "$out.stdout"
    echo "--- standard error"
    grep -v '^taxi: assets from ' "$out.stderr" || true
    echo "--- exit status $status"
  } >"$out"
  rm -f "$out.stdout" "$out.stderr"
}
export -f play
export taxi assets

runs=()
for seed in 1 2 3; do
  for car in 0 1 2 3 4 5 6 7 8; do runs+=("$car $seed"); done
done
jobs=${AUTOPLAY_LOG_JOBS:-4}
printf '%s\n' "${runs[@]}" | xargs -P "$jobs" -L 1 bash -c 'play "$0" "$1" "'"$work"'/car$0_seed$1.log"'

if [ -n "${AUTOPLAY_LOG_RECORD:-}" ]; then
  mkdir -p "$baselines"
  cp "$work"/car*_seed*.log "$baselines/"
  exit 0
fi

failed=0
for run in "${runs[@]}"; do
  read -r car seed <<<"$run"
  name=car${car}_seed${seed}.log
  if [ ! -f "$baselines/$name" ]; then
    echo "no recorded log $baselines/$name"
    failed=1
    continue
  fi
  if ! cmp -s "$baselines/$name" "$work/$name"; then
    echo "car $car, seed $seed: the log differs from $baselines/$name; first differing lines (- recorded, + this build):"
    diff -U 2 "$baselines/$name" "$work/$name" | sed -n '3,24p' || true
    echo
    failed=1
  fi
done
if [ "$failed" -ne 0 ]; then
  echo "If the journey was meant to change, record the logs again, saying why:"
  echo "  tools/record_autoplay_logs.sh BUILD \"why the journey changed\""
  exit 1
fi
echo "27 autoplay logs equal their recorded baselines"
