#!/usr/bin/env bash
# Window launch to first presented frame: starts `taxi` in its window RUNS
# times (default 7) and measures, from just before the program starts, when
# its log says "first frame shown" (the line is written right after the first
# present). Reports min/median/max of that, and of the game's own figure
# (from the start of opening the window). Each run ends with SIGTERM, which
# SDL turns into a quit. Uses the display when there is one, else a virtual X
# display of its own (Xvfb, 1920x1080). A fresh settings file in memory
# (/dev/shm) for every run: a first run, without the disk's waits. Fails when
# the median launch passes 200 ms.
# Usage: bench/first_frame_bench.sh [BUILD] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-7}
root=$(cd "$(dirname "$0")/.." && pwd)
case "$build" in /*) taxi="$build/taxi" ;; *) taxi="$root/$build/taxi" ;; esac
[ -x "$taxi" ] || { echo "no $taxi: build first" >&2; exit 2; }
exec python3 - "$taxi" "$runs" "$root/assets" <<'PY'
import os, re, signal, statistics, subprocess, sys, tempfile, time

taxi, runs, assets = sys.argv[1], int(sys.argv[2]), sys.argv[3]
goal_ms = 200.0
server = None
env = dict(os.environ)
if not env.get("DISPLAY"):
    r, w = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = os.read(r, 16).decode().strip()
    os.close(r)
    env["DISPLAY"] = ":" + number
    where = "a virtual X display"
else:
    where = "the display " + env["DISPLAY"]
store = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None

launch, own = [], []
try:
    for i in range(runs):
        with tempfile.TemporaryDirectory(dir=store) as d:
            # Line-buffered output: the line arrives when it is written.
            cmd = ["stdbuf", "-oL", taxi, "--assets", assets, "--settings", os.path.join(d, "settings.db")]
            start = time.monotonic()
            game = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
            seen = None
            for line in game.stdout:
                m = re.match(r"first frame shown: ([0-9.]+) ms", line)
                if m:
                    seen = time.monotonic()
                    own.append(float(m.group(1)))
                    break
            game.send_signal(signal.SIGTERM)
            try:
                game.communicate(timeout=10)
            except subprocess.TimeoutExpired:
                game.kill()
                game.communicate()
            if seen is None:
                sys.exit(f"run {i + 1}: the game ended without showing a frame")
            launch.append((seen - start) * 1000.0)
finally:
    if server:
        server.terminate()
        server.wait()

def line(name, v):
    return f"{name}: min {min(v):.0f} ms, median {statistics.median(v):.0f} ms, max {max(v):.0f} ms"

print(f"first presented frame, {runs} runs on {where}")
print(line("launch to first frame", launch))
if any(own):
    print(line("window opening to first frame (the game's own figure)", own))
sys.stdout.flush()
if statistics.median(launch) > goal_ms:
    sys.exit(f"the median launch passes {goal_ms:.0f} ms")
PY
