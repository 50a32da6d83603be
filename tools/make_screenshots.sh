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
       Scene1:2 Reward:1.5 Scene3:3 Scene2:2 Customer:5 Sleep:6)
for entry in "${shots[@]}"; do
  scene=${entry%%:*}
  seconds=${entry##*:}
  "$build/taxi" --screenshot "$out/$scene.png" --scene "$scene" --seconds "$seconds" \
    --settings "$settings/settings.db" > /dev/null
  echo "$out/$scene.png"
done
# Each of the trip's surprises in its scene, as if the map had drawn it, at the second it rests there.
surprises=(duck:RacingScene:6 balloon:RacingScene:6 bird:Scene1:5.5 kite:Scene1:5 rainbow:Scene3:4.5 frog:Scene3:6
           butterfly:Scene2:5.5 cat:Scene2:5.5)
for entry in "${surprises[@]}"; do
  IFS=: read -r name scene seconds <<< "$entry"
  "$build/taxi" --screenshot "$out/surprise_$name.png" --scene "$scene" --seconds "$seconds" --surprise "$name" \
    --settings "$settings/settings.db" > /dev/null
  echo "$out/surprise_$name.png"
done
# The grown-ups' check, as a tap on the garage corner's rate button opens it.
cat > "$settings/tap_rate.json" <<'JSON'
{"events": [{"time": 0.5, "pointer": "down", "object": "RateButton"}, {"time": 0.55, "pointer": "up"}]}
JSON
"$build/taxi" --screenshot "$out/AdultCheck.png" --scene Garage --seconds 1.5 --input "$settings/tap_rate.json" \
  --settings "$settings/settings.db" > /dev/null
echo "$out/AdultCheck.png"
# The parents' corner, opened from the garage's corner behind the check (--seed 1 asks six, seven,
# one, one), the music a step down, calm motion switched on and the wind-down timer at 20 minutes.
cat > "$settings/open_corner.json" <<'JSON'
{"events": [{"time": 0.5, "pointer": "down", "object": "CornerButton"}, {"time": 0.55, "pointer": "up"},
  {"time": 0.8, "pointer": "down", "object": "GateKey6"}, {"time": 0.85, "pointer": "up"},
  {"time": 1.0, "pointer": "down", "object": "GateKey7"}, {"time": 1.05, "pointer": "up"},
  {"time": 1.2, "pointer": "down", "object": "GateKey1"}, {"time": 1.25, "pointer": "up"},
  {"time": 1.4, "pointer": "down", "object": "GateKey1"}, {"time": 1.45, "pointer": "up"},
  {"time": 1.7, "pointer": "down", "object": "CornerMusicSofter"}, {"time": 1.75, "pointer": "up"},
  {"time": 1.9, "pointer": "down", "object": "CornerCalm"}, {"time": 1.95, "pointer": "up"},
  {"time": 2.1, "pointer": "down", "object": "CornerWindDownLonger"}, {"time": 2.15, "pointer": "up"},
  {"time": 2.3, "pointer": "down", "object": "CornerWindDownLonger"}, {"time": 2.35, "pointer": "up"}]}
JSON
"$build/taxi" --screenshot "$out/ParentsCorner.png" --scene Garage --seconds 2.8 --seed 1 \
  --input "$settings/open_corner.json" --settings "$settings/corner.db" > /dev/null
echo "$out/ParentsCorner.png"
# The cab's repair played to its end: each part carried from the tray onto its lit place.
python3 - "$settings/fit_parts.json" <<'PY'
import json, sys
events, t = [], 0.5
for i in range(8):
    events.append({"time": round(t, 2), "pointer": "down", "object": "Part%d" % i})
    events += [{"time": round(t + 0.03 * k, 2), "pointer": "move", "object": "Car0Slot%d" % i} for k in range(1, 11)]
    events.append({"time": round(t + 0.5, 2), "pointer": "up"})
    t += 0.8
json.dump({"events": events}, open(sys.argv[1], "w"))
PY
"$build/taxi" --screenshot "$out/Scene2Repaired.png" --scene Scene2 --seconds 7.5 --input "$settings/fit_parts.json" \
  --settings "$settings/settings.db" > /dev/null
echo "$out/Scene2Repaired.png"
# The road of a trip to each place of the map: the map's place tapped, the road shown as its street.
for place in house school park shop zoo beach; do
  printf '{"events": [{"time": 0.5, "pointer": "down", "object": "Place_%s"}, {"time": 0.55, "pointer": "up"}]}\n' \
    "$place" > "$settings/tap_$place.json"
  "$build/taxi" --screenshot "$out/RacingScene_$place.png" --scene GameSelection --seconds 7 \
    --input "$settings/tap_$place.json" --settings "$settings/street.db" > /dev/null
  echo "$out/RacingScene_$place.png"
done
# The sticker album with eleven trips kept (newest first), and its second page as the arrow turns it.
python3 - "$settings/album.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
pack = lambda taxi, customer, place, weather: 1 + taxi + 9 * (customer + 3 * (place + 1 + 7 * weather))
rows = [("sticker%d" % n, pack(n % 9, n % 3, n % 7 - 1, n % 4)) for n in range(11)] + [("stickercount", 11)]
db.executemany("INSERT INTO settings VALUES (?, ?)", rows)
db.commit()
PY
"$build/taxi" --screenshot "$out/Album.png" --scene Album --seconds 1 --settings "$settings/album.db" > /dev/null
echo "$out/Album.png"
cat > "$settings/next_page.json" <<'JSON'
{"events": [{"time": 0.5, "pointer": "down", "object": "NextPage"}, {"time": 0.55, "pointer": "up"}]}
JSON
"$build/taxi" --screenshot "$out/AlbumPage2.png" --scene Album --seconds 1 --input "$settings/next_page.json" \
  --settings "$settings/album.db" > /dev/null
echo "$out/AlbumPage2.png"
# The trip's weather: from the map (a tap on the house, whose draw the seed decides) onto the road,
# then driven to its end (the drive button's press again at every stop) and on to the fuel station.
python3 - "$settings/trip.json" <<'PY'
import json, sys
events = [{"time": 1.0, "pointer": "down", "object": "Place_house"}, {"time": 1.1, "pointer": "up"}]
events += [{"time": round(4.6 + 0.5 * k, 2), "call": {"object": "Driving", "component": "GameScene", "action": "moveRight_fun"}}
           for k in range(27)]
events.append({"time": 19.0, "call": {"object": "NextButton", "component": "nxtbtn", "action": "nxt_btn"}})
json.dump({"events": events}, open(sys.argv[1], "w"))
PY
for entry in rain:8 snow:5 evening:3; do
  look=${entry%%:*}
  seed=${entry##*:}
  for shot in RacingScene:7 Scene1:23; do
    scene=${shot%%:*}
    file="$out/Weather_${look}_$scene.png"
    "$build/taxi" --screenshot "$file" --scene GameSelection --seconds "${shot##*:}" --seed "$seed" \
      --input "$settings/trip.json" --settings "$settings/settings.db" > "$settings/trip.log"
    grep -qx "\[trip\] look: $look" "$settings/trip.log" || { echo "seed $seed no longer draws $look: pick another" >&2; exit 1; }
    echo "$file"
  done
done
# The nozzle in each of the nine taxis at the fuel station, side by side.
python3 tools/nozzle_sheet.py "$build" "$out/nozzles.png"
