#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's figures beside a Qt Widgets "hello" page of the same Qt, in headless Chromium.

Both sites are served on 127.0.0.1 by tests/packaging/web/serve.py (no latency; a file's .br copy where
the site has one, as a host set up as README says sends it); each run is a fresh Chromium (no
HTTP or compiled-code cache), game and hello alternately. Per run:
- bytes: every file the page loaded (Resource Timing's body sizes), as sent and decoded; gzip:
  the same files compressed with gzip -9 here, what a server that compresses on the fly sends;
- first frame: the first time Qt hands a window's pixels to its canvas after the navigation
  began (performance.now(), whose origin is the navigation). Qt's web port draws each window
  into a 2D canvas of its own by putImageData, once per frame that changed it: the first call is
  the first frame in which the window is there to be shown;
- window shown (game): the first screenshot in which the window's conditions page stands at its
  place, the time read after the screenshot came back;
- first possible drag (game): the solution page's tab is clicked as soon as the window shows;
  the time of the first screenshot showing its palette, from which a picture can be dragged;
- memory, 5 s after the first frame (the game on its solution page): the resident set of the
  tab's renderer process (which holds the .wasm's memory) and of the GPU process (which
  composites the page, through SwiftShader), and the JavaScript heap in use
  (Performance.getMetrics).

Then, with --previous SITE (an earlier build of the page), the two builds side by side, each run
a fresh Chromium with its CPU slowed 4 times (Emulation.setCPUThrottlingRate) and its network
held to a 4G profile (Network.emulateNetworkConditions: 9 Mbit/s down, 1.5 Mbit/s up, 170 ms
latency), both served by the same server, which sends a file's .br copy where the site has one:
- bytes of a first and of a repeat visit: all the server sent (headers and bodies), counted at
  the server, so the service worker's own fetches count too; the first visit until the page
  can be played and its worker, if any, is active, the repeat visit (the same browser, the page
  loaded anew after about:blank) until it can be played and the game has asked for sw.js, if it
  has a worker; each until the server has been idle 2 s;
- navigation to the first possible drag, as above, on the first and on the repeat visit.

Usage: bench_page.py --game SITE --hello SITE --layout LAYOUT.json [--runs N]
                     [--previous SITE --previous-name NAME]
"""

import argparse
import functools
import gzip
import json
import os
import statistics
import subprocess
import sys
import threading
import time
from urllib.parse import urlparse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tests', 'packaging', 'web'))
import serve as site_server  # noqa: E402
import test_page as tp  # noqa: E402

GOAL_GZIP = 4_000_000
GOAL_FIRST_FRAME_MS = 2500
GOAL_REPEAT_BYTES = 50_000
GOAL_REPEAT_DRAG_MS = 1500
GOAL_FIRST_DRAG_MS = 10_000

# A phone on 4G, as Chromium emulates it: bytes per second, milliseconds.
NETWORK_4G = {'offline': False, 'latency': 170, 'downloadThroughput': 9_000_000 // 8,
              'uploadThroughput': 1_500_000 // 8}
CPU_SLOWDOWN = 4

# Notes the first frame Qt puts into a window's canvas (its 2D context's putImageData).
FIRST_DRAW = '''
(() => {
  window.kveldorFirstDraw = null;
  const original = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    if (window.kveldorFirstDraw === null)
      window.kveldorFirstDraw = performance.now();
    return original.apply(this, arguments);
  };
})();
'''


def serve(folder):
    server = subprocess.Popen([sys.executable, os.path.join(tp.HERE, 'serve.py'), folder, '0'],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().split()[-1]


def descendants(pid):
    """The process ids under `pid`, from /proc."""
    children = {}
    for entry in os.listdir('/proc'):
        if entry.isdigit():
            try:
                with open(f'/proc/{entry}/stat') as f:
                    parent = int(f.read().rsplit(')', 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def rss_kib(kind, pids):
    """The largest resident set among Chromium's processes of type `kind` (renderer, gpu-process)."""
    largest = 0
    for pid in pids:
        try:
            with open(f'/proc/{pid}/cmdline', 'rb') as f:
                if f'--type={kind}'.encode() not in f.read():
                    continue
            with open(f'/proc/{pid}/status') as f:
                for line in f:
                    if line.startswith('VmRSS:'):
                        largest = max(largest, int(line.split()[1]))
        except OSError:
            continue
    return largest


