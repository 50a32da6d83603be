# Loudness rules for every clip of the game, sourced by make_sounds.sh and
# make_music.sh. Each clip is levelled at build time to its kind's peak and
# never louder than its kind's average (RMS) level, whichever is lower: spoken
# lines sit on top, effects under them, music under both. The game's mixer
# adds nothing on top (it only scales down), so these are the loudest the
# game ever plays at full volume: gentle for small ears.
VOICE_PEAK_DB=-3
VOICE_RMS_DB=-17
EFFECT_PEAK_DB=-6
EFFECT_RMS_DB=-20
MUSIC_PEAK_DB=-8
MUSIC_RMS_DB=-24

# level IN OUT PEAK_DB RMS_DB [RATE]: OUT is IN with one gain, so that its peak
# is at PEAK_DB or its RMS level at RMS_DB, whichever is reached first; mono
# 16-bit at RATE (22050 unless given: the music is 44100).
level() {
  local in="$1" out="$2" peak="$3" rms="$4" rate="${5:-22050}" stats gain
  stats="$(sox "$in" -n stats 2>&1)"
  gain="$(awk -v p="$peak" -v r="$rms" '
    /^Pk lev dB/ {pk = $4} /^RMS lev dB/ {rm = $4}
    END {g = p - pk; if (r - rm < g) g = r - rm; printf "%.2f", g}' <<<"$stats")"
  sox -R -D -V1 "$in" -r "$rate" -c 1 -b 16 -e signed-integer "$out" gain "$gain"
}
