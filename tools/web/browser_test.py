#!/usr/bin/python3
"""Plays the built game in Debian's headless Chromium and checks it.

Serves BUILD_DIR on 127.0.0.1 and drives Chromium through the DevTools
protocol, with the browser's own rule for sound (no autoplay flag), in one
browser profile, over several visits:
  0. the site's files have brotli and gzip copies within the ceilings, and
     the manifest a maskable icon;
  1. on a phone held across (844x390, three pixels a CSS pixel),
     ?autoplay=1&car=N plays the journey; its closing line must say every
     scene was played with no engine error (with --desktop, the same scenes as
     the desktop's headless autoplay of that car); the canvas holds the
     device's pixels (up to the page's cap) and the wasm memory stays under
     MEMORY_LIMIT_MB; the browser offers WebGL (SwiftShader, WEBGL_FLAGS) and
     the game draws with SDL's OpenGL ES 2 renderer on it;
  2. the settings the journey stored are read from the browser's IndexedDB;
  3. the service worker has cached the whole build, the first visit fetched
     each file once, and a new build (a changed page) served in its place
     replaces that copy; first visits in fresh browser contexts: at 1.6 Mbit/s
     the loading picture is drawn within 0.5 s and moves until the first frame,
     and with a full storage the game plays and says it is not kept offline;
     in a browser without WebGL the game says it draws with SDL's software
     renderer, keeps that renderer's cap on the canvas, plays the wash by touch
     and draws Splash as the desktop does; the server is stopped;
  4. that tab is closed and a new one opens the coin jar (?scene=Reward)
     with no network: it must show the stored coins, and the shipped pages
     must open; hiding the tab must hold the game's time until it is shown;
  5. at 1920x1080, touch only: one tap starts the game's sound, and a hidden
     tab stops the sound device; the wash's first phase played by touch
     events (the hose dragged over both mud patches moves the step counter 1,
     2 and on); the browser's back button there is the game's back key;
  6. with --desktop, ?scene=NAME&frames=N at 1920x1080 must look like
     `taxi --screenshot` of the same scene and frame (see SHOT_TOLERANCE), and
     on a tablet and a phone at two and three device pixels a CSS pixel the
     canvas holds the device's pixels and draws like `taxi --screenshot
     --screen` at that size (SHARP_TOLERANCE);
     on a phone's screen (844x390, two pixels a CSS pixel) the picture must
     fill the whole screen, no edge a black bar; held upright, the
     phone shows the turn picture over the paused game until it turns;
  7. visits whose browser refuses storage, or has no IndexedDB, say so once
     and still play.
Prints the figures it measured (first drawn frame, wasm memory, longest
frame and frame gaps, the first visit's download). Exits 1 when any check
fails, when a frame of the journey other than a scene's first took over
LONGEST_FRAME_MS of the game's work, when a picture stayed on the screen over
FRAME_GAP_MS in a scene past its start, or when the first frame took over
FIRST_FRAME_LIMIT_MS.

Usage: browser_test.py BUILD_DIR [--car N] [--desktop PATH_TO_TAXI] [--timeout S] [--verbose]
"""
import argparse
import base64
import gzip
import hashlib
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # python3-websocket

