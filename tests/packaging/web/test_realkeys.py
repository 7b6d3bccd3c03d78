#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The keys of a real keyboard in the three engines: each browser shown on an Xvfb of its own
(Chromium too, not headless) and the keys pressed through the X server with xdotool, as a
keyboard presses them. A browser keeps some keys for itself (its tabs' Ctrl+Tab), which a
driver's keys, handed to the page, never show; and only the X server repeats a held key.

Turning the page: Alt+PageDown and Alt+PageUp reach the page and turn the game's page, the
browser doing nothing of its own (no tab changed, nothing scrolled), with one tab open and with
two; Ctrl+Tab, as a control, never reaches the game in Firefox and Chromium.
Held keys (the X server repeating a held key 30 times a second after 250 ms): a digit, Space and
Enter held act once, however many repeats the page sees; an arrow held moves on with each.

Usage: test_realkeys.py --site FOLDER --layout LAYOUT.json --fonts FOLDER [unittest options]
"""

import unittest

import harness
import test_engines as te
import test_page as tp

# Every key event the page gets, before Qt and the page's own listeners take it: the type, the
# DOM key, whether it repeats, and Ctrl, Alt and Shift.
KEY_RECORDER = '''
if (!window.kveldorKeys) {
  window.kveldorKeys = [];
  for (const type of ['keydown', 'keyup'])
    window.addEventListener(type, function (e) {
      kveldorKeys.push([type, e.key, e.repeat, e.ctrlKey, e.altKey, e.shiftKey]);
    }, true);
}
return true;'''


class RealKeys:
    """What an engine's page needs besides: its browser on `self.xvfb`, whose window takes the X
    keyboard's focus, and the page's record of the key events it got."""
    xvfb = None
    title = 'Задача Квелдора'

    def press(self, *keys):
        """xdotool's key names (alt+Next, ctrl+Tab, space, 1), pressed and released in turn."""
        self.xvfb.run('xdotool', 'key', '--clearmodifiers', *keys)

    def focus_window(self):
        """The browser's window takes the X keyboard (there is no window manager to give it)."""
        window = tp.wait_for(lambda: self.xvfb.run('xdotool', 'search', '--onlyvisible',
                                                   '--name', self.title).split(),
                             'the browser window titled with the page')
        self.xvfb.run('xdotool', 'windowfocus', '--sync', window[0])

    def record_keys(self):
        self.js(KEY_RECORDER)

    def keys_seen(self):
        return [tuple(k) for k in self.js('return window.kveldorKeys')]

    def focus_content(self, tab=0):
        """The page takes the keyboard from the browser's own controls: a click on the window's
        page tab `tab`, the one shown (which changes nothing in the game)."""
        self.click(*tp.centre(tp.layout['tabs'][tab]))

    def shown_page(self):
        """'solution' or 'conditions' as the screen shows the window's pages, or None. (A page's
        pictures may lie a pixel or two off the place the other page's were found at.)"""
        image = self.screenshot()
        x, y, _, _ = tp.widget('Image1')
        for wanted, rect, picture in (
                ('solution', tp.widget('Image01'), tp.picture('item01', 1)),
                ('conditions', (x, y, 180, 180), tp.picture('portrait', 1)[:180, :180])):
            for dx, dy in ((0, 0), (0, 1), (0, -1), (0, 2), (0, -2), (1, 0), (-1, 0)):
                shifted = (rect[0] + dx, rect[1] + dy, rect[2], rect[3])
                if tp.difference(self.crop(image, shifted), picture) < 6:
                    return wanted
        return None

    def visible(self):
        return self.js('return document.visibilityState')


class ChromiumKeys(RealKeys, tp.Page):
    name = 'chromium'

    def __init__(self, xvfb):
        self.xvfb = xvfb
        tp.Page.__init__(self, display=xvfb.env)

    def open_tab(self):
        """Another tab, behind the game's."""
        self.cdp('Target.createTarget', {'url': 'about:blank', 'background': True})


class FirefoxKeys(RealKeys, te.FirefoxPage):
    def __init__(self, xvfb):
        self.xvfb = xvfb
        te.FirefoxPage.__init__(self, env=xvfb.env, arguments=())

    def open_tab(self):
        self.command('browsingContext.create', {'type': 'tab', 'background': True})

    def focus_content(self, tab=0):
        # A click through the X server: Firefox opens with the keyboard on its address bar, and
        # a driver's click gives the page the DOM's focus, not the browser's keyboard.
        left, top = self.js('return [mozInnerScreenX, mozInnerScreenY]')
        x, y = self.point(*tp.centre(tp.layout['tabs'][tab]))
        self.xvfb.run('xdotool', 'mousemove', '--sync', str(round(left + x)),
                      str(round(top + y)), 'click', '1')


class WebKitKeys(RealKeys, te.WebKitPage):
    def __init__(self, xvfb):
        self.xvfb = xvfb
        te.WebKitPage.__init__(self, display=xvfb.env)

    open_tab = None   # MiniBrowser's automation opens windows, not tabs


class Cases:
    Page = None

    def start(self, repeat=False):
        xvfb = te.Xvfb(repeat=repeat)
        self.addCleanup(xvfb.close)
        page = self.Page(xvfb)
        self.addCleanup(page.close)
        page.find_client()
        page.focus_window()
        return page

    def keyboard_on_the_page(self, page, tab=0):
        page.focus_content(tab)
        tp.wait_for(lambda: page.js('return document.hasFocus()'), 'the keyboard on the page')
        page.record_keys()

    def test_alt_page_keys_turn_the_page(self):
        # Alt+PageDown to the next page, Alt+PageUp to the one before, round from the first to
        # the last; with a second tab open too, whose keys (Ctrl+Tab, Ctrl+PageDown) these are not.
        for tabs in (1, 2) if self.Page.open_tab else (1,):
            with self.subTest(tabs=tabs):
                page = self.start()
                if tabs == 2:
                    page.open_tab()
                self.keyboard_on_the_page(page)
                self.assertEqual(page.shown_page(), 'conditions')
                for keys, dom_key, shown in (('alt+Next', 'PageDown', 'solution'),
                                             ('alt+Prior', 'PageUp', 'conditions'),
                                             ('alt+Prior', 'PageUp', 'solution')):
                    before = len(page.keys_seen())
                    page.press(keys)
                    tp.wait_for(lambda: page.shown_page() == shown,
                                f'the {shown} page after {keys}', timeout=20)
                    # The page had the key, and the browser did nothing of its own: the game's
                    # tab still shown, the keyboard still on the page, nothing scrolled.
                    self.assertIn(('keydown', dom_key, False, False, True, False),
                                  page.keys_seen()[before:])
                    self.assertEqual(page.visible(), 'visible')
                    self.assertTrue(page.js('return document.hasFocus()'))
                    self.assertEqual(page.js('return [scrollX, scrollY]'), [0, 0])

    def check_ctrl_tab_stays_with_the_browser(self):
        # With one tab open the game never hears of it: no keydown of Tab reaches the page, and
        # Alt+PageDown pressed after it turns the page once.
        page = self.start()
        self.keyboard_on_the_page(page)
        page.press('ctrl+Tab', 'alt+Next')
        try:
            tp.wait_for(lambda: any(k[:2] == ('keyup', 'PageDown') for k in page.keys_seen()),
                        'Alt+PageDown on the page')
        except AssertionError:
            self.fail(f'the page got {page.keys_seen()}')
        tp.wait_for(lambda: page.shown_page() == 'solution', 'the solution page', timeout=20)
        # (Firefox hands the page Tab's release, after Ctrl's: a release alone does nothing.)
        self.assertEqual([k for k in page.keys_seen() if k[:2] == ('keydown', 'Tab')], [])
        # With two, it takes the browser to the other tab, and still not a key to the game.
        page.open_tab()
        page.press('ctrl+Tab')
        tp.wait_for(lambda: page.visible() == 'hidden', 'the game\'s tab left for the other')
        self.assertEqual([k for k in page.keys_seen() if k[:2] == ('keydown', 'Tab')], [])


# The keys held, with the keys pressed before them (the driver's, which never repeat); the X
# server's key and the DOM's key held; what the live region says from the hold on, the last of it
# the answer to a key pressed after the hold (Up, at the grid's edge: every key held before it
# has then been taken); and pictures the screen must show after it (widget, picture).
HELD = (
    ('«1» on «Белый дом»: one placement', ['Tab'], '1', '1',
     ['Дом 1: Белый дом.', 'Край палитры.'],
     # On house 1 of its row; «Голубой дом», focused after it, still in the palette.
     [('Image26', 'item01'), ('Image02', 'item02')]),
    ('Space on «Белый дом»: one pick', ['Tab'], 'space', ' ',
     ['Взята картинка Белый дом.', 'Край палитры.'], []),
    ('Space on a cell, «Белый дом» in hand: one placement', ['Tab', 'Space', 'Tab'], 'space', ' ',
     ['Дом 1: Белый дом.', 'Край доски.'], [('Image26', 'item01')]),
    ('Enter on a cell, «Белый дом» in hand: one placement', ['Tab', 'Space', 'Tab'], 'Return',
     'Enter', ['Дом 1: Белый дом.', 'Край доски.'], [('Image26', 'item01')]),
)
REPEATS = 6   # repeated keydowns the page sees while the key is held


class HeldCases:
    def start_held(self, keys, edge):
        """The page on an X server that repeats held keys, the solution page open, the keys
        `keys` pressed, then Up, which says `edge` (the focus in a grid's top row): every
        message of those keys has then been said."""
        page = self.start(repeat=True)
        page.open_solution_page()
        self.keyboard_on_the_page(page, tab=1)
        for name in keys + ['Up']:
            page.key(name)
        # (Keys quicker than the page's messages are said in one.)
        tp.wait_for(lambda: tp.heard(page)[-1:] and tp.heard(page)[-1].endswith(edge),
                    f'«{edge}» after {keys} and Up')
        return page

    def hold(self, page, x_key, dom_key):
        """Holds `x_key` until the page has seen REPEATS repeated keydowns of it, then lets go;
        returns every keydown of it the page saw."""
        before = len(page.keys_seen())

        def downs():
            return [k for k in page.keys_seen()[before:] if k[:2] == ('keydown', dom_key)]
        page.xvfb.run('xdotool', 'keydown', x_key)
        try:
            tp.wait_for(lambda: sum(k[2] for k in downs()) >= REPEATS,
                        f'{REPEATS} repeated keydowns of {dom_key!r} on the page', timeout=30)
        finally:
            page.xvfb.run('xdotool', 'keyup', x_key)
        tp.wait_for(lambda: any(k[:2] == ('keyup', dom_key) for k in page.keys_seen()[before:]),
                    f'{dom_key!r} let go')
        return downs()

    def test_held_keys_act_once(self):
        for what, keys, x_key, dom_key, said, drawn in HELD:
            with self.subTest(what):
                page = self.start_held(keys, said[-1])
                heard_before = len(tp.heard(page))
                downs = self.hold(page, x_key, dom_key)
                self.assertFalse(downs[0][2], 'the first keydown is no repeat')
                page.key('Up')
                tp.wait_for(lambda: len(tp.heard(page)) - heard_before >= len(said) and
                            tp.heard(page)[-1] == said[-1], f'«{said[-1]}» after the hold')
                self.assertEqual(tp.heard(page)[heard_before:], said,
                                 f'{len(downs)} keydowns of {dom_key!r}')
                # Within the keyboard's frame, which the focused one of them shows.
                image = page.screenshot()
                for name, item in drawn:
                    x, y, w, h = tp.widget(name)
                    shown = page.crop(image, (x + 8, y + 8, w - 16, h - 16))
                    self.assertLess(tp.difference(shown, tp.picture(item, 1)[8:-8, 8:-8]), 8,
                                    f'{item} on {name}')

    def test_held_arrow_moves_on(self):
        # The control: an arrow held moves on with every repeat. From «Белый дом» the row's end
        # lies four places on, where the palette says so.
        page = self.start_held(['Tab'], 'Край палитры.')
        heard_before = len(tp.heard(page))
        self.hold(page, 'Right', 'ArrowRight')
        tp.wait_for(lambda: 'Край палитры.' in tp.heard(page)[heard_before:],
                    'the palette\'s edge reached by the held arrow')


class TestFirefox(Cases, HeldCases, unittest.TestCase):
    Page = FirefoxKeys

    def test_ctrl_tab_stays_with_the_browser(self):
        self.check_ctrl_tab_stays_with_the_browser()


class TestChromium(Cases, HeldCases, unittest.TestCase):
    Page = ChromiumKeys

    def test_ctrl_tab_stays_with_the_browser(self):
        self.check_ctrl_tab_stays_with_the_browser()


class TestWebKit(Cases, HeldCases, unittest.TestCase):
    # (WebKitGTK hands Ctrl+Tab to the page, and GTK then takes the keyboard from it.)
    Page = WebKitKeys


if __name__ == '__main__':
    harness.run()