def run(url, folder, is_game):
    tp.server_url = 'about:blank'
    page = tp.Page()
    try:
        page.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': FIRST_DRAW})
        page.driver.get(url)
        figures = {}
        first = tp.wait_for(lambda: page.js('return window.kveldorFirstDraw'), 'a first frame')
        figures['first_frame'] = first
        if is_game:
            # The window's conditions page at its place, then its solution page's palette.
            tp.options = argparse.Namespace(screenshots=None)
            page.find_client()
            figures['window_shown'] = page.js('return performance.now()')
            page.open_solution_page()
            figures['first_drag'] = page.js('return performance.now()')
        # Memory once the page has settled.
        settle = first + 5000 - page.js('return performance.now()')
        if settle > 0:
            time.sleep(settle / 1000)
        pids = descendants(page.driver.service.process.pid)
        figures['renderer_kib'] = rss_kib('renderer', pids)
        figures['gpu_kib'] = rss_kib('gpu-process', pids)
        page.cdp('Performance.enable')
        metrics = {m['name']: m['value'] for m in page.cdp('Performance.getMetrics')['metrics']}
        figures['js_heap_kib'] = metrics['JSHeapUsedSize'] / 1024
        # What was loaded: the page itself and every file it fetched.
        loaded = page.js("return [performance.getEntriesByType('navigation')[0],"
                         " ...performance.getEntriesByType('resource')]"
                         ".map(e => [e.name, e.encodedBodySize, e.decodedBodySize])")
        # A file the site does not have (the favicon.ico a browser asks for unbidden) is left out.
        sent = raw = packed = 0
        files = []
        for name, encoded, decoded in loaded:
            path = urlparse(name).path.lstrip('/') or 'index.html'
            local = os.path.join(folder, path)
            if not os.path.isfile(local):
                continue
            files.append(path)
            sent += encoded
            raw += decoded
            with open(local, 'rb') as f:
                packed += len(gzip.compress(f.read(), 9))
        figures['sent'] = sent
        figures['bytes'] = raw
        figures['gzip'] = packed
        figures['files'] = sorted(files)
        # Qt's own page for the hello program names no icon: the browser's guess is not an error.
        errors = [e for e in page.console_errors() if '/favicon.ico ' not in e]
        if errors:
            raise AssertionError(f'console errors: {errors}')
        return figures
    finally:
        page.close()


class CountingServer:
    """serve.py's server in a thread of this process, counting every byte it sends."""

    def __init__(self, folder):
        self.sent = 0
        self.paths = []   # each path asked for
        self.last = time.monotonic()
        self.lock = threading.Lock()
        counter = self

        class Writer:
            def __init__(self, wfile):
                self.wfile = wfile

            def write(self, data):
                with counter.lock:
                    counter.sent += len(data)
                    counter.last = time.monotonic()
                return self.wfile.write(data)

            def __getattr__(self, name):
                return getattr(self.wfile, name)

        class Handler(site_server.Handler):
            def setup(self):
                super().setup()
                self.wfile = Writer(self.wfile)

            def send_head(self):
                with counter.lock:
                    counter.paths.append(urlparse(self.path).path)
                return super().send_head()

        self.server = site_server.Server(('127.0.0.1', 0),
                                         functools.partial(Handler, directory=folder))
        self.url = f'http://127.0.0.1:{self.server.server_address[1]}/'
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def taken(self):
        """The bytes sent since the last call, once the server has been idle for 2 s."""
        while True:
            with self.lock:
                idle = time.monotonic() - self.last
                if idle >= 2:
                    sent, self.sent, self.paths = self.sent, 0, []
                    return sent
            time.sleep(2 - idle)

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


