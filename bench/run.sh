#!/usr/bin/env bash
# Runs every benchmark program of the build folder given (default: build),
# relative to the project or absolute, from any folder.
# Usage: bench/run.sh [BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case "$build" in
  /*) ;;
  *) build="$root/$build" ;;
esac
[ -d "$build" ] || { echo "no build folder $build: build first" >&2; exit 2; }
status=0
for b in "$build"/*_bench; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_min_time=0.2 || status=1
done
cd "$root"
for s in bench/*_bench.sh; do
  [ -f "$s" ] || continue
  echo "== $(basename "$s")"
  bash "$s" "$build" || status=1
done
exit $status
