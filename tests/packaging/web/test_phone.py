#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page on phones and tablets: Chromium's device emulation (a mobile viewport, touch
events, a phone's user agent) at a phone's and a tablet's sizes and pixel ratios.

The window must be wholly in view at each size, drawn crisp, and a whole game by finger must end
in the verdict, a turn of the phone in the middle of it included. Where the window's controls
are comes from the layout helper (the window measured on Linux), scaled by the fit this test
works out from the viewport itself: the largest scale at which the window with its frame is
wholly in view, at most 1, the frame centred (at scale 1, where it fits at its designed place,
there). Browser, input and screenshots are test_page.py's.

Usage: test_phone.py --site FOLDER --layout LAYOUT.json --fonts FOLDER [--screenshots FOLDER]
                     [unittest options]
"""

import unittest

import numpy as np
from PIL import Image

import test_page as tp

# The window with Qt's frame at scale 1, in CSS pixels, and its client area's place in it: a
# 4-pixel border and an 18-pixel title bar over 4 pixels.
FRAMED = tp.FRAMED
CLIENT_IN_FRAME = (4, 4 + 18 + 4)
# What a board cell or a palette place can show.
BOARD_PICTURES = ['blank'] + [f'item{slot:02d}' for slot in range(1, 26)]
REFERENCES = {}  # the pictures resized as drawn: (name, width, height, crop) -> pixels
PHONE_AGENT = ('Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) '
               'Chrome/130.0.0.0 Mobile Safari/537.36')


def fit(viewport):
    """The window's scale in `viewport` and its frame's top left there, in CSS pixels."""
    width, height = viewport
    scale = min(1, width / FRAMED[0], height / FRAMED[1])
    dx, dy = tp.layout['designedPosition']
    if scale == 1 and dx + FRAMED[0] <= width and dy + FRAMED[1] <= height:
        return scale, (dx, dy)
    return scale, ((width - FRAMED[0] * scale) / 2, (height - FRAMED[1] * scale) / 2)


def resized(pixels, size):
    """`pixels` (a picture as test_page reads it) resized to `size` (width, height)."""
    return np.asarray(Image.fromarray(pixels.astype(np.uint8)).resize(size, Image.LANCZOS),
                      dtype=np.int16)


class PhonePage(tp.Page):
    """The page in an emulated phone or tablet. The window's client coordinates (the layout's)
    map to the page's CSS pixels through the fit: client + coordinate x scale."""

    def __init__(self, viewport, ratio):
        super().__init__(scale=ratio, touch=True, viewport=viewport, mobile=True,
                         user_agent=PHONE_AGENT)
        self.turned(viewport)

    def turned(self, viewport):
        """Takes the expected fit for `viewport` (after a turn, say)."""
        self.viewport = viewport
        self.fit, frame = fit(viewport)
        self.frame = frame
        self.expected = (frame[0] + CLIENT_IN_FRAME[0] * self.fit,
                         frame[1] + CLIENT_IN_FRAME[1] * self.fit)
        self.client = self.expected

    def turn(self, viewport):
        """The device turned: the viewport and the screen's orientation change, the page
        stays."""
        landscape = viewport[0] > viewport[1]
        self.cdp('Emulation.setDeviceMetricsOverride',
                 {'width': viewport[0], 'height': viewport[1], 'deviceScaleFactor': self.scale,
                  'mobile': True,
                  'screenOrientation': {'type': 'landscapePrimary' if landscape
                                        else 'portraitPrimary', 'angle': 90 if landscape else 0}})
        self.turned(viewport)

    def point(self, x, y):
        return (self.client[0] + x * self.fit, self.client[1] + y * self.fit)

    def device_rect(self, rect):
        """`rect`, in client coordinates, in device pixels of a screenshot."""
        k = self.fit * self.scale
        x, y, w, h = rect
        return (round((self.client[0] + x * self.fit) * self.scale),
                round((self.client[1] + y * self.fit) * self.scale), round(w * k), round(h * k))

    def crop(self, image, rect):
        left, top, w, h = self.device_rect(rect)
        return image[max(top, 0):top + h, max(left, 0):left + w]

    def reference(self, name, rect, crop=None):
        """Picture `name` (its 2x file, or its top left `crop` of it) as large as `rect` is
        drawn on this page."""
        _, _, w, h = self.device_rect(rect)
        key = (name, w, h, crop)
        if key not in REFERENCES:
            pixels = tp.picture(name, 2)
            if crop:
                pixels = pixels[:crop[1], :crop[0]]
            REFERENCES[key] = resized(pixels, (w, h))
        return REFERENCES[key]

    def shows(self, image, name, rect):
        """Whether `rect` shows picture `name`: nearer to it than to any other picture of the
        board (the blank cell and the 25 items), the pictures drawn at this page's size."""
        shown = self.crop(image, rect)
        near = tp.difference(shown, self.reference(name, rect))
        return near < 20 and all(near < tp.difference(shown, self.reference(other, rect))
                                 for other in BOARD_PICTURES if other != name)

    def find_client(self, name='portrait', rect=None, crop=(360, 360)):
        """Waits for picture `name` at `rect` near the client area's expected place and settles
        that place to a device pixel by it. By default the conditions page's portrait: it is
        drawn at its own size from its frame's corner (and a little taller than the frame), its
        top 180 pixels compared."""
        if rect is None:
            x, y, _, _ = tp.widget('Image1')
            rect = (x, y, 180, 180)
        top_part = rect
        expected = self.expected
        self.client = expected
        wanted = self.reference(name, top_part, crop=crop)
        near = 2 * self.scale   # device pixels either way

        def found():
            image = self.screenshot()
            best = (255.0, expected)
            for dy in range(-near, near + 1):
                for dx in range(-near, near + 1):
                    self.client = (expected[0] + dx / self.scale, expected[1] + dy / self.scale)
                    shown = self.crop(image, top_part)
                    if shown.shape == wanted.shape:
                        best = min(best, (tp.difference(shown, wanted), self.client))
            self.client = expected
            return best[1] if best[0] < (6 if crop else 15) else None
        self.client = tp.wait_for(found, f"the game's window with {name} in its place")
        return self.client

    def tap(self, x, y):
        self.finger_drag((x, y), (x, y))

    def open_solution_page(self):
        tp.start_hearing(self)
        self.tap(*tp.centre(tp.layout['tabs'][1]))
        first = tp.widget('Image01')
        tp.wait_for(lambda: self.shows(self.screenshot(), 'item01', first),
                    'the solution page with its palette, opened by a finger')

    def scaled_ink(self, image, name, colour=tp.MAROON, inset=0):
        """The width of a control's text (`inset` pixels within its edge), in the window's own
        pixels."""
        x, y, w, h = tp.widget(name)
        rect = (x + inset, y + inset, w - 2 * inset, h - 2 * inset)
        return tp.ink_width(self.crop(image, rect), colour) / (self.fit * self.scale)

    def shown_verdict(self, image):
        shown = self.scaled_ink(image, 'lblAnswer')
        if shown == 0:
            return None
        ink = tp.layout['ink']
        return 'right' if abs(shown - ink['right']) < abs(shown - ink['wrong']) else 'wrong'

    def window_outline(self, image):
        """The window's outer rectangle in device pixels: the outermost pixels of the frame's
        colour across a row and down a column through the client area."""
        def frame(line):
            return np.flatnonzero((np.abs(line - np.array(tp.FRAME_COLOUR)) <= 2).all(axis=1))
        left, top, _, _ = self.device_rect((400, 300, 0, 0))
        row, column = frame(image[top]), frame(image[:, left])
        return (int(row[0]), int(column[0]), int(row[-1] - row[0] + 1),
                int(column[-1] - column[0] + 1))

    def canvas_pixels(self):
        """The window's canvas: its pixels, and the device pixels it covers on the page."""
        width, height, shown_width, shown_height = self.js(
            "const root = document.querySelector('#qt-shadow-container').shadowRoot;"
            "const c = root.querySelector('canvas.qt-window-content');"
            "const r = c.getBoundingClientRect();"
            "return [c.width, c.height, r.width, r.height]")
        return width, height, shown_width * self.scale, shown_height * self.scale

    def scrolled(self):
        """How far anything of the page has scrolled or zoomed: all 0 but the zoom, 1."""
        return self.js('return [scrollX, scrollY, document.body.scrollLeft,'
                       ' document.body.scrollTop, visualViewport.offsetLeft,'
                       ' visualViewport.offsetTop, visualViewport.scale]')

    def drag_home(self, slot, cell):
        """A finger takes palette item `slot` onto board cell `cell`; waits until the cell shows
        the item as the palette showed it."""
        item = self.crop(self.screenshot(), tp.widget(f'Image{slot:02d}'))
        self.finger_drag(tp.centre(tp.widget(f'Image{slot:02d}')),
                         tp.centre(tp.widget(f'Image{cell}')))
        rect = tp.widget(f'Image{cell}')

        def landed():
            # Nearer the item than the empty cell (drawn at another fraction of a device
            # pixel, the two copies of a picture differ a little at this scale).
            shown = self.crop(self.screenshot(), rect)
            near = tp.difference(shown, item)
            return near < 20 and near < tp.difference(shown, self.reference('blank', rect))
        try:
            tp.wait_for(landed, f'item {slot} on cell {cell} by finger', timeout=20)
        except AssertionError:
            self.save(f'missing-item{slot:02d}')
            raise

    def save(self, name):
        super().save(f'phone-{self.viewport[0]}x{self.viewport[1]}-{name}')


