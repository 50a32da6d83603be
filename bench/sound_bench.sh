#!/usr/bin/env bash
# The sound check: `taxi --autoplay` plays one car's whole journey in the
# window in real time (about 80 s) with SDL's disk audio device, which writes
# the mix to a file; bench/sound_mix.py measures it. Played twice: as shipped,
# and with the music silenced (a copy of the assets whose music clips are
# silent WAVs, which the game takes before the Ogg files), to measure the
# voices and effects alone. Fails on a clipped sample, on a silence over 5 s
# in the whole mix, or over 10 s in the voices and effects alone.
# Uses the display when there is one, else xvfb-run when installed, else
# SDL's offscreen video driver. Needs python3.
# Usage: bench/sound_bench.sh [BUILD] [CAR]
set -euo pipefail
build=${1:-build}
car=${2:-0}
root=$(cd "$(dirname "$0")/.." && pwd)
taxi="$root/$build/taxi"
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The assets with silent music: one second of silence per music clip.
cp -r "$root/assets" "$work/quiet_assets"
python3 - "$work/quiet_assets/sounds" <<'PY'
import json, sys, wave
folder = sys.argv[1]
manifest = json.load(open(folder + '/manifest.json'))
for clip, entry in manifest['clips'].items():
    if entry['kind'] == 'music':
        with wave.open('%s/%s.wav' % (folder, clip), 'wb') as w:
            w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
            w.writeframes(b'\0\0' * 22050)
PY

play() {  # play ASSETS OUT.raw
  local run=("$taxi" --autoplay --car "$car" --assets "$1" --settings "$work/settings-$(basename "$2").db")
  if [ -z "${DISPLAY:-}" ]; then
    if command -v xvfb-run >/dev/null; then
      run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
    else
      export SDL_VIDEODRIVER=offscreen
    fi
  fi
  local status=0
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$2" "${run[@]}" >"$2.log" 2>&1 || status=$?
  if [ "$status" -ne 0 ] || ! grep -q '^autoplay finished' "$2.log"; then
    echo "the autoplay did not play the journey to its end (status $status):"
    tail -5 "$2.log"
    exit 1
  fi
}

play "$root/assets" "$work/mix.raw"
play "$work/quiet_assets" "$work/no_music.raw"
whole=$(python3 "$root/bench/sound_mix.py" "$work/mix.raw")
alone=$(python3 "$root/bench/sound_mix.py" "$work/no_music.raw")
echo "sound of car $car's journey, whole mix:          $whole"
echo "sound of car $car's journey, voices and effects: $alone"
gap() { sed -E 's/.*longest_gap=([0-9.]+)s.*/\1/' <<<"$1"; }
clipped() { sed -E 's/^clipped=([0-9]+).*/\1/' <<<"$1"; }
status=0
[ "$(clipped "$whole")" -eq 0 ] && [ "$(clipped "$alone")" -eq 0 ] || { echo "the mix clipped"; status=1; }
awk -v g="$(gap "$whole")" 'BEGIN { exit !(g <= 5) }' || { echo "a silence over 5 s in the whole mix"; status=1; }
awk -v g="$(gap "$alone")" 'BEGIN { exit !(g <= 10) }' || { echo "a silence over 10 s in the voices and effects"; status=1; }
exit $status
