#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as an installed game: its manifest and icons, play without a network once the service
worker keeps the files, and a new build taking the old one's place, never mixed with it.

Each case has a fresh headless Chromium (an empty profile: no worker, no caches) and servers of
its own (tests/packaging/web/serve.py, with its request log), stopped to cut the network. Input and
screenshots as in test_page.py, whose helpers this uses.

Usage: test_install.py --site FOLDER --layout LAYOUT.json [--screenshots FOLDER] [unittest options]
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
from urllib.parse import urlparse

import numpy as np
from PIL import Image

import test_page as tp

ROOT = os.path.join(tp.HERE, '..', '..', '..')

# The manifest as designed: the name, the colours of the window (its navy headings, the face of
# its controls), the game in landscape on the whole screen.
MANIFEST = {
    'name': 'Задача Квелдора',
    'short_name': 'Квелдор',
    'lang': 'ru',
    'start_url': './',
    'scope': './',
    'display': 'fullscreen',
    'orientation': 'landscape',
    'theme_color': '#000080',
    'background_color': '#d4d0c8',
}
# src: (side, purpose, the icon's pixels' scale, whole icon or its inside without the frame)
ICONS = {
    'icon-192.png': (192, 'any', 6, 'whole'),
    'icon-512.png': (512, 'any', 16, 'whole'),
    'icon-maskable-512.png': (512, 'maskable', 9, 'inside'),
}
NAVY = (0, 0, 128)

# Notes which .wasm the page compiled: the build named in its custom section, if it has one.
WASM_BUILD = '''
(() => {
  window.kveldorWasmBuild = null;
  function note(module) {
    const sections = WebAssembly.Module.customSections(module, 'kveldor-test-build');
    window.kveldorWasmBuild = sections.length ? new TextDecoder().decode(sections[0]) : '';
  }
  for (const name of ['instantiateStreaming', 'instantiate']) {
    const original = WebAssembly[name];
    WebAssembly[name] = function (source) {
      return original.apply(this, arguments).then(result => {
        note(source instanceof WebAssembly.Module ? source : result.module);
        return result;
      });
    };
  }
})();
'''


class Server:
    """serve.py on a folder, noting each request it answers (method, path, status)."""

    LINE = re.compile(r'"(\w+) (\S+) [^"]*" (\d{3})')

    def __init__(self, folder, port=0):
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(tp.HERE, 'serve.py'), folder, str(port)],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
            env={**os.environ, 'KVELDOR_WEB_LOG': '1'})
        self.url = self.process.stdout.readline().split()[-1]
        self.port = urlparse(self.url).port
        self.requests = []
        self.lock = threading.Lock()
        self.reader = threading.Thread(target=self.read_log, daemon=True)
        self.reader.start()

    def read_log(self):
        for line in self.process.stderr:
            found = self.LINE.search(line)
            if found:
                with self.lock:
                    self.requests.append((found[1], urlparse(found[2]).path, int(found[3])))

    def taken(self):
        """The requests so far, and forgets them."""
        with self.lock:
            taken, self.requests = self.requests, []
        return taken

    def stop(self):
        self.process.terminate()
        self.process.wait()
        self.reader.join()
        self.process.stdout.close()
        self.process.stderr.close()