class PhoneCase(unittest.TestCase):
    def start(self, viewport, ratio):
        page = PhonePage(viewport, ratio)
        self.addCleanup(page.close)
        return page

    def assert_fitted(self, page):
        """The window where the fit puts it, at its scale, wholly in view, crisp, with nothing
        to scroll."""
        found = page.client
        print(f'\n{page.viewport[0]} x {page.viewport[1]}: scale {page.fit:.3f}, client area '
              f'at ({found[0]:.1f}, {found[1]:.1f}), expected ({page.expected[0]:.1f}, '
              f'{page.expected[1]:.1f}) CSS px')
        self.assertLessEqual(abs(found[0] - page.expected[0]), 2)
        self.assertLessEqual(abs(found[1] - page.expected[1]), 2)
        image = page.screenshot()
        r = page.scale
        outline = page.window_outline(image)
        wanted = (page.frame[0] * r, page.frame[1] * r, FRAMED[0] * page.fit * r,
                  FRAMED[1] * page.fit * r)
        print(f'the window with its frame: {outline} device px, expected '
              f'{tuple(round(v) for v in wanted)}')
        for shown, expected in zip(outline, wanted):
            self.assertLessEqual(abs(shown - expected), 2 * r + 1, outline)
        self.assertGreaterEqual(outline[0], 0)
        self.assertGreaterEqual(outline[1], 0)
        self.assertLessEqual(outline[0] + outline[2], image.shape[1])
        self.assertLessEqual(outline[1] + outline[3], image.shape[0])
        sizes = page.js('return [innerWidth, innerHeight, document.documentElement.scrollWidth,'
                        ' document.documentElement.scrollHeight]')
        self.assertEqual(sizes, [*page.viewport, *page.viewport])
        self.assertEqual(page.scrolled(), [0, 0, 0, 0, 0, 0, 1])
        # Crisp: the canvas has a pixel for each device pixel it covers.
        pixels = page.canvas_pixels()
        print(f'the canvas: {pixels[0]} x {pixels[1]} pixels over {pixels[2]:.1f} x '
              f'{pixels[3]:.1f} device pixels')
        self.assertLessEqual(abs(pixels[0] - pixels[2]), 2, pixels)
        self.assertLessEqual(abs(pixels[1] - pixels[3]), 2, pixels)


