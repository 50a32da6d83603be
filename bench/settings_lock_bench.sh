#!/usr/bin/env bash
# A window journey while another program holds the settings store's lock: the
# game must not freeze a frame for it. Plays one car's journey in the window
# twice (about 80 s each), on a store another program leaves alone and on one
# it holds locked (python3's sqlite3 in BEGIN EXCLUSIVE) from before the start
# to the end, and prints for each the longest frame (update and drawing) and
# the wall time. Fails when a locked frame passes 33 ms
# or the locked journey takes over 10% longer than the free one.
# Uses the display when there is one, else a virtual X display (xvfb-run).
# Usage: bench/settings_lock_bench.sh [BUILD] [CAR]
set -euo pipefail
build=${1:-build}
car=${2:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
command -v python3 >/dev/null || { echo "python3 holds the lock: install it" >&2; exit 2; }
work=$(mktemp -d)
holder=""
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT

# A consented store, as after a first journey.
make_store() {
  python3 - "$1" <<'EOF'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA journal_mode=WAL")
db.execute("CREATE TABLE settings (key TEXT PRIMARY KEY, value INTEGER NOT NULL)")
db.executemany("INSERT INTO settings VALUES (?, ?)", [("coinvalue", 300), ("panelobj", 1), ("privacy", 1)])
db.commit()
EOF
}

# Holds the store's write lock until killed; says "locked" once it has it.
hold_lock() {
  python3 -u - "$1" <<'EOF'
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1], isolation_level=None)
db.execute("BEGIN EXCLUSIVE")
print("locked")
time.sleep(100000)
EOF
}

run=("$taxi" --autoplay --car "$car" --assets "$root/assets")
if [ -z "${DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "no display and no xvfb-run" >&2; exit 2; }
  run=(xvfb-run -a -s "-screen 0 1920x1080x24" "${run[@]}")
fi

# Plays the journey on $1's store; prints "longest_ms wall_s".
journey() {
  local name=$1 start end
  start=$(date +%s.%N)
  "${run[@]}" --settings "$work/$name.db" >"$work/$name.txt" 2>&1 || true
  end=$(date +%s.%N)
  grep -q '^autoplay finished' "$work/$name.txt" || { echo "the $name journey did not end:" >&2; tail -5 "$work/$name.txt" >&2; exit 1; }
  awk -v wall="$(echo "$end - $start" | bc)" '
    /^longest frame/ { for (i = 1; i <= NF; i++) if ($(i + 1) == "ms") longest = $i }
    END { printf "%s %s\n", longest, wall }' "$work/$name.txt"
}

make_store "$work/free.db"
make_store "$work/locked.db"
read -r free_longest free_wall < <(journey free)
hold_lock "$work/locked.db" >"$work/holder.txt" &
holder=$!
for _ in $(seq 50); do grep -q locked "$work/holder.txt" && break; sleep 0.1; done
grep -q locked "$work/holder.txt" || { echo "the lock was not taken" >&2; exit 1; }
read -r locked_longest locked_wall < <(journey locked)
kill "$holder"; holder=""
unstored=$(grep -c "could not store\|could not save" "$work/locked.txt" || true)
echo "window journey of car $car, store free:   longest frame $free_longest ms, wall $free_wall s"
echo "window journey of car $car, store locked: longest frame $locked_longest ms, wall $locked_wall s" \
  "($unstored save(s) reported as not stored)"
awk -v a="$locked_longest" -v w="$locked_wall" -v f="$free_wall" 'BEGIN {
  bad = 0
  if (a + 0 > 33) { print "a frame passed 33 ms while the store was locked"; bad = 1 }
  if (w + 0 > 1.1 * f) { print "the locked journey took over 10% longer"; bad = 1 }
  exit bad }'
