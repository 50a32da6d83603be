#!/usr/bin/env bash
# `taxi --screenshot` of a small scene, the whole process until the PNG is
# written, measured by /usr/bin/time -v: the best wall time and the largest
# peak memory of five runs. Fails past 300 ms or 80 MB.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/assets/scenes" "$work/assets/sprites"
cp "$root"/tests/fixtures/sprites/*.svg "$work/assets/sprites/"
cat > "$work/assets/project.json" <<'JSON'
{"first_scene": "Bench", "scenes": ["Bench"], "sorting_layers": ["Background", "Default", "layer1", "UI"]}
JSON
{
  echo '{"objects": [{"id": "cam", "position": [0, 0, -10], "components": [{"type": "Camera", "size": 5.4}]}'
  for i in $(seq 0 19); do
    echo ", {\"id\": \"s$i\", \"position\": [$((i % 5 * 3 - 6)), $((i / 5 * 2 - 3)), 0], \"components\": [{\"type\": \"SpriteRenderer\", \"sprite\": \"$( [ $((i % 2)) = 0 ] && echo red_square || echo green_bar )\"}]}"
  done
  echo ', {"id": "canvas", "components": [{"type": "Canvas"}], "children": ['
  echo '  {"id": "title", "position": [0, 400, 0], "components": [{"type": "UiRect", "size": [800, 150]}, {"type": "UiText", "text": "Tiny Taxi", "font_size": 96}]},'
  echo '  {"id": "bar", "position": [0, -400, 0], "components": [{"type": "UiRect", "size": [600, 60]}, {"type": "UiImage", "color": [1, 0.8, 0, 1], "fill_method": "horizontal", "fill_amount": 0.6}]}]}'
  echo ']}'
} > "$work/assets/scenes/Bench.json"

best_ms=999999
peak_kb=0
for run in 1 2 3 4 5; do
  /usr/bin/time -v "$taxi" --assets "$work/assets" --settings "$work/settings.db" --scene Bench --seconds 1 \
    --screenshot "$work/shot.png" >"$work/out.txt" 2>"$work/time.txt" || { cat "$work/out.txt" "$work/time.txt"; exit 1; }
  [ -s "$work/shot.png" ] || { echo "no PNG was written"; exit 1; }
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
  ms=$(awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; printf "%d", s * 1000 }' <<<"$wall")
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
  [ "$ms" -lt "$best_ms" ] && best_ms=$ms
  [ "$kb" -gt "$peak_kb" ] && peak_kb=$kb
done
echo "screenshot of a small scene: ${best_ms} ms wall (best of 5), $((peak_kb / 1024)) MB peak"
status=0
[ "$best_ms" -lt 300 ] || { echo "over 300 ms"; status=1; }
[ "$peak_kb" -lt $((80 * 1024)) ] || { echo "over 80 MB"; status=1; }
exit $status