class TestPhoneFit(PhoneCase):
    # (viewport, device pixel ratio, whether the page suggests turning the device)
    SIZES = [((390, 844), 3, True), ((360, 640), 3, True), ((844, 390), 3, False),
             ((768, 1024), 2, False), ((1024, 768), 2, False)]

    def test_window_wholly_in_view(self):
        for viewport, ratio, hint in self.SIZES:
            with self.subTest(viewport=viewport, ratio=ratio):
                page = self.start(viewport, ratio)
                page.find_client()
                self.assert_fitted(page)
                page.save('conditions')
                shown = page.panel_shown('turn-hint')
                if not hint:
                    self.assertIsNone(shown)
                    continue
                self.assertIn('Поверните', shown)
                # Below the window, clear of it; a tap on its button closes it.
                box = page.js("const r = document.getElementById('turn-hint-close')"
                              ".getBoundingClientRect(); return [r.left, r.top, r.width,"
                              " r.height, document.getElementById('turn-hint')"
                              ".getBoundingClientRect().top]")
                self.assertGreater(box[4], page.frame[1] + FRAMED[1] * page.fit)
                x, y = box[0] + box[2] / 2, box[1] + box[3] / 2
                for kind in ('touchStart', 'touchEnd'):
                    page.cdp('Input.dispatchTouchEvent',
                             {'type': kind,
                              'touchPoints': [] if kind == 'touchEnd' else [{'x': x, 'y': y}]})
                tp.wait_for(lambda: page.panel_shown('turn-hint') is None, 'the note closed')