HERE = os.path.dirname(os.path.abspath(__file__))
CLOSING = re.compile(r"^autoplay (finished|did not finish): (\d+) scene\(s\)(?: \(([^)]*)\))? in .* (\d+) engine error\(s\)")
COINS_SHOWN = re.compile(r"^Player Pref= (-?\d+)$")
SETTINGS_FOLDER = "/home/web_user/.local/share/tinytaxi"
# The game's own work in any frame of a scene after its first ("slow frame:" lines), in
# ms. A tap answered within about 100 ms feels immediate to a child; a longer frame is a
# freeze they see. The music's decode once held Splash's frame for 100-360 ms here. A
# scene's first frame builds the scene (85-92 ms here for the repair, under the cover
# of the scene change) and is reported, not bounded.
LONGEST_FRAME_MS = 100.0
# In the page, with no threads, a scene's pictures are rasterised on the main
# thread while the scene opens, each whole: at a phone's 2532x1170 one backdrop
# strip costs 100-138 ms of the game's frame here, and a picture stood 150 ms.
# In a scene's first second (its opening) a frame of the game's is therefore
# held to FRAME_GAP_MS and a picture to OPENING_GAP_MS, the quarter second a
# child sees as the picture standing still; later frames to the limits above.
OPENING_FRAMES = 60
OPENING_GAP_MS = 250
# What the child sees: the first picture after navigation from a server at hand
# (0.4-1.4 s here; a slow network is checked by slow_first_visit), and the longest
# a picture stays on the screen in a scene past its start, whatever held it (the
# game's work, the browser's, a tab opening).
FIRST_FRAME_LIMIT_MS = 4000
# The game's memory after the journey on a phone (a page that needs more is
# closed by a phone's browser): 76 MB here on WebGL at the phone's whole
# 2532x1170 pixels (the textures are the browser's, not the game's); SDL's
# software renderer keeps its sprites in it, 159 MB at its 1024x576 cap.
MEMORY_LIMIT_MB = 160
FRAME_GAP_MS = 150
LONGEST = re.compile(r"^longest frame: ([0-9.]+) ms in (.*)$")
SLOW = re.compile(r"^slow frame: ([0-9.]+) ms in (\S+) \(its frame ([0-9]+)\)(?:: (.*))?$")
# The screenshot comparison: the scene and frame drawn by both.
SHOT_SCENE, SHOT_FRAMES = "Splash", 45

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
    const m = /^autoplay: scene (\\S+)/.exec(String(args[0]));
    if (m) scene = m[1];
    return log.apply(this, args);
  };
  const tick = (now) => {
    if (last && scene) (window.__frames[scene] = window.__frames[scene] || []).push(now - last);
    last = now;
    requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  // The game's mix, measured where it reaches the speakers: the loudest sample
  // of the last 50 ms, and the context's state.
  const connect = AudioNode.prototype.connect;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !window.__mix) {
      window.__mix = this.context.createAnalyser();
      window.__mix.fftSize = 2048;
      connect.call(this, window.__mix);
      window.__mixContext = this.context;
    }
    return connect.call(this, target, ...rest);
  };
  window.__mixLevel = () => {
    if (!window.__mix) return null;
    const samples = new Float32Array(window.__mix.fftSize);
    window.__mix.getFloatTimeDomainData(samples);
    return [window.__mixContext.state, samples.reduce((m, v) => Math.max(m, Math.abs(v)), 0)];
  };
})();
"""

# A browser that keeps no site data: IndexedDB refuses to open.
REFUSE_STORAGE = """
IDBFactory.prototype.open = function () { throw new DOMException('site data is blocked', 'SecurityError'); };
"""

# A browser with no IndexedDB at all (an old or locked-down one).
NO_INDEXEDDB = """
Object.defineProperty(window, 'indexedDB', { configurable: true, get: () => undefined });
"""

# The longest interval between two of the page's frames in each scene, after
# its first SCENE_START_FRAMES (the scene is built under the cover of the scene
# change), in its opening (to OPENING_FRAMES) and after it:
# {scene: [[ms, its frame], [ms, its frame]]}.
SCENE_START_FRAMES = 3
FRAME_GAPS = """
Object.fromEntries(Object.entries(window.__frames).map(([scene, d]) => {
  const longest = (from, to) => {
    let at = -1;
    for (let i = from; i < Math.min(to, d.length); i++) if (at < 0 || d[i] > d[at]) at = i;
    return at < 0 ? [0, 0] : [d[at], at];
  };
  return [scene, [longest(%d, %d), longest(%d, d.length)]];
}))
"""

# Median, 95th percentile and longest frame interval of one scene, in ms.
FRAME_SUMMARY = """
((name) => {
  const d = (window.__frames[name] || []).slice().sort((a, b) => a - b);
  if (!d.length) return null;
  return [d[Math.floor(d.length / 2)], d[Math.floor(d.length * 0.95)], d[d.length - 1], d.length];
})('%s')
"""

# The settings folder as the browser keeps it in IndexedDB (emscripten's
# IDBFS names the database after the folder): {file name: base64}.
STORED_SETTINGS = """
new Promise((done, fail) => {
  const open = indexedDB.open('%(folder)s');
  open.onerror = () => fail(String(open.error));
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return done({});
    const files = {};
    const walk = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
    walk.onerror = () => fail(String(walk.error));
    walk.onsuccess = () => {
      const at = walk.result;
      if (!at) return done(files);
      const bytes = at.value.contents;
      if (bytes && at.key.startsWith('%(folder)s/')) {
        let text = '';
        for (let i = 0; i < bytes.length; i++) text += String.fromCharCode(bytes[i]);
        files[at.key.slice('%(folder)s/'.length)] = btoa(text);
      }
      at.continue();
    };
  };
})
""" % {"folder": SETTINGS_FOLDER}

# The tab goes to the background and comes back, as the page's own handler
# sees it: document.hidden and visibilityState answer, and the event fires.
SET_VISIBILITY = """
((hidden) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => hidden ? 'hidden' : 'visible' });
  document.dispatchEvent(new Event('visibilitychange'));
})(%s)
"""


class Page:
    """One browser tab, spoken to over the DevTools protocol. Its console
    lines are kept in order; exceptions, engine errors and an aborted wasm
    are kept as problems."""

    def __init__(self, ws_url, verbose=False):
        self.ws = websocket.create_connection(ws_url, timeout=5)
        self.next_id = 0
        self.events = []
        self.lines = []
        self.problems = []
        self.crashed = False
        self.verbose = verbose

    def call(self, method, **params):
        self.next_id += 1
        self.ws.settimeout(30)
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == self.next_id:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self.events.append(msg)

    def evaluate(self, expression, wait=False):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=wait)
        if "exceptionDetails" in r:
            raise RuntimeError(f"page script failed: {r['exceptionDetails'].get('text')}")
        return r.get("result", {}).get("value")

    def pump(self, timeout):
        """Takes the next event (waiting up to `timeout` s); its console text, if any."""
        if self.events:
            event = self.events.pop(0)
        else:
            self.ws.settimeout(timeout)
            try:
                event = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                return None
        method = event.get("method")
        if method == "Inspector.targetCrashed":
            self.crashed = True
            self.problems.append("the page crashed")
        if method == "Runtime.exceptionThrown":
            details = event["params"]["exceptionDetails"]
            self.problems.append(details.get("text", "") + " " + details.get("exception", {}).get("description", ""))
        if method != "Runtime.consoleAPICalled":
            return None
        text = " ".join(str(a.get("value", a.get("description", ""))) for a in event["params"]["args"])
        if self.verbose:
            print(f"page: {text}")
        if text.startswith("[engine error]") or text.startswith("Aborted"):
            self.problems.append(text)
            if text.startswith("Aborted"):
                self.crashed = True  # the wasm has stopped: nothing more will come
        self.lines.append(text)
        return text

    def wait_for(self, pattern, timeout, after=0):
        """The first console line from index `after` on matching `pattern`
        (a compiled expression), waiting up to `timeout` s; None when none came."""
        deadline = time.monotonic() + timeout
        seen = after
        while True:
            for i in range(seen, len(self.lines)):
                if pattern.search(self.lines[i]):
                    return self.lines[i]
            seen = max(seen, len(self.lines))
            if self.crashed or time.monotonic() >= deadline:
                return None
            self.pump(min(1.0, max(0.05, deadline - time.monotonic())))

    def idle(self, seconds):
        """Reads events for `seconds` of wall time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and not self.crashed:
            self.pump(max(0.05, deadline - time.monotonic()))

    def until(self, expression, timeout):
        """Waits up to `timeout` s for a page expression to be true."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline and not self.crashed:
            if self.evaluate(expression):
                return True
            self.idle(0.2)
        return False


# This machine's headless Chromium has no GPU: WebGL runs on SwiftShader, the
# rasteriser ANGLE carries, in the browser's GPU process (off the page's main
# thread). Without these flags it makes no WebGL context at all. A browser
# without WebGL is the page's other case: the game draws with SDL's software renderer.
WEBGL_FLAGS = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
NO_WEBGL_FLAGS = ["--disable-gpu", "--disable-webgl"]


class Browser:
    def __init__(self, profile, verbose, webgl=True, extra=()):
        chromium = shutil.which("chromium") or "/usr/bin/chromium"
        flags = ["--headless", *(WEBGL_FLAGS if webgl else NO_WEBGL_FLAGS), "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={profile}", *extra, "--remote-debugging-port=0", "about:blank"]
        if os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")
        self.verbose = verbose
        self.proc = subprocess.Popen([chromium, *flags], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(profile, "DevToolsActivePort")
        for _ in range(300):
            if os.path.exists(port_file) and open(port_file).read().strip():
                self.port = int(open(port_file).read().split()[0])
                return
            time.sleep(0.1)
        self.proc.kill()
        raise RuntimeError("chromium did not start its DevTools port")

    def targets(self):
        return json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list"))

    def page(self, target_id=None, before_load=()):
        """A tab (the first one, or the target given) ready to navigate: the
        scripts in `before_load` run before the game's in every document."""
        tabs = self.targets()
        tab = next(t for t in tabs if t["type"] == "page" and (target_id is None or t["id"] == target_id))
        page = Page(tab["webSocketDebuggerUrl"], self.verbose)
        page.target_id = tab["id"]
        for domain in ("Runtime", "Inspector", "Page"):
            page.call(f"{domain}.enable")
        for script in (FIRST_FRAME_PROBE, *before_load):
            page.call("Page.addScriptToEvaluateOnNewDocument", source=script)
        return page

    def new_tab(self, before_load=()):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?about:blank", method="PUT")
        target = json.load(urllib.request.urlopen(request))["id"]
        return self.page(target, before_load)

    def fresh_tab(self, before_load=()):
        """A tab in a new browser context: no cache, storage or service worker of
        an earlier visit, as a first visit meets the site. (The context goes with
        close_fresh.)"""
        version = json.load(urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/version"))
        if not hasattr(self, "root"):
            self.root = Page(version["webSocketDebuggerUrl"], self.verbose)
        context = self.root.call("Target.createBrowserContext")["browserContextId"]
        target = self.root.call("Target.createTarget", url="about:blank", browserContextId=context)["targetId"]
        page = self.page(target, before_load)
        page.context = context
        return page

    def close_fresh(self, page):
        page.ws.close()
        self.root.call("Target.disposeBrowserContext", browserContextId=page.context)

    def close_tab(self, page):
        page.ws.close()
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{page.target_id}").read()

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def desktop_scenes(taxi, car):
    with tempfile.TemporaryDirectory() as tmp:
        out = subprocess.run([taxi, "--autoplay", "--car", str(car), "--headless", "--seed", "1",
                              "--settings", os.path.join(tmp, "s.db")], capture_output=True, text=True, timeout=600)
    for line in out.stdout.splitlines():
        m = CLOSING.match(line)
        if m:
            return m.group(3)
    raise RuntimeError("the desktop autoplay printed no closing line")


def play_journey(page, address, car, expected, timeout):
    """Visit 1: the autoplay journey, on a phone held across. Its failures."""
    failures = []
    width, height, ratio = PHONE
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio, mobile=True)
    page.call("Page.navigate", url=f"{address}?autoplay=1&car={car}")
    started = time.monotonic()
    menu = page.wait_for(re.compile(r"^autoplay: scene MainMenu$"), timeout)
    sizes = None
    renderer = page.evaluate("taxiPage.renderer") if menu else None
    if menu:
        # The canvas's pixels must be the device's (up to the page's cap), or the picture is stretched.
        sizes = page.evaluate("[canvas.width, canvas.height]") + backing_store(width, height, ratio, renderer)
    closing = page.wait_for(CLOSING, max(1.0, timeout - (time.monotonic() - started)))
    wall = time.monotonic() - started
    longest = next((t for t in page.lines if t.startswith("longest frame:")), None)
    first_frame = page.evaluate("window.__firstFrame")
    memory = page.evaluate("typeof HEAPU8 === 'undefined' ? null : HEAPU8.length")
    wash = page.evaluate(FRAME_SUMMARY % "Scene3")
    gaps = page.evaluate(FRAME_GAPS % (SCENE_START_FRAMES, OPENING_FRAMES, OPENING_FRAMES)) or {}

    print(f"browser: {closing or 'no closing line'}")
    print(f"browser: {longest or 'no longest-frame line'}")
    print(f"browser: first drawn frame {first_frame and round(first_frame)} ms after navigation; "
          f"wasm memory {memory and memory // (1024 * 1024)} MB; journey took {wall:.0f} s")
    # The game's own work per frame in the wash, as the window reports it (goal: under 8 ms).
    print(f"browser: {next((t for t in page.lines if t.startswith('frame work in Scene3:')), 'no wash frame work line')}")
    if wash:
        print(f"browser: wash frame interval median {wash[0]:.1f} ms, 95th percentile {wash[1]:.1f} ms, "
              f"longest {wash[2]:.1f} ms over {wash[3]} frames")
    print("browser: longest gap between the page's frames: " +
          ", ".join(f"{scene} {max(g[0] for g in both):.0f} ms (frame {max(both)[1]})"
                    for scene, both in sorted(gaps.items())))
    if first_frame is None or first_frame > FIRST_FRAME_LIMIT_MS:
        failures.append(f"the first frame came {first_frame} ms after navigation, over {FIRST_FRAME_LIMIT_MS} ms")
    for scene, both in gaps.items():
        for (gap, at), limit in zip(both, (OPENING_GAP_MS, FRAME_GAP_MS)):
            if gap > limit:
                failures.append(f"{scene} showed one frame for {gap:.0f} ms (its frame {at}), over {limit} ms")
    if not LONGEST.match(longest or ""):
        failures.append("the game printed no longest-frame line")
    for slow in filter(None, (SLOW.match(t) for t in page.lines)):
        frame, took = int(slow.group(3)), float(slow.group(1))
        limit = FRAME_GAP_MS if frame < OPENING_FRAMES else LONGEST_FRAME_MS
        if frame > 0 and took > limit:
            failures.append(f"frame {frame} of {slow.group(2)} took {took} ms, "
                            f"over {limit:.0f} ms ({slow.group(4) or 'no split'})")
    failures += drawn_with(page, "webgl", renderer)
    if sizes is None:
        failures.append("the main menu never came")
    else:
        print(f"browser: canvas {sizes[0]}x{sizes[1]} pixels on a {width}x{height} phone at {ratio} pixels a point "
              f"(its pixels, capped: {sizes[2]}x{sizes[3]})")
        if abs(sizes[0] - sizes[2]) > 1 or abs(sizes[1] - sizes[3]) > 1:
            failures.append("the canvas does not hold the device's pixels")
    if memory is None or memory > MEMORY_LIMIT_MB * 1024 * 1024:
        failures.append(f"the journey took {memory and memory // (1024 * 1024)} MB of wasm memory, "
                        f"over {MEMORY_LIMIT_MB} MB")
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
    return failures