def visits(server):
    """A first and a repeat visit on a slowed CPU and a 4G network: bytes and time to the first
    possible drag of each."""
    tp.server_url = 'about:blank'
    page = tp.Page()
    try:
        page.cdp('Emulation.setCPUThrottlingRate', {'rate': CPU_SLOWDOWN})
        page.cdp('Network.enable')
        page.cdp('Network.emulateNetworkConditions', NETWORK_4G)
        tp.options = argparse.Namespace(screenshots=None)
        figures = {}
        server.taken()
        for visit in ('first', 'repeat'):
            page.driver.get('about:blank')
            page.driver.get(server.url)
            page.find_client()
            page.open_solution_page()
            figures[f'{visit}_drag'] = page.js('return performance.now()')
            if visit == 'first':
                # The worker's copy of the files belongs to the first visit.
                tp.wait_for(lambda: page.js(
                    "return navigator.serviceWorker.getRegistration().then(r =>"
                    " !r || (r.active && r.active.state === 'activated'))"),
                    'the service worker active', timeout=120)
            elif page.js('return navigator.serviceWorker.controller !== null'):
                # The game's look for a new build (sw.js) belongs to the repeat visit.
                tp.wait_for(lambda: '/sw.js' in server.paths, 'the look for a new build',
                            timeout=120)
            figures[f'{visit}_bytes'] = server.taken()
        errors = [e for e in page.console_errors() if '/favicon.ico ' not in e]
        if errors:
            raise AssertionError(f'console errors: {errors}')
        return figures
    finally:
        page.close()