class TestPhoneGame(PhoneCase):
    GAMES = [((390, 844), 3), ((844, 390), 3), ((768, 1024), 2)]

    def check_verdict(self, page):
        """The verdict of a won game with a score of 100, said in the live region once the 25th
        picture is on its cell; its lines and the start line on screen."""
        said, spoken = tp.heard_verdict(page)
        self.assertEqual(said, 'right')
        self.assertIn('Сумма очков=100.', spoken)
        image = tp.drawn_verdict(page, 'right')
        ink = tp.layout['ink']
        score = page.scaled_ink(image, 'lblErrors')
        self.assertLess(abs(score - ink['score100']), abs(score - ink['score99']),
                        f'score line {score:.1f} px wide')
        self.assertGreater(page.scaled_ink(image, 'lblStartTime', tp.NAVY), 30)

    def test_won_game_by_finger(self):
        for viewport, ratio in self.GAMES:
            with self.subTest(viewport=viewport, ratio=ratio):
                page = self.start(viewport, ratio)
                page.find_client()
                page.open_solution_page()
                for slot, cell in tp.plan('right'):
                    page.drag_home(slot, cell)
                self.check_verdict(page)
                page.save('verdict')
                # «Фамилия» by finger: a word committed there shows in the field.
                # Within the field's border, empty at first (at most the caret).
                self.assertLess(page.scaled_ink(page.screenshot(), 'Edit_Family', (0, 0, 0), 3), 3)
                page.tap(*tp.centre(tp.widget('Edit_Family')))
                tp.wait_for(lambda: page.js("return document.activeElement.tagName") == 'INPUT',
                            'an input element with the focus')
                page.cdp('Input.insertText', {'text': 'Иванов'})
                tp.wait_for(lambda: page.scaled_ink(page.screenshot(), 'Edit_Family',
                                                    (0, 0, 0), 3) > 30,
                            'the committed word in the field')
                # The field's input element is the page's: its focus scrolled nothing away.
                self.assertEqual(page.scrolled(), [0, 0, 0, 0, 0, 0, 1])
                # «Сброс» by finger: the palette full again and the board blank.
                page.tap(*tp.centre(tp.widget('btnClean')))
                tp.wait_for(lambda: all(
                    page.shows(page.screenshot(), 'blank', tp.widget(f'Image{cell}'))
                    for cell in (26, 38, 50)) and page.shows(page.screenshot(), 'item01',
                                                             tp.widget('Image01')),
                    'the page after «Сброс» by finger')
                self.assertEqual(page.console_errors(), [])

    def test_turned_mid_game(self):
        page = self.start((390, 844), 3)
        page.find_client()
        page.open_solution_page()
        moves = tp.plan('right')
        for slot, cell in moves[:12]:
            page.drag_home(slot, cell)
        page.save('before-turning')
        page.js('window.sameDocument = true')
        page.turn((844, 390))
        # The window found anew by the first picture placed.
        slot, cell = moves[0]
        page.find_client(f'item{slot:02d}', tp.widget(f'Image{cell}'), crop=None)
        self.assert_fitted(page)
        image = page.screenshot()
        page.save('turned')
        # The board keeps its pictures, and the page was not loaded anew.
        for slot, cell in moves[:12]:
            with self.subTest(slot=slot, cell=cell):
                self.assertTrue(page.shows(image, f'item{slot:02d}', tp.widget(f'Image{cell}')))
        self.assertTrue(page.shows(image, 'blank', tp.widget(f'Image{moves[12][1]}')))
        self.assertTrue(page.js('return window.sameDocument === true'))
        for slot, cell in moves[12:]:
            page.drag_home(slot, cell)
        self.check_verdict(page)
        page.save('turned-verdict')


if __name__ == '__main__':
    tp.main()