# What the game says of its renderer (renderer_choice.cpp), by what the page saw draw first.
RENDERER_LINES = {"webgl": re.compile(r"^WebGL: drawing with SDL's OpenGL ES 2 renderer\.$"),
                  "software": re.compile(r"^No WebGL \(.*\): drawing with SDL's software renderer\.$")}
# A WebGL context in the page: what the browser offers, whether or not the game took it.
WEBGL_OFFERED = "!!document.createElement('canvas').getContext('webgl')"


def drawn_with(page, want, renderer):
    """The game chose the renderer `want` ("webgl" or "software"), said so, and drew with it."""
    said = next((t for t in page.lines if any(r.match(t) for r in RENDERER_LINES.values())), None)
    offered = page.evaluate(WEBGL_OFFERED)
    print(f"browser: WebGL {'offered' if offered else 'not offered'} by the browser; the game said "
          f"'{said}'; the page saw it draw with {renderer}")
    failures = []
    if offered != (want == "webgl"):
        failures.append(f"the browser {'made no' if want == 'webgl' else 'made a'} WebGL context")
    if not said or not RENDERER_LINES[want].match(said) or renderer != want:
        failures.append(f"the game did not draw with {want}: it said '{said}', the page saw {renderer}")
    return failures


def stored_settings(page):
    """Visit 2: the settings the page copied to IndexedDB, once no copy is running."""
    if not page.until("Module.taxiStorage.state === 'ready' && !Module.taxiStorage.copying", 10):
        return None, ["the page's settings storage never became ready and idle"]
    stored = page.evaluate(STORED_SETTINGS, wait=True)
    if "settings.db" not in stored:
        return None, [f"IndexedDB holds no settings file after the journey (it holds {sorted(stored)})"]
    if sorted(stored) != ["settings.db"]:
        # A journal beside the file is a write the next visit undoes.
        return None, [f"IndexedDB holds a write that was not whole: {sorted(stored)}"]
    with tempfile.TemporaryDirectory() as tmp:
        file = os.path.join(tmp, "settings.db")
        with open(file, "wb") as f:
            f.write(base64.b64decode(stored["settings.db"]))
        db = sqlite3.connect(file)
        try:
            verdict = db.execute("PRAGMA integrity_check").fetchone()[0]
            values = dict(db.execute("SELECT key, value FROM settings"))
        finally:
            db.close()
    if verdict != "ok":
        return None, [f"the settings file in IndexedDB fails SQLite's check: {verdict}"]
    print(f"browser: IndexedDB holds the settings {values} after {page.evaluate('Module.taxiStorage.copies')} copies")
    if values.get("coinvalue", 0) <= 0 or values.get("panelobj") != 1:
        return values, [f"the journey's coins and consent are not in IndexedDB: {values}"]
    return values, []