class TestInstall(unittest.TestCase):

    def serve(self, folder, port=0):
        server = Server(folder, port)
        self.addCleanup(server.stop)
        return server

    def browser(self):
        tp.server_url = 'about:blank'
        page = tp.Page()
        self.addCleanup(page.close)
        return page

    def visit(self, page, url):
        """Loads the page anew and waits for the window's conditions page."""
        page.driver.get(url)
        page.find_client()

    @staticmethod
    def worker_active(page):
        return page.js("return navigator.serviceWorker.getRegistration().then(r =>"
                       " r && r.active ? r.active.state : null)") == 'activated'

    def test_manifest_and_icons_make_it_installable(self):
        server = self.serve(options.site)
        page = self.browser()
        self.visit(page, server.url)
        tp.wait_for(lambda: self.worker_active(page), 'the service worker active')
        # What Chromium checks before it offers to install the page (its menu's «Установить
        # приложение», the desktop's install icon): nothing missing.
        errors = page.cdp('Page.getInstallabilityErrors')['installabilityErrors']
        self.assertEqual(errors, [])
        found = page.cdp('Page.getAppManifest')
        self.assertEqual(found['errors'], [])
        self.assertEqual(urlparse(found['url']).path, '/manifest.webmanifest')
        manifest = json.loads(found['data'])
        self.assertEqual({k: manifest.get(k) for k in MANIFEST}, MANIFEST)
        declared = {i['src']: (i['sizes'], i['type'], i.get('purpose', 'any'))
                    for i in manifest['icons']}
        self.assertEqual(declared, {src: (f'{side}x{side}', 'image/png', purpose)
                                    for src, (side, purpose, _, _) in ICONS.items()})
        icon = np.asarray(Image.open(os.path.join(ROOT, 'assets', 'kveldor.png')).convert('RGB'))
        for src, (side, purpose, scale, part) in ICONS.items():
            with self.subTest(icon=src):
                drawn = Image.open(os.path.join(options.site, src))
                self.assertEqual((drawn.format, drawn.size), ('PNG', (side, side)))
                drawn = np.asarray(drawn.convert('RGB'))
                art = icon if part == 'whole' else icon[1:31, 1:31]
                # The project's icon, each of its pixels a square of scale x scale, centred on
                # navy.
                big = art.repeat(scale, axis=0).repeat(scale, axis=1)
                margin = (side - big.shape[0]) // 2
                self.assertTrue((drawn[margin:margin + big.shape[0],
                                       margin:margin + big.shape[1]] == big).all())
                outside = np.ones((side, side), bool)
                outside[margin:margin + big.shape[0], margin:margin + big.shape[1]] = False
                self.assertTrue((drawn[outside] == NAVY).all())
                if purpose == 'maskable':
                    # All of the picture within the circle that every mask leaves: 40 % of
                    # the side round the centre.
                    y, x = np.nonzero(~outside)
                    corner = np.hypot(x + 0.5 - side / 2, y + 0.5 - side / 2).max()
                    self.assertLessEqual(corner, 0.4 * side)
        self.assertEqual(page.console_errors(), [])

    def test_second_visit_from_the_worker_and_play_offline(self):
        server = self.serve(options.site)
        page = self.browser()
        self.visit(page, server.url)
        tp.wait_for(lambda: self.worker_active(page), 'the service worker active')
        first = server.taken()
        # The .wasm came once: the worker copied the browser's copy of it (or was told it had
        # not changed), not a second download beside the page's.
        self.assertEqual([r for r in first if r[1] == '/kveldor-puzzle.wasm' and r[2] == 200],
                         [('GET', '/kveldor-puzzle.wasm', 200)], first)

        self.visit(page, server.url)
        self.assertTrue(page.js('return navigator.serviceWorker.controller !== null'))
        # The game asks whether there is a new build: sw.js, and nothing else of the game.
        again = []
        tp.wait_for(lambda: again.extend(server.taken()) or any(r[1] == '/sw.js' for r in again),
                    'the second visit asking for sw.js')
        print(f'\nthe second visit asked the server for {again}')
        self.assertEqual([r for r in again if r[1] != '/sw.js'], [])

        # No network: nothing listens on the site's port any more.
        server.stop()
        self.visit(page, server.url)
        self.assertFalse(page.js("return fetch('NOTICES.txt').then(() => true, () => false)"))
        page.open_solution_page()
        slot, cell = 12, 33
        item = page.crop(page.screenshot(), tp.widget(f'Image{slot:02d}'))
        page.alt_drag(tp.centre(tp.widget(f'Image{slot:02d}')), tp.centre(tp.widget(f'Image{cell}')))
        tp.wait_for(lambda: page.cell_shows(cell, item), 'the item dragged onto its cell offline')
        page.save('offline')
        # The page's own failed look at NOTICES.txt is the only error.
        self.assertEqual([e for e in page.console_errors() if 'NOTICES.txt' not in e], [])

    def build(self, name):
        """A copy of the site as another build: its .wasm carries a custom section naming it,
        its page a meta element with the name; the worker written anew for it (as staging
        does), the compressed copies left out."""
        folder = os.path.join(self.tmp, name)
        shutil.copytree(options.site, folder, ignore=shutil.ignore_patterns('*.br', '*.gz'))
        section = b'\x12kveldor-test-build' + name.encode()
        with open(os.path.join(folder, 'kveldor-puzzle.wasm'), 'ab') as f:
            f.write(b'\x00' + bytes([len(section)]) + section)
        index = os.path.join(folder, 'index.html')
        with open(index, encoding='utf-8') as f:
            text = f.read()
        with open(index, 'w', encoding='utf-8') as f:
            f.write(text.replace('<head>', f'<head>\n  <meta name="kveldor-test-build"'
                                            f' content="{name}">', 1))
        subprocess.run([sys.executable, os.path.join(ROOT, 'tools', 'website.py'), 'worker',
                        os.path.join(ROOT, 'packaging', 'web', 'sw.js'), folder],
                       check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(folder, 'sw.js'), encoding='utf-8') as f:
            return re.search(r"const CACHE = '([^']+)'", f.read())[1]

    @staticmethod
    def reopen(page):
        """Closes the tab for a new one, as the page's own set up it."""
        old = page.driver.current_window_handle
        page.driver.switch_to.new_window('tab')
        new = page.driver.current_window_handle
        page.driver.switch_to.window(old)
        page.driver.close()
        page.driver.switch_to.window(new)
        page.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': tp.VIEWPORT[0], 'height': tp.VIEWPORT[1], 'deviceScaleFactor': 1,
                  'mobile': False})
        page.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': WASM_BUILD})

    def builds_running(self, page):
        """(the page's build, the .wasm's build) of the page in the tab."""
        return tuple(page.js("return [document.querySelector('meta[name=kveldor-test-build]')"
                             ".content, window.kveldorWasmBuild]"))

    def test_a_new_build_takes_over_whole(self):
        self.tmp = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.tmp)
        cache_a, cache_b = self.build('A'), self.build('B')
        self.assertNotEqual(cache_a, cache_b)
        # Build A an hour older than B (a server answers by the second whether a file changed).
        for folder, _, names in os.walk(os.path.join(self.tmp, 'A')):
            for name in names:
                path = os.path.join(folder, name)
                os.utime(path, (os.stat(path).st_atime, os.stat(path).st_mtime - 3600))
        server = self.serve(os.path.join(self.tmp, 'A'))
        page = self.browser()
        page.cdp('Page.addScriptToEvaluateOnNewDocument', {'source': WASM_BUILD})
        self.visit(page, server.url)
        self.assertEqual(self.builds_running(page), ('A', 'A'))
        tp.wait_for(lambda: self.worker_active(page), 'the service worker active')
        self.assertEqual(page.js('return caches.keys()'), [cache_a])

        # The host gets build B, at the same address.
        server.stop()
        server = self.serve(os.path.join(self.tmp, 'B'), server.port)
        # The old worker keeps its page: build A whole, while build B is fetched beside it.
        self.visit(page, server.url)
        self.assertEqual(self.builds_running(page), ('A', 'A'))
        state = ("return navigator.serviceWorker.getRegistration().then(r =>"
                 " r.waiting ? r.waiting.state : null)")
        try:
            tp.wait_for(lambda: page.js(state) == 'installed', 'build B installed, waiting')
        except AssertionError as error:
            raise AssertionError(f'{error}; the server of build B was asked for'
                                 f' {sorted(set(server.taken()))}') from None
        self.assertEqual(self.builds_running(page), ('A', 'A'))
        self.assertEqual(sorted(page.js('return caches.keys()')), sorted([cache_a, cache_b]))
        seen = []

        def new_build_running():
            # Closed, as a player closes the game, and opened again: the new worker takes over
            # once no page of the old one is left.
            self.reopen(page)
            self.visit(page, server.url)
            running = self.builds_running(page)
            seen.append(running)
            # Every visit a page with its own build's .wasm, whichever build it is.
            self.assertEqual(running[0], running[1], f'the visits ran {seen}')
            return running == ('B', 'B')
        tp.wait_for(new_build_running, 'build B in the tab')
        print(f'\nthe visits after build B was installed ran {seen}')
        tp.wait_for(lambda: page.js('return caches.keys()') == [cache_b],
                    f'only the cache {cache_b}')
        # And offline it is build B that starts.
        server.stop()
        self.visit(page, server.url)
        self.assertEqual(self.builds_running(page), ('B', 'B'))


def main():
    global options
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--layout', required=True)
    parser.add_argument('--screenshots')
    options, rest = parser.parse_known_args()
    tp.options = options
    with open(options.layout, encoding='utf-8') as f:
        tp.layout = json.load(f)
    program = unittest.main(argv=[sys.argv[0], '-v', *rest], exit=False)
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
