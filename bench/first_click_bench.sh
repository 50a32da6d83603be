#!/usr/bin/env bash
# The first click after launch under Xvfb without a window manager: the
# pointer is put where the splash's sun will show, the game is started, and
# within about 0.1 s of its window showing a click is made without moving the
# pointer. The frame log (TINYTAXI_FRAME_LOG) names what took the press, and
# xdotool what the X server says of its pointer, on two servers: one as Xvfb
# starts by default, which resets when its last client leaves (the xdotool
# that put the pointer there), and one started with -noreset. The first puts
# its pointer back in the middle of the screen, so the click lands there
# (the title) whatever the game does; the second keeps it (the sun).
# Needs Xvfb and xdotool. Not part of the suite.
# Usage: bench/first_click_bench.sh [BUILD]
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "needs xdotool (apt-get install xdotool)" >&2; exit 2; }
exec python3 - "$taxi" "$root/assets" <<'PY'
import os, subprocess, sys, tempfile, time

taxi, assets = sys.argv[1], sys.argv[2]
# The 1280x720 window, centred on a 1920x1080 screen, shows the 1920x1080
# picture at 2/3: the splash's sun (1640, 200) is at (320 + 1093, 180 + 133).
SUN = (1413, 313)


def run(extra):
    r, w = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", *extra],
                              pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    env = dict(os.environ, DISPLAY=":" + os.read(r, 16).decode().strip())
    os.close(r)
    xdo = lambda *a: subprocess.run(["xdotool", *a], env=env, capture_output=True, text=True).stdout.strip()
    try:
        xdo("mousemove", str(SUN[0]), str(SUN[1]))
        time.sleep(0.3)
        with tempfile.TemporaryDirectory() as d:
            frames = os.path.join(d, "frames")
            game = subprocess.Popen([taxi, "--assets", assets, "--settings", os.path.join(d, "s.db"), "--seconds", "2"],
                                    env=dict(env, TINYTAXI_FRAME_LOG=frames), stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            end = time.monotonic() + 20
            while time.monotonic() < end and not xdo("search", "--onlyvisible", "--name", "^Tiny Taxi$"):
                time.sleep(0.01)
            shown = time.monotonic()
            time.sleep(0.1)
            where = xdo("getmouselocation")
            xdo("click", "1")
            clicked = time.monotonic() - shown
            game.wait(timeout=30)
            taken = [l.split(" press ", 1)[1].strip() for l in open(frames) if " press " in l]
        print(f"Xvfb {' '.join(extra) or '(default)':<10} the pointer put at {SUN}; {clicked:.2f} s after the window showed"
              f" X says '{where}'; the click went to {taken[0] if taken else 'nothing'}")
    finally:
        server.terminate()
        server.wait()


run([])
run(["-noreset"])
PY