def compare_builds(game, previous, name, runs):
    servers = {'game': CountingServer(game), 'previous': CountingServer(previous)}
    results = {'game': [], 'previous': []}
    try:
        for i in range(runs):
            for side in ('previous', 'game'):
                results[side].append(visits(servers[side]))
            print(f'4G run {i + 1}: this build {results["game"][-1]}\n'
                  f'          {name} {results["previous"][-1]}', flush=True)
    finally:
        for server in servers.values():
            server.stop()

    def median(side, key):
        return statistics.median(r[key] for r in results[side])

    def verdict(key, goal):
        return 'met' if median('game', key) <= goal else 'missed'

    def seconds(side, key):
        values = sorted(r[key] / 1000 for r in results[side])
        return f'{median(side, key) / 1000:.2f} s ({values[0]:.2f}–{values[-1]:.2f})'
    rows = [
        ('Bytes sent, first visit (the worker\'s copies included)', '—',
         f'{median("game", "first_bytes"):,.0f} B', f'{median("previous", "first_bytes"):,.0f} B',
         '—'),
        ('Bytes sent, repeat visit', '< 50 kB (50,000 B)',
         f'{median("game", "repeat_bytes"):,.0f} B', f'{median("previous", "repeat_bytes"):,.0f} B',
         verdict('repeat_bytes', GOAL_REPEAT_BYTES - 1)),
        ('Navigation to first possible drag, first visit', '≤ 10 s',
         seconds('game', 'first_drag'), seconds('previous', 'first_drag'),
         verdict('first_drag', GOAL_FIRST_DRAG_MS)),
        ('Navigation to first possible drag, repeat visit', '≤ 1.5 s',
         seconds('game', 'repeat_drag'), seconds('previous', 'repeat_drag'),
         verdict('repeat_drag', GOAL_REPEAT_DRAG_MS)),
    ]
    print(f'\nCPU slowed {CPU_SLOWDOWN}x, network {NETWORK_4G["downloadThroughput"] * 8 / 1e6:g} '
          f'Mbit/s down, {NETWORK_4G["uploadThroughput"] * 8 / 1e6:g} up, '
          f'{NETWORK_4G["latency"]} ms latency; medians of {runs} runs (lowest–highest)')
    print(f'\n| Figure | Goal | This build | {name} | Verdict |\n|---|---|---|---|---|')
    for row in rows:
        print('| ' + ' | '.join(row) + ' |')


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--game', required=True)
    parser.add_argument('--hello', required=True)
    parser.add_argument('--layout', required=True)
    parser.add_argument('--runs', type=int, default=5)
    parser.add_argument('--previous')
    parser.add_argument('--previous-name', default='previous build')
    args = parser.parse_args()
    with open(args.layout, encoding='utf-8') as f:
        tp.layout = json.load(f)
    game_server, game_url = serve(args.game)
    hello_server, hello_url = serve(args.hello)
    try:
        runs = {'game': [], 'hello': []}
        for i in range(args.runs):
            runs['game'].append(run(game_url, args.game, True))
            runs['hello'].append(run(hello_url + 'hello.html', args.hello, False))
            print(f'run {i + 1}: game {runs["game"][-1]}\n       hello {runs["hello"][-1]}',
                  flush=True)
    finally:
        for server in (game_server, hello_server):
            server.terminate()
            server.wait()

    def median(side, key):
        return statistics.median(r[key] for r in runs[side])

    def verdict(value, goal):
        return 'met' if value <= goal else 'missed'
    n = args.runs
    rows = [
        ('Transfer as sent (.br copies where the site has them)', '—',
         f'{median("game", "sent"):,.0f} B', f'{median("hello", "sent"):,.0f} B', '—'),
        ('Transfer, uncompressed (all files loaded)', '—',
         f'{median("game", "bytes"):,.0f} B', f'{median("hello", "bytes"):,.0f} B', '—'),
        ('Transfer, gzip -9', '≤ 4 MB (4,000,000 B)',
         f'{median("game", "gzip"):,.0f} B', f'{median("hello", "gzip"):,.0f} B',
         verdict(median('game', 'gzip'), GOAL_GZIP)),
        (f'Navigation to first frame (first canvas frame of a window), median of {n}', '≤ 2.5 s',
         f'{median("game", "first_frame") / 1000:.2f} s',
         f'{median("hello", "first_frame") / 1000:.2f} s',
         verdict(median('game', 'first_frame'), GOAL_FIRST_FRAME_MS)),
        (f'Navigation to the window seen on screen, median of {n}', '—',
         f'{median("game", "window_shown") / 1000:.2f} s', '—', '—'),
        (f'Navigation to first possible drag (solution page shown), median of {n}', '—',
         f'{median("game", "first_drag") / 1000:.2f} s', '—', '—'),
        ('Renderer process resident memory, 5 s after the first frame', '—',
         f'{median("game", "renderer_kib") / 1024:.0f} MiB',
         f'{median("hello", "renderer_kib") / 1024:.0f} MiB', '—'),
        ('GPU process resident memory (SwiftShader)', '—',
         f'{median("game", "gpu_kib") / 1024:.0f} MiB',
         f'{median("hello", "gpu_kib") / 1024:.0f} MiB', '—'),
        ('JavaScript heap in use (Performance.getMetrics)', '—',
         f'{median("game", "js_heap_kib") / 1024:.1f} MiB',
         f'{median("hello", "js_heap_kib") / 1024:.1f} MiB', '—'),
    ]
    print(f'\nfiles loaded: game {runs["game"][0]["files"]}, hello {runs["hello"][0]["files"]}')
    print('\n| Figure | Goal | Game | Qt "hello" | Verdict |\n|---|---|---|---|---|')
    for row in rows:
        print('| ' + ' | '.join(row) + ' |')
    if args.previous:
        compare_builds(args.game, args.previous, args.previous_name, args.runs)
    with open('/proc/loadavg') as f:
        print(f'\nload average at the end: {" ".join(f.read().split()[:3])}')


if __name__ == '__main__':
    main()
