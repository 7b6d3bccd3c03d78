#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page in headless Chromium, as a player meets it.

The site is served on 127.0.0.1 by serve.py; Chromium runs headless through chromium-driver,
with a 1024 x 768 viewport; input goes in through the DevTools protocol (mouse with Alt, keys,
fingers) and what the game shows is read off screenshots. Where to point comes from the layout
helper (kveldor_web_layout, a Linux build of the same window); the game itself is not told it
is tested.

Usage: test_page.py --site FOLDER --layout LAYOUT.json --fonts FOLDER [--screenshots FOLDER]
                    [unittest options]
(--fonts: the fonts the page's build embedded.)
"""

import argparse
import base64
import io
import json
import os
import subprocess
import sys
import time
import unittest

import numpy as np
from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
PICTURES = os.path.join(HERE, '..', '..', '..', 'assets', 'pictures')
VIEWPORT = (1024, 768)
MAROON = (128, 0, 0)
NAVY = (0, 0, 128)
# The window's designed client area in Qt's frame: a 4-pixel border and an 18-pixel title bar.
FRAMED = (862 + 2 * 4, 572 + 2 * 4 + 18 + 4)
# The colour of Qt's window frame on the web (CSS lightgray); a shadow lies round it.
FRAME_COLOUR = (211, 211, 211)

options = None  # the command line's options
layout = None   # the window's layout, from kveldor_web_layout
server_url = None


def wait_for(predicate, what, timeout=60):
    """Polls `predicate` until it returns a true value, which it returns; fails after `timeout`
    seconds saying `what` never showed."""
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f'never showed: {what}')
        time.sleep(0.1)


def picture(name, scale):
    suffix = '@2x' if scale == 2 else ''
    return np.asarray(Image.open(os.path.join(PICTURES, f'{name}{suffix}.jpg')).convert('RGB'),
                      dtype=np.int16)


def difference(a, b):
    """Mean absolute difference per channel of two equally sized pictures, 0..255."""
    if a.shape != b.shape:
        return 255.0
    return float(np.abs(a.astype(np.int16) - b.astype(np.int16)).mean())


def ink_width(image, colour=MAROON):
    """The horizontal extent of the pixels near `colour`: the width of a line of text."""
    near = (np.abs(image.astype(np.int16) - np.array(colour)) < 40).all(axis=2)
    columns = np.flatnonzero(near.any(axis=0))
    return 0 if columns.size == 0 else int(columns[-1] - columns[0] + 1)


# Every text the page's live region shows, in order, kept in the page from the moment this runs
# (what a screen reader hears; a later message cannot hide an earlier one from the test).
LIVE_REGION_RECORDER = """
if (!window.kveldorHeard) {
  window.kveldorHeard = [];
  const region = document.getElementById('announcements');
  new MutationObserver(function () { kveldorHeard.push(region.textContent); })
    .observe(region, {childList: true, characterData: true, subtree: true});
}
return true;"""

# How the game's message of the verdict begins.
VERDICT_LINES = {'right': 'ОТВЕТ ВЕРНЫЙ!', 'wrong': 'ОТВЕТ НЕВЕРНЫЙ!'}


def start_hearing(page):
    """Keeps what the live region of `page` (any engine's) says from now on."""
    page.js(LIVE_REGION_RECORDER)


def heard(page):
    return page.js('return window.kveldorHeard || []')


def heard_verdict(page, timeout=60):
    """The verdict the live region has said since start_hearing: ('right' or 'wrong', the whole
    message). Waits for it: the game says it with the 25th placement, whose picture the caller
    has seen on its cell."""
    def said():
        for text in heard(page):
            for kind, line in VERDICT_LINES.items():
                if text.startswith(line):
                    return kind, text
        return None
    return wait_for(said, 'a verdict in the live region', timeout=timeout)


def drawn_verdict(page, kind, timeout=60):
    """Waits for the verdict line of `kind` drawn on the page (its width in the verdict's maroon:
    once the 25th picture has left the palette, whose last row of pictures lies over the line);
    returns the screenshot that shows it."""
    def drawn():
        image = page.screenshot()
        return (image,) if page.shown_verdict(image) == kind else None
    return wait_for(drawn, f'the line «{VERDICT_LINES[kind]}» drawn', timeout=timeout)[0]


def widget(name):
    return layout['widgets'][name]


def centre(rect):
    x, y, w, h = rect
    return (x + w // 2, y + h // 2)


class Page:
    """One Chromium with the game's page: screenshots, and input in CSS pixels of the page."""

    def __init__(self, scale=1, flags=(), touch=False, lang='ru-RU', bytes_per_second=None,
                 viewport=VIEWPORT, mobile=False, user_agent=None, display=None):
        """`display`: an X display's environment to show the browser on (headless without)."""
        self.scale = scale
        self.viewport = viewport
        chrome = webdriver.ChromeOptions()
        chrome.binary_location = '/usr/bin/chromium'
        for flag in ([] if display else ['--headless=new']) + [
                '--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
                f'--window-size={VIEWPORT[0]},{VIEWPORT[1]}', f'--lang={lang}', *flags]:
            chrome.add_argument(flag)
        chrome.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
        self.driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver', env=display),
                                       options=chrome)
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': viewport[0], 'height': viewport[1], 'deviceScaleFactor': scale,
                  'mobile': mobile})
        # The browser's language as a player sets it (headless Chromium ignores --lang for it).
        self.cdp('Emulation.setUserAgentOverride',
                 {'userAgent': user_agent or self.cdp('Browser.getVersion')['userAgent'],
                  'acceptLanguage': lang})
        if touch:
            self.cdp('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        if bytes_per_second:
            self.cdp('Network.enable')
            self.cdp('Network.emulateNetworkConditions',
                     {'offline': False, 'latency': 20, 'downloadThroughput': bytes_per_second,
                      'uploadThroughput': -1})
        self.driver.get(server_url)
        self.client = None  # the window's client area's top left, in CSS pixels

    def close(self):
        self.driver.quit()

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def js(self, script):
        return self.driver.execute_script(script)

    def console_errors(self):
        return [e['message'] for e in self.driver.get_log('browser') if e['level'] == 'SEVERE']

    def screenshot(self):
        data = self.cdp('Page.captureScreenshot', {'format': 'png'})['data']
        return np.asarray(Image.open(io.BytesIO(base64.b64decode(data))).convert('RGB'),
                          dtype=np.int16)

    def save(self, name):
        if options.screenshots:
            os.makedirs(options.screenshots, exist_ok=True)
            Image.fromarray(self.screenshot().astype(np.uint8)).save(
                os.path.join(options.screenshots, name + '.png'))

    def crop(self, image, rect):
        """The part of `image` (device pixels) under `rect`, given in the client's CSS pixels."""
        s = self.scale
        x, y, w, h = rect
        left, top = (self.client[0] + x) * s, (self.client[1] + y) * s
        return image[top:top + h * s, left:left + w * s]

    def find_client(self):
        """Waits for the conditions page's portrait and sets the client area's place from it,
        to a pixel: the portrait is a little taller than its frame and may be drawn a pixel up
        (open_solution_page() settles it)."""
        s = self.scale
        portrait = picture('portrait', s)[:180 * s, :180 * s]
        px, py, _, _ = widget('Image1')

        def found():
            image = self.screenshot()
            # The portrait is searched near the window's designed place, a frame's width round.
            dx, dy = layout['designedPosition']
            for top in range(dy + py, dy + py + 45):
                for left in range(dx + px, dx + px + 12):
                    part = image[top * s:top * s + portrait.shape[0],
                                 left * s:left * s + portrait.shape[1]]
                    if difference(part, portrait) < 6:
                        return (left - px, top - py)
            return None
        self.client = wait_for(found, "the game's window with its conditions page")
        return self.client

    def point(self, x, y):
        """A client point in the page's CSS pixels."""
        return (self.client[0] + x, self.client[1] + y)

    def mouse(self, kind, x, y, buttons=0, modifiers=0, clicks=0):
        px, py = self.point(x, y)
        self.cdp('Input.dispatchMouseEvent',
                 {'type': kind, 'x': px, 'y': py, 'button': 'left' if clicks or buttons else 'none',
                  'buttons': buttons, 'modifiers': modifiers, 'clickCount': clicks})

    def click(self, x, y):
        self.mouse('mouseMoved', x, y)
        self.mouse('mousePressed', x, y, buttons=1, clicks=1)
        self.mouse('mouseReleased', x, y, clicks=1)

    def alt_key(self, kind):
        self.cdp('Input.dispatchKeyEvent',
                 {'type': kind, 'key': 'Alt', 'code': 'AltLeft', 'windowsVirtualKeyCode': 18,
                  'modifiers': 1 if kind == 'rawKeyDown' else 0})

    def alt_drag(self, start, end):
        """Alt held, the left button pressed on `start`, moved in steps to `end`, released."""
        alt = 1
        self.mouse('mouseMoved', *start)
        self.alt_key('rawKeyDown')
        self.mouse('mousePressed', *start, buttons=1, modifiers=alt, clicks=1)
        for i in range(1, 9):
            x = start[0] + (end[0] - start[0]) * i // 8
            y = start[1] + (end[1] - start[1]) * i // 8
            self.mouse('mouseMoved', x, y, buttons=1, modifiers=alt)
        self.mouse('mouseReleased', *end, modifiers=alt, clicks=1)
        self.alt_key('keyUp')

    def finger_drag(self, start, end, before_lift=lambda: None):
        """A finger down on `start`, moved in steps to `end`; `before_lift` runs there, then the
        finger lifts."""
        def touch(kind, x, y):
            px, py = self.point(x, y)
            points = [] if kind == 'touchEnd' else [{'x': px, 'y': py, 'id': 1}]
            self.cdp('Input.dispatchTouchEvent', {'type': kind, 'touchPoints': points})
        touch('touchStart', *start)
        for i in range(1, 9):
            touch('touchMove', start[0] + (end[0] - start[0]) * i // 8,
                  start[1] + (end[1] - start[1]) * i // 8)
        before_lift()
        touch('touchEnd', *end)

    # name: (DOM key, DOM code, Windows key code, text typed)
    KEYS = {'Tab': ('Tab', 'Tab', 9, ''), 'Space': (' ', 'Space', 32, ' '),
            'Up': ('ArrowUp', 'ArrowUp', 38, ''), 'Down': ('ArrowDown', 'ArrowDown', 40, ''),
            'Left': ('ArrowLeft', 'ArrowLeft', 37, ''), 'Right': ('ArrowRight', 'ArrowRight', 39, ''),
            'Shift': ('Shift', 'ShiftLeft', 16, '')}

    def key(self, name, shift=False):
        """Presses and releases key `name` (of KEYS), with Shift held if `shift`."""
        def send(kind, key_name, modifiers):
            key, code, virtual, text = self.KEYS[key_name]
            event = {'type': kind, 'key': key, 'code': code, 'windowsVirtualKeyCode': virtual,
                     'modifiers': modifiers}
            if text and kind == 'keyDown':
                event['text'] = text
            self.cdp('Input.dispatchKeyEvent', event)
        if shift:
            send('rawKeyDown', 'Shift', 8)
        send('keyDown' if self.KEYS[name][2] else 'rawKeyDown', name, 8 if shift else 0)
        send('keyUp', name, 8 if shift else 0)
        if shift:
            send('keyUp', 'Shift', 0)

    def open_solution_page(self):
        """Opens the solution page by its tab, waits for its palette and settles the client
        area's place by the first item, which fills its frame exactly."""
        start_hearing(self)
        self.click(*centre(layout['tabs'][1]))
        item = picture('item01', self.scale)
        found = self.client

        def palette_shown():
            image = self.screenshot()
            for dy in (0, 1, -1, 2, -2):
                for dx in (0, 1, -1):
                    self.client = (found[0] + dx, found[1] + dy)
                    if difference(self.crop(image, widget('Image01')), item) < 6:
                        return True
            self.client = found
            return False
        wait_for(palette_shown, 'the solution page with its palette')

    def cell_shows(self, cell, item_pixels):
        return difference(self.crop(self.screenshot(), widget(f'Image{cell}')), item_pixels) < 8

    def shown_verdict(self, image):
        """The verdict line drawn in `image`, by its width, or None: only once the palette's last
        row is empty (Dunhill's and Pall Mall's maroon lie over the line before)."""
        shown = ink_width(self.crop(image, widget('lblAnswer'))) / self.scale
        if shown == 0:
            return None
        ink = layout['ink']
        return 'right' if abs(shown - ink['right']) < abs(shown - ink['wrong']) else 'wrong'

    def window_outline(self, image):
        """The window's outer rectangle (device pixels of `image`): the outermost pixels of the
        frame's colour across a row and down a column through the client area (the shadow round
        the frame is not the window)."""
        s = self.scale

        def frame(line):
            return np.flatnonzero((np.abs(line - np.array(FRAME_COLOUR)) <= 2).all(axis=1))
        row = frame(image[(self.client[1] + 300) * s])
        column = frame(image[:, (self.client[0] + 400) * s])
        return (int(row[0]), int(column[0]), int(row[-1] - row[0] + 1),
                int(column[-1] - column[0] + 1))

    def live_region(self):
        """The text of the page's live region (the first node that is polite, in the tree's
        order: the region, before its texts) as Chromium's accessibility tree holds it: what a
        screen reader reads out."""
        nodes = {n['nodeId']: n for n in self.cdp('Accessibility.getFullAXTree')['nodes']}

        def text(node):
            if node.get('role', {}).get('value') in ('StaticText', 'text'):
                return node.get('name', {}).get('value', '')
            return ''.join(text(nodes[c]) for c in node.get('childIds', []) if c in nodes)

        def polite(node):
            return any(p['name'] == 'live' and p['value'].get('value') == 'polite'
                       for p in node.get('properties', []))
        region = next((n for n in nodes.values() if polite(n)), None)
        return text(region) if region else ''

    def focus_in_game(self):
        """Whether the keyboard is with the game: the focus inside the page's screen element, in
        which Qt keeps its windows (the browser names the element that holds them), or on Qt's
        text input element."""
        return self.js("const e = document.activeElement;"
                       "return document.getElementById('screen').contains(e) ||"
                       # Qt's own text input element, outside the screen, which Qt gives the
                       # focus while one of its window's controls has it.
                       " (e.tagName === 'INPUT' && 'data-qinputcontext' in e)")

    def panel_shown(self, element_id):
        return self.js(f"const e = document.getElementById('{element_id}');"
                       "return e && !e.hidden && e.getBoundingClientRect().width > 0 "
                       "? e.innerText : null")


def right_slot(cell):
    return layout['rightSlots'][str(cell)]


def plan(kind):
    """(slot, cell) for all 25 placements: the solution, or the solution with the first two
    rows' first items swapped."""
    moves = {cell: right_slot(cell) for cell in range(26, 51)}
    if kind == 'wrong':
        moves[26], moves[31] = moves[31], moves[26]
    return [(slot, cell) for cell, slot in moves.items()]


class TestPageFonts(unittest.TestCase):
    """The page carries its fonts cut to Latin and Cyrillic: a character outside them would be
    drawn as an empty box, on the web only."""

    # A name typed into «Фамилия», «Школа» or «Класс»: Russian or Latin letters, digits and
    # the signs a name or a school's number takes.
    TYPED = ('АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя'
             'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÄÖÜäöüßÉéÈèçñ'
             '0123456789 .,-\'"№«»()/')

    def test_every_character_the_window_draws_is_in_each_face(self):
        from fontTools.ttLib import TTFont
        faces = sorted(f for f in os.listdir(options.fonts) if f.endswith('.ttf'))
        self.assertEqual(len(faces), 4, faces)   # Serif and Sans, Regular and Bold
        wanted = set(''.join(layout['shownTexts']) + self.TYPED) - set('\n\t')
        for face in faces:
            font = TTFont(os.path.join(options.fonts, face))
            with self.subTest(face=face):
                self.assertNotIn('Liberation', font['name'].getDebugName(1))
                missing = sorted(c for c in wanted if ord(c) not in font.getBestCmap())
                self.assertEqual(missing, [], f'{face} lacks {"".join(missing)!r}')


class TestPageFaces(unittest.TestCase):
    def test_texts_are_drawn_in_the_designed_faces(self):
        # A label drawn in another face than the designed one (a missing font, a stand-in not
        # taken) is wider or narrower than the same label in the window on Linux, whose
        # Liberation fonts have the page's fonts' metrics.
        page = Page()
        self.addCleanup(page.close)
        page.find_client()
        page.open_solution_page()
        image = page.screenshot()
        for name, expected in layout['faceInk'].items():
            with self.subTest(label=name, family=expected['family']):
                shown = ink_width(page.crop(image, widget(name)), expected['colour'])
                self.assertLessEqual(abs(shown - expected['width']), 2,
                                     f'{name} is {shown} px wide, {expected["width"]} on Linux')


class TestPage(unittest.TestCase):
    """Each test has a browser of its own: what one leaves behind cannot help another."""

    def start(self, **kwargs):
        page = Page(**kwargs)
        self.addCleanup(page.close)
        return page

    def test_page_title_window_place_and_size(self):
        page = self.start()
        self.assertEqual(page.driver.title, 'Задача Квелдора')
        page.find_client()
        page.open_solution_page()
        client = page.client
        dx, dy = layout['designedPosition']
        print(f'\nclient area at {client} CSS px; the window frame at ({dx}, {dy})')
        # The frame's top left at the designed place: the client area inside Qt's frame, its
        # 4-pixel border and 18-pixel title bar.
        self.assertEqual((client[0] - dx, client[1] - dy), (4, 2 * 4 + 18))
        outer = page.window_outline(page.screenshot())
        print(f'the window with its frame: {outer}')
        self.assertEqual(outer, (dx, dy, *FRAMED))
        # Wholly in view, with nothing to scroll.
        self.assertLessEqual(outer[0] + outer[2], VIEWPORT[0])
        self.assertLessEqual(outer[1] + outer[3], VIEWPORT[1])
        sizes = page.js('return [innerWidth, innerHeight, document.documentElement.scrollWidth,'
                        ' document.documentElement.scrollHeight]')
        self.assertEqual(sizes, [*VIEWPORT, *VIEWPORT])
        page.save('solution-page')
        page.click(*centre(layout['tabs'][0]))
        # Back on the conditions page, the palette's first item is out of sight.
        wait_for(lambda: difference(page.crop(page.screenshot(), widget('Image01')),
                                    picture('item01', 1)) > 20, 'the conditions page again')
        page.save('conditions-page')
        self.assertEqual(page.console_errors(), [])

    def test_progress_bar_while_the_game_loads(self):
        # 4 MB/s: the .wasm takes a few seconds to arrive.
        page = self.start(bytes_per_second=4_000_000)
        seen = set()

        def part_loaded():
            state = page.js("const p = document.getElementById('progress');"
                            "return [p.value, document.getElementById('loading').hidden,"
                            " document.getElementById('loading-text').innerText]")
            if not state[1] and 0 < state[0] < 100:
                seen.add(state[0])
                return state
            return None
        value, _, text = wait_for(part_loaded, 'the progress bar part way')
        size = os.path.getsize(os.path.join(options.site, 'kveldor-puzzle.wasm')) / 1048576
        total = f'{size:.1f}'.replace('.', ',')
        self.assertRegex(text, r'Загрузка игры… [\d,]+ МБ из ' + total + ' МБ')
        page.save('loading')
        wait_for(lambda: part_loaded() and len(seen) > 1, 'the progress bar moving on')
        page.find_client()
        self.assertTrue(page.js("return document.getElementById('loading').hidden"))
        print(f'\nthe bar showed {sorted(seen)} %')

    def test_alt_and_focus(self):
        page = self.start()
        page.find_client()
        # Heard as the page's own listener has been (the same phase, after it): Qt stops the key
        # events it takes from going further.
        page.js("window.altPrevented = [];"
                "for (const t of ['keydown', 'keyup']) window.addEventListener(t, e => {"
                " if (e.key === 'Alt') altPrevented.push(e.defaultPrevented); }, true);")
        page.alt_key('rawKeyDown')
        page.alt_key('keyUp')
        self.assertEqual(page.js('return altPrevented'), [True, True])
        self.assertTrue(page.focus_in_game())

    def test_games_by_alt_drag(self):
        for kind, verdict, score in (('right', 'right', 100), ('wrong', 'wrong', None)):
            with self.subTest(game=kind):
                page = self.start()
                page.find_client()
                page.open_solution_page()
                palette = page.screenshot()
                for number, (slot, cell) in enumerate(plan(kind), 1):
                    item = page.crop(palette, widget(f'Image{slot:02d}'))
                    page.alt_drag(centre(widget(f'Image{slot:02d}')),
                                  centre(widget(f'Image{cell}')))
                    wait_for(lambda: page.cell_shows(cell, item),
                             f'item {slot} on cell {cell} (move {number})', timeout=20)
                    if kind == 'right' and number == 1:
                        # A screen reader hears where the item landed: the yellow house is
                        # house 1's colour (in its own row, the row goes without saying).
                        self.assertEqual(cell, 26)
                        heard = 'Дом 1: Жёлтый дом.'
                        wait_for(lambda: page.live_region() == heard,
                                 f'«{heard}» in the live region')
                # The 25th picture is on its cell: the verdict, as the page says it.
                said, spoken = heard_verdict(page)
                print(f'\nthe live region says: {spoken}')
                self.assertEqual(said, verdict)
                # What Chromium's accessibility tree hands a screen reader holds it too.
                line = VERDICT_LINES[verdict]
                wait_for(lambda: line in page.live_region(),
                         f'«{line}» in the accessibility tree\'s live region')
                image = drawn_verdict(page, verdict)
                if score is not None:
                    self.assertIn('Сумма очков=100.', spoken)
                    shown = ink_width(page.crop(image, widget('lblErrors')))
                    ink = layout['ink']
                    self.assertLess(abs(shown - ink['score100']), abs(shown - ink['score99']),
                                    f'score line {shown} px wide')
                page.save(f'verdict-{kind}')
                # «Сброс»: the palette full again and the board blank. (The verdict's line lies
                # under the palette's last row, which then hides it.)
                page.click(*centre(widget('btnClean')))
                first, blank = picture('item01', 1), picture('blank', 1)

                def reset_shown():
                    image = page.screenshot()
                    return (difference(page.crop(image, widget('Image01')), first) < 6 and
                            all(difference(page.crop(image, widget(f'Image{cell}')), blank) < 6
                                for cell in range(26, 51)))
                wait_for(reset_shown, 'the page after «Сброс»')
                self.assertEqual(page.console_errors(), [])

    def test_game_by_keyboard(self):
        page = self.start()
        page.find_client()
        page.open_solution_page()
        page.key('Tab')
        # Items in palette order: the palette hands over its first item still there. The board
        # keeps its focused cell between visits; the arrows walk from there.
        board = 0
        for slot in range(1, 26):
            target = next(cell for cell in range(26, 51) if right_slot(cell) == slot) - 26
            keys = ['Space', 'Tab']
            keys += ['Down' if target // 5 > board // 5 else 'Up'] * abs(target // 5 - board // 5)
            keys += ['Right' if target % 5 > board % 5 else 'Left'] * abs(target % 5 - board % 5)
            keys += ['Space']
            for name in keys:
                page.key(name)
            # Back to the palette; after the last, on to «Закрыть».
            page.key('Tab', shift=slot < 25)
            board = target
            item = picture(f'item{slot:02d}', 1)
            wait_for(lambda: page.cell_shows(target + 26, item),
                     f'item {slot} placed by keys on cell {target + 26}', timeout=20)
        self.assertEqual(heard_verdict(page)[0], 'right')
        drawn_verdict(page, 'right')
        self.assertTrue(page.focus_in_game())

    def test_finger_drag_lands_without_scrolling(self):
        page = self.start(touch=True)
        page.find_client()
        page.open_solution_page()
        slot, cell = 7, 40
        item = page.crop(page.screenshot(), widget(f'Image{slot:02d}'))
        views = []

        def view():
            views.append(page.js('return [scrollX, scrollY, visualViewport.scale,'
                                 ' visualViewport.offsetLeft, visualViewport.offsetTop]'))
        page.finger_drag(centre(widget(f'Image{slot:02d}')), centre(widget(f'Image{cell}')), view)
        wait_for(lambda: page.cell_shows(cell, item), 'the item moved by a finger on its cell')
        view()
        # Neither scrolled nor zoomed, under the finger or after it.
        self.assertEqual(views, [[0, 0, 1, 0, 0]] * 2)

    def test_tapped_text_field_takes_a_committed_word(self):
        # A phone opens its on-screen keyboard for a focused input element, and the keyboard
        # commits whole words: a tap on «Фамилия» gives the focus to an input element at the
        # field, and a word committed there shows in the field.
        page = self.start(touch=True)
        page.find_client()
        page.open_solution_page()
        field = widget('Edit_Family')
        x, y, w, h = field
        inside = (x + 3, y + 3, w - 6, h - 6)   # within the field's border

        def typed_width():
            return ink_width(page.crop(page.screenshot(), inside), (0, 0, 0))
        self.assertLess(typed_width(), 3)   # empty: at most the caret
        page.finger_drag(centre(field), centre(field))   # a tap: down and up on one point
        where = wait_for(lambda: page.js(
            "const e = document.activeElement;"
            "if (e.tagName !== 'INPUT') return null;"
            "const r = e.getBoundingClientRect(); return [r.left, r.top]"),
            'an input element with the focus')
        # At the field's caret, which Qt places a few pixels either way of the field's corner.
        left, top = page.point(x, y)
        self.assertTrue(left - 4 <= where[0] <= left + w and top - 4 <= where[1] <= top + h,
                        f'the input element at {where}, the field at {(left, top, w, h)}')
        page.cdp('Input.insertText', {'text': 'Иванов'})
        wait_for(lambda: typed_width() > 30, 'the committed word in the field')

    def test_pictures_at_double_scale(self):
        page = self.start(scale=2)
        self.assertEqual(page.js('return devicePixelRatio'), 2)
        page.find_client()
        page.open_solution_page()
        image = page.screenshot()
        self.assertEqual(image.shape[:2], (VIEWPORT[1] * 2, VIEWPORT[0] * 2))
        # Twice the pixels: 1724 x 1144 for the client area, in its frame.
        dx, dy = layout['designedPosition']
        self.assertEqual(page.window_outline(image), (2 * dx, 2 * dy, 2 * FRAMED[0], 2 * FRAMED[1]))
        shown = page.crop(image, widget('Image01'))
        sharp = difference(shown, picture('item01', 2))
        enlarged = np.asarray(Image.fromarray(picture('item01', 1).astype(np.uint8)).resize(
            (100, 100), Image.BILINEAR), dtype=np.int16)
        blurred = difference(shown, enlarged)
        print(f'\nat 2x the item differs {sharp:.2f} from its 2x picture, '
              f'{blurred:.2f} from the 1x one enlarged')
        self.assertLess(sharp, blurred)
        page.save('solution-page-2x')

    def test_game_over_and_again(self):
        for how in ('button', 'close box'):
            with self.subTest(closed_by=how):
                page = self.start()
                client = page.find_client()
                if how == 'button':
                    page.open_solution_page()
                    page.click(*centre(widget('btnClose')))
                else:
                    # The close box is the title bar's last button, at its right end.
                    width = layout['client'][0]
                    page.click(width - 10, -(client[1] - layout['designedPosition'][1]) // 2)
                text = wait_for(lambda: page.panel_shown('over'), 'the game-over message')
                self.assertIn('Игра окончена', text)
                self.assertEqual(page.js("return document.getElementById('screen')"
                                         ".style.visibility"), 'hidden')
                page.save(f'game-over-{how.replace(" ", "-")}')
                page.driver.find_element('id', 'restart').click()
                page.find_client()
                self.assertIsNone(page.panel_shown('over'))

    def test_status_lines_follow_the_browsers_locale(self):
        widths = {}
        for lang in ('ru-RU', 'en-US'):
            page = self.start(lang=lang)
            self.assertEqual(page.js('return navigator.language'), lang)
            page.find_client()
            page.open_solution_page()
            x, y, _, h = widget('lblStartTime')
            widths[lang] = ink_width(page.crop(page.screenshot(), (x, y, 400, h)), NAVY)
        print(f'\nthe start line is {widths} px wide')
        # American English writes the time of day with AM or PM after it, Russian in 24 hours.
        self.assertGreater(widths['en-US'], widths['ru-RU'] + 15)

    def test_without_webassembly_the_page_says_so(self):
        # V8 without its compilers (as locked-down browsers run it) has no WebAssembly.
        page = self.start(flags=('--js-flags=--jitless',))
        text = wait_for(lambda: page.panel_shown('problem'), 'the message of what is missing')
        self.assertIn('Игра не может запуститься', text)
        self.assertIn('WebAssembly', text)
        page.save('missing-webassembly')

    def test_plays_without_webgl(self):
        # A browser that gives the page no WebGL (blocked, or no graphics driver): Qt draws its
        # windows into 2D canvases, so the game plays all the same.
        page = self.start(flags=('--disable-3d-apis',))
        self.assertFalse(page.js("const c = document.createElement('canvas');"
                                 "return !!(c.getContext('webgl') || c.getContext('webgl2'))"))
        page.find_client()
        page.open_solution_page()
        slot, cell = 3, 44
        item = page.crop(page.screenshot(), widget(f'Image{slot:02d}'))
        page.alt_drag(centre(widget(f'Image{slot:02d}')), centre(widget(f'Image{cell}')))
        wait_for(lambda: page.cell_shows(cell, item), 'the item dragged onto its cell')
        self.assertIsNone(page.panel_shown('problem'))
        self.assertEqual(page.console_errors(), [])
        page.save('without-webgl')


def main():
    global options, layout, server_url
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--layout', required=True)
    parser.add_argument('--fonts', required=True)
    parser.add_argument('--screenshots')
    options, rest = parser.parse_known_args()
    with open(options.layout, encoding='utf-8') as f:
        layout = json.load(f)
    server = subprocess.Popen([sys.executable, os.path.join(HERE, 'serve.py'), options.site, '0'],
                              stdout=subprocess.PIPE, text=True)
    try:
        server_url = server.stdout.readline().split()[-1]
        program = unittest.main(argv=[sys.argv[0], '-v', *rest], exit=False)
    finally:
        server.terminate()
        server.wait()
    sys.exit(0 if program.result.wasSuccessful() else 1)


if __name__ == '__main__':
    main()
