#!/usr/bin/env bash
# Renders a screenshot of every scene into docs/screenshots/ with the game's
# own offscreen renderer. Usage: tools/make_screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=docs/screenshots
mkdir -p "$out"
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
# scene and the simulated second it is shown at (after its opening moves)
shots=(Splash:6 Loading:3.5 MainMenu:1 Garage:1 CarSelection:1 GameSelection:1 RacingScene:4
       Scene1:2 Reward:1.5 Scene3:3 Scene2:2 Customer:5)
for entry in "${shots[@]}"; do
  scene=${entry%%:*}
  seconds=${entry##*:}
  "$build/taxi" --screenshot "$out/$scene.png" --scene "$scene" --seconds "$seconds" \
    --settings "$settings/settings.db" > /dev/null
  echo "$out/$scene.png"
done
# The grown-ups' check, as a tap on the garage corner's rate button opens it.
cat > "$settings/tap_rate.json" <<'JSON'
{"events": [{"time": 0.5, "pointer": "down", "object": "RateButton"}, {"time": 0.55, "pointer": "up"}]}
JSON
"$build/taxi" --screenshot "$out/AdultCheck.png" --scene Garage --seconds 1.5 --input "$settings/tap_rate.json" \
  --settings "$settings/settings.db" > /dev/null
echo "$out/AdultCheck.png"
