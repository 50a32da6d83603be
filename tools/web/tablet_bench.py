#!/usr/bin/python3
"""The browser build on a tablet with a slow CPU: the figures bench/web_tablet.sh prints.

Serves BUILD_DIR on 127.0.0.1 and opens it in Debian's headless Chromium, in a
fresh profile (nothing cached), as a tablet held across (1180x820 CSS pixels,
two device pixels each, touch), with the page's CPU throttled RATE times
(Emulation.setCPUThrottlingRate). The autoplay plays the journey; for the wash
(Scene3) and the road (RacingScene), from the autoplay's line naming the scene
to the next one:
  - the main thread's busy share: Performance.getMetrics' TaskDuration over the
    wall time (goal: at most 0.5). WebGL here runs on SwiftShader in the
    browser's GPU process, off the main thread: this is what the game's code
    and its GL calls cost the page;
  - frames a second, counting the frames the game drew (a WebGL draw or a
    software renderer's copy reaching a frame of the page's), and the longest
    gap between two of them from the scene's first (goals: 60, at most 33 ms);
and the first drawn frame's time after navigation (goal: at most 1.5 s), the
wasm memory after the journey, the renderer the game chose, the machine's
core count and load.

Usage: tablet_bench.py BUILD_DIR [--rate 4] [--no-webgl] [--car 4] [--timeout S]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as bt  # noqa: E402

TABLET = (1180, 820, 2)
SCENES = {"Scene3": "the wash", "RacingScene": "the road"}
SCENE_LINE = re.compile(r"^autoplay: scene (\S+)")

# The game's drawn frames, by the scene the autoplay says it is in: a frame of
# the page's in which the canvas was drawn (WebGL draws or the software renderer's copy).
DRAWN_FRAMES = """
(() => {
  window.__drawn = {};
  window.__ticks = {};
  let scene = '', dirty = false;
  const log = console.log;
  console.log = function (...args) {
    const m = /^autoplay: scene (\\S+)/.exec(String(args[0]));
    if (m) scene = m[1];
    return log.apply(this, args);
  };
  const mark = (proto, name) => {
    const real = proto[name];
    proto[name] = function (...args) { if (this.canvas && this.canvas.id === 'canvas') dirty = true; return real.apply(this, args); };
  };
  for (const name of ['drawArrays', 'drawElements']) mark(WebGLRenderingContext.prototype, name);
  mark(CanvasRenderingContext2D.prototype, 'putImageData');
  const tick = (now) => {
    if (scene) window.__ticks[scene] = (window.__ticks[scene] || 0) + 1;
    if (dirty && scene) (window.__drawn[scene] = window.__drawn[scene] || []).push(now);
    dirty = false;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();
"""


def task_seconds(page):
    metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
    return metrics.get("TaskDuration", 0.0)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--rate", type=float, default=4.0, help="CPU throttling rate (1: none)")
    ap.add_argument("--no-webgl", action="store_true", help="a browser without WebGL (the software renderer)")
    ap.add_argument("--car", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=900)
    ap.add_argument("--verbose", action="store_true")
    args = ap.parse_args()

    work = tempfile.mkdtemp(prefix="taxi-tablet-bench-")
    server = subprocess.Popen([sys.executable, os.path.join(bt.HERE, "serve.py"), args.build_dir, "0"],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    try:
        address = server.stdout.readline().split(": ", 1)[1].strip()
        browser = bt.Browser(os.path.join(work, "chromium"), args.verbose, webgl=not args.no_webgl)
        page = browser.page(before_load=(DRAWN_FRAMES,))
        page.call("Performance.enable")
        width, height, ratio = TABLET
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=True)
        page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        page.call("Emulation.setCPUThrottlingRate", rate=args.rate)
        page.call("Page.navigate", url=f"{address}?autoplay=1&car={args.car}")
        # Each scene's start: (wall time, the main thread's task seconds).
        starts, seen, deadline = [], 0, time.monotonic() + args.timeout
        backing = [0, 0]
        closing = None
        while time.monotonic() < deadline and not page.crashed and not closing:
            page.pump(0.5)
            for line in page.lines[seen:]:
                m = SCENE_LINE.match(line)
                if m:
                    starts.append((m.group(1), time.monotonic(), task_seconds(page)))
                    if m.group(1) == "Scene3":  # the canvas while the game is on it
                        backing = page.evaluate("[canvas.width, canvas.height]")
                if bt.CLOSING.match(line):
                    closing = line
                    starts.append(("end", time.monotonic(), task_seconds(page)))
            seen = len(page.lines)
        first = page.evaluate("window.__firstFrame")
        memory = page.evaluate("typeof HEAPU8 === 'undefined' ? null : HEAPU8.length")
        renderer = page.evaluate("taxiPage.renderer")
        drawn = page.evaluate("window.__drawn") or {}
        ticks = page.evaluate("window.__ticks") or {}
        said = next((t for t in page.lines if "renderer" in t), None)
    finally:
        if browser:
            browser.stop()
        server.kill()
        server.wait()

    load = ", ".join(f"{v:.2f}" for v in os.getloadavg())
    print(f"tablet bench: {os.cpu_count()} cores, load average {load}; CPU throttled {args.rate:g}x; "
          f"{width}x{height} CSS pixels at {ratio} device pixels each, touch")
    print(f"tablet bench: the game said '{said}'; the page saw it draw with {renderer}, canvas {backing[0]}x{backing[1]}")
    print(f"tablet bench: {closing or 'no closing line (the journey did not finish in time)'}")
    print(f"tablet bench: first drawn frame {first and round(first)} ms after navigation (goal 1500); "
          f"wasm memory after the journey {memory and memory // (1024 * 1024)} MB")
    # The busy share over each visit of a scene: its first visit's is reported.
    for i, (scene, at, busy) in enumerate(starts[:-1]):
        if scene not in SCENES or any(s == scene for s, _, _ in starts[:i]):
            continue
        _, until, busy_until = starts[i + 1]
        share = (busy_until - busy) / max(1e-9, until - at)
        times = drawn.get(scene, [])
        gaps = [b - a for a, b in zip(times, times[1:])]
        fps = (len(times) - 1) / ((times[-1] - times[0]) / 1000) if len(times) > 1 else 0.0
        longest = max(gaps, default=0.0)
        over = sum(g > 33.4 for g in gaps)
        print(f"tablet bench: {SCENES[scene]} ({scene}, {until - at:.1f} s): main thread busy {share:.2f} of the time "
              f"(goal 0.5); {fps:.1f} frames a second (goal 60); longest gap between frames {longest:.0f} ms "
              f"(goal 33), {over} of {len(gaps)} gaps over 33 ms; the page's own frames {ticks.get(scene, 0)}")
    if starts:
        _, at0, busy0 = starts[0]
        _, at1, busy1 = starts[-1]
        print(f"tablet bench: the whole journey: main thread busy {(busy1 - busy0) / max(1e-9, at1 - at0):.2f} "
              f"of {at1 - at0:.0f} s")
    for line in page.lines:
        if line.startswith("frame work in ") and line.split(":")[0][len("frame work in "):] in SCENES:
            print(f"tablet bench: the game's own {line}")
    return 0 if closing else 1


if __name__ == "__main__":
    sys.exit(main())
