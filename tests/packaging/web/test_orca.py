#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca says while the page is played in Firefox ESR and in Chromium, each headed on the
Xvfb of the screen-reader session, by real keys.

Runs under tests/window/accessibility/a11y-session.sh --own-user (an X server without key repeat,
a D-Bus session with the accessibility bus; run by root, all of it under a user of its own, as
Orca will not start beside another Orca of the same user). Starts openbox and Orca with its
debug log, speaking Russian through speech-dispatcher's dummy module, as tst_orca does (whose
log reader and settings this uses), then each browser in turn with its accessibility on
(Firefox: GNOME_ACCESSIBILITY; Chromium: --force-renderer-accessibility), full screen, on the
page served on 127.0.0.1. The keys are xdotool's, sent to the X server as a keyboard's are: Orca
takes them before the browser does, as it takes a player's. No key goes out before Orca's log
shows every key event sent before it, and each step waits for what Orca says of it, never for a
set time.

In each browser: a game won by the houses' digits (each picture from the palette by its house's
number), one lost by Space, Tab, Shift+Tab and the arrows; each move heard once, in its order, in
the words typed here, and the verdict with its lines; Orca's own keys (where-am-I on keypad Enter,
browse-mode letters, commands with Orca's modifier) change nothing in the game, on the palette and
on the board with a picture in hand. Prints the seconds of speech per digit placement (espeak-ng's
Russian voice timing every utterance from the placing key to the next key, as tst_orca does) and
before the verdict, in each browser.

Usage: a11y-session.sh --own-user test_orca.py --site FOLDER --layout LAYOUT.json --fonts FOLDER
       [unittest options]
"""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', '..', 'window', 'accessibility'))

import harness  # noqa: E402
import test_engines  # noqa: E402
import test_page as tp  # noqa: E402
import tst_orca  # noqa: E402
from tst_orca import CATEGORIES, ITEMS, PATIENCE, Log  # noqa: E402

KEY_DELAY_MS = 60   # between the keys of one batch, as a quick player types
ORCA = 'KP_Insert'  # Orca's modifier in its desktop layout

# The reader's own keys: where-am-I twice (the detailed one), browse mode's letters for the next
# heading, link and button, Orca's title and time commands. None of them picks up or places.
READER_KEYS = ['KP_Enter', 'KP_Enter', 'h', 'k', 'b', f'{ORCA}+KP_Enter', f'{ORCA}+t']
# What a pick, a put-back, a placement or a verdict says.
ACTED = r'.*(Взята|возвращена|Дом \d: |Дом \d, [а-я ]+: (?!пусто)|ОТВЕТ).*'

# A time of day and a duration as the browser's language writes them (Chromium takes it from
# the session's locale: 3:47:43 AM, 0:00:28).
TIME = r'\d?\d:\d\d:\d\d(?: [AP]M)?'
VERDICT = (r'ОТВЕТ {}! Сумма очков={}\. Количество попыток: {}\. '
           rf'Время окончания последней папытки: {TIME}\. Общее время: {TIME}\. ')


def placed(house, item, covered=None):
    """What a placement of `item` in its own row says, as a pattern."""
    return re.escape(f'Дом {house + 1}: {item}' +
                     (f' вместо картинки {covered}' if covered else '') + '.')


def solution():
    """Each item's house (0 to 4), from the layout: the palette's slot n is ITEMS[n - 1], the
    board's cells 26 to 50 row by row."""
    return {ITEMS[tp.right_slot(cell) - 1]: (cell - 26) % 5 for cell in range(26, 51)}