# What the service worker keeps: its cache names and how many files each holds.
OFFLINE_CACHES = """
navigator.serviceWorker.ready.then(() => caches.keys()).then(async (names) => {
  const out = {};
  for (const n of names.filter((n) => n.startsWith('tinytaxi-'))) out[n] = (await (await caches.open(n)).keys()).length;
  return out;
})
"""


def offline_cached(page, build_dir):
    """Visit 3: the service worker holds one cache of this build with every file."""
    with open(os.path.join(build_dir, "service-worker.js")) as f:
        worker = f.read()
    version = re.search(r"^const VERSION = \"([0-9a-f]+)\";$", worker, re.M)
    files = re.search(r"^const FILES = (.*);$", worker, re.M)
    if not version or not files:
        return ["service-worker.js names no version or files"]
    want = {f"tinytaxi-{version.group(1)}": len(json.loads(files.group(1)))}
    deadline = time.monotonic() + 60
    caches = None
    while time.monotonic() < deadline and caches != want:
        caches = page.evaluate(OFFLINE_CACHES, wait=True)
        page.idle(0.5)
    print(f"browser: the service worker keeps {caches}")
    return [] if caches == want else [f"the offline cache is {caches}, not {want}"]


def new_build_replaces(page, served):
    """Visit 3 on: the served game becomes a new build: its page changes (and
    with it the worker's version and the page's SHA-256); once the page looks
    for an update, the new copy, holding the new page, replaces the old."""
    page_file, worker = os.path.join(served, "index.html"), os.path.join(served, "service-worker.js")
    with open(page_file, "rb") as f:
        html = f.read().replace(b"</body>", b"<!-- a new build -->\n</body>")
    with open(page_file, "wb") as f:
        f.write(html)
    # The host's compressed copies of the page follow it.
    with open(page_file + ".gz", "wb") as f:
        f.write(gzip.compress(html, mtime=0))
    if os.path.exists(page_file + ".br"):
        os.remove(page_file + ".br")
    with open(worker) as f:
        text = f.read()
    old = re.search(r"^const VERSION = \"([0-9a-f]+)\";$", text, re.M).group(1)
    new = "".join("0123456789abcdef"[(int(c, 16) + 1) % 16] for c in old)
    listed = re.search(r"^const FILES = (\{.*\});$", text, re.M)
    if not listed:
        return ["service-worker.js names no file with its SHA-256"]
    files = json.loads(listed.group(1))
    page_hash = hashlib.sha256(html).hexdigest()
    files.update({f: page_hash for f in ("./", "index.html")})
    text = re.sub(r"^const FILES = .*$", lambda _: "const FILES = " + json.dumps(files) + ";", text, flags=re.M)
    with open(worker, "w") as f:
        f.write(text.replace(f'"{old}"', f'"{new}"'))
    for name in (worker + ".br", worker + ".gz"):
        if os.path.exists(name):
            os.remove(name)
    page.evaluate("navigator.serviceWorker.getRegistration().then((r) => r.update())", wait=True)
    print(f"browser: a new build ({new}) is served over the old ({old})")
    failures = offline_cached(page, served)
    kept = page.evaluate(f"caches.open('tinytaxi-{new}').then((c) => c.match('index.html')).then((r) => r && r.text())",
                         wait=True)
    if not kept or "<!-- a new build -->" not in kept:
        failures.append("the new build's copy does not hold its new page")
    return failures


def coins_shown(page, timeout=60):
    line = page.wait_for(COINS_SHOWN, timeout)
    return int(COINS_SHOWN.match(line).group(1)) if line else None


def reopen_and_pause(page, address, coins):
    """Visit 4, in a new tab after the journey's was closed: the coin jar
    shows the stored coins; a hidden tab holds the game's time."""
    failures = []
    page.call("Page.navigate", url=f"{address}?scene=Reward")
    shown = coins_shown(page)
    print(f"browser: a new tab's coin jar, with no network, shows {shown} coins (stored: {coins})")
    if shown != coins:
        failures.append(f"the coins did not survive the closed tab: the jar shows {shown}, IndexedDB holds {coins}")
    # The pages the links open come from the same offline copy.
    statuses = page.evaluate("Promise.all(['assets/docs/privacy.html', 'assets/docs/style.css']"
                             ".map((f) => fetch(f).then((r) => r.status, (e) => String(e))))", wait=True)
    if statuses != [200, 200]:
        failures.append(f"the shipped pages do not open with no network: {statuses}")
    # Let it run a moment, then hide it for longer than a frame's cap.
    page.idle(1.0)
    mark = len(page.lines)
    page.evaluate(SET_VISIBILITY % "true")
    paused = page.wait_for(re.compile(r"^game paused: the window is hidden \(([\d.]+) s of game time\)$"), 5, mark)
    page.idle(1.5)
    page.evaluate(SET_VISIBILITY % "false")
    resumed = page.wait_for(re.compile(r"^game resumed: the window is shown \(([\d.]+) s of game time\)$"), 5, mark)
    print(f"browser: hidden tab: {paused or 'no pause line'}; shown again: {resumed or 'no resume line'}")
    if not paused or not resumed:
        failures.append("hiding and showing the tab did not pause and resume the game")
    elif paused.split("(")[1] != resumed.split("(")[1]:
        failures.append(f"game time went on while the tab was hidden: {paused} / {resumed}")
    return failures


# The wash's first phase, in world units (assets/scenes/Scene3.json): the hose
# on its shelf and the two mud patches it washes.
HOSE, MUD = (-7.4, 0.2), [(-1.2, -0.8), (1.3, -1.25)]


def on_screen(world):
    """CSS pixels of a world point in a 1920x1080 page: the camera shows 10.8
    units of height (100 px a unit) around the origin, y upwards."""
    return 960 + 100 * world[0], 540 - 100 * world[1]


def touch_wash(page, address):
    """Visit 5: the hose carried by one finger over the mud patches."""
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    page.call("Page.navigate", url=f"{address}?scene=Scene3")
    if not page.wait_for(re.compile(r"^Select Car Here$"), 60):
        return ["the wash did not start"]
    page.idle(1.0)  # the tools settle on their shelf
    mark = len(page.lines)

    def touch(kind, at=None):
        points = [] if at is None else [{"x": at[0], "y": at[1], "id": 1, "radiusX": 8, "radiusY": 8}]
        page.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def glide(start, end, steps):
        for i in range(1, steps + 1):
            t = i / steps
            touch("touchMove", (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t))
            page.idle(0.02)

    at = on_screen(HOSE)
    touch("touchStart", at)
    page.idle(0.1)
    for mud in MUD:
        target = on_screen(mud)
        glide(at, target, 40)
        # A little scrubbing on the patch, as a child does.
        for dx in (-30, 30, -30, 30, 0):
            glide(target, (target[0] + dx, target[1]), 5)
        at = target
    touch("touchEnd")
    page.idle(1.0)
    counts = [t for t in page.lines[mark:] if t.startswith("count= ") or t.startswith("Trigger Value =")]
    print(f"browser: the wash by touch: {', '.join(counts) or 'no counter lines'}")
    if counts[:3] != ["count= 1", "count= 2", "Trigger Value =3"]:
        return [f"the wash by touch did not count the two mud patches and move on: {counts}"]
    return []


