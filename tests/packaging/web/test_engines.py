#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page in the browser engines besides Chromium's: Firefox (Gecko) and WebKitGTK.

Firefox runs headless and is driven through its own WebDriver BiDi (Debian packages no
geckodriver); WebKitGTK's MiniBrowser runs on an Xvfb of its own (no key repeat) and is driven
through WebKitWebDriver. Both get their input as WebDriver actions, which the engine turns into
the same trusted DOM events a keyboard and a mouse give; what the game shows is read off
screenshots, as test_page.py does in Chromium, whose helpers and layout this uses. In each
engine: the page loads with nothing in the console, a game by Alt + drag, one by keys (Shift+Tab
back from the board to the palette) and one by digits end in the verdict, and a name typed into
«Фамилия» shows.

Usage: test_engines.py --site FOLDER --layout LAYOUT.json --fonts FOLDER [unittest options]
"""

import base64
import glob
import io
import json
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import numpy as np
from PIL import Image

import harness
import test_page as tp

WINDOW = (1100, 900)   # the browser's window: the page's window (870 x 602) with room round it

# WebDriver's key values.
KEY_VALUES = {'Tab': '\ue004', 'Shift': '\ue008', 'Alt': '\ue00a', 'Space': ' ',
              'Escape': '\ue00c', 'Left': '\ue012', 'Up': '\ue013', 'Right': '\ue014',
              'Down': '\ue015'}


def key_actions(names, shift=False):
    """The key source's actions for pressing and releasing each of `names` (KEY_VALUES' names or
    characters), with Shift held round them if `shift`."""
    actions = [{'type': 'keyDown', 'value': KEY_VALUES['Shift']}] if shift else []
    for name in names:
        value = KEY_VALUES.get(name, name)
        actions += [{'type': 'keyDown', 'value': value}, {'type': 'keyUp', 'value': value}]
    if shift:
        actions.append({'type': 'keyUp', 'value': KEY_VALUES['Shift']})
    return actions


class Xvfb:
    """An X server of its own, 1280 x 1024; `env` is the environment that names it. With
    `repeat`, a held key repeats after 250 ms, 30 times a second, as a desktop's keyboard does;
    without, never (65 s), so that a busy machine cannot turn a press into two."""

    def __init__(self, repeat):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1024x24', '-nolisten', 'tcp',
             *([] if repeat else ['-ardelay', '65535', '-arinterval', '65535'])],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as displays:
            display = displays.readline().strip()
        if not display:
            raise RuntimeError('Xvfb did not start')
        self.env = {**os.environ, 'DISPLAY': f':{display}'}
        if repeat:
            self.run('xset', 'r', 'on')
            self.run('xset', 'r', 'rate', '250', '30')

    def run(self, *command):
        return subprocess.run(command, env=self.env, check=True, stdout=subprocess.PIPE,
                              text=True).stdout

    def close(self):
        self.process.terminate()
        self.process.wait()


class EnginePage:
    """A browser with the game's page; a subclass says how to drive it. Points are in the page's
    CSS pixels; the screenshots are of the viewport at one device pixel a CSS pixel."""
    scale = 1
    name = None

    # The engine-neutral parts of Chromium's page: finding the window, reading it off screenshots.
    find_client = tp.Page.find_client
    crop = tp.Page.crop
    point = tp.Page.point
    open_solution_page = tp.Page.open_solution_page
    cell_shows = tp.Page.cell_shows
    shown_verdict = tp.Page.shown_verdict

    def __init__(self):
        self.client = None
        self.work = tempfile.mkdtemp(prefix=f'kveldor-{self.name}-')

    def close(self):
        shutil.rmtree(self.work, ignore_errors=True)

    def png_array(self, png):
        return np.asarray(Image.open(io.BytesIO(png)).convert('RGB'), dtype=np.int16)

    def mouse_actions(self, points, alt=False):
        """A pointer source and a key source, tick by tick: the pointer moved to the first of
        `points` (client coordinates) and pressed there, moved through the others and released
        on the last; Alt held round it all if `alt`."""
        pointer, keys = [], []
        if alt:
            keys.append({'type': 'keyDown', 'value': KEY_VALUES['Alt']})
            pointer.append({'type': 'pause', 'duration': 0})
        for i, (x, y) in enumerate(points):
            px, py = self.point(x, y)
            pointer.append({'type': 'pointerMove', 'x': int(px), 'y': int(py), 'origin': 'viewport',
                            'duration': 0})
            if i == 0:
                pointer.append({'type': 'pointerDown', 'button': 0})
        pointer.append({'type': 'pointerUp', 'button': 0})
        keys += [{'type': 'pause', 'duration': 0}] * (len(pointer) - len(keys))
        if alt:
            keys.append({'type': 'keyUp', 'value': KEY_VALUES['Alt']})
            pointer.append({'type': 'pause', 'duration': 0})
        return [{'type': 'pointer', 'id': 'mouse', 'parameters': {'pointerType': 'mouse'},
                 'actions': pointer},
                {'type': 'key', 'id': 'keyboard', 'actions': keys}]

    def click(self, x, y):
        self.perform(self.mouse_actions([(x, y)]))

    def alt_drag(self, start, end):
        steps = [(start[0] + (end[0] - start[0]) * i // 8, start[1] + (end[1] - start[1]) * i // 8)
                 for i in range(9)]
        self.perform(self.mouse_actions(steps, alt=True))

    def keys(self, names, shift=False):
        self.perform([{'type': 'key', 'id': 'keyboard', 'actions': key_actions(names, shift)}])

    def key(self, name, shift=False):
        self.keys([name], shift)


class FirefoxPage(EnginePage):
    """Firefox ESR, headless, through WebDriver BiDi on a port of its own."""
    name = 'firefox'

    def __init__(self, lang='ru-RU', env=None, arguments=('--headless',), prefs=()):
        """`env`: the browser's environment (this one's by default); `arguments`: Firefox's own
        besides the profile and the window's size, --headless by default; `prefs`: more (name,
        value) pairs for the profile."""
        super().__init__()
        from websockets.sync.client import connect
        profile = os.path.join(self.work, 'profile')
        os.makedirs(profile)
        with open(os.path.join(profile, 'user.js'), 'w', encoding='utf-8') as f:
            for pref, value in (('intl.accept_languages', lang),
                                ('browser.shell.checkDefaultBrowser', False),
                                ('datareporting.policy.dataSubmissionEnabled', False),
                                ('browser.startup.homepage_override.mstone', 'ignore'),
                                *prefs):
                f.write(f'user_pref({json.dumps(pref)}, {json.dumps(value)});\n')
        self.log = open(os.path.join(self.work, 'firefox.log'), 'w+', encoding='utf-8')
        self.process = subprocess.Popen(
            ['firefox-esr', *arguments, '--no-remote', '--profile', profile,
             '--remote-debugging-port=0', f'--width={WINDOW[0]}', f'--height={WINDOW[1]}'],
            stdout=self.log, stderr=subprocess.STDOUT,
            env={**(os.environ if env is None else env), 'MOZ_CRASHREPORTER_DISABLE': '1'})

        def listening():
            self.log.seek(0)
            found = re.search(r'WebDriver BiDi listening on (ws://\S+)', self.log.read())
            return found and found.group(1)
        url = tp.wait_for(listening, "Firefox's WebDriver BiDi", timeout=60)
        self.socket = connect(url.rstrip('/') + '/session', max_size=None)
        self.next_id = 0
        self.events = []
        self.command('session.new', {'capabilities': {}})
        self.context = self.command('browsingContext.getTree', {})['contexts'][0]['context']
        if '--headless' in arguments:
            self.command('browsingContext.setViewport',
                         {'context': self.context,
                          'viewport': {'width': WINDOW[0], 'height': WINDOW[1]},
                          'devicePixelRatio': 1})
        self.command('session.subscribe', {'events': ['log.entryAdded']})
        self.command('browsingContext.navigate',
                     {'context': self.context, 'url': tp.server_url, 'wait': 'complete'})

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({'id': self.next_id, 'method': method, 'params': params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get('type') == 'event':
                self.events.append(message)
            elif message.get('id') == self.next_id:
                if message.get('type') == 'error':
                    raise RuntimeError(f'{method}: {message.get("error")}: {message.get("message")}')
                return message['result']

    def close(self):
        try:
            self.command('browser.close', {})
        except Exception:  # the connection may close before the answer
            pass
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        self.log.close()
        super().close()

    def js(self, script):
        """Runs `script`, a function body as WebDriver's execute_script takes it."""
        result = self.command('script.evaluate', {
            'expression': f'JSON.stringify((function () {{ {script} }})())',
            'target': {'context': self.context}, 'awaitPromise': False})
        if result.get('type') == 'exception':
            raise RuntimeError(result['exceptionDetails'].get('text'))
        value = result['result'].get('value')
        return None if value is None else json.loads(value)

    def perform(self, sources):
        self.command('input.performActions', {'context': self.context, 'actions': sources})

    def screenshot(self):
        data = self.command('browsingContext.captureScreenshot', {'context': self.context})['data']
        return self.png_array(base64.b64decode(data))

    def console_errors(self):
        self.js('return 0')   # the events sent so far come in before its answer
        return [e['params'].get('text') for e in self.events
                if e['method'] == 'log.entryAdded' and e['params'].get('level') == 'error']


