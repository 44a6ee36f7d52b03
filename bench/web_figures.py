#!/usr/bin/env python3
"""Figures of the web site in headless Chromium: key to screen updated, navigation to the first
frame, each page's weight gzipped, the layout shift of each page as it loads on a slow network and
CPU, the idle main thread at a field, and the link form's figures updated after a key, also while
a sweep of 100,000 points is being worked out. Prints one line per figure with its target.

    /usr/bin/python3 bench/web_figures.py build-web/site [--keys N] [--idle-seconds N]
"""

import argparse
import functools
import gzip
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from conftest import chromium_options  # noqa: E402

from selenium import webdriver  # noqa: E402
from selenium.webdriver.chrome.service import Service  # noqa: E402

SHARED_FILES = ["skaldor-facts.js", "site.js", "program_call.js", "skaldor.css"]
SCREEN_FILES = ["index.html", "screen.js", "skaldor-screen.js", "skaldor-screen.wasm",
                *SHARED_FILES]
# The worker loads the page's program again, from the browser's cache.
LINK_FILES = ["link.html", "link.js", "chart.js", "sweep_worker.js", "skaldor-link.js",
              "skaldor-link.wasm", *SHARED_FILES]

# Installed before a page's own scripts: the layout shifts not caused by input, added up.
SHIFT_PROBE = """
window.layoutShift = 0;
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    if (!entry.hadRecentInput) window.layoutShift += entry.value;
  }
}).observe({type: 'layout-shift', buffered: true});
"""

# Installed before the page's own scripts: the moment the title is first drawn, and the frame
# that follows it.
FIRST_FRAME_PROBE = """
new MutationObserver(function (changes, observer) {
  const screen = document.getElementById('screen');
  if (screen && screen.textContent.startsWith('SKALDOR')) {
    window.firstDrawn = performance.now();
    requestAnimationFrame(() => { window.firstFrame = performance.now(); });
    observer.disconnect();
  }
}).observe(document, {subtree: true, childList: true, characterData: true});
"""

# Each keydown's time, and the first change of the screen after it, before the next key.
# Backspace is not counted: while the glyph is in its blank phase it may change nothing.
LATENCY_PROBE = """
window.latencies = [];
let pending = null;
document.getElementById('screen').addEventListener('keydown', (event) => {
  pending = event.key === 'Backspace' ? null : event.timeStamp;
}, true);
new MutationObserver(() => {
  if (pending !== null) {
    window.latencies.push(performance.now() - pending);
    pending = null;
  }
}).observe(document.getElementById('screen'), {subtree: true, characterData: true});
"""

