#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's figures beside a Qt Widgets "hello" page of the same Qt, in headless Chromium.

Both sites are served on 127.0.0.1 by tests/web/serve.py (no compression, no latency); each run
is a fresh Chromium (no HTTP or compiled-code cache), game and hello alternately. Per run:
- bytes: every file the page loaded (Resource Timing's body sizes); gzip: the same files
  compressed with gzip -9 here, what a server that compresses would send;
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

Usage: bench_page.py --game SITE --hello SITE --layout LAYOUT.json [--runs N]
"""

import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import time
from urllib.parse import urlparse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'tests', 'web'))
import test_page as tp  # noqa: E402

GOAL_GZIP = 4_000_000
GOAL_FIRST_FRAME_MS = 2500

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
                         ".map(e => [e.name, e.encodedBodySize])")
        # A file the site does not have (the favicon.ico a browser asks for unbidden) is left out.
        raw = packed = 0
        files = []
        for name, size in loaded:
            path = urlparse(name).path.lstrip('/') or 'index.html'
            local = os.path.join(folder, path)
            if not os.path.isfile(local):
                continue
            files.append(path)
            raw += size
            with open(local, 'rb') as f:
                packed += len(gzip.compress(f.read(), 9))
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--game', required=True)
    parser.add_argument('--hello', required=True)
    parser.add_argument('--layout', required=True)
    parser.add_argument('--runs', type=int, default=5)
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
    with open('/proc/loadavg') as f:
        print(f'\nload average at the end: {" ".join(f.read().split()[:3])}')


if __name__ == '__main__':
    main()