class Reader:
    """Openbox and Orca in the session, the keys sent through the X server and what Orca says of
    them (tst_orca's Log). One for all browsers."""

    def __init__(self, home):
        self.home = home
        self.env = tst_orca.prepare_home(home)
        self.log = Log(os.path.join(home, 'orca-debug.log'))
        self.key_events = 0
        self.open_step = None
        self.processes = []
        self.output = open(os.path.join(home, 'reader-output.txt'), 'w+')
        self.start('openbox')
        self.orca = self.start('orca', f'--debug-file={self.log.path}')
        tp.wait_for(lambda: self.orca.poll() is not None or
                    any(t.startswith('Чтение с экрана включено') for t in self.log.since(0)),
                    'Orca saying it runs', timeout=PATIENCE)
        if self.orca.poll() is not None:
            self.output.seek(0)
            raise AssertionError(f'Orca ended as it started: {self.output.read()[-2000:]}')

    def start(self, *command, env=None):
        process = subprocess.Popen(command, env=env or self.env, stdout=self.output,
                                   stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def close(self):
        tst_orca.end_processes(self.orca, self.processes)
        self.output.close()

    def keys(self, *keys):
        """Sends `keys` once Orca has taken every key event sent before them; returns the mark
        of what Orca said before them. A key Orca had not seen yet could reach the browser ahead
        of Orca's answer to an earlier one."""
        what = f'the keys {" ".join(keys)}'
        deadline = time.monotonic() + PATIENCE
        while self.log.key_events < self.key_events:
            if time.monotonic() > deadline:
                raise AssertionError(f'before {what}: Orca took {self.log.key_events} of the '
                                     f'{self.key_events} key events sent so far')
            time.sleep(0.05)
            self.log.read()
        mark = self.log.mark()
        self.close_step(mark)
        if keys:
            subprocess.run(['xdotool', 'key', '--delay', str(KEY_DELAY_MS), *keys], check=True,
                           env=self.env, timeout=PATIENCE)
        self.key_events += sum(2 * len(key.split('+')) for key in keys)
        return mark

    def step(self, what, keys, *wanted):
        """Sends `keys` and waits until Orca has said each of `wanted`, in that order; none of
        them may come twice up to the next key (checked then). Returns what Orca said."""
        keys = [keys] if isinstance(keys, str) else keys
        mark = self.keys(*keys)
        try:
            end = self.log.wait(mark, list(wanted), what)
        except tst_orca.Failure as failure:
            raise AssertionError(str(failure)) from None
        said = self.log.since(mark, end)
        self.open_step = (what, mark, list(wanted))
        print(f'  {what}: {" | ".join(said)}', flush=True)
        return said

    def close_step(self, end):
        if self.open_step:
            what, mark, wanted = self.open_step
            self.open_step = None
            twice = self.log.twice(mark, end, wanted)
            if twice:
                raise AssertionError(f'{what}: Orca said {twice} twice: '
                                     f'{self.log.since(mark, end)}')

    def settle(self):
        """Waits for Orca to have taken every key sent and checks the last step."""
        self.keys()


reader = None  # the session's Reader, made by setUpModule


def setUpModule():
    global reader
    for tool in ('orca', 'openbox', 'speech-dispatcher', 'xdotool', 'espeak-ng'):
        if not shutil.which(tool):
            raise unittest.SkipTest(f'{tool} is missing (scripts/web.sh installs it)')
    home = tempfile.mkdtemp(prefix='test_orca.')
    reader = Reader(home)


def tearDownModule():
    if reader:
        reader.close()
        kept = os.environ.get('KVELDOR_ORCA_LOG')
        if kept:
            shutil.copy(reader.log.path, kept)
        shutil.rmtree(reader.home, ignore_errors=True)


def browser_env():
    """The browsers' environment: the session's, Orca's Russian settings' home, the toolkit's
    accessibility on."""
    return {**reader.env, 'GNOME_ACCESSIBILITY': '1', 'NO_AT_BRIDGE': '0'}


class FirefoxReaderPage(test_engines.FirefoxPage):
    """Firefox ESR on the session's X server, full screen, driven through WebDriver BiDi only to
    read the page."""
    name = 'firefox'

    def __init__(self):
        super().__init__(env=browser_env(), arguments=('--kiosk',),
                         prefs=(('browser.aboutwelcome.enabled', False),
                                ('datareporting.policy.firstRunURL', '')))

    def viewport_on_screen(self):
        return self.js('return [window.mozInnerScreenX, window.mozInnerScreenY]')


class ChromiumReaderPage:
    """Chromium on the session's X server, full screen, through chromium-driver (to read the
    page), its accessibility on for every page."""
    name = 'chromium'

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        self.work = tempfile.mkdtemp(prefix='kveldor-chromium-')
        options = webdriver.ChromeOptions()
        options.binary_location = '/usr/bin/chromium'
        for flag in ('--no-sandbox', '--force-renderer-accessibility', '--kiosk',
                     '--lang=ru-RU', '--no-first-run', '--password-store=basic',
                     f'--user-data-dir={self.work}/profile'):
            options.add_argument(flag)
        service = Service('/usr/bin/chromedriver', env=browser_env(),
                          log_output=subprocess.DEVNULL)
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.get(tp.server_url)

    def js(self, script):
        return self.driver.execute_script(script)

    def viewport_on_screen(self):
        return self.js('return [window.screenX + window.outerWidth - window.innerWidth,'
                       ' window.screenY + window.outerHeight - window.innerHeight]')

    def close(self):
        try:
            self.driver.quit()
        finally:
            shutil.rmtree(self.work, ignore_errors=True)


# The game's window, from the page: Qt's window element (in its screen's shadow root), once the
# page's mirror of it for a reader is there.
GAME_WINDOW = '''
  const host = document.querySelector('#screen #qt-shadow-container');
  const root = host && host.shadowRoot;
  const frame = root && root.querySelector('.qt-window.has-title');
  if (!frame || document.getElementById('screen').style.visibility !== 'visible' ||
      !frame.querySelector('[role=application]'))
    return null;
  const r = frame.getBoundingClientRect();
  return {frame: [r.left, r.top]};
'''


class Game:
    """One browser with the game's page and the reader's view of the moves."""

    def __init__(self, page):
        self.page = page
        self.window = tp.wait_for(lambda: page.js(GAME_WINDOW), "the game's window", PATIENCE)
        self.cell = (0, 0)  # the board's focus (house, row)
        self.board = {}     # (house, row): the item on it
        self.moves = []     # the words of each move, in their order
        self.begun = reader.log.mark()

    def click(self, x, y):
        """A real click at the point (x, y) of the game's client area."""
        vx, vy = self.page.viewport_on_screen()
        fx, fy = self.window['frame']
        border, title = 4, 18
        sx, sy = round(vx + fx + border + x), round(vy + fy + border + title + y)
        subprocess.run(['xdotool', 'mousemove', '--sync', str(sx), str(sy), 'click', '1'],
                       check=True, env=reader.env, timeout=PATIENCE)


    def open(self):
        """The solution page by a click on its tab, then Tab to the palette."""
        mark = reader.log.mark()
        self.click(*tp.centre(tp.layout['tabs'][1]))
        # Orca takes the click's events after a Tab sent at once: what it says of the tab would
        # come among the words of the next move.
        try:
            reader.log.wait(mark, [r'Решение и результаты вкладка страницы\.'], 'the click')
        except tst_orca.Failure as failure:
            raise AssertionError(str(failure)) from None
        reader.step('Tab to the palette', 'Tab', r'(.* )?Белый дом\.')

    def step(self, what, keys, result, focus=None):
        """A move: Orca says `result` once, and before it the `focus` the move went on to, if
        any, once. Orca 48 speaks a live region's words 0.1 s after their change reaches it (as
        it speaks an announcement on the desktop after the focus it came with: tst_orca), and
        speech-dispatcher queues both: each is heard whole."""
        self.moves.append(result)
        return reader.step(what, keys, *([rf'(.* )?{focus}'] if focus else []), result)

    def each_move_heard_once(self):
        """Orca's time command after the game, then each move's words must have been heard
        once in the whole game, in the moves' order: a message said again later than the next
        key is caught here."""
        reader.step("the time by Orca's command", f'{ORCA}+t', r'\d?\d:\d\d.*')
        reader.settle()
        said = [t for t in reader.log.since(self.begun, where_am_i=False)
                if any(re.fullmatch(m, t) for m in self.moves)]
        order = [next(m for m in self.moves if re.fullmatch(m, t)) for t in said]
        if order != self.moves:
            raise AssertionError(f'the moves were not heard once each in their order: {said}')

    def reader_keys_change_nothing(self, where):
        """Orca's own keys, one at a time, each taken by Orca before the next: none of them
        picks up, puts back or places a picture."""
        mark = reader.log.mark()
        before = self.page.js(test_engines.MIRROR)
        for key in READER_KEYS:
            reader.keys(key)
        reader.settle()
        acted = [t for t in reader.log.since(mark) if re.fullmatch(ACTED, t)]
        if acted:
            raise AssertionError(f"Orca's own keys {' '.join(READER_KEYS)} {where} acted in the "
                                 f'game: Orca said {acted}')
        # A move whose words Orca passed over still shows: the palette, the board, the focus.
        after = self.page.js(test_engines.MIRROR)
        if after != before:
            raise AssertionError(f"Orca's own keys {' '.join(READER_KEYS)} {where} changed the "
                                 f'game: {before} became {after}')
        print(f"  Orca's keys {where}: {' | '.join(reader.log.since(mark))}", flush=True)

    def go_to(self, house, row):
        """The board's focus moved to (house, row) by the arrows."""
        h, r = self.cell
        keys = (['Down' if row > r else 'Up'] * abs(row - r) +
                ['Right' if house > h else 'Left'] * abs(house - h))
        for key in keys:
            r += (key == 'Down') - (key == 'Up')
            h += (key == 'Right') - (key == 'Left')
            held = self.board.get((h, r))
            reader.step(f'{key} on the board', key, re.escape(
                f'Дом {h + 1}, {CATEGORIES[r]}: {held or "пусто"}.'))
        self.cell = (house, row)


def speech_figures(browser, told, length):
    """Prints the seconds of speech per placement by a digit (each utterance timed by espeak-ng's
    Russian voice), with and without Orca's echo of the key, and before the verdict."""
    for echo in (False, True):
        seconds = [sum(length(t) for t, kind in said if echo or kind != Log.ECHO)
                   for said in told]
        longest = max(range(len(seconds)), key=seconds.__getitem__)
        print(f'{browser}: seconds of speech per placement by its digit, '
              f'{"with" if echo else "without"} Orca\'s echo of the key: median '
              f'{statistics.median(seconds):.2f} s (goal: under 3 s), max '
              f'{seconds[longest]:.2f} s (placement {longest + 1}: '
              f'{" | ".join(t for t, kind in told[longest] if echo or kind != Log.ECHO)})',
              flush=True)
    last = [t for t, _ in told[-1]]
    verdict = next(i for i, t in enumerate(last) if t.startswith('ОТВЕТ'))
    before = sum(map(length, last[:verdict]))
    print(f'{browser}: the verdict begun after {before:.2f} s of speech from the 25th key '
          f'(goal: under 2 s), its echo included: {" | ".join(last[:verdict + 1])}', flush=True)


class OrcaCases:
    """The games, in each browser's subclass."""
    Page = None

    def start(self):
        page = self.Page()
        self.addCleanup(page.close)
        game = Game(page)
        game.open()
        return game

    def test_game_won_by_digits(self):
        game = self.start()
        house = solution()
        game.reader_keys_change_nothing('on the palette')
        told = []
        for i, item in enumerate(ITEMS):
            following = ITEMS[i + 1] if i + 1 < len(ITEMS) else None
            first = VERDICT.format('ВЕРНЫЙ', 100, 1) if following is None else ''
            mark = reader.log.mark()
            game.step(f'{item} by its digit', str(house[item] + 1),
                      first + placed(house[item], item),
                      re.escape(f'{following}.') if following else None)
            told.append(mark)
        reader.settle()
        ends = told[1:] + [reader.log.mark()]
        game.each_move_heard_once()
        said = [[(t, kind) for t, kind in reader.log.said[start:end] if kind != Log.WHERE]
                for start, end in zip(told, ends)]
        speech_figures(self.Page.name, said, tst_orca.SpeechLength(reader.home))

    def test_game_lost_by_space_tab_and_arrows(self):
        # Белый дом and Голубой дом change houses: a wrong answer.
        game = self.start()
        house = solution()
        white, blue = ITEMS[0], ITEMS[1]
        house[white], house[blue] = house[blue], house[white]
        for i, item in enumerate(ITEMS):
            row = ITEMS.index(item) // 5
            if i:
                reader.keys('shift+Tab')
            game.step(f'{item}: a pick', 'space', re.escape(f'Взята картинка {item}.'))
            game.step(f'{item}: the board', 'Tab', re.escape(f'В руке картинка {item}.'))
            if i == 0:
                game.reader_keys_change_nothing('on the board, a picture in hand')
            game.go_to(house[item], row)
            first = VERDICT.format('НЕВЕРНЫЙ', r'\d\d?', 1) if i == len(ITEMS) - 1 else ''
            game.step(f'{item}: placed by Space', 'space', first + placed(house[item], item))
            game.board[(house[item], row)] = item
        game.each_move_heard_once()


class TestOrcaFirefox(OrcaCases, unittest.TestCase):
    Page = FirefoxReaderPage


class TestOrcaChromium(OrcaCases, unittest.TestCase):
    Page = ChromiumReaderPage


if __name__ == '__main__':
    harness.run()