# The same for the link form: its figures are written anew on every edit.
FORM_PROBE = """
window.latencies = [];
let pending = null;
document.getElementById('field-power').addEventListener('keydown', (event) => {
  pending = event.timeStamp;
}, true);
new MutationObserver(() => {
  if (pending !== null) {
    window.latencies.push(performance.now() - pending);
    pending = null;
  }
}).observe(document.getElementById('results'), {subtree: true, childList: true});
"""


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Quiet, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}"


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def wait_for(driver, script, what, deadline=10):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        value = driver.execute_script(script)
        if value:
            return value
        time.sleep(0.01)
    raise RuntimeError(f"timed out waiting for {what}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--keys", type=int, default=200)
    parser.add_argument("--idle-seconds", type=float, default=10)
    args = parser.parse_args()

    def gzipped(name):
        with open(os.path.join(args.site, name), "rb") as f:
            return len(gzip.compress(f.read(), 9))
    sizes = {name: gzipped(name) for name in set(SCREEN_FILES + LINK_FILES)}
    total = sum(sizes[name] for name in SCREEN_FILES)
    own = sum(sizes[name] for name in SCREEN_FILES if not name.startswith("skaldor-screen"))
    print(f"screen view gzipped: {total / 1024:.1f} KB (wasm {sizes['skaldor-screen.wasm'] / 1024:.1f}"
          f" KB, its loader {sizes['skaldor-screen.js'] / 1024:.1f} KB, page {own / 1024:.1f} KB)"
          f"  [target: at most 100 KB]")
    link_total = sum(sizes[name] for name in LINK_FILES)
    link_own = sum(sizes[name] for name in LINK_FILES if not name.startswith("skaldor-link"))
    print(f"link view gzipped: {link_total / 1024:.1f} KB (wasm "
          f"{sizes['skaldor-link.wasm'] / 1024:.1f} KB, its loader "
          f"{sizes['skaldor-link.js'] / 1024:.1f} KB, page {link_own / 1024:.1f} KB)"
          f"  [target: at most 100 KB]")

    server, site = serve(args.site)
    user_data = tempfile.mkdtemp(prefix="skaldor-bench-")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                              options=chromium_options(user_data))
    try:
        driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                               {"source": FIRST_FRAME_PROBE})
        firsts = []
        for _ in range(5):
            driver.get(site + "/index.html")
            firsts.append(wait_for(driver, "return window.firstFrame", "the first frame"))
        print(f"navigation to first frame: median {statistics.median(firsts):.0f} ms "
              f"(of 5 loads, {min(firsts):.0f} to {max(firsts):.0f})  [target: at most 100 ms]")

        # Layout shift as each page loads on slow 4G with a CPU 4 times slower, and no cache.
        shifts_probe = driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                              {"source": SHIFT_PROBE})["identifier"]
        driver.execute_cdp_cmd("Network.enable", {})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": True})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
            "uploadThroughput": 750e3 / 8})
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 4})
        for name, ready in [("index.html", "return window.firstFrame"),
                            ("link.html", "return document.body.dataset.ready")]:
            shifts = []
            for _ in range(3):
                # Not under the service worker, which would serve every file at once.
                driver.execute_cdp_cmd("Storage.clearDataForOrigin",
                                       {"origin": site, "storageTypes": "service_workers,cache_storage"})
                driver.get(f"{site}/{name}")
                wait_for(driver, ready, "the page", deadline=30)
                time.sleep(1)
                shifts.append(driver.execute_script("return window.layoutShift"))
            print(f"layout shift loading {name} (slow 4G, 4x slower CPU): largest {max(shifts):.3f}"
                  f" of 3 loads  [target: at most 0.05]")
        driver.execute_cdp_cmd("Emulation.setCPUThrottlingRate", {"rate": 1})
        driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
            "offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
        driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": False})
        driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                               {"identifier": shifts_probe})
        driver.get(site + "/index.html")
        wait_for(driver, "return window.firstFrame", "the first frame")

        # Idle at the frequency field: the main thread's busy time (Chromium's TaskDuration)
        # over the wall time, and the frames the blink draws.
        driver.execute_cdp_cmd("Performance.enable", {})
        time.sleep(1)

        def task_seconds():
            metrics = driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "TaskDuration")
        driver.execute_script("""
            window.blinks = 0;
            new MutationObserver(() => { ++window.blinks; }).observe(
                document.getElementById('screen'), {subtree: true, characterData: true});""")
        busy, start = task_seconds(), time.monotonic()
        time.sleep(args.idle_seconds)
        busy, wall = task_seconds() - busy, time.monotonic() - start
        blinks = driver.execute_script("return window.blinks")
        print(f"idle at a field: main thread {100 * busy / wall:.2f} % busy, "
              f"{blinks / wall:.1f} frames/s  [target: at most 1 %]")

        # Keys that change the screen: digits at the frequency field, each echoed with the glyph
        # after it; Backspaces between them keep the field from filling up. Backspace leaves the
        # dropped digits on the screen, so a round's first digit is never the one shown there.
        driver.execute_script(LATENCY_PROBE)
        screen = driver.find_element("id", "screen")
        typed = 0
        while typed < args.keys:
            # Each round starts with another digit than the one its Backspaces left on the screen.
            shift = typed // 9 % 9
            for digit in "123456789"[shift:] + "123456789"[:shift]:
                screen.send_keys(digit)
                typed += 1
            for _ in range(9):
                screen.send_keys("\b")
        latencies = driver.execute_script("return window.latencies")
        print(f"key to screen updated ({len(latencies)} keys): median "
              f"{statistics.median(latencies):.2f} ms, 95th percentile "
              f"{percentile(latencies, 0.95):.2f} ms, largest {max(latencies):.2f} ms  "
              f"[target: median at most 2 ms, 95th percentile at most 16 ms]")

        # The link form: a key in the power field to its figures written anew.
        driver.get(site + "/link.html")
        wait_for(driver, "return document.body.dataset.ready", "the form")
        driver.execute_script(FORM_PROBE)
        power = driver.find_element("id", "field-power")
        for _ in range(args.keys // 2):
            power.send_keys("1")
            power.send_keys("\b")
        latencies = driver.execute_script("return window.latencies")
        print(f"link form updated after a key ({len(latencies)} keys): median "
              f"{statistics.median(latencies):.2f} ms, 95th percentile "
              f"{percentile(latencies, 0.95):.2f} ms, largest {max(latencies):.2f} ms  "
              f"[target: within one frame, 16.7 ms]")

        # The same while the longest sweep the command line allows is being worked out: every
        # key changes the link, so a sweep of 100,000 points is always pending in the worker.
        driver.get(site + "/link.html?" + "&".join([
            "frequency=146", "power=25", "sensitivity=0.3", "height1=50", "gain1=3", "loss1=2",
            "height2=20", "gain2=0", "loss2=1", "terrain=S", "surface=A", "sweep=power",
            "from=0.001", "to=100", "step=0.001"]))
        wait_for(driver, "return document.body.dataset.ready", "the form")
        driver.execute_script(FORM_PROBE.replace("field-power", "field-gain2"))
        gain = driver.find_element("id", "field-gain2")
        start = time.monotonic()
        for _ in range(args.keys // 2):
            gain.send_keys("1")
            gain.send_keys("\b")
        typing = time.monotonic() - start
        latencies = driver.execute_script("return window.latencies")
        print(f"link form updated after a key while a 100,000-point sweep is pending "
              f"({len(latencies)} keys in {typing:.1f} s): median "
              f"{statistics.median(latencies):.2f} ms, 95th percentile "
              f"{percentile(latencies, 0.95):.2f} ms, largest {max(latencies):.2f} ms  "
              f"[target: 95th percentile at most 16 ms]")

        # The sweep itself, its CSV worked out by the page's program.
        milliseconds = driver.execute_script("""
            const texts = ['146', '25', '0.3', '50', '3', '2', '20', '0', '1', 'S', 'A',
                           'power', '0.001', '100', '0.001'];
            const start = performance.now();
            const sweep = skaldorProgram.answer(Module, 'skaldor_sweep', texts);
            if (sweep.reason) throw new Error(sweep.reason);
            return performance.now() - start;""")
        print(f"a sweep of 100,000 points in the link form, its CSV worked out: "
              f"{milliseconds / 1000:.2f} s")
    finally:
        driver.quit()
        shutil.rmtree(user_data, ignore_errors=True)
        server.shutdown()


if __name__ == "__main__":
    main()
