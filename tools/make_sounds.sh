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

# loop_effect_coarse NAME: as loop_effect, then kept at 8 bits a sample in its 16-bit file (the low
# byte 0): weather's soft noise sounds the same, and the browser's download of it is half as big
loop_effect_coarse() {
  level "$tmp/$1.wav" "$tmp/$1.level.wav" "$EFFECT_PEAK_DB" "$EFFECT_RMS_DB"
  "${S[@]}" "$tmp/$1.level.wav" -b 8 "$tmp/$1.8bit.wav"
  "${S[@]}" "$tmp/$1.8bit.wav" "${FMT[@]}" "$out/$1.wav"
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

# --- the trip's weather, loops played softly under the scene (TripLook) ---
synth rain_loop 0.8 pinknoise -- lowpass 3500 highpass 400
loop_effect_coarse rain_loop
synth snow_wind 1.2 brownnoise -- bandpass 500 0.6q tremolo 0.9 60
loop_effect_coarse snow_wind
# crickets: three quick chirps, then a rest
synth chirp 0.06 sine 4410 -- tremolo 60 90 fade 0 0.06 0.02
synth chirp_gap 0.04 sine 0 -- vol 0
synth chirp_rest 0.5 sine 0 -- vol 0
join evening_crickets chirp chirp_gap chirp chirp_gap chirp chirp_rest
loop_effect evening_crickets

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

# --- the trip's surprises: what each says when a child taps it (effects) ---
# Ogg Vorbis, as the hints: small files for the browser's download.
# surprise_ogg NAME: finished as an effect, then into Ogg
surprise_ogg() {
  finish "$1"
  mv "$out/$1.wav" "$tmp/$1.level.wav"
  oggenc -Q -q 2 -s 1 -o "$out/$1.ogg" "$tmp/$1.level.wav"
}
synth quack_a 0.16 sawtooth 440-330 sawtooth 445-335 -- bandpass 1100 1.5q tremolo 30 40 fade 0 0.16 0.05
synth quack_gap 0.08 sine 0 -- vol 0
join quack quack_a quack_gap quack_a
surprise_ogg quack
synth squeak_a 0.12 sine 1700-2500 -- tremolo 22 30 fade 0 0.12 0.04
synth squeak_b 0.16 sine 1900-2900 -- tremolo 22 30 fade 0 0.16 0.06
join squeak squeak_a quack_gap squeak_b
surprise_ogg squeak
synth chirp_a 0.07 sine 2600-3900 -- fade 0 0.07 0.03
synth chirp_gap 0.05 sine 0 -- vol 0
join chirp chirp_a chirp_gap chirp_a chirp_gap chirp_a
surprise_ogg chirp
synth flap 0.5 brownnoise -- bandpass 700 0.8q tremolo 16 90 fade q 0.05 0.5 0.2
surprise_ogg flap
notes=(1047 1319 1568 2093)
parts=()
for i in "${!notes[@]}"; do
  synth tw_$i 0.1 sine "${notes[$i]}" triangle "${notes[$i]}" -- remix 1,2v0.3 fade 0 0.1 0.08
  parts+=(tw_$i)
done
synth tw_tail 0.35 sine 2637 -- fade 0 0.35 0.33 vol 0.6
join twinkle "${parts[@]}" tw_tail
surprise_ogg twinkle
synth ribbit_a 0.09 square 190-150 -- lowpass 1400 tremolo 45 70 fade 0 0.09 0.03
synth ribbit_gap 0.06 sine 0 -- vol 0
join ribbit ribbit_a ribbit_gap ribbit_a
surprise_ogg ribbit
synth flutter 0.45 sine 2800 sine 3300 -- remix 1,2v0.5 tremolo 24 95 fade q 0.05 0.45 0.2
surprise_ogg flutter
synth meow_a 0.22 sawtooth 520-780 -- bandpass 1000 1.2q
synth meow_b 0.3 sawtooth 780-430 -- bandpass 1000 1.2q fade 0 0.3 0.15
join meow meow_a meow_b
surprise_ogg meow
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
join wave_flap flap_a flap_gap flap_a
motion_sound wave_flap
# the garage door rolls: a quick rattle
synth rattle 0.5 square 40 -- lowpass 1800 tremolo 25 90 fade q 0.02 0.5 0.2
motion_sound rattle
# a window lights: a bright little twinkle
synth tw_a 0.08 sine 2093 -- fade 0 0.08 0.06
synth tw_b 0.3 sine 3136 -- fade 0 0.3 0.28 vol 0.7
join lamp_twinkle tw_a tw_b
motion_sound lamp_twinkle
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

# --- each customer's greeting, said at the road's first stop and by its sticker in the album ---
# Ogg Vorbis at its lowest quality and 16 kHz, as a short spoken line needs no more: eighteen
# lines in the room of three WAVs.
# greeting NAME TEXT
greeting() {
  local name="$1" text="$2" over
  say "$name" "$text"
  # Levelled again at 16 kHz, so that no resampling after the levelling lifts its peak.
  level "$out/$name.wav" "$tmp/$name.wav" "$VOICE_PEAK_DB" "$VOICE_RMS_DB" 16000
  rm "$out/$name.wav"
  oggenc -Q -q -1 -s 1 -o "$out/$name.ogg" "$tmp/$name.wav"
  # Coding this coarse can lift a sharp "Hi!" over the voices' peak: then once more, that much quieter.
  over="$(sox "$out/$name.ogg" -n stats 2>&1 | awk -v p="$VOICE_PEAK_DB" '/^Pk lev dB/ {d = $4 - p; printf "%.2f", (d > 0.3 ? d : 0)}')"
  if [[ "$over" != "0.00" ]]; then
    "${S[@]}" "$tmp/$name.wav" "$tmp/${name}_under.wav" gain "-$over"
    oggenc -Q -q -1 -s 1 -o "$out/$name.ogg" "$tmp/${name}_under.wav"
  fi
}
greeting greet_grandma "Hello, dear! Home, please!"
greeting greet_dad_baby "Hi! Home, please!"
greeting greet_boy_ball "Hi! Take me home!"
greeting greet_teacher "Hello! To school, please!"
greeting greet_girl_backpack "Hi! School time!"
greeting greet_boy_book "Hi! To school, please!"
greeting greet_jogger "Hi! To the park!"
greeting greet_girl_kite "Hello! Kite time!"
greeting greet_man_dog "Hello! To the park, please!"
greeting greet_lady_bags "Hello! To the shop, please!"
greeting greet_baker "Hello! Fresh bread!"
greeting greet_boy_ice_cream "Yummy! To the shop!"
greeting greet_zookeeper "Hello! To the zoo, please!"
greeting greet_penguin "Hi hi! To the zoo!"
greeting greet_monkey "Ooh ooh! To the zoo!"
greeting greet_surfer "Hey! To the beach!"
greeting greet_girl_bucket "Hi! Beach time!"
greeting greet_lifeguard "Hello! To the beach, please!"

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

# --- each street's own sound, a short loop under the music (the road's scene plays it quietly) ---
# Ogg Vorbis at its lowest quality (a breeze, birds and waves need no more): a tenth of a WAV's size. Every loop is
# LOOP seconds, its noise beds run on through the seam and its calls lie wholly inside it.
LOOP=3
# at NAME START PART: the part made before, START seconds into a silent clip of the loop's length
at() {
  "${S[@]}" "$tmp/$3.wav" "${FMT[@]}" "$tmp/$1.wav" pad "$2" "$LOOP" trim 0 "$LOOP"
}
# mix NAME PARTS...: the parts made before, heard together
mix() {
  local name="$1"; shift
  local files=()
  for p in "$@"; do files+=("$tmp/$p.wav"); done
  "${S[@]}" -m "${files[@]}" "${FMT[@]}" "$tmp/$name.wav"
}
# A noise bed is made SEAM seconds longer than the loop, and its last SEAM seconds fade into its first:
# the loop's end then runs on into its start without a step.
SEAM=0.25
BED=$(awk -v l="$LOOP" -v s="$SEAM" 'BEGIN {print l + s}')
# seamless NAME: the bed made BED seconds long, folded to LOOP seconds
seamless() {
  "${S[@]}" "$tmp/$1.wav" "$tmp/$1.head.wav" trim 0 "$SEAM" fade t "$SEAM"
  "${S[@]}" "$tmp/$1.wav" "$tmp/$1.tail.wav" trim "$LOOP" "$SEAM" fade t 0 "$SEAM" "$SEAM"
  "${S[@]}" -m -v 1 "$tmp/$1.head.wav" -v 1 "$tmp/$1.tail.wav" "$tmp/$1.seam.wav"
  "${S[@]}" "$tmp/$1.wav" "$tmp/$1.body.wav" trim "$SEAM" "$(awk -v l="$LOOP" -v s="$SEAM" 'BEGIN {print l - s}')"
  "${S[@]}" "$tmp/$1.seam.wav" "$tmp/$1.body.wav" "${FMT[@]}" "$tmp/$1.wav"
}
# ambient NAME: levelled as an effect, no fades (it loops), then Ogg Vorbis. The coding moves the
# peaks of short calls off their level, so the decoded loop is measured and the gain set again, a
# few times, until it sits within a quarter of a dB of its level.
ambient() {
  level "$tmp/$1.wav" "$tmp/$1.level.wav" "$EFFECT_PEAK_DB" "$EFFECT_RMS_DB"
  local gain=0 short
  for pass in 1 2 3 4 5 6; do
    "${S[@]}" "$tmp/$1.level.wav" "$tmp/$1.final.wav" gain "$gain"
    oggenc -Q -q -1 -s 1 -o "$out/$1.ogg" "$tmp/$1.final.wav"
    "${S[@]}" "$out/$1.ogg" "${FMT[@]}" "$tmp/$1.decoded.wav"
    short="$(sox "$tmp/$1.decoded.wav" -n stats 2>&1 | awk -v p="$EFFECT_PEAK_DB" -v r="$EFFECT_RMS_DB" '
      /^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rm = $4}
      END {g = p - pk; if (r - rm < g) g = r - rm; printf "%.2f", g}')"
    awk -v s="$short" 'BEGIN {exit !(s > -0.25 && s < 0.25)}' && break
    gain="$(awk -v g="$gain" -v s="$short" 'BEGIN {printf "%.2f", g + s}')"
  done
}
# the house: a breeze in the garden and wind chimes
synth am_breeze "$BED" brownnoise -- lowpass 500 tremolo 0.6667 40 vol 0.5
seamless am_breeze
chimes=(1568 1760 2093 1760 2349)
parts=(am_breeze)
for i in "${!chimes[@]}"; do
  synth am_chime_$i 1.0 sine "${chimes[$i]}" sine $((chimes[i] * 2)) -- remix 1,2v0.2 fade 0 1.0 0.95 vol 0.5
  at am_chime_at_$i "$(awk -v i="$i" 'BEGIN {print i * 0.4}')" am_chime_$i
  parts+=(am_chime_at_$i)
