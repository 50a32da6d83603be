#!/usr/bin/env bash
# The wait after a tap, in a real window: plays the autoplay journey in the
# window (real time) with the frame log on (TINYTAXI_FRAME_LOG, one line a
# frame: whether it was presented, whether the picture changed, what a press
# went to), and reports after every tap of a next button, the coin jar, the
# car selection's tick and a place on the map: the frames from the press to
# the first changed picture (1: the press's own frame) and the longest still
# span (no change on the screen) from the press to the next scene's first
# presented frame. Goal: a change within 2 frames, never still over 0.25 s.
# Beside them, how many of the 30 frames before the press changed the picture
# anyway (a pulsing button, a guiding hand): where that is all of them, the
# first figure says the screen never stood still, not what the tap did.
# Then the opening: a click on the splash's sun during its 5 s wait (frames
# to the answer); and the exit: Escape on the main menu, a click on the exit
# panel's quit button, and the time until the window is gone and the game has
# ended, with the store written (its file changed after the click).
# Uses DISPLAY when set, else an Xvfb of its own (-noreset: an X server that
# resets when its last client leaves puts its pointer back in the middle).
# Needs xdotool. Not part of the suite: figures, not checks.
# Usage: bench/tap_wait_bench.sh [BUILD] [CAR]
set -euo pipefail
build=${1:-build}
car=${2:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "needs xdotool (apt-get install xdotool)" >&2; exit 2; }
exec python3 - "$taxi" "$car" "$root/assets" <<'PY'
import os, shutil, sqlite3, subprocess, sys, tempfile, time

taxi, car, assets = sys.argv[1], sys.argv[2], sys.argv[3]
FRAMES_GOAL, STILL_GOAL_MS, EXIT_GOAL_MS = 2, 250.0, 300.0
server = None
env = dict(os.environ)
if not env.get("DISPLAY"):
    r, w = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", "-noreset"],
                              pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    env["DISPLAY"] = ":" + os.read(r, 16).decode().strip()
    os.close(r)
print(f"display {env['DISPLAY']}, car {car}")


def xdo(*args):
    return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True).stdout.strip()


def window():
    """The game's window id once it is on screen, else None."""
    found = xdo("search", "--onlyvisible", "--name", "^Tiny Taxi$")
    return found.splitlines()[0] if found else None


