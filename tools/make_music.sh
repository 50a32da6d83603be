#!/usr/bin/env bash
# Makes the game's calm background music into assets/sounds/ from the tunes in
# tools/music/*.abc: abc2midi writes MIDI, fluidsynth plays it with the
# General MIDI sound font, sox keeps the second of two passes (so the reverb
# of the end rings into the start and the loop has no seam), levels it, and
# oggenc encodes it (mono, 44100 Hz, Ogg Vorbis at its smallest quality:
# the tunes are soft and the browser build's site stays small). Deterministic.
# Needs abcmidi, fluidsynth, fluid-soundfont-gm, sox, vorbis-tools.
#   tools/make_music.sh            # writes into assets/sounds/
#   tools/make_music.sh OUT_DIR    # writes elsewhere, e.g. to compare
set -euo pipefail

font=/usr/share/sounds/sf2/FluidR3_GM.sf2
missing=()
command -v abc2midi >/dev/null || missing+=(abcmidi)
command -v fluidsynth >/dev/null || missing+=(fluidsynth)
[[ -f "$font" ]] || missing+=(fluid-soundfont-gm)
command -v sox >/dev/null || missing+=(sox)
command -v oggenc >/dev/null || missing+=(vorbis-tools)
if ((${#missing[@]})); then
  echo "make_music.sh: missing ${missing[*]}; install with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/sounds}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$root/tools/sound_levels.sh"

# Each tune says its loop's length in a comment ("% loop seconds: 16"): a whole
# number of seconds, so a whole number of fluidsynth's 64-sample blocks at
# 48 kHz, and the second pass starts exactly on a block.
rate=44100
for abc in "$root"/tools/music/*.abc; do
  name="$(basename "$abc" .abc)"
  loop_seconds="$(sed -n 's/^% loop seconds: *\([0-9][0-9]*\)$/\1/p' "$abc")"
  [[ -n "$loop_seconds" ]] || { echo "make_music.sh: $abc has no '% loop seconds: N' line" >&2; exit 1; }
  abc2midi "$abc" -o "$tmp/$name.mid" >/dev/null
  # -C0: no chorus, whose slow wobble would differ between the two passes
  fluidsynth -ni -q -C0 -g 0.6 -r 48000 -F "$tmp/$name.render.wav" "$font" "$tmp/$name.mid" >/dev/null
  sox -D -V1 "$tmp/$name.render.wav" -r "$rate" -c 1 -b 16 -e signed-integer "$tmp/$name.full.wav" remix - rate -v "$rate"
  n=$((loop_seconds * rate))
  sox -D -V1 "$tmp/$name.full.wav" "$tmp/$name.loop.wav" trim "${n}s" "${n}s"
  level "$tmp/$name.loop.wav" "$tmp/$name.wav" "$MUSIC_PEAK_DB" "$MUSIC_RMS_DB" "$rate"
  # -s: a fixed stream serial number, so the file is the same on every run
  oggenc -Q -q -1 -s 1 -o "$out/$name.ogg" "$tmp/$name.wav"
done
echo "music written to $out"
