#!/usr/bin/env bash
# The settings store under kill -9: a writer process is killed at random
# moments of its writes, hundreds of times; after each kill SQLite checks the
# store and every key must hold its old or its new value, with every set that
# returned on file. A fifth as many kills land while a store with a damaged
# free list is rewritten fresh: every value must read at the next launch.
# Prints the kills, the writes and the wall time; fails on any torn, lost or
# unreadable value.
# Usage: bench/settings_kill_bench.sh [BUILD] [KILLS]
set -euo pipefail
build=${1:-build}
kills=${2:-500}
root=$(cd "$(dirname "$0")/.." && pwd)
tests="$root/$build/taxi_tests"
[ -x "$tests" ] || { echo "no $tests: build first" >&2; exit 2; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
TAXI_SETTINGS_KILLS=$kills "$tests" --gtest_filter='SettingsKill.*' >"$out" 2>&1 || status=$?
grep '^settings kill test:' "$out" || true
if [ "$status" -ne 0 ]; then
  grep -E 'Failure|Expected|Which is|kill [0-9]+|file holds|torn' "$out" | head -20
  echo "the store did not hold under kill -9"
  exit 1
fi