def tap(page, at):
    """One finger down and up at a CSS pixel."""
    point = [{"x": at[0], "y": at[1], "id": 1, "radiusX": 8, "radiusY": 8}]
    page.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
    page.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])


# The loudest sample the game's mix must reach within a few seconds of the first
# tap on the main menu, whose music plays from its start (full scale 1.0).
SOUND_LEVEL = 0.01


def touch_sound(page, address):
    """Visit 5: with the browser's own rule for sound (no autoplay flag) and
    touch only, one tap on the main menu's background starts the game's sound."""
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
    page.call("Page.navigate", url=f"{address}?scene=MainMenu")
    if not page.until("window.__firstFrame !== undefined && !!window.__mix", 60):
        return ["the main menu never drew, or its sound never reached the speakers"]
    page.idle(1.0)
    before = page.evaluate("window.__mixLevel()")
    tap(page, (960, 40))  # the sky: nothing there takes a press
    loudest, state = 0.0, None
    deadline = time.monotonic() + 3.0
    while time.monotonic() < deadline:
        state, level = page.evaluate("window.__mixLevel()")
        loudest = max(loudest, level)
        page.idle(0.05)
    print(f"browser: sound before any touch: {before[0]}; after one tap: {state}, loudest sample {loudest:.3f} "
          f"(needed {SOUND_LEVEL})")
    failures = []
    if before[0] == "running":
        failures.append("the page's sound ran before any touch: this check needs the browser's own rule for sound")
    if state != "running" or loudest < SOUND_LEVEL:
        failures.append(f"one tap did not start the game's sound: {state}, loudest sample {loudest:.3f}")
        return failures
    # A hidden tab stops the sound device; shown again, the sound goes on.
    page.evaluate(SET_VISIBILITY % "true")
    hidden = page.until("window.__mixLevel()[0] === 'suspended'", 3)
    page.evaluate(SET_VISIBILITY % "false")
    shown = page.until("window.__mixLevel()[0] === 'running'", 3)
    print(f"browser: the sound device with the tab hidden: {'stopped' if hidden else 'running'}; "
          f"shown again: {'running' if shown else 'stopped'}")
    if not hidden or not shown:
        failures.append("a hidden tab did not stop the sound device, or the tab shown again did not start it")
    return failures


PAUSED = re.compile(r"^game paused: the window is hidden \(([\d.]+) s of game time\)$")
RESUMED = re.compile(r"^game resumed: the window is shown \(([\d.]+) s of game time\)$")

# The page's picture asking to turn the phone: its size on the screen, or null when it is not shown.
TURN_PICTURE = """
(() => {
  const turn = document.getElementById('turn');
  if (!turn || getComputedStyle(turn).display === 'none') return null;
  const r = turn.getBoundingClientRect();
  return [Math.round(r.width), Math.round(r.height)];
})()
"""