def wait_window(game, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end and game.poll() is None:
        w = window()
        if w:
            return w
        time.sleep(0.01)
    sys.exit("the window did not show")


def screen_point(w, ref):
    """A point of the 1920x1080 picture on the screen (the window fits it whole, centred)."""
    geo = dict(line.strip().split(": ", 1) for line in xdo("getwindowgeometry", w).splitlines()[1:])
    x, y = (int(v) for v in geo["Position"].split(" ")[0].split(","))
    ww, wh = (int(v) for v in geo["Geometry"].split("x"))
    s = min(ww / 1920, wh / 1080)
    return round(x + (ww - 1920 * s) / 2 + ref[0] * s), round(y + (wh - 1080 * s) / 2 + ref[1] * s)


def read_frames(path):
    rows = []
    for line in open(path):
        part = line.split()
        if len(part) < 5:
            continue
        press = part[6] if len(part) >= 7 and part[5] == "press" else None
        rows.append({"ms": float(part[0]), "scene": part[2], "shown": part[3] == "p", "changed": part[4] == "c",
                     "press": press})
    return rows


def answer_of(rows, i):
    """Frames from the press at row i to the first changed picture (1: its own frame)."""
    for j in range(i, len(rows)):
        if rows[j]["shown"] and rows[j]["changed"]:
            return j - i + 1
    return None


def still_until_next_scene(rows, i):
    """The longest span without a change on the screen, from the press to the next scene's first shown frame."""
    start = rows[i - 1]["ms"] if i > 0 else rows[i]["ms"]
    scene = rows[i]["scene"]
    times, longest = [start], 0.0
    for j in range(i, len(rows)):
        r = rows[j]
        if r["shown"] and r["changed"]:
            longest = max(longest, r["ms"] - times[-1])
            times.append(r["ms"])
        if r["scene"] != scene and r["shown"]:
            return longest, r["ms"] - start, r["scene"]
    return longest, None, None


def changing_before(rows, i, n=30):
    """How many of the shown frames before the press changed the picture anyway (idle pulses, hands), in %."""
    shown = [r for r in rows[max(0, i - n):i] if r["shown"]]
    return round(100 * sum(r["changed"] for r in shown) / len(shown)) if shown else 0


def kind_of(name):
    if name == "NextButton" or name == "PlayButton":
        return "next"
    if name == "CoinJar":
        return "coin jar"
    if name == "ChooseButton":
        return "tick"
    if name.startswith("Place_"):
        return "map"
    return None


worst = {"frames": 0, "still": 0.0}
with tempfile.TemporaryDirectory() as d:
    # --- the journey
    frames = os.path.join(d, "journey.frames")
    game = subprocess.Popen([taxi, "--assets", assets, "--autoplay", "--car", car, "--settings", os.path.join(d, "journey.db")],
                            env=dict(env, TINYTAXI_FRAME_LOG=frames), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    out, _ = game.communicate(timeout=600)
    summary = [l for l in out.splitlines() if l.startswith("autoplay finished")]
    print(summary[0] if summary else "the autoplay did not finish")
    rows = read_frames(frames)
    print(f"{'tap':<12}{'pressed':<16}{'in':<15}{'changing before':>16}{'frames to a change':>20}{'longest still':>15}{'to next scene':>15}")
    for i, r in enumerate(rows):
        kind = kind_of(r["press"]) if r["press"] else None
        if not kind:
            continue
        n = answer_of(rows, i)
        still, total, nxt = still_until_next_scene(rows, i)
        worst["frames"] = max(worst["frames"], n or 99)
        worst["still"] = max(worst["still"], still)
        print(f"{kind:<12}{r['press']:<16}{r['scene']:<15}{changing_before(rows, i):>15}%{n if n else '-':>20}{still:>12.0f} ms"
              + (f"{total:>12.0f} ms ({nxt})" if total is not None else "   (the window closed first)"))

    # --- the opening: a click on the sun during the splash's wait
    frames = os.path.join(d, "opening.frames")
    game = subprocess.Popen([taxi, "--assets", assets, "--settings", os.path.join(d, "opening.db"), "--seconds", "4"],
                            env=dict(env, TINYTAXI_FRAME_LOG=frames), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    w = wait_window(game)
    time.sleep(1.0)
    x, y = screen_point(w, (1640, 200))
    xdo("mousemove", str(x), str(y), "click", "1")
    game.wait(timeout=30)
    rows = read_frames(frames)
    for i, r in enumerate(rows):
        if r["press"]:
            n = answer_of(rows, i)
            print(f"opening: a click on the splash ({r['press']}, {r['ms'] / 1000:.2f} s after the window began to open)"
                  f" changes the picture in {n} frame(s)")
            worst["frames"] = max(worst["frames"], n or 99)
            break
    else:
        print("opening: the click reached nothing")

    # --- the exit: Escape on the main menu, then the exit panel's quit button
    # From the journey's store (its coins and stickers), so the exit has a store to keep.
    store = os.path.join(d, "exit.db")
    shutil.copy(os.path.join(d, "journey.db"), store)
    frames = os.path.join(d, "exit.frames")
    game = subprocess.Popen([taxi, "--assets", assets, "--settings", store, "--scene", "MainMenu"],
                            env=dict(env, TINYTAXI_FRAME_LOG=frames), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    w = wait_window(game)
    time.sleep(1.5)
    x, y = screen_point(w, (960, 300))
    xdo("mousemove", str(x), str(y))
    xdo("key", "--window", w, "Escape")
    time.sleep(1.0)
    x, y = screen_point(w, (789, 541))
    xdo("mousemove", str(x), str(y))
    written_before = max((os.stat(p).st_mtime_ns for p in (store, store + "-wal") if os.path.exists(p)), default=0)
    time.sleep(0.05)
    clicked_wall = time.time_ns()
    clicked = time.monotonic()
    xdo("click", "1")
    gone = None
    while game.poll() is None and time.monotonic() - clicked < 10:
        if gone is None and not window():
            gone = time.monotonic()
        time.sleep(0.002)
    ended = time.monotonic()
    if gone is None:
        gone = ended
    written = max((os.stat(p).st_mtime_ns for p in (store, store + "-wal") if os.path.exists(p)), default=0)
    with sqlite3.connect(store) as db:
        whole = db.execute("pragma integrity_check").fetchone()[0]
        tables = [t for (t,) in db.execute("select name from sqlite_master where type = 'table'")]
    print(f"exit: the window gone {1000 * (gone - clicked):.0f} ms and the game ended {1000 * (ended - clicked):.0f} ms"
          f" after the quit click (status {game.returncode}); the store's file "
          + ("written after the click" if written > max(written_before, clicked_wall) else "not written after the click")
          + f", integrity {whole}, tables {', '.join(tables) or 'none'}")
    exit_ms = 1000 * (ended - clicked)

print(f"worst: {worst['frames']} frame(s) to a change (goal {FRAMES_GOAL}), longest still {worst['still']:.0f} ms"
      f" (goal {STILL_GOAL_MS:.0f}), exit {exit_ms:.0f} ms (goal {EXIT_GOAL_MS:.0f})")
if server:
    server.terminate()
PY
