#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca itself says while the game is played by keyboard alone.

Runs under a11y-session.sh (a D-Bus session with the accessibility bus, Xvfb, Qt's bridge on).
Starts a small window manager (openbox), Debian's Orca with a debug log, speaking Russian through
speech-dispatcher's dummy module into ALSA's null device (every setting in a home of the test's
own), then the game. It reads the fifteen clues off the conditions page and solves them, plays a
lost game and a won one with xdotool keys, ends Orca and reads from its log what it SPOKE for each
step: entering the solution page, a pick, Escape, another pick, a drop on an empty cell and on a
covered one, the wrong and the right 25th drop, «Сброс», the rules under the board read by flat
review; and that the running score was never spoken before a verdict.

Usage: a11y-session.sh python3 tst_orca.py PROGRAM
"""

import datetime
import itertools
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from a11ycheck import Failure, check, missing


try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    missing("tst_orca", f"python3-pyatspi ({error})")

WINDOW_TITLE = "Задача Квелдора"
KEY_DELAY_MS = 60   # between the keys of one move
SETTLE = 1.0        # seconds for Orca to speak what a checked step caused

# The palette as the player sees it: row by row (one category a row), left to right.
PALETTE = [
    ["Белый дом", "Голубой дом", "Жёлтый дом", "Зелёный дом", "Красный дом"],
    ["Англичанин Дарнвуд", "Датчанин Вельбю", "Немец Гренцель", "Норвежец Тьёрдаль",
     "Швед Линдквар"],
    ["Конь", "Кошка", "Петух", "Рыба", "Собака"],
    ["Вода", "Кофе", "Молоко", "Пиво", "Чай"],
    ["Dunhill", "Rothmans", "Pall Mall", "Marlboro", "Winfield"],
]
ITEMS = [item for row in PALETTE for item in row]
CATEGORIES = ["цвет дома", "жилец", "животное", "напиток", "сигареты"]

# The clues as the conditions page words them, each read as a rule about the houses (0 is the
# first house, at the left) of the items it names.
SAME, NEXT, LEFT_OF, IN_HOUSE = "same", "next", "left of", "in house"
CLUES = {
    "Англичанин живет в красном доме.": (SAME, "Англичанин Дарнвуд", "Красный дом"),
    "Швед держит собаку.": (SAME, "Швед Линдквар", "Собака"),
    "Датчанин пьет чай.": (SAME, "Датчанин Вельбю", "Чай"),
    "Зеленый дом стоит слева от белого.": (LEFT_OF, "Зелёный дом", "Белый дом"),
    "Жилец зеленого дома пьет кофе.": (SAME, "Зелёный дом", "Кофе"),
    "Человек, который курит Pall Mall, держит птицу.": (SAME, "Pall Mall", "Петух"),
    "Жилец из среднего дома пьет молоко.": (IN_HOUSE, "Молоко", 2),
    "Жилец из желтого дома курит Dunhill.": (SAME, "Жёлтый дом", "Dunhill"),
    "Норвежец живет в первом доме.": (IN_HOUSE, "Норвежец Тьёрдаль", 0),
    "Курильщик Marlboro живет около того, кто держит кошку.": (NEXT, "Marlboro", "Кошка"),
    "Человек, который содержит лошадь, живет около того, кто курит Dunhill.":
        (NEXT, "Конь", "Dunhill"),
    "Курильщик сигарет Winfield пьет пиво.": (SAME, "Winfield", "Пиво"),
    "Норвежец живет около голубого дома.": (NEXT, "Норвежец Тьёрдаль", "Голубой дом"),
    "Немец курит Rothmans.": (SAME, "Немец Гренцель", "Rothmans"),
    "Курильщик Marlboro живет по соседству с человеком, который пьет воду.":
        (NEXT, "Marlboro", "Вода"),
}



def holds(rule, house):
    kind, a, b = rule
    if kind == IN_HOUSE:
        return house[a] == b if a in house else None
    if a not in house or b not in house:
        return None
    return {SAME: house[a] == house[b], NEXT: abs(house[a] - house[b]) == 1,
            LEFT_OF: house[a] + 1 == house[b]}[kind]


def solve(rules):
    """Every assignment of houses to items that keeps all `rules`: category by category, each a
    permutation, dropped as soon as a rule it completes fails."""
    solutions = []

    def extend(row, house):
        if row == len(PALETTE):
            solutions.append(dict(house))
            return
        for order in itertools.permutations(range(5)):
            trial = dict(house, **dict(zip(PALETTE[row], order)))
            if all(holds(rule, trial) is not False for rule in rules):
                extend(row + 1, trial)
    extend(0, {})
    return solutions


def wait_for_app(name, timeout):
    """The application called `name` on the accessibility bus, once it is there."""
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        app = next((a for a in desktop if a is not None and a.name == name), None)
        if app is not None:
            return app
        time.sleep(0.2)
    raise Failure(f"{name} never showed up on the accessibility bus")


def read_clues(program):
    """The fifteen clues off the conditions page, as the running game shows them to a reader."""
    texts, stack = {}, [wait_for_app(os.path.basename(program), 15)]
    while stack:
        node = stack.pop()
        if node.getRole() == pyatspi.ROLE_TEXT and node.name.startswith("Подсказки с"):
            text = node.queryText()
            texts[node.name] = text.getText(0, text.characterCount)
        elif node.getRole() != pyatspi.ROLE_TEXT:
            stack.extend(child for child in node if child is not None)
    check(len(texts) == 2, f"the conditions page shows the clues in {sorted(texts)}")
    joined = " ".join(texts[name] for name in sorted(texts, key=lambda n: int(n.split()[2])))
    clues = [" ".join(c.split()) for c in re.split(r"(?:^|\s)\d+\.\s", joined) if c.strip()]
    check(len(clues) == 15, f"{len(clues)} clues read, not 15: {clues}")
    unknown = [c for c in clues if c not in CLUES]
    check(not unknown, f"clues the test cannot read: {unknown}")
    return [CLUES[c] for c in clues]


def prepare_home(home):
    """Settings for speech-dispatcher, ALSA and Orca in the test's own home: Russian, the dummy
    speech module, the null sound device; Orca starts as if set up before (no first-run dialog)."""
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=f"{home}/.config",
               XDG_DATA_HOME=f"{home}/.local/share", XDG_CACHE_HOME=f"{home}/.cache",
               LANG="ru_RU.UTF-8", LANGUAGE="ru", LC_ALL="ru_RU.UTF-8")
    os.makedirs(f"{home}/.config/speech-dispatcher")
    os.makedirs(f"{home}/.local/share/orca")
    with open(f"{home}/.asoundrc", "w") as f:
        f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
    with open(f"{home}/.config/speech-dispatcher/speechd.conf", "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                'AudioOutputMethod "alsa"\nDefaultLanguage "ru"\nTimeout 2\n')
    with open(f"{home}/.local/share/orca/user-settings.conf", "w") as f:
        # Orca fills in every setting not given here with its defaults.
        json.dump({"general": {"enableSpeech": True, "speechServerFactory":
                               "speechdispatcherfactory", "speechServerInfo": None,
                               "startingProfile": ["Default", "default"],
                               "activeProfile": ["Default", "default"]},
                   "profiles": {"default": {"profile": ["Default", "default"],
                                            "pronunciations": {}, "keybindings": {}}},
                   "pronunciations": {}, "keybindings": {}}, f)
    return env


class Session:
    """Openbox, Orca and the game; the keys and the clock marks of each checked step."""

    def __init__(self, program, home):
        self.home = home
        self.env = prepare_home(home)
        self.log = f"{home}/orca-debug.log"
        self.processes = []
        self.sent = []   # the local time each batch of keys went out
        self.steps = []  # (name, index into sent of the step's keys)
        self.start("openbox")
        time.sleep(0.5)
        self.orca = self.start("orca", f"--debug-file={self.log}")
        # Orca's log is written in blocks, so Orca is known to be up by its place on the bus.
        wait_for_app("orca", 30)
        time.sleep(1)
        self.start(program)
        window = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", WINDOW_TITLE],
            check=True, capture_output=True, text=True, timeout=20).stdout.split()[0]
        subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True, timeout=10)
        time.sleep(1.5)  # Orca presents the new window before the first key

    def start(self, *command):
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        self.processes.append(process)
        return process

    def keys(self, *keys, settle=0.15):
        self.sent.append(datetime.datetime.now().time())
        subprocess.run(["xdotool", "key", "--delay", str(KEY_DELAY_MS), *keys], check=True,
                       timeout=30)
        time.sleep(settle)

    def step(self, name, *keys, settle=SETTLE):
        """Keys whose speech is checked: Orca is given time to finish with what came before.
        What it says from then until the next keys go out is the step's."""
        time.sleep(settle)
        self.steps.append((name, len(self.sent)))
        self.keys(*keys, settle=settle)

    def step_times(self):
        """(name, start, end) of each step: from its keys to the next ones sent."""
        end_of_run = datetime.time.max
        return [(name, self.sent[i], self.sent[i + 1] if i + 1 < len(self.sent) else end_of_run)
                for name, i in self.steps]

    def close(self):
        """Ends Orca first (its log is complete once it has ended), then the rest."""
        for process in [self.orca] + [p for p in reversed(self.processes) if p is not self.orca]:
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
                try:
                    process.wait(15)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def spoken(self):
        """(time, text) of every SPEECH OUTPUT line of Orca's log."""
        # "12:00:00.123456 - SPEECH OUTPUT: 'Белый дом.'{'established': False}"; a key's echo
        # has a blank before the voice, a line of the flat review a list of voices.
        line = re.compile(r"^(\d\d):(\d\d):(\d\d)\.(\d+) - SPEECH OUTPUT: '(.*?)' ?[{[]", re.M)
        with open(self.log, errors="replace") as f:
            return [(datetime.time(int(h), int(m), int(s), int(us)), text)
                    for h, m, s, us, text in line.findall(f.read())]


class Player:
    """Keyboard play: the palette hands the focus to its first item still there, the board to
    the cell it had last."""

    def __init__(self, session, house_of):
        self.session = session
        self.house_of = house_of
        self.cell = (0, 0)  # (house, row) the board's focus is on

    def to_cell(self, house, row):
        keys = []
        h, r = self.cell
        keys += ["Right" if house > h else "Left"] * abs(house - h)
        keys += ["Down" if row > r else "Up"] * abs(row - r)
        self.cell = (house, row)
        return keys

    def place(self, item, house, first=False, checked=None):
        """From the board (or, `first`, from the palette's entry) picks `item`, which must be
        the palette's first item still there, and puts it on house `house` of its row."""
        row = ITEMS.index(item) // 5
        if not first:
            self.session.keys("shift+Tab")
        self.session.keys("space")
        self.session.keys("Tab", *self.to_cell(house, row))
        if checked:
            self.session.step(checked, "space")
        else:
            self.session.keys("space", settle=0.25)


def expect(spoken, steps, name, wanted):
    """What Orca spoke during step `name` includes each of `wanted`, in that order."""
    _, start, end = next(s for s in steps if s[0] == name)
    said = [text for when, text in spoken if start <= when <= end]
    at = 0
    for text in wanted:
        found = [i for i, s in enumerate(said[at:], at) if re.fullmatch(text, s)]
        check(found, f"{name}: Orca did not say {text!r}; it said {said}")
        at = found[0] + 1
    print(f"{name}: {' | '.join(said)}")
    return said


def main():
    program = sys.argv[1]
    for tool in ("orca", "openbox", "speech-dispatcher", "xdotool"):
        if not shutil.which(tool):
            missing("tst_orca", tool)
    with tempfile.TemporaryDirectory(prefix="tst_orca.") as home:
        session = Session(program, home)
        try:
            solutions = solve(read_clues(program))
            check(len(solutions) == 1, f"the clues allow {len(solutions)} answers, not one")
            house = solutions[0]
            player = Player(session, house)
            order = ITEMS  # the palette's entry is always the next item in reading order

            # The page is filled as it is first opened: a moment longer.
            session.step("entering the solution page", "ctrl+Tab", settle=2 * SETTLE)
            session.step("entering the palette", "Tab")
            session.step("a pick", "space")
            session.step("Escape", "Escape")
            session.keys("space")
            session.keys("Right", settle=SETTLE)
            session.step("another pick", "space")
            session.keys("Escape", "Left")

            # Lost: "Голубой дом" covers "Белый дом" on its right cell, its own stays empty.
            lost = dict(house)
            lost["Голубой дом"] = house["Белый дом"]
            for i, item in enumerate(order):
                checked = {0: "a drop on an empty cell", 1: "a drop on a covered cell",
                           24: "a wrong 25th drop"}.get(i)
                player.place(item, lost[item], first=(i == 0), checked=checked)

            # «Сброс»: from the board, Tab passes «Закрыть» and the three fields.
            session.keys(*["Tab"] * 5)
            session.step("«Сброс»", "space")
            session.keys(*["shift+Tab"] * 6)
            for i, item in enumerate(order):
                player.place(item, house[item], first=(i == 0),
                             checked="a right 25th drop" if i == 24 else None)
            # The rules under the board, read line by line with Orca's flat review (keypad 8 the
            # line, keypad 9 the next one) from the focused cell: no Tab stop is needed.
            session.step("the rules by flat review", "KP_Up", *["KP_Prior"] * 20)
            time.sleep(SETTLE)
        finally:
            session.close()
            if os.environ.get("KVELDOR_ORCA_LOG"):  # kept for a look at all Orca did
                shutil.copy(session.log, os.environ["KVELDOR_ORCA_LOG"])

        spoken = session.spoken()
        steps = session.step_times()
        blue_cell = f"Дом {house['Белый дом'] + 1}, цвет дома"
        expect(spoken, steps, "entering the solution page",
               ["Решение и результаты вкладка страницы."])
        expect(spoken, steps, "entering the palette", ["Белый дом."])
        expect(spoken, steps, "a pick", ["Взята картинка Белый дом."])
        expect(spoken, steps, "Escape", ["Картинка Белый дом возвращена на место."])
        expect(spoken, steps, "another pick",
               ["Картинка Белый дом возвращена на место. Взята картинка Голубой дом."])
        expect(spoken, steps, "a drop on an empty cell", [f"{blue_cell}: Белый дом."])
        expect(spoken, steps, "a drop on a covered cell",
               [f"{blue_cell}: Голубой дом вместо картинки Белый дом."])
        time_ = r"[0-9:]+(?: [AP]M)?"
        last = ITEMS[-1]
        last_cell = f"Дом {house[last] + 1}, {CATEGORIES[4]}: {last}"
        expect(spoken, steps, "a wrong 25th drop",
               [rf"{last_cell}\. ОТВЕТ НЕВЕРНЫЙ! Сумма очков=95\. Количество попыток: 1\. "
                rf"Время окончания последней папытки: {time_}\. Общее время: {time_}\."])
        expect(spoken, steps, "«Сброс»",
               [r"Доска очищена, все картинки снова в палитре\. "
                r"Количество попыток: 1\."])
        expect(spoken, steps, "a right 25th drop",
               [rf"{last_cell}\. ОТВЕТ ВЕРНЫЙ! Сумма очков=100\. Количество попыток: 2\. "
                rf"Время окончания последней папытки: {time_}\. Общее время: {time_}\."])
        expect(spoken, steps, "the rules by flat review",
               [r".*Внимание! Каждую картинку можно переместить только ОДИН раз.*",
                r".*За правильный ответ даётся 100 баллов\. За каждую ошибку вычитается 1 балл\..*"])
        # The running score is heard only with a verdict; the noise is gone.
        # (The flat review at the end reads the score line the page then shows.)
        review = next(start for name, start, _ in steps if name == "the rules by flat review")
        scores = [t for when, t in spoken if "очков" in t and when < review]
        check(len(scores) == 2 and all("ОТВЕТ" in t for t in scores),
              f"the score was spoken outside a verdict: {scores}")
        for noise in ("панель с уровнями", "кнопка"):
            noisy = [t for _, t in spoken
                     if noise in t and not t.startswith(("Закрыть", "Сброс"))]
            check(not noisy, f"Orca said {noise!r}: {noisy[:3]}")
        print(f"Orca spoke {len(spoken)} times; every checked step as expected")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