def upright_phone(page, address, workdir):
    """Visit 6: a phone held upright (390x844) shows the picture asking to turn
    it over the whole screen, with the game paused under it; turned, the
    picture goes and the game goes on where it was."""
    failures = []
    # The page before says it pauses as it is left: let it go first, so that its lines come before the mark.
    page.call("Page.navigate", url="about:blank")
    page.idle(1.0)
    page.call("Emulation.setDeviceMetricsOverride", width=390, height=844, deviceScaleFactor=3, mobile=True)
    mark = len(page.lines)
    page.call("Page.navigate", url=f"{address}?scene=Scene3")
    paused = page.wait_for(PAUSED, 60, mark)
    upright = page.evaluate(TURN_PICTURE)
    with open(os.path.join(workdir, "upright.png"), "wb") as f:
        f.write(base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"]))
    page.idle(1.0)
    page.call("Emulation.setDeviceMetricsOverride", width=844, height=390, deviceScaleFactor=3, mobile=True)
    resumed = page.wait_for(RESUMED, 5, mark)
    page.idle(0.5)
    turned = page.evaluate(TURN_PICTURE)
    print(f"browser: a phone upright: turn picture {upright}, {paused or 'no pause line'}; turned: picture {turned}, "
          f"{resumed or 'no resume line'}")
    if upright != [390, 844]:
        failures.append(f"a phone held upright does not show the turn picture over its screen: {upright}")
    if not paused or not resumed:
        failures.append("the game did not pause under the turn picture and go on once the phone turned")
    elif PAUSED.match(paused).group(1) != RESUMED.match(resumed).group(1):
        failures.append(f"game time went on under the turn picture: {paused} / {resumed}")
    if turned is not None:
        failures.append("the turn picture stayed once the phone was turned")
    return failures


def back_button(page):
    """Visit 5, in the wash after its touches: the browser's back button (a phone's
    back gesture) is the game's back key, which leaves the wash for the game
    selection; the page stays, with its entry to come back to again."""
    page.evaluate("window.__samePage = true")
    mark = len(page.lines)
    history = page.call("Page.getNavigationHistory")
    at = history["currentIndex"]
    if at == 0:
        return ["the page left no history entry for the back button"]
    page.call("Page.navigateToHistoryEntry", entryId=history["entries"][at - 1]["id"])
    left = page.wait_for(re.compile(r"^frame work in Scene3: "), 10, mark)
    page.idle(0.5)
    stayed = page.evaluate("window.__samePage === true")
    again = page.call("Page.getNavigationHistory")
    print(f"browser: back in the wash: {'the page stayed' if stayed else 'the page was left'}, "
          f"{'the wash gave way to the game selection' if left else 'the wash stayed'}; "
          f"history entry {again['currentIndex']} of {len(again['entries'])}")
    failures = []
    if not stayed:
        failures.append("the browser's back button left the game")
    if not left:
        failures.append("the browser's back button did not act as the game's back key in the wash")
    if again["currentIndex"] == 0 or again["currentIndex"] != len(again["entries"]) - 1:
        failures.append("after the back button the game keeps no entry for the next one")
    return failures


# A phone's network (1.6 Mbit/s, 150 ms latency) for a first visit.
SLOW_NETWORK = {"offline": False, "latency": 150, "downloadThroughput": 200_000, "uploadThroughput": 96_000}
# The loading picture is drawn within this of the navigation, and its taxi
# moves at least once every STALL_MS until the game's first frame (its wheels
# turn all along). The longest stand here is 0.5 s, while the game unpacks its
# files and builds Splash; a slow CI machine takes longer.
PROGRESS_DRAWN_MS, STALL_MS = 500, 2000
PROGRESS = """
(() => {
  if (!location.search.includes('scene=Splash')) return null;
  const loading = document.getElementById('loading');
  const paint = performance.getEntriesByName('first-contentful-paint')[0];
  return [performance.now(), paint ? paint.startTime : null,
          loading && loading.dataset.done !== undefined ? Number(loading.dataset.done) : null,
          window.__firstFrame === undefined ? null : window.__firstFrame];
})()
"""


def slow_first_visit(browser, address):
    """A first visit at 1.6 Mbit/s: the page's loading picture is drawn at once
    and its taxi moves along as the bytes come, until the game's first frame."""
    page = browser.fresh_tab()
    try:
        page.call("Network.enable")
        page.call("Network.emulateNetworkConditions", **SLOW_NETWORK)
        page.call("Page.navigate", url=f"{address}?scene=Splash")
        samples = []
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and not page.crashed:
            sample = page.evaluate(PROGRESS)
            if sample:
                samples.append(sample)
                if sample[3] is not None:
                    break
            page.idle(0.1)
        problems = page.problems
    finally:
        browser.close_fresh(page)
    if not samples or samples[-1][3] is None:
        return ["on a slow network the game's first frame never came"]
    first_frame, painted = samples[-1][3], samples[-1][1]
    # The longest time the taxi stood still before the first frame.
    stall, since = 0.0, samples[0]
    for earlier, later in zip(samples, samples[1:]):
        if later[2] is None or earlier[2] is None or later[2] > earlier[2]:
            since = later
        stall = max(stall, later[0] - since[0])
    drawn = [s for s in samples if s[2] is not None]
    print(f"browser: at 1.6 Mbit/s: first paint {painted and round(painted)} ms, loading picture from "
          f"{drawn and round(drawn[0][0])} ms, taxi at {drawn and drawn[-1][2]}, still at most {stall:.0f} ms; "
          f"first frame {first_frame:.0f} ms")
    failures = []
    if painted is None or painted > PROGRESS_DRAWN_MS or not drawn or drawn[0][0] > painted + 200:
        failures.append(f"on a slow network nothing was drawn within {PROGRESS_DRAWN_MS} ms of navigation "
                        f"(first paint {painted}, loading picture {drawn and drawn[0][0]})")
    # From its first drawing to the game's first frame, the loading picture is always there.
    shown = samples[samples.index(drawn[0]):-1] if drawn else []
    if stall > STALL_MS or any(s[2] is None for s in shown):
        failures.append(f"on a slow network the loading picture stood still {stall:.0f} ms before the first frame")
    return failures + problems


def full_storage(browser, address):
    """A first visit to a site whose storage is full: the game plays online and
    says it is not kept for offline play."""
    page = browser.fresh_tab()
    try:
        page.call("Storage.overrideQuotaForOrigin", origin=address.rstrip("/"), quotaSize=1_000_000)
        page.call("Page.navigate", url=f"{address}?scene=Splash")
        said = page.wait_for(re.compile(r"^\[offline\] the game is not kept for playing offline: the browser's "
                                        r"storage for this site is full \(.*\); it plays while online$"), 60)
        drawn = page.until("window.__firstFrame !== undefined", 30)
        problems = page.problems
    finally:
        browser.close_fresh(page)
    print(f"browser: a full storage: {said or 'no message'}; the game {'plays' if drawn else 'does not play'}")
    failures = [] if said else ["a full storage lost offline play without a word"]
    return failures + ([] if drawn else ["the game did not play with a full storage"]) + problems


def first_visit_downloads(log, build_dir):
    """The journey's first visit and the worker's copy fetched each file once."""
    counts, sent = {}, 0
    with open(log) as f:
        for line in f:
            path, status, size = line.split()
            if status == "200":
                counts[path] = counts.get(path, 0) + 1
                sent += int(size)
    print(f"browser: the first visit downloaded {sent / 1e6:.2f} MB: "
          + ", ".join(f"{f} {counts.get('/' + f, 0)}x" for f in ("index.wasm", "index.data", "index.js")))
    # The worker looks for updates of itself; and the browser does not hand it
    # the page's own response (a few KB), so it fetches the page again.
    twice = {p: n for p, n in counts.items() if n > 1 and p not in ("/service-worker.js", "/")}
    return [f"a first visit fetched files more than once: {twice}"] if twice else []


# The site's download with each host's compression (issue ceilings), in bytes.
SITE_CEILINGS = {".br": 3_500_000, ".gz": 4_500_000}


def site_sizes(build_dir):
    """Every file the site serves has brotli and gzip copies beside it, within the ceilings."""
    worker = os.path.join(build_dir, "service-worker.js")
    with open(worker) as f:
        listed = re.search(r"^const FILES = (.*);$", f.read(), re.M)
    files = [f for f in json.loads(listed.group(1)) if f != "./"] if listed else []
    failures, totals = [], {}
    for suffix, ceiling in SITE_CEILINGS.items():
        missing = [f for f in files + ["service-worker.js"] if not os.path.isfile(os.path.join(build_dir, f + suffix))]
        if missing:
            failures.append(f"no {suffix} copy beside {', '.join(missing)}")
            continue
        totals[suffix] = sum(os.path.getsize(os.path.join(build_dir, f + suffix)) for f in files + ["service-worker.js"])
        if totals[suffix] > ceiling:
            failures.append(f"the site is {totals[suffix] / 1e6:.2f} MB as {suffix}, over {ceiling / 1e6:.1f} MB")
    print("browser: the site is " + ", ".join(f"{t / 1e6:.2f} MB as {s}" for s, t in totals.items()))
    # Launchers that cut icons to a shape take a maskable one.
    with open(os.path.join(build_dir, "manifest.webmanifest")) as f:
        maskable = [i["src"] for i in json.load(f)["icons"] if "maskable" in i.get("purpose", "").split()]
    if not maskable or not all(os.path.isfile(os.path.join(build_dir, i)) for i in maskable):
        failures.append(f"the manifest names no maskable icon that the site holds: {maskable}")
    return failures


def image_difference(a, b):
    """ImageMagick's count of pixels differing by more than SHOT_FUZZ, and the
    mean absolute difference over all channels (0..1)."""
    def metric(*args):
        out = subprocess.run(["compare", "-metric", *args, a, b, "null:"], capture_output=True, text=True)
        if out.returncode > 1:
            raise RuntimeError(f"compare failed: {out.stderr.strip()}")
        return out.stderr.strip()  # "N" for AE; "N (FRACTION)" for MAE
    differing = int(float(metric("AE", "-fuzz", SHOT_FUZZ).split()[0]))
    mean = float(metric("MAE").split("(")[1].rstrip(")"))
    return differing, mean


# The desktop's screenshot is SDL's software renderer; the page draws with
# OpenGL ES 2 on WebGL, from sprites rasterised by SDL_image builds of their
# own (the page's in wasm arithmetic). Sprites drawn at their own size land on
# the same pixels; turned and scaled ones (the tyres, the squashes) are sampled
# by the GPU with its own filtering, so their edge pixels differ. A pixel counts
# as different when a channel is off by more than SHOT_FUZZ, and at most
# SHOT_TOLERANCE of the picture may be. Measured here: Splash frame 45,
# 0.75% with WebGL since its sun, clouds and trees became sprites of their own
# (each one's edges filtered by the GPU; 0.44% before), 0.30% with the software
# renderer. One frame off (the desktop's frame 44 against the page's 45) is 1.15%
# (23,779 pixels): a wrong frame, scene or missing sprite fails.
SHOT_FUZZ = "12%"
SHOT_TOLERANCE = 0.009


def compare_screenshot(page, address, desktop, workdir, drawn="webgl"):
    """Visit 6, at 1920x1080: the page's fixed-step frame against `taxi --screenshot`."""
    desk = os.path.join(workdir, "desktop.png")
    web = os.path.join(workdir, "browser.png" if drawn == "webgl" else f"browser-{drawn}.png")
    out = subprocess.run([desktop, "--screenshot", desk, "--scene", SHOT_SCENE, "--frames", str(SHOT_FRAMES)],
                         capture_output=True, text=True, timeout=120)
    if out.returncode != 0:
        return [f"taxi --screenshot failed: {out.stderr.strip()}"]
    page.call("Page.navigate", url=f"{address}?scene={SHOT_SCENE}&frames={SHOT_FRAMES}")
    done = f"fixed steps done: {SHOT_FRAMES} frames of 1/60 s in {SHOT_SCENE}; the picture is held"
    if not page.wait_for(re.compile("^" + re.escape(done) + "$"), 60):
        return [f"the page did not say '{done}'"]
    page.idle(0.5)  # the held picture reaches the screen
    shot = page.call("Page.captureScreenshot", format="png")["data"]
    with open(web, "wb") as f:
        f.write(base64.b64decode(shot))
    differing, mean = image_difference(desk, web)
    share = differing / (1920 * 1080)
    print(f"browser: {SHOT_SCENE} frame {SHOT_FRAMES} drawn with {drawn}: {differing} pixels ({share:.2%}) differ from taxi --screenshot "
          f"by more than {SHOT_FUZZ} (allowed {SHOT_TOLERANCE:.1%}); mean difference {mean:.4f}")
    return [] if share <= SHOT_TOLERANCE else [f"the page's {SHOT_SCENE} differs from the desktop's over {share:.2%}"]


# The page's picture as sharp as its screen: at two and three device pixels a
# CSS pixel the canvas's backing store holds the device's pixels (a tablet and
# a phone held across; PICTURE_CAP in shell.html bounds it, drawn with WebGL,
# at 2560x1440 pixels of picture), and its Splash matches `taxi --screenshot`
# drawn at the same screen size in pixels (--screen), sprite for sprite.
SHARP_SCREENS = [(1180, 820, 2), (844, 390, 3)]
PHONE = (844, 390, 3)
# The letterboxed picture's most, by renderer (shell.html's PICTURE_CAP):
# textures on WebGL live outside the game's memory; the software renderer's
# sprites are in it and past 1024x576 take it over MEMORY_LIMIT_MB.
PICTURE_CAP = {"webgl": 2560 / 1920, "software": 1024 / 1920}
# As SHOT_TOLERANCE, the 16:9 picture at the device's size. The desktop's
# sprites are rasterised at that size too, so only the GPU's sampling of turned
# and scaled sprites differs. Measured here: 1.87% on the tablet (2360x1328),
# 1.78% on the phone (2080x1170); the page drawn at CSS pixels or at the old
# 1024x576 cap and stretched by the browser, 3.12% and 2.65%.
SHARP_TOLERANCE = 0.023


def backing_store(width, height, ratio, renderer="webgl"):
    """The canvas's pixels the page draws for a screen (shell.html's fit)."""
    css = min(width / 1920, height / 1080)
    picture = max(css, min(css * ratio, PICTURE_CAP.get(renderer, PICTURE_CAP["software"])))
    return [round(width * picture / css), round(height * picture / css)]


def sharp_pictures(page, address, desktop, workdir):
    """Visit 6: at DPR 2 and 3 the page draws in the device's pixels."""
    failures = []
    done = re.compile("^" + re.escape(f"fixed steps done: {SHOT_FRAMES} frames of 1/60 s in {SHOT_SCENE}"))
    for width, height, ratio in SHARP_SCREENS:
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=True)
        mark = len(page.lines)
        page.call("Page.navigate", url=f"{address}?scene={SHOT_SCENE}&frames={SHOT_FRAMES}")
        if not page.wait_for(done, 60, mark):
            failures.append(f"the page did not run {SHOT_SCENE}'s fixed frames at {width}x{height}x{ratio}")
            continue
        page.idle(0.5)
        backing = page.evaluate("[canvas.width, canvas.height]")
        renderer = page.evaluate("taxiPage.renderer")
        want = backing_store(width, height, ratio, "webgl")
        if backing != want or renderer != "webgl":
            failures.append(f"at {width}x{height} CSS pixels, {ratio} device pixels each, the canvas holds "
                            f"{backing[0]}x{backing[1]} pixels drawn with {renderer}, not {want[0]}x{want[1]} with webgl")
        screen = f"{width * ratio}x{height * ratio}"
        shot = os.path.join(workdir, f"sharp-{ratio}.png")
        with open(shot, "wb") as f:
            f.write(base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"]))
        desk = os.path.join(workdir, f"desktop-{screen}.png")
        subprocess.run([desktop, "--screenshot", desk, "--scene", SHOT_SCENE, "--frames", str(SHOT_FRAMES),
                        "--screen", screen], capture_output=True, timeout=120, check=True)
        # The 16:9 frame in the middle, in the device's pixels, against the desktop's at that screen size.
        scale = min(width * ratio / 1920, height * ratio / 1080)
        pw, ph = round(1920 * scale), round(1080 * scale)
        x, y = (width * ratio - pw) // 2, (height * ratio - ph) // 2
        crop = f"{pw}x{ph}+{x}+{y}"
        region, desk_region = (os.path.join(workdir, f"{n}-{ratio}-region.png") for n in ("sharp", "desktop"))
        subprocess.run(["convert", shot, "-crop", crop, "+repage", region], check=True)
        subprocess.run(["convert", desk, "-crop", crop, "+repage", desk_region], check=True)
        differing, mean = image_difference(desk_region, region)
        share = differing / (pw * ph)
        print(f"browser: {SHOT_SCENE} at {width}x{height}, {ratio} pixels a point: canvas {backing[0]}x{backing[1]}, "
              f"{share:.2%} of its {pw}x{ph} picture differs from taxi --screenshot --screen {screen} by more "
              f"than {SHOT_FUZZ} (allowed {SHARP_TOLERANCE:.1%}); mean difference {mean:.4f}")
        if share > SHARP_TOLERANCE:
            failures.append(f"at {ratio} pixels a point the page's {SHOT_SCENE} differs from the desktop's over "
                            f"{share:.2%}: it is not drawn in the device's pixels")
    return failures


def software_fallback(work, address, desktop, verbose):
    """A browser without WebGL: the game draws with SDL's software renderer,
    says so, keeps the software cap on its picture, and still plays (the wash
    by touch, and Splash's frame as the desktop draws it)."""
    browser = Browser(os.path.join(work, "chromium-no-webgl"), verbose, webgl=False)
    try:
        page = browser.page()
        width, height, ratio = PHONE
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio,
                  mobile=True)
        page.call("Page.navigate", url=f"{address}?scene=Garage")
        failures = []
        if not page.wait_for(RENDERER_LINES["software"], 60):
            failures.append("without WebGL the game did not say it draws with SDL's software renderer")
        page.until("taxiPage.drawn", 30)
        page.idle(0.5)
        renderer = page.evaluate("taxiPage.renderer")
        failures += drawn_with(page, "software", renderer)
        backing, want = page.evaluate("[canvas.width, canvas.height]"), backing_store(width, height, ratio, "software")
        print(f"browser: without WebGL a {width}x{height} phone at {ratio} pixels a point draws "
              f"{backing[0]}x{backing[1]} (the software cap: {want[0]}x{want[1]})")
        if backing != want:
            failures.append(f"without WebGL the canvas holds {backing[0]}x{backing[1]} pixels, not {want[0]}x{want[1]}")
        page.call("Emulation.setDeviceMetricsOverride", width=1920, height=1080, deviceScaleFactor=1, mobile=False)
        failures += touch_wash(page, address)
        if desktop:
            failures += compare_screenshot(page, address, desktop, work, "software")
        return [f"without WebGL: {f}" for f in failures + page.problems]
    finally:
        browser.stop()