done
mix ambient_house "${parts[@]}"
ambient ambient_house
# the school: children at play in the playground, far off, over their murmur
synth am_murmur "$BED" pinknoise -- bandpass 900 0.6q tremolo 2 50 vol 0.12
seamless am_murmur
kids=("Wheee!" "Yay!" "Ha ha!")
parts=(am_murmur)
for i in "${!kids[@]}"; do
  printf '%s\n' "${kids[$i]}" | text2wave -eval "(voice_cmu_us_slt_arctic_hts)" -o "$tmp/am_kid_raw_$i.wav" 2>/dev/null
  "${S[@]}" "$tmp/am_kid_raw_$i.wav" "${FMT[@]}" "$tmp/am_kid_$i.wav" \
    silence 1 0.02 0.5% reverse silence 1 0.02 0.5% reverse pitch $((700 + i * 150)) tempo 1.2 lowpass 3000 reverb 70 vol 0.5
  at am_kid_at_$i "$(awk -v i="$i" 'BEGIN {print 0.15 + i * 0.9}')" am_kid_$i
  parts+=(am_kid_at_$i)
done
mix ambient_school "${parts[@]}"
ambient ambient_school
# the park: birdsong over a breeze
synth am_leaves "$BED" pinknoise -- lowpass 1800 highpass 200 tremolo 0.3333 50 vol 0.25
seamless am_leaves
parts=(am_leaves)
for i in 0 1 2 3; do
  synth am_chirp_$i 0.07 sine $((2600 + i * 400))-$((4200 + i * 200)) -- fade 0 0.07 0.04
  synth am_twit_gap 0.05 sine 0 -- vol 0
  join am_twitter_$i am_chirp_$i am_twit_gap am_chirp_$i am_twit_gap am_chirp_$i
  at am_bird_$i "$(awk -v i="$i" 'BEGIN {print 0.1 + i * 0.7}')" am_twitter_$i
  parts+=(am_bird_$i)
