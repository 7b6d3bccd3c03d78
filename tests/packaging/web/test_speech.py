#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a browser's screen reader hears: every kind of message the game puts in the page's live
region, in headless Chromium, checked against the words the players' section of README.md gives
them, typed here as a player would read them (not taken from the game's own code, which could
not then be caught saying the wrong thing).

Usage: test_speech.py --site FOLDER --layout LAYOUT.json --fonts FOLDER [unittest options]
(the same options as test_page.py, whose page and helpers it uses)
"""

import re
import sys
import unittest

import harness
import test_page as tp


class SpeechPage(tp.Page):
    """Chromium with the game, and the keys a keyboard player uses besides: Escape and digits."""
    KEYS = {**tp.Page.KEYS, 'Escape': ('Escape', 'Escape', 27, ''),
            **{str(d): (str(d), f'Digit{d}', 48 + d, str(d)) for d in range(10)}}


# The live region holds one message at a time: each step's message differs from the one before,
# so that a message left over (or a step that said nothing) cannot pass for the next.
# (keys, with "+" for Shift; the message heard)
MOVES_AND_CUES = (
    (['Tab', 'Up'], 'Край палитры.'),
    (['Space'], 'Взята картинка Белый дом.'),
    (['Escape'], 'Картинка Белый дом возвращена на место.'),
    (['Space'], 'Взята картинка Белый дом.'),
    # The result first: the new pick, then the one put back for it.
    (['Right', 'Space'], 'Взята картинка Голубой дом. Картинка Белый дом возвращена на место.'),
    (['Escape'], 'Картинка Голубой дом возвращена на место.'),
    (['Left', 'Space'], 'Взята картинка Белый дом.'),
    # The board's first visit starts at its first cell, house 1's colour, and says once what is
    # in hand.
    (['Tab'], 'В руке картинка Белый дом.'),
    # In its own category's row the row goes without saying.
    (['Space'], 'Дом 1: Белый дом.'),
    # Back on the palette its first picture still there: Голубой дом.
    (['+Tab', 'Space'], 'Взята картинка Голубой дом.'),
    (['Tab'], 'В руке картинка Голубой дом.'),
    (['Space'], 'Дом 1: Голубой дом вместо картинки Белый дом.'),
    (['Space'], 'Картинка не взята.'),
    (['Up'], 'Край доски.'),
    (['0'], 'Цвет дома: дом 1 Голубой дом, дом 2 пусто, дом 3 пусто, дом 4 пусто, '
            'дом 5 пусто.'),
    # A digit on the palette places its picture (Жёлтый дом, the first one left) and the focus
    # goes on to the next, which the reader hears from the page's mirror (test_mirror.py), as a
    # desktop reader does from the focus: the live region says the placement alone.
    (['+Tab', '3'], 'Дом 3: Жёлтый дом.'),
)

TIME = r'\d\d:\d\d:\d\d'   # Russian times of day and durations: two digits each


class TestSpeech(unittest.TestCase):
    def start(self):
        page = SpeechPage()
        self.addCleanup(page.close)
        page.find_client()
        page.open_solution_page()
        return page

    def heard(self, page, expected, what):
        """Waits for the live region to say `expected` (a string, or a compiled pattern that
        must match all of it)."""
        def says():
            text = page.live_region()
            if isinstance(expected, str):
                return text == expected
            return expected.fullmatch(text) is not None
        try:
            tp.wait_for(says, what, timeout=20)
        except AssertionError:
            self.fail(f'{what}: the live region says «{page.live_region()}», '
                      f'expected «{getattr(expected, "pattern", expected)}»')

    def press(self, page, keys):
        for key in keys:
            page.key(key.lstrip('+'), shift=key.startswith('+'))

    def test_moves_and_cues_by_keyboard(self):
        page = self.start()
        before = page.live_region()
        for keys, message in MOVES_AND_CUES:
            self.assertNotEqual(message, before, 'a step must change the live region')
            self.press(page, keys)
            self.heard(page, message, f'after {" ".join(keys)}')
            before = message

    def test_verdict_with_its_lines_then_reset(self):
        # The right answer by digits: each palette picture, in order, to its house.
        page = self.start()
        page.key('Tab')
        for slot in range(1, 25):
            cell = next(c for c in range(26, 51) if tp.right_slot(c) == slot)
            house = (cell - 26) % 5 + 1
            page.key(str(house))
            # Each placement heard before the next key (keys quicker than that are heard as one
            # message): the cell alone, the picture the focus went on to left to the mirror.
            self.heard(page, re.compile(re.escape(f'Дом {house}: ') + r'[^.]+\.'),
                       f'picture {slot} placed by its digit')
        page.key('5')
        # The verdict first of all, the lines that have appeared on the page, then the 25th
        # placement (Winfield, house 5's cigarettes).
        self.heard(page, re.compile(
            re.escape('ОТВЕТ ВЕРНЫЙ! Сумма очков=100. '
                      'Количество попыток: 1. Время окончания последней папытки: ') + TIME +
            re.escape('. Общее время: ') + TIME + re.escape('. Дом 5: Winfield.')),
            'the verdict')
        page.click(*tp.centre(tp.widget('btnClean')))
        self.heard(page, 'Доска очищена, все картинки снова в палитре. Количество попыток: 1.',
                   'after «Сброс»')


if __name__ == '__main__':
    harness.run()
