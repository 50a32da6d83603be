#!/usr/bin/env bash
# Makes every sound effect and spoken line of the game into assets/sounds/
# (mono, 22050 Hz, 16-bit WAV), each levelled by tools/sound_levels.sh. Needs sox
# and festival with the festvox-us-slt-hts voice; the same inputs give the same
# files byte for byte (sox runs in repeatable mode, so its noise is seeded).
# The music is made by tools/make_music.sh.
#   tools/make_sounds.sh            # writes into assets/sounds/
#   tools/make_sounds.sh OUT_DIR    # writes elsewhere, e.g. to compare
set -euo pipefail

missing=()
command -v sox >/dev/null || missing+=(sox)
command -v text2wave >/dev/null || missing+=(festival)
[[ -d /usr/share/festival/voices/us/cmu_us_slt_arctic_hts ]] || missing+=(festvox-us-slt-hts)
command -v oggenc >/dev/null || missing+=(vorbis-tools)
if ((${#missing[@]})); then
  echo "make_sounds.sh: missing ${missing[*]}; install with: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="${1:-$root/assets/sounds}"
mkdir -p "$out"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
source "$root/tools/sound_levels.sh"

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

# finish NAME: short fades against clicks, levelled as an effect, into the output folder
finish() {
  "${S[@]}" "$tmp/$1.wav" "${FMT[@]}" "$tmp/$1.faded.wav" fade t 0.005 0 0.02
  level "$tmp/$1.faded.wav" "$out/$1.wav" "$EFFECT_PEAK_DB" "$EFFECT_RMS_DB"
}

# loop_effect NAME: levelled as an effect, no fades (it plays in a loop)
loop_effect() {
  level "$tmp/$1.wav" "$out/$1.wav" "$EFFECT_PEAK_DB" "$EFFECT_RMS_DB"
}

# say NAME TEXT: a spoken line in festival's warm US voice, its silences
# trimmed, a softer top and a little room, levelled as a voice
say() {
  local name="$1" text="$2"
  printf '%s\n' "$text" | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$tmp/${name}_raw.wav" 2>/dev/null
  "${S[@]}" "$tmp/${name}_raw.wav" "${FMT[@]}" "$tmp/${name}_trim.wav" \
    lowpass 7000 bass +2 reverb 15 40 25 silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse
  "${S[@]}" "$tmp/${name}_trim.wav" "$tmp/${name}_room.wav" fade t 0.005 0 0.03
  level "$tmp/${name}_room.wav" "$out/$name.wav" "$VOICE_PEAK_DB" "$VOICE_RMS_DB"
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
loop_effect spray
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
loop_effect engine_loop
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
# cheer: a crowd-like swell of noise under a spoken "hooray"; a voice, as it speaks
synth crowd 1.4 pinknoise -- bandpass 1200 0.5q tremolo 7 50 fade q 0.2 1.4 0.6 vol 0.35
printf 'Hooray!\n' | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$tmp/hooray_raw.wav" 2>/dev/null
"${S[@]}" "$tmp/hooray_raw.wav" "${FMT[@]}" "$tmp/hooray.wav" silence 1 0.02 0.5% pad 0.1 0
"${S[@]}" -m "$tmp/crowd.wav" "$tmp/hooray.wav" "${FMT[@]}" "$tmp/cheer_trim.wav" trim 0 1.4
"${S[@]}" "$tmp/cheer_trim.wav" "$tmp/cheer_mix.wav" fade t 0.005 0 0.05
level "$tmp/cheer_mix.wav" "$out/cheer.wav" "$VOICE_PEAK_DB" "$VOICE_RMS_DB"
# crowd: the swell alone, an effect, for a finale that a praise line may be speaking over
"${S[@]}" "$tmp/crowd.wav" "$tmp/crowd_faded.wav" fade t 0.005 0 0.05
level "$tmp/crowd_faded.wav" "$out/crowd.wav" "$EFFECT_PEAK_DB" "$EFFECT_RMS_DB"

# --- the scenery's motions (scenes/scenery_tap.cpp), one sound each ---
# Ogg Vorbis, as the hints: short touches a child may play many times over.
# motion_sound NAME: the part made before under NAME, faded, levelled as an
# effect with a third of a dB to spare (the coding lifts a noisy peak a little) and encoded
motion_sound() {
  "${S[@]}" "$tmp/$1.wav" "${FMT[@]}" "$tmp/$1.faded.wav" fade t 0.005 0 0.02
  level "$tmp/$1.faded.wav" "$tmp/$1.level.wav" "$(awk -v p="$EFFECT_PEAK_DB" 'BEGIN {print p - 0.3}')" "$EFFECT_RMS_DB"
  oggenc -Q -q 2 -s 1 -o "$out/$1.ogg" "$tmp/$1.level.wav"
}
# a tree sways: leaves rustling
synth rustle 0.5 pinknoise -- highpass 1500 lowpass 6000 tremolo 18 70 fade q 0.05 0.5 0.3
motion_sound rustle
# the sun spins: a rising whirl
synth whirl 0.55 sine 300-900 sine 450-1350 -- remix 1,2v0.4 tremolo 12 40 fade q 0.03 0.55 0.3
motion_sound whirl
# a cloud puffs: a soft breath of air
synth puff 0.45 pinknoise -- lowpass 900 fade q 0.08 0.45 0.35
motion_sound puff
# a hop and a spring
synth boing 0.4 sine 180-520 -- tremolo 22 60 fade 0 0.4 0.3
motion_sound boing
# a flag or a hand waves: two soft flaps
synth flap_a 0.12 brownnoise -- bandpass 700 1q fade q 0.01 0.12 0.08
synth flap_gap 0.08 sine 0 -- vol 0
join flap flap_a flap_gap flap_a
motion_sound flap
# the garage door rolls: a quick rattle
synth rattle 0.5 square 40 -- lowpass 1800 tremolo 25 90 fade q 0.02 0.5 0.2
motion_sound rattle
# a window lights: a bright little twinkle
synth tw_a 0.08 sine 2093 -- fade 0 0.08 0.06
synth tw_b 0.3 sine 3136 -- fade 0 0.3 0.28 vol 0.7
join twinkle tw_a tw_b
motion_sound twinkle
# a door opens: a low creak
synth creak 0.5 sawtooth 110-160 -- lowpass 1200 tremolo 30 70 fade q 0.04 0.5 0.2
motion_sound creak

# --- spoken praise, in the order of the praise rotation ---
praise=("Great job!" "Super!" "Wow!" "Shiny!" "Well done!" "Yay!" "Awesome!" "So clean!" "You did it!" "Beautiful!")
for i in "${!praise[@]}"; do
  say praise_$i "${praise[$i]}"
done

# --- spoken lines of their own, where a child finishes something ---
say voice_full_tank "Full tank!"
say voice_lets_drive "Let's go for a drive!"
say voice_hello "Hello! Hop in!"
say voice_shiny_coins "Shiny coins!"
say voice_fuel_time "Time for fuel!"
say voice_coins "Coins for you!"
say voice_fixed "All fixed!"
say voice_bye "Bye bye! See you soon!"

# --- spoken hints, one a scene, with the idle prompt's hand after a quiet spell ---
# Ogg Vorbis (a tenth of a WAV's size): a dozen lines that are rarely heard.
# hint NAME TEXT
hint() {
  local name="$1" text="$2"
  say "$name" "$text"
  mv "$out/$name.wav" "$tmp/$name.wav"
  # -s: a fixed stream serial number, so the file is the same on every run
  oggenc -Q -q 2 -s 1 -o "$out/$name.ogg" "$tmp/$name.wav"
}
hint hint_splash "Tap to play!"
hint hint_loading "Tap the arrow!"
hint hint_main_menu "Let's play! Tap here!"
hint hint_garage "Tap the arrow to go on!"
hint hint_car_selection "Pick your taxi!"
hint hint_map "Where shall we go? Tap a place!"
hint hint_road "Hold the button to drive!"
hint hint_fuel "Hold the pump to fill up!"
hint hint_reward "Tap the coin jar!"
hint hint_wash "Let's wash the taxi!"
hint hint_repair "Put a part on the taxi!"
hint hint_goodbye "Wave bye bye!"

echo "sounds written to $out"