# WebKitWebDriver gives no access to the console: for WebKit the site is served with a script put
# first into the page's head that keeps what the console would show as an error (console.error,
# an uncaught exception, an unhandled promise rejection, with its stack where it has one).
CONSOLE_RECORDER = '''<script>
window.kveldorConsoleErrors = [];
(function () {
  const text = v => v && v.stack ? v + '\\n' + v.stack : String(v);
  const error = console.error.bind(console);
  console.error = function (...values) {
    kveldorConsoleErrors.push(values.map(text).join(' '));
    error(...values);
  };
  addEventListener('error', e => kveldorConsoleErrors.push(text(e.error || e.message)));
  addEventListener('unhandledrejection',
                   e => kveldorConsoleErrors.push('Unhandled Promise Rejection: ' + text(e.reason)));
})();
</script>'''

recorder_url = None


def recording_server():
    """The address of the site served with CONSOLE_RECORDER in its page (started once)."""
    global recorder_url
    if recorder_url:
        return recorder_url
    import functools
    import http.server
    import threading
    site = tp.options.site

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          '.wasm': 'application/wasm', '.js': 'text/javascript'}

        def do_GET(self):
            if self.path.split('?')[0] not in ('/', '/index.html'):
                return super().do_GET()
            with open(os.path.join(site, 'index.html'), encoding='utf-8') as f:
                page = f.read().replace('<head>', '<head>' + CONSOLE_RECORDER, 1)
            body = page.encode('utf-8')
            self.send_response(200)
            self.send_header('Content-Type', 'text/html; charset=utf-8')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass
    server = http.server.ThreadingHTTPServer(
        ('127.0.0.1', 0), functools.partial(Handler, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    recorder_url = f'http://127.0.0.1:{server.server_address[1]}/'
    return recorder_url


def minibrowser():
    found = sorted(glob.glob('/usr/lib/*/webkit2gtk-4.1/MiniBrowser'))
    if not found:
        raise unittest.SkipTest('no MiniBrowser (webkitgtk-webdriver)')
    return found[0]


class WebKitPage(EnginePage):
    """WebKitGTK's MiniBrowser on an Xvfb of its own, through WebKitWebDriver."""
    name = 'webkit'

    def __init__(self, display=None):
        """`display`: an X display's environment to show MiniBrowser on (an Xvfb of its own
        without, with no key repeat)."""
        super().__init__()
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.service import Service
        # No key repeat: a key held while the machine is busy must not type twice.
        self.own_xvfb = None if display else Xvfb(repeat=False)
        env = {**(display or self.own_xvfb.env), 'NO_AT_BRIDGE': '1',
               # The build root has no user namespaces for WebKit's bubblewrap sandbox.
               'WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS': '1'}
        options = webdriver.WebKitGTKOptions()
        options.binary_location = minibrowser()
        options.add_argument('--automation')
        service = Service('/usr/bin/WebKitWebDriver', log_output=subprocess.DEVNULL, env=env)
        self.driver = webdriver.WebKitGTK(options=options, service=service)
        self.driver.set_window_rect(0, 0, *WINDOW)
        self.driver.get(recording_server())

    def close(self):
        try:
            self.driver.quit()
        finally:
            if self.own_xvfb:
                self.own_xvfb.close()
            super().close()

    def js(self, script):
        return self.driver.execute_script(script)

    def perform(self, sources):
        self.driver.execute('actions', {'actions': sources})

    def screenshot(self):
        return self.png_array(self.driver.get_screenshot_as_png())

    def console_errors(self):
        return self.js('return window.kveldorConsoleErrors')


# What a reader finds in the page's mirror of the window, read from the DOM (these drivers give
# no accessibility tree): the window's name, the list items of the palette and the board by
# name, and the name of the element with the browser's focus.
MIRROR = """
const host = document.querySelector('#qt-shadow-container');
const root = host && host.shadowRoot;
const app = root && root.querySelector('[role="application"]');
if (!app) return null;
function items(label) {
  const group = Array.from(app.querySelectorAll('[role="group"]'))
    .find(function (e) { return e.getAttribute('aria-label') === label; });
  return group ? Array.from(group.querySelectorAll('[role="listitem"]'))
    .map(function (e) { return e.getAttribute('aria-label'); }) : null;
}
const focused = root.activeElement;
return {window: app.getAttribute('aria-label'), palette: items('Картинки'),
        board: items('Доска'), focus: focused && focused.getAttribute('aria-label')};
"""


class EngineCases:
    """The cases, run in each engine's subclass."""
    Page = None

    def start(self):
        page = self.Page()
        self.addCleanup(page.close)
        page.find_client()
        page.open_solution_page()
        return page

    def verdict(self, page):
        """The verdict the live region said (the caller has seen the 25th picture on its cell),
        and its line drawn."""
        said, _ = tp.heard_verdict(page)
        tp.drawn_verdict(page, said)
        return said

    def test_page_loads_without_console_errors(self):
        page = self.start()
        self.assertEqual(page.js('return document.title'), 'Задача Квелдора')
        self.assertEqual(page.console_errors(), [])

    def test_game_by_alt_drag(self):
        page = self.start()
        palette = page.screenshot()
        for number, (slot, cell) in enumerate(tp.plan('right'), 1):
            item = page.crop(palette, tp.widget(f'Image{slot:02d}'))
            page.alt_drag(tp.centre(tp.widget(f'Image{slot:02d}')),
                          tp.centre(tp.widget(f'Image{cell}')))
            tp.wait_for(lambda: page.cell_shows(cell, item),
                        f'item {slot} on cell {cell} (move {number})', timeout=20)
        self.assertEqual(self.verdict(page), 'right')
        self.assertEqual(page.console_errors(), [])

    def test_game_by_keys_with_shift_tab_back(self):
        # As in Chromium: Space picks, Tab to the board, the arrows, Space puts, and Shift+Tab
        # goes back to the palette, which hands over its first item still there.
        page = self.start()
        page.key('Tab')
        board = 0
        for slot in range(1, 26):
            target = next(c for c in range(26, 51) if tp.right_slot(c) == slot) - 26
            keys = ['Space', 'Tab']
            keys += ['Down' if target // 5 > board // 5 else 'Up'] * abs(target // 5 - board // 5)
            keys += ['Right' if target % 5 > board % 5 else 'Left'] * abs(target % 5 - board % 5)
            keys += ['Space']
            page.keys(keys)
            page.key('Tab', shift=slot < 25)
            board = target
            item = tp.picture(f'item{slot:02d}', 1)
            tp.wait_for(lambda: page.cell_shows(target + 26, item),
                        f'item {slot} placed by keys on cell {target + 26}', timeout=20)
        self.assertEqual(self.verdict(page), 'right')

    def test_game_by_digits(self):
        # A digit on a palette picture puts it on that house of its row; the focus goes on to
        # the next picture.
        page = self.start()
        page.key('Tab')
        digits = []
        for slot in range(1, 26):
            cell = next(c for c in range(26, 51) if tp.right_slot(c) == slot)
            digits.append(str((cell - 26) % 5 + 1))
        page.keys(digits)
        # The 25th picture on its cell, then the verdict.
        last = next(c for c in range(26, 51) if tp.right_slot(c) == 25)
        tp.wait_for(lambda: page.cell_shows(last, tp.picture('item25', 1)),
                    f'the 25th picture placed by its digit on cell {last}')
        self.assertEqual(self.verdict(page), 'right')

    def test_mirror_names_the_pictures_and_follows_the_focus(self):
        page = self.start()
        mirror = tp.wait_for(lambda: (lambda m: m if m and m['palette'] and m['board'] else None)(
            page.js(MIRROR)), "the page's mirror of the solution page", timeout=20)
        self.assertEqual(mirror['window'], 'Задача Квелдора')
        self.assertEqual(len(mirror['palette']), 25, mirror['palette'])
        self.assertEqual(mirror['palette'][:2], ['Белый дом', 'Голубой дом'])
        self.assertEqual(len(mirror['board']), 25, mirror['board'])
        self.assertEqual(mirror['board'][0], 'Дом 1, цвет дома: пусто')
        # (keys; the name of the focused element after them: a picked picture keeps its name while
        # it has the focus, as the desktop's reader is told the new one once the focus has left)
        for keys, name in ((['Tab'], 'Белый дом'), (['Right'], 'Голубой дом'),
                           (['Space'], 'Голубой дом'), (['Tab'], 'Дом 1, цвет дома: пусто'),
                           (['Space'], 'Дом 1, цвет дома: Голубой дом')):
            page.keys(keys)
            tp.wait_for(lambda: page.js(MIRROR)['focus'] == name,
                        f'the focus on «{name}» after {" ".join(keys)}: '
                        f'{page.js(MIRROR)["focus"]}', timeout=20)

    def test_typed_name_shows(self):
        page = self.start()
        x, y, w, h = tp.widget('Edit_Family')
        inside = (x + 3, y + 3, w - 6, h - 6)   # within the field's border

        def typed_width():
            return tp.ink_width(page.crop(page.screenshot(), inside), (0, 0, 0))
        self.assertLess(typed_width(), 3)   # empty: at most the caret
        page.click(*tp.centre((x, y, w, h)))
        page.keys(list('Иванов'))
        tp.wait_for(lambda: typed_width() > 30, 'the typed name in the field')


class TestFirefox(EngineCases, unittest.TestCase):
    Page = FirefoxPage


class TestWebKit(EngineCases, unittest.TestCase):
    Page = WebKitPage


if __name__ == '__main__':
    harness.run()
