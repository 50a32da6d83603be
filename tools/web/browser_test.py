#!/usr/bin/python3
"""Plays the built game in Debian's headless Chromium and checks its log.

Serves BUILD_DIR on 127.0.0.1, opens ?autoplay=1&car=N through the DevTools
protocol and reads the page's console until the autoplay's closing line:
every scene played, no engine error. With --desktop, the scenes must be the
ones the desktop's headless autoplay of the same car plays. Prints the
figures it measured (first drawn frame, wasm memory, longest frame).

Usage: browser_test.py BUILD_DIR [--car N] [--desktop PATH_TO_TAXI] [--timeout S]
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # python3-websocket

HERE = os.path.dirname(os.path.abspath(__file__))
CLOSING = re.compile(r"^autoplay (finished|did not finish): (\d+) scene\(s\)(?: \(([^)]*)\))? in .* (\d+) engine error\(s\)")

# Runs before the game's script: the time of the first draw call on the canvas.
FIRST_FRAME_PROBE = """
(() => {
  const mark = () => { if (window.__firstFrame === undefined) window.__firstFrame = performance.now(); };
  for (const proto of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean).map(c => c.prototype)) {
    for (const name of ['drawArrays', 'drawElements']) {
      const real = proto[name];
      proto[name] = function (...args) { mark(); return real.apply(this, args); };
    }
  }
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) { mark(); return put.apply(this, args); };
  // The page's frame intervals, by the scene the autoplay says it is in.
  window.__frames = {};
  let scene = '', last = 0;
  const log = console.log;
  console.log = function (...args) {
    const m = /^autoplay: scene (\S+)/.exec(String(args[0]));
    if (m) scene = m[1];
    return log.apply(this, args);
  };
  const tick = (now) => {
    if (last && scene) (window.__frames[scene] = window.__frames[scene] || []).push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
})();
"""

# Median, 95th percentile and longest frame interval of one scene, in ms.
FRAME_SUMMARY = """
((name) => {
  const d = (window.__frames[name] || []).slice().sort((a, b) => a - b);
  if (!d.length) return null;
  return [d[Math.floor(d.length / 2)], d[Math.floor(d.length * 0.95)], d[d.length - 1], d.length];
})('%s')
"""


class Page:
    """One browser tab, spoken to over the DevTools protocol."""

    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=5)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.events.append(msg)

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return r.get("result", {}).get("value")

    def next_event(self, timeout):
        if self.events:
            return self.events.pop(0)
        self.ws.settimeout(timeout)
        try:
            msg = json.loads(self.ws.recv())
        except websocket.WebSocketTimeoutException:
            return None
        return msg


def console_text(event):
    if event.get("method") != "Runtime.consoleAPICalled":
        return None
    return " ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"])


def desktop_scenes(taxi, car):
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([taxi, "--autoplay", "--car", str(car), "--headless", "--seed", "1",
                              "--settings", os.path.join(tmp, "s.db")], capture_output=True, text=True, timeout=600)
    for line in out.stdout.splitlines():
        m = CLOSING.match(line)
        if m:
            return m.group(3)
    raise RuntimeError("the desktop autoplay printed no closing line")


def start_browser(profile):
    chromium = shutil.which("chromium") or "/usr/bin/chromium"
    flags = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
             "--remote-debugging-port=0", "--autoplay-policy=no-user-gesture-required", "about:blank"]
    if os.geteuid() == 0:
        flags.insert(0, "--no-sandbox")
    proc = subprocess.Popen([chromium, *flags], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    for _ in range(300):
        if os.path.exists(port_file) and open(port_file).read().strip():
            return proc, int(open(port_file).read().split()[0])
        time.sleep(0.1)
    proc.kill()
    raise RuntimeError("chromium did not start its DevTools port")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--car", type=int, default=4)
    ap.add_argument("--desktop")
    ap.add_argument("--timeout", type=float, default=600)
    ap.add_argument("--verbose", action="store_true", help="print the page's console")
    args = ap.parse_args()

    expected = desktop_scenes(args.desktop, args.car) if args.desktop else None
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), args.build_dir, "0"],
                              stdout=subprocess.PIPE, text=True)
    profile = tempfile.mkdtemp(prefix="taxi-chromium-")
    browser = None
    try:
        address = server.stdout.readline().split(": ", 1)[1].strip()
        browser, port = start_browser(profile)
        tabs = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = Page(next(t for t in tabs if t["type"] == "page")["webSocketDebuggerUrl"])
        page.call("Runtime.enable")
        page.call("Inspector.enable")
        page.call("Page.enable")
        page.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME_PROBE)
        page.call("Page.navigate", url=f"{address}?autoplay=1&car={args.car}")
        started = time.monotonic()
        closing, longest, errors, sizes = None, None, [], None
        while time.monotonic() - started < args.timeout and closing is None:
            event = page.next_event(5)
            if event is None:
                continue
            if event.get("method") == "Inspector.targetCrashed":
                errors.append("the page crashed")
                break
            if event.get("method") == "Runtime.exceptionThrown":
                details = event["params"]["exceptionDetails"]
                errors.append(details.get("text", "") + " " + details.get("exception", {}).get("description", ""))
            text = console_text(event)
            if text is None:
                continue
            if args.verbose:
                print(f"page: {text}")
            if text.startswith("[engine error]") or text.startswith("Aborted"):
                errors.append(text)
                if text.startswith("Aborted"):
                    break  # the wasm has stopped: no closing line will come
            if text == "autoplay: scene MainMenu" and sizes is None:
                # The canvas's pixels must be the window's, or the letterboxed picture is stretched.
                sizes = page.evaluate("[canvas.width, canvas.height, Math.round(innerWidth * devicePixelRatio), "
                                      "Math.round(innerHeight * devicePixelRatio)]")
            if text.startswith("longest frame:"):
                longest = text
            if CLOSING.match(text):
                closing = text
        wall = time.monotonic() - started
        first_frame = page.evaluate("window.__firstFrame")
        memory = page.evaluate("typeof HEAPU8 === 'undefined' ? null : HEAPU8.length")
        wash = page.evaluate(FRAME_SUMMARY % "Scene3")
    finally:
        if browser:
            browser.kill()
            browser.wait()
        server.kill()
        server.wait()
        shutil.rmtree(profile, ignore_errors=True)

    print(f"browser: {closing or 'no closing line'}")
    print(f"browser: {longest or 'no longest-frame line'}")
    print(f"browser: first drawn frame {first_frame and round(first_frame)} ms after navigation; "
          f"wasm memory {memory and memory // (1024 * 1024)} MB; journey took {wall:.0f} s")
    if wash:
        print(f"browser: wash frame interval median {wash[0]:.1f} ms, 95th percentile {wash[1]:.1f} ms, "
              f"longest {wash[2]:.1f} ms over {wash[3]} frames")
    failures = list(errors)
    if sizes is None:
        failures.append("the main menu never came")
    else:
        print(f"browser: canvas {sizes[0]}x{sizes[1]} pixels in a window of {sizes[2]}x{sizes[3]}")
        if abs(sizes[0] - sizes[2]) > 1 or abs(sizes[1] - sizes[3]) > 1:
            failures.append("the canvas does not fill the window")
    m = CLOSING.match(closing or "")
    if not m:
        failures.append("the autoplay did not print its closing line in time")
    else:
        if m.group(1) != "finished":
            failures.append("the autoplay did not finish")
        if m.group(4) != "0":
            failures.append(f"{m.group(4)} engine error(s)")
        if expected is not None and m.group(3) != expected:
            failures.append(f"scenes differ from the desktop's: {m.group(3)} against {expected}")
    for f in failures:
        print(f"browser test: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