def phone_picture(page, address, workdir):
    """Visit 6: on a phone's screen, wider than 16:9, the picture fills the
    whole screen: the wash's world goes on past the 16:9 frame at both sides,
    and no edge of the screen is a black bar."""
    width, height, ratio = 844, 390, 2
    page.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=ratio, mobile=True)
    page.call("Page.navigate", url=f"{address}?scene=Scene3&frames=30")
    if not page.wait_for(re.compile(r"^fixed steps done: 30 frames"), 60):
        return ["the wash did not run its fixed frames on the phone's screen"]
    page.idle(0.5)
    shot = os.path.join(workdir, "phone.png")
    with open(shot, "wb") as f:
        f.write(base64.b64decode(page.call("Page.captureScreenshot", format="png")["data"]))
    w, h = width * ratio, height * ratio
    # The brightest value along each one-pixel edge of the screen: a bar is black all along.
    edges = {"top": f"{w}x1+0+0", "bottom": f"{w}x1+0+{h - 1}", "left": f"1x{h}+0+0", "right": f"1x{h}+{w - 1}+0"}
    brightest = {}
    for edge, crop in edges.items():
        out = subprocess.run(["convert", shot, "-crop", crop, "+repage", "-format", "%[fx:maxima]", "info:"],
                             capture_output=True, text=True, check=True).stdout
        brightest[edge] = float(out)
    print(f"browser: on a {width}x{height} screen at {ratio} pixels a point the brightest value along each edge: "
          + ", ".join(f"{edge} {value:.2f}" for edge, value in brightest.items()))
    bars = [edge for edge, value in brightest.items() if value < 0.05]
    if bars:
        return [f"the picture on a phone's screen leaves black bars at its {', '.join(bars)} edge(s)"]
    return []


