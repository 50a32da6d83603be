#!/usr/bin/env bash
# Makes every sound effect and spoken praise line of the game into assets/sounds/
# (mono, 22050 Hz, 16-bit WAV). Needs sox and espeak-ng; the same inputs give the
# same files byte for byte (sox runs in repeatable mode, so its noise is seeded).
#   tools/make_sounds.sh            # writes into assets/sounds/
#   tools/make_sounds.sh OUT_DIR    # writes elsewhere, e.g. to compare
set -euo pipefail

missing=()
command -v sox >/dev/null || missing+=(sox)
command -v espeak-ng >/dev/null || missing+=(espeak-ng)
if ((${#missing[@]})); then
  echo "make_sounds.sh: missing ${missing[*]}; install with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/sounds}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

FMT=(-r 22050 -c 1 -b 16 -e signed-integer)
# -R: repeatable noise; -D: no dither, so the output does not depend on the run
S=(sox -R -D -V1)

# synth NAME SECONDS SYNTH-ARGS... [-- EFFECTS...]
synth() {
  local name="$1" len="$2"; shift 2
  local gen=() fx=()
  while (($#)) && [[ "$1" != "--" ]]; do gen+=("$1"); shift; done
  (($#)) && shift
  fx=("$@")
  "${S[@]}" -n "${FMT[@]}" "$tmp/$name.wav" synth "$len" "${gen[@]}" "${fx[@]}"
}

# finish NAME: level to -1 dB, short fades against clicks, into the output folder
finish() {
  "${S[@]}" "$tmp/$1.wav" "${FMT[@]}" "$out/$1.wav" fade t 0.005 0 0.02 gain -n -1
}

# join NAME PARTS...: concatenates parts made before
join() {
  local name="$1"; shift
  local files=()
  for p in "$@"; do files+=("$tmp/$p.wav"); done
  "${S[@]}" "${files[@]}" "${FMT[@]}" "$tmp/$name.wav"
}

# --- touches of the wash ---
synth scrub 0.6 brownnoise -- bandpass 1800 1.2q tremolo 9 80 fade 0.03 0 0.15
finish scrub
synth foam 0.7 pinknoise -- lowpass 2500 tremolo 14 90 fade 0.05 0 0.2
finish foam
synth splash 0.9 whitenoise -- lowpass 3000 highpass 300 fade q 0.01 0.9 0.8
finish splash
synth spray 1.0 whitenoise -- highpass 2500 lowpass 9000 tremolo 30 15
"${S[@]}" "$tmp/spray.wav" "${FMT[@]}" "$out/spray.wav" gain -n -3
synth drop 0.14 sine 1100-320 -- fade 0 0.14 0.08
finish drop
synth bubble_a 0.06 sine 500-1400 -- fade 0 0.06 0.03
synth bubble_b 0.05 sine 700-1700 -- fade 0 0.05 0.03
synth gap 0.04 sine 0 -- vol 0
join bubbles bubble_a gap bubble_b gap bubble_a
finish bubbles

# --- fuel and driving ---
synth chug 0.16 square 70 sine 140 -- lowpass 900 fade 0.01 0.16 0.08
synth rest 0.06 sine 0 -- vol 0
join pump chug rest chug rest chug rest chug rest
finish pump
synth engine_loop 1.0 sawtooth 52 sawtooth 78 -- lowpass 700 tremolo 16 40
"${S[@]}" "$tmp/engine_loop.wav" "${FMT[@]}" "$out/engine_loop.wav" gain -n -3
synth horn_a 0.22 square 392 square 494 -- lowpass 2500
synth horn_gap 0.07 sine 0 -- vol 0
synth horn_b 0.36 square 392 square 494 -- lowpass 2500 fade 0 0.36 0.1
join horn horn_a horn_gap horn_b
finish horn
synth whoosh 0.6 pinknoise -- bandpass 900 0.7q fade q 0.25 0.6 0.35
finish whoosh

# --- buttons and rewards ---
synth click 0.05 sine 1400 -- fade 0 0.05 0.04
finish click
synth pop 0.09 sine 260-950 -- fade 0 0.09 0.05
finish pop
synth ding 0.9 sine 1318 sine 2636 -- remix 1,2v0.3 fade 0 0.9 0.85
finish ding
for i in 0 1 2; do
  synth coin_$i 0.12 sine $((1900 + i * 300)) -- fade 0 0.12 0.1
done
synth coin_long 0.45 sine 2600 -- fade 0 0.45 0.42
join coins coin_0 coin_1 coin_2 coin_long
finish coins
notes=(1568 1976 2349 2794 3136)
parts=()
for i in "${!notes[@]}"; do
  synth sp_$i 0.09 sine "${notes[$i]}" -- fade 0 0.09 0.07
  parts+=(sp_$i)
done
synth sp_tail 0.4 sine 3520 -- fade 0 0.4 0.38 vol 0.6
join sparkle "${parts[@]}" sp_tail
finish sparkle
# fanfare: C5 E5 G5, then a held C6
synth fa_0 0.16 triangle 523 square 523 -- remix 1,2v0.25
synth fa_1 0.16 triangle 659 square 659 -- remix 1,2v0.25
synth fa_2 0.16 triangle 784 square 784 -- remix 1,2v0.25
synth fa_3 0.7 triangle 1047 square 1047 -- remix 1,2v0.25 fade 0 0.7 0.4
join fanfare fa_0 fa_1 fa_2 fa_3
finish fanfare
# cheer: a crowd-like swell of noise under a spoken "hooray"
synth crowd 1.4 pinknoise -- bandpass 1200 0.5q tremolo 7 50 fade q 0.2 1.4 0.6 vol 0.35
espeak-ng -v en-us+f3 -s 150 -p 75 -w "$tmp/hooray_raw.wav" "Hooray!"
"${S[@]}" "$tmp/hooray_raw.wav" "${FMT[@]}" "$tmp/hooray.wav" pad 0.1 0
"${S[@]}" -m "$tmp/crowd.wav" "$tmp/hooray.wav" "${FMT[@]}" "$tmp/cheer.wav" trim 0 1.4
finish cheer

# --- spoken praise, in the order of the praise rotation ---
praise=("Great job!" "Super!" "Wow!" "Shiny!" "Well done!" "Yay!" "Awesome!" "So clean!" "You did it!" "Beautiful!")
for i in "${!praise[@]}"; do
  espeak-ng -v en-us+f3 -s 140 -p 62 -a 160 -w "$tmp/praise_raw_$i.wav" "${praise[$i]}"
  # a softer top and a little room make the synthetic voice warmer
  "${S[@]}" "$tmp/praise_raw_$i.wav" "${FMT[@]}" "$tmp/praise_$i.wav" \
    lowpass 5000 bass +3 reverb 20 50 30 silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
  finish praise_$i
done

echo "sounds written to $out"
