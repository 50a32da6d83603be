#!/usr/bin/env bash
# Renders every scene at the five screen shapes the game fills, from 4:3 to 21:9, into
# docs/screenshots/shapes/SCENE_SHAPE.png (960 px wide), with the game's own offscreen renderer.
# Usage: tools/make_shape_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots/shapes
mkdir -p "$out"
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
# the shape's name and a screen of that shape 960 px wide
shapes=(4x3:960x720 16x10:960x600 16x9:960x540 20x9:960x432 21x9:960x411)
# scene and the simulated second it is shown at, as in make_screenshots.sh
shots=(Splash:6 Loading:3.5 MainMenu:1 Garage:1 CarSelection:1 GameSelection:1 RacingScene:4
       Scene1:2 Reward:1.5 Scene3:3 Scene2:2 Customer:5 Sleep:6 Album:1)
for entry in "${shots[@]}"; do
  scene=${entry%%:*}
  seconds=${entry##*:}
  for shape in "${shapes[@]}"; do
    name=${shape%%:*}
    "$build/taxi" --screenshot "$out/${scene}_$name.png" --scene "$scene" --seconds "$seconds" \
      --screen "${shape##*:}" --settings "$settings/settings.db" > /dev/null
    echo "$out/${scene}_$name.png"
  done
done