# Browsers that keep nothing for the page: the game says so once and plays.
NO_STORAGE = [("refuses storage", REFUSE_STORAGE), ("has no IndexedDB", NO_INDEXEDDB)]


def refused_storage(page, address, case):
    """Visit 7: a browser that keeps no storage for the page; the game says so once and plays."""
    failures = []
    page.call("Page.navigate", url=f"{address}?scene=Reward")
    said = page.wait_for(re.compile(r"^\[settings\] the browser keeps no storage for this page \(.*\): "
                                    r"settings last for this visit$"), 60)
    shown = coins_shown(page)
    page.idle(1.0)
    drawn = page.evaluate("window.__firstFrame !== undefined")
    told = sum(t.startswith("[settings] the browser keeps no storage") for t in page.lines)
    print(f"browser: a browser that {case}: {said or 'no message'}; the coin jar shows {shown}")
    if not said or told != 1:
        failures.append(f"a browser that {case} was reported {told} times, not once")
    if shown != 0 or not drawn:
        failures.append(f"the game did not play on with empty settings in a browser that {case}")
    return failures + page.problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build_dir")
    ap.add_argument("--car", type=int, default=4)
    ap.add_argument("--desktop")
    ap.add_argument("--timeout", type=float, default=600)
    ap.add_argument("--verbose", action="store_true", help="print the page's console")
    ap.add_argument("--keep-pictures", metavar="DIR",
                    help="copy the pictures the test takes (phone.png, upright.png, browser.png, desktop.png) "
                         "into DIR")
    args = ap.parse_args()

    expected = desktop_scenes(args.desktop, args.car) if args.desktop else None
    work = tempfile.mkdtemp(prefix="taxi-browser-test-")
    profile = os.path.join(work, "chromium")
    # A copy of the game is served, so that a new build can be played over it.
    served = os.path.join(work, "site")
    shutil.copytree(args.build_dir, served, ignore=shutil.ignore_patterns("deps", "game"))
    served_log = os.path.join(work, "served.log")
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), served, "0", "--log", served_log],
                              stdout=subprocess.PIPE, text=True)
    browser = None
    failures = site_sizes(args.build_dir)
    try:
        address = server.stdout.readline().split(": ", 1)[1].strip()
        browser = Browser(profile, args.verbose)
        journey = browser.page()
        failures += play_journey(journey, address, args.car, expected, args.timeout)
        values, problems = stored_settings(journey)
        failures += problems + offline_cached(journey, served) + first_visit_downloads(served_log, served)
        failures += new_build_replaces(journey, served)
        failures += journey.problems
        failures += slow_first_visit(browser, address) + full_storage(browser, address)
        failures += software_fallback(work, address, args.desktop, args.verbose)
        if values is not None and not journey.crashed:
            # From here on the game is played from the browser's offline copy.
            server.kill()
            server.wait()
            again = browser.new_tab()
            browser.close_tab(journey)
            failures += reopen_and_pause(again, address, values.get("coinvalue")) + again.problems
            sized = browser.new_tab()
            browser.close_tab(again)
            sized.call("Emulation.setDeviceMetricsOverride", width=1920, height=1080, deviceScaleFactor=1,
                       mobile=False)
            failures += touch_sound(sized, address)
            failures += touch_wash(sized, address) + back_button(sized)
            if args.desktop:
                failures += compare_screenshot(sized, address, args.desktop, work)
                failures += sharp_pictures(sized, address, args.desktop, work)
            failures += phone_picture(sized, address, work) + upright_phone(sized, address, work) + sized.problems
            again = sized
            for case, script in NO_STORAGE:
                refusing = browser.new_tab(before_load=(script,))
                browser.close_tab(again)
                failures += refused_storage(refusing, address, case)
                again = refusing
    finally:
        if browser:
            browser.stop()
        server.kill()
        server.wait()
        if args.keep_pictures:
            os.makedirs(args.keep_pictures, exist_ok=True)
            for name in ("phone.png", "upright.png", "browser.png", "browser-software.png", "desktop.png",
                         "sharp-2.png", "sharp-3.png"):
                if os.path.exists(os.path.join(work, name)):
                    shutil.copy(os.path.join(work, name), args.keep_pictures)
        shutil.rmtree(work, ignore_errors=True)

    for f in failures:
        print(f"browser test: {f}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
