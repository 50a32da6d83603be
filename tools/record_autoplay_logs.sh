#!/usr/bin/env bash
# Records the headless autoplay logs (cars 0-8, seeds 1-3) that the suite
# compares the game with, and notes why in tests/journey/autoplay_logs/CHANGES.md,
# so the history of every baseline says what changed the journey.
# Usage: tools/record_autoplay_logs.sh BUILD "why the journey changed"
set -euo pipefail
build=${1:?usage: record_autoplay_logs.sh BUILD "why the journey changed"}
reason=${2:-}
[ -n "$reason" ] || { echo "say why the logs change: record_autoplay_logs.sh $build \"why\"" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
logs=$root/tests/journey/autoplay_logs
AUTOPLAY_LOG_RECORD=1 bash "$root/tests/journey/autoplay_logs.sh" "$taxi" "$logs"
printf -- '- %s: %s\n' "$(date -u +%Y-%m-%d)" "$reason" >>"$logs/CHANGES.md"
git -C "$root" status --short -- "$logs" || true