done
mix ambient_park "${parts[@]}"
ambient ambient_park
# the shop: a busy street's murmur and the shop door's chime
synth am_street "$BED" brownnoise -- bandpass 600 0.5q tremolo 1.3333 30 vol 0.6
seamless am_street
synth am_ding 0.5 sine 1319 -- fade 0 0.5 0.45
synth am_dong 0.9 sine 1047 -- fade 0 0.9 0.85
join am_door am_ding am_dong
at am_door_at 0.6 am_door
mix ambient_shop am_street am_door_at
ambient ambient_shop
# the zoo: an elephant's trumpet and a monkey's hoots
synth am_grass "$BED" brownnoise -- lowpass 400 vol 0.4
seamless am_grass
synth am_trumpet 0.7 sawtooth 420-620 sawtooth 430-640 -- remix 1,2 lowpass 2200 tremolo 18 40 fade q 0.08 0.7 0.3
at am_trumpet_at 0.2 am_trumpet
parts=(am_grass am_trumpet_at)
for i in 0 1 2; do
  synth am_hoot_$i 0.16 sine $((520 + i * 120))-$((900 + i * 160)) -- fade q 0.03 0.16 0.08
  at am_hoot_at_$i "$(awk -v i="$i" 'BEGIN {print 1.5 + i * 0.3}')" am_hoot_$i
  parts+=(am_hoot_at_$i)
done
mix ambient_zoo "${parts[@]}"
ambient ambient_zoo
# the beach: two waves rolling in and a gull
synth am_wave 1.5 brownnoise pinknoise -- remix 1,2v0.5 lowpass 1400 fade q 0.6 1.5 0.85
join am_waves am_wave am_wave
synth am_gull 0.35 sine 1900-1300 -- tremolo 12 60 fade q 0.02 0.35 0.15 vol 0.3
at am_gull_at 1.9 am_gull
mix ambient_beach am_waves am_gull_at
ambient ambient_beach

echo "sounds written to $out"
