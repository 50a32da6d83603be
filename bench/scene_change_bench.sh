#!/usr/bin/env bash
# `taxi --autoplay` in the window: one car's whole journey in real time (about
# 80 s), every frame drawn. The window logs each frame whose own work (update
# and drawing) passes 50 ms, with the scene and how many frames into it, and
# the longest frame at the end. Fails when a frame of a scene's first two
# seconds (a scene change) passes 50 ms, or when the journey did not end.
# Uses the display when there is one, else a virtual X display (xvfb-run)
# when installed, else SDL's offscreen video driver (the same drawing,
# nothing shown). The settings file is kept in memory (/dev/shm) where there
# is one: a durable write waits for the disk (on this machine's disk now and
# then for 100 ms and more), and this measures the game's own work.
# Usage: bench/scene_change_bench.sh [BUILD] [CAR]
set -euo pipefail
build=${1:-build}
car=${2:-0}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  store=$(mktemp -d -p /dev/shm)
  trap 'rm -rf "$work" "$store"' EXIT
else
  store=$work
fi

run=("$taxi" --autoplay --car "$car" --assets "$root/assets" --settings "$store/settings.db")
if [ -n "${DISPLAY:-}" ]; then
  where="the display $DISPLAY"
elif command -v xvfb-run >/dev/null; then
  where="a virtual X display"
  run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
else
  where="SDL's offscreen video driver"
  export SDL_VIDEODRIVER=offscreen
fi
status=0
"${run[@]}" >"$work/out.txt" 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q '^autoplay finished' "$work/out.txt"; then
  echo "the autoplay did not play the journey to its end (status $status):"
  tail -5 "$work/out.txt"
  exit 1
fi
grep -E '^(OpenGL|No accelerated)' "$work/out.txt" || true
slow=$(grep -c '^slow frame' "$work/out.txt" || true)
at_change=$(awk '/^slow frame/ { f = $0; sub(/.*its frame /, "", f); sub(/\).*/, "", f); if (f + 0 < 120) n++ } END { print n + 0 }' "$work/out.txt")
echo "window autoplay of car $car in $where: $(grep '^longest frame' "$work/out.txt");" \
  "$slow frame(s) over 50 ms, $at_change of them in a scene's first 2 s"
grep '^slow frame' "$work/out.txt" || true
[ "$at_change" -eq 0 ] || { echo "a scene change took a frame over 50 ms"; exit 1; }
