#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What Orca itself says while the game is played by keyboard, with the reader's own commands.

Runs under `a11y-session.sh --own-user` (a D-Bus session with the accessibility bus, Xvfb without
key repeat, Qt's bridge on; run by root, all of it under a user of its own, since Orca will not
start beside another Orca of the same user). Starts a small window manager (openbox), Debian's
Orca with a debug log, speaking Russian through speech-dispatcher's dummy module into ALSA's null
device (every setting in a home of the test's own), then the game. It reads the fifteen clues off
the conditions page and solves them, then plays a lost game by Space and Enter (a pick on the
palette, a drop on the board) and a won one by the houses' numbers, with xdotool keys. Every
step waits for what Orca says to it (its log is read as Orca writes it), never for a set time,
and checks its words in their order, none of them twice: on the conditions page «Закрыть» saying
that it ends the game, each text box read whole as Tab brings the focus to it, every word once;
the window's title and status bar by Orca's commands, the page named first by Ctrl+Tab, the
palette's and the board's keys said as the keyboard enters them and on no move inside them, a
pick said once (not the picked item's new name as well), Escape, another pick, Shift+Tab back
from the board to the picture in hand, what is in hand said once on entering the board, drops
on an empty and on a covered cell, the short cues at an edge and on a cell with nothing in hand, the arrows, Home, End, Ctrl+Home, Ctrl+End, PageUp and
PageDown on the palette (placed pictures passed over) and on the board, each move heard as the
place alone, a board row read in house order, a placement by number told before the focus it
moves on, the wrong and the right 25th placement with the verdict first, «Сброс» taking the
focus from an empty palette, the clue list read whole after it, the rules under the board and
the clue list line by line by flat review; that Orca's where-am-I (keypad Enter twice) changes
nothing in the game, on a picture and on a cell with a picture in
hand, and right after a placement presents the picture the focus went on to; that the running
score is never spoken before a verdict. It prints the keys a placement took in the won game, and
the seconds of speech per placement in both games (each utterance timed by espeak-ng's Russian
voice), which must stay short. The game's words are checked as they are; where Orca's own differ
between releases (Orca 43 on Debian 12, Orca 48 on Debian 13: its words for an item's place, a
role name, the focus presented ahead of a message), the release's are expected.

Usage: a11y-session.sh --own-user python3 tst_orca.py PROGRAM
"""

import itertools
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import wave
from collections import Counter

from a11ycheck import Failure, check, missing


try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    missing("tst_orca", f"python3-pyatspi ({error})")

WINDOW_TITLE = "Задача Квелдора"
KEY_DELAY_MS = 60   # between the keys of one batch, as a quick player types
# How long Orca may take to say what a step caused before the step fails. Only a limit for a
# failure: every step goes on as soon as Orca has said it.
PATIENCE = 90
WHERE_AM_I_PAIRS = 10  # where-am-I twice, on a picture and again on a cell
ORCA = "KP_Insert"     # Orca's modifier key in its desktop layout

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
# What the palette and the board tell of their keys as the keyboard enters them, and what
# «Закрыть» says it does: the players' guide's words.
PALETTE_KEYS = ("Пробел или Enter берёт картинку, цифра от 1 до 5 ставит её в этот дом своего "
                "ряда, Esc возвращает взятую.")
BOARD_KEYS = ("Пробел или Enter ставит взятую картинку, цифра от 1 до 5 переходит к этому дому, "
              "0 читает ряд, Esc возвращает взятую.")
CLOSE = "Сразу завершает игру, ничего не сохраняется."
# The conditions page's text boxes in their Tab order.
BOXES = ["Введение", "Общие условия", "Подсказки с 1 по 8", "Подсказки с 9 по 15"]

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


def orca_release():
    """Orca's major version: its own words for a table, a status bar or a notification differ
    between releases (the game's own words do not). Orca 43 prints "43.1", Orca 48 "Orca version
    48.1, AT-SPI2 version: 2.56.2"."""
    printed = subprocess.run(["orca", "--version"], capture_output=True, text=True,
                             timeout=PATIENCE).stdout
    match = re.search(r"(\d+)\.\d+", printed)
    check(match, f"orca --version printed no version: {printed!r}")
    return int(match.group(1))


def wait_for_app(name, timeout, alive=None):
    """The application called `name` on the accessibility bus, once it is there. `alive`, if
    given, tells whether the program is still running: if it is not, waiting is over."""
    desktop = pyatspi.Registry.getDesktop(0)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        app = next((a for a in desktop if a is not None and a.name == name), None)
        if app is not None:
            return app
        if alive and not alive():
            return None
        time.sleep(0.2)
    raise Failure(f"{name} never showed up on the accessibility bus")


def text_boxes(program):
    """The text of every text box of the running game, by its name, as a reader gets it."""
    texts, stack = {}, [wait_for_app(os.path.basename(program), PATIENCE)]
    while stack:
        node = stack.pop()
        if node.getRole() == pyatspi.ROLE_TEXT:
            text = node.queryText()
            texts[node.name] = text.getText(0, text.characterCount)
        else:
            stack.extend(child for child in node if child is not None)
    return texts


def read_clues(texts):
    """The fifteen clues off the conditions page (`texts`: the text boxes by name)."""
    texts = {name: text for name, text in texts.items() if name.startswith("Подсказки с")}
    check(len(texts) == 2, f"the conditions page shows the clues in {sorted(texts)}")
    joined = " ".join(texts[name] for name in sorted(texts, key=lambda n: int(n.split()[2])))
    clues = [" ".join(c.split()) for c in re.split(r"(?:^|\s)\d+\.\s", joined) if c.strip()]
    check(len(clues) == 15, f"{len(clues)} clues read, not 15: {clues}")
    unknown = [c for c in clues if c not in CLUES]
    check(not unknown, f"clues the test cannot read: {unknown}")
    return [CLUES[c] for c in clues]


def prepare_home(home):
    """Settings for speech-dispatcher, ALSA and Orca in the test's own home: Russian, the dummy
    speech module, the null sound device; Orca starts as if set up before (no first-run dialog)
    and writes its log line by line, so that the test hears each line as Orca speaks it."""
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
    # Orca runs a user's customizations as it starts (its own way of changing it).
    with open(f"{home}/.local/share/orca/orca-customizations.py", "w") as f:
        f.write("from orca import debug\n"
                "if debug.debugFile:\n"
                "    debug.debugFile.reconfigure(line_buffering=True)\n")
    return env


def readable(pattern):
    """A pattern as a message shows it: without the escapes of re.escape."""
    return re.sub(r"\\(.)", r"\1", pattern)


class Log:
    """What Orca speaks, read from its debug log as Orca writes it: a list of (text, kind), kind
    being ECHO for Orca's echo of a key pressed, WHERE for its where-am-I, else None; what its
    where-am-I took for the focus; and how many key events Orca has answered."""

    ECHO, WHERE = "echo", "where-am-I"
    # "12:00:00.123456 - SPEECH OUTPUT: 'Белый дом.'{'established': False}" (Orca 48: a blank
    # before the voice, which Orca 43 leaves for its echo of a key); a line of the flat review
    # has a list of voices. Orca logs that it presents a key just before its echo of the key.
    LINE = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - SPEECH OUTPUT: '(.*?)' ?[{[]")
    PRESENTING_KEY = "DEFAULT: Presenting keyboard event"
    # "12:00:00.123456 - CONSUME:  True (Script indication)": Orca's answer to the program's
    # question whether it keeps a key event (each press and each release is asked about).
    ANSWER = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - CONSUME: +(True|False)\b")
    # Where-am-I begins its words with the object it presents: Orca 43 "SPEECH GENERATOR:
    # Starting basicWhereAmI generation for [list item | Белый дом] (...)", Orca 48 "SPEECH
    # GENERATOR: <generator> for [list item: 'Белый дом'] args: {'formatType': 'basicWhereAmI'…".
    # Its words end where Orca goes on to a key or an event.
    WHERE_SUBJECT = re.compile(r"\[[a-z ]+(?: \| ([^\]]*)|: '([^']*)')\]")
    WHERE_ENDS = ("KEYBOARD_EVENT", "EVENT MANAGER: Dequeued", PRESENTING_KEY)
    # "KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT": a key press or release as Orca 48 takes it
    # from the X server itself, whichever program has the focus (a browser asks Orca nothing).
    KEY_EVENT = re.compile(r"^KEYBOARD_EVENT: +type=ATSPI_KEY_(?:PRESSED|RELEASED)_EVENT")

    def __init__(self, path):
        self.path = path
        self.said = []
        self.where_am_i = []  # (index in said, the object presented)
        self.answered = 0
        self.key_events = 0  # presses and releases Orca has taken (KEY_EVENT)
        self._offset = 0
        self._partial = ""
        self._next_kind = None

    def read(self):
        try:
            with open(self.path, errors="replace") as f:
                f.seek(self._offset)
                chunk = f.read()
                self._offset = f.tell()
        except FileNotFoundError:
            return
        lines = (self._partial + chunk).split("\n")
        self._partial = lines.pop()
        for line in lines:
            match = self.LINE.match(line)
            if match:
                self.said.append((match.group(1), self._next_kind))
                if self._next_kind == self.ECHO:
                    self._next_kind = None
            elif "SPEECH GENERATOR:" in line and "WhereAmI" in line:
                subject = self.WHERE_SUBJECT.search(line)
                self.where_am_i.append((len(self.said), subject.group(1) or subject.group(2)
                                        if subject else line))
                self._next_kind = self.WHERE
            elif self.PRESENTING_KEY in line:
                self._next_kind = self.ECHO
            elif self.ANSWER.match(line):
                self.answered += 1
            elif self.KEY_EVENT.match(line):
                self.key_events += 1
            elif self._next_kind == self.WHERE and any(end in line for end in self.WHERE_ENDS):
                self._next_kind = None

    def mark(self):
        self.read()
        return len(self.said)

    def since(self, mark, end=None, where_am_i=True):
        """What Orca said from `mark` to `end`, less its echoes of the keys (and its where-am-I,
        unless `where_am_i`)."""
        self.read()
        return [text for text, kind in self.said[mark:end]
                if kind != self.ECHO and (where_am_i or kind != self.WHERE)]

    def wait_answered(self, count, what):
        """Waits until Orca has answered `count` key events in all."""
        deadline = time.monotonic() + PATIENCE
        while True:
            self.read()
            if self.answered >= count:
                return
            if time.monotonic() > deadline:
                raise Failure(f"{what}: Orca answered {self.answered} of the {count} key events "
                              "sent to the game so far")
            time.sleep(0.05)

    def wait_echo(self, mark, what):
        """Waits until Orca, since `mark`, has echoed a key; returns the mark past the echo."""
        deadline = time.monotonic() + PATIENCE
        while True:
            self.read()
            for at in range(mark, len(self.said)):
                if self.said[at][1] == self.ECHO:
                    return at + 1
            if time.monotonic() > deadline:
                raise Failure(f"{what}: Orca did not echo the key; it said {self.since(mark)}")
            time.sleep(0.05)

    def wait(self, mark, wanted, what, where_am_i=True):
        """Waits until Orca, since `mark`, has said each of the patterns `wanted`, in that order
        (its echoes of the keys aside, and its where-am-I unless `where_am_i`); returns the mark
        past the last one. Each said in another order fails at once."""
        deadline = time.monotonic() + PATIENCE
        while True:
            self.read()
            heard = [(at, text) for at, (text, kind) in enumerate(self.said) if at >= mark and
                     kind != self.ECHO and (where_am_i or kind != self.WHERE)]
            found = 0
            for at, text in heard:
                if re.fullmatch(wanted[found], text):
                    found += 1
                    if found == len(wanted):
                        return at + 1
            texts = [text for _, text in heard]
            if all(any(re.fullmatch(p, t) for t in texts) for p in wanted):
                raise Failure(f"{what}: Orca said {list(map(readable, wanted))} in another "
                              f"order: {texts}")
            if time.monotonic() > deadline:
                raise Failure(f"{what}: Orca did not say {readable(wanted[found])!r}; it said "
                              f"{texts}")
            time.sleep(0.05)

    def twice(self, mark, end, wanted):
        """What Orca said more than once from `mark` to `end` of the words `wanted` (its echoes
        and where-am-I aside: where-am-I says again what the focus said)."""
        counts = Counter(text for text in self.since(mark, end, where_am_i=False)
                         if any(re.fullmatch(p, text) for p in wanted))
        return [text for text, count in counts.items() if count > 1]


class Session:
    """Openbox, Orca and the game, and the keys sent to them."""

    def __init__(self, program, home):
        self.home = home
        self.env = prepare_home(home)
        self.log = Log(f"{home}/orca-debug.log")
        self.processes = []
        self.keys_sent = 0
        self.key_events = 0  # presses and releases sent, each a question to Orca (see keys)
        # The mark of each batch of keys, and whether it went while the batch before was still
        # being told (where-am-I right after a placement): that one does not end the batch's
        # words.
        self.batches = []
        self.placements = {}  # a game's placements: the indices of their batches in `batches`
        # (what, mark, wanted, never) of the last step, checked at the next key
        self.open_step = None
        self.release = orca_release()
        # The role name Orca says after a status bar: Orca 48 takes at-spi2-core's, which has
        # no Russian for it.
        self.status_bar = "строка состояния" if self.release < 48 else "status bar"
        # And after a button («Сброс», the focus once the palette is empty).
        self.push_button = "нажимаемая кнопка" if self.release < 48 else "кнопка"
        # What only a key that brings the focus into the palette or the board may bring: their
        # keys, a picture's description while its grid has just been entered. Orca 48 keeps what
        # it made of an object's description for up to 2 s (its generator's cache, emptied by a
        # timer, whatever changed), so coming back to a picture read just before it may leave the
        # keys out, or say them on a picture just read with them: there the keys are checked on
        # each grid's first entry alone.
        self.grids_keys = ((re.escape(PALETTE_KEYS), re.escape(BOARD_KEYS))
                           if self.release < 48 else ())
        others = subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                capture_output=True, text=True).stdout.split()
        check(not others,
              f"Orca already runs as this user (uid {os.getuid()}, pid {', '.join(others)}), "
              "and Orca will not start beside another Orca of the same user: run the test as "
              "root under a11y-session.sh --own-user (as ctest does), which gives it a user of "
              "its own, or end that Orca")
        self.openbox_output = open(f"{home}/openbox-output.txt", "w+")
        self.openbox = self.start("openbox", output=self.openbox_output)
        self.game_output = open(f"{home}/game-output.txt", "w+")
        self.orca_output = open(f"{home}/orca-output.txt", "w+")
        self.orca = self.start("orca", f"--debug-file={self.log.path}", output=self.orca_output)
        if not wait_for_app("orca", PATIENCE, alive=lambda: self.orca.poll() is None):
            self.orca_output.seek(0)
            raise Failure(f"Orca ended as it started (exit {self.orca.returncode}): "
                          f"{self.orca_output.read().strip()!r}")
        mark = self.log.mark()
        self.start(program, output=self.game_output)
        window = subprocess.run(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", WINDOW_TITLE],
            check=True, capture_output=True, text=True, timeout=PATIENCE).stdout.split()[0]
        # Openbox takes the screen over in its own time: until it has said on the root window
        # that it can activate windows (_NET_ACTIVE_WINDOW), xdotool cannot activate one.
        deadline = time.monotonic() + PATIENCE
        while True:
            activated = subprocess.run(["xdotool", "windowactivate", "--sync", window],
                                       capture_output=True, text=True, timeout=PATIENCE)
            if activated.returncode == 0:
                break
            if time.monotonic() > deadline or self.openbox.poll() is not None:
                self.openbox_output.seek(0)
                raise Failure(f"the game's window was never activated: "
                              f"{activated.stderr.strip()!r}; openbox "
                              f"{'runs' if self.openbox.poll() is None else 'ended'}: "
                              f"{self.openbox_output.read().strip()!r}")
            time.sleep(0.1)
        # Orca presents the new window's focus before the first key.
        self.log.wait(mark, [r".*Условия задачи.*"], "the game's window opening")

    def start(self, *command, output=subprocess.DEVNULL):
        process = subprocess.Popen(command, env=self.env, stdout=output, stderr=output)
        self.processes.append(process)
        return process

    def keys(self, *keys, during=False):
        """Sends `keys`, once Orca has answered every key event sent before; returns the mark of
        what Orca said before them. `during`: the keys go while the batch before is still being
        told, and are no end to its words.

        Qt's AT-SPI bridge asks the reader about each key press and release before the program
        gets it, waits 100 ms for the answer, and on a time-out hands every key it holds to the
        program; it takes each answer that comes later for the oldest key it holds then. So while
        a busy Orca still owes answers, a new key may take the late "kept" of an earlier reader's
        key and be dropped (Qt 6.4: the game then never sees an arrow sent right after a
        where-am-I). A key goes out only once Orca's log shows an answer to every press and
        release sent before it. An Orca that answers no key in its log (one that takes its keys
        from the X server) is not waited for."""
        what = f"the keys {' '.join(keys)}"
        if self.log.answered:
            self.log.wait_answered(self.key_events, f"before {what}")
        mark = self.log.mark()
        self.close_step(mark)
        self.batches.append((mark, during))
        subprocess.run(["xdotool", "key", "--delay", str(KEY_DELAY_MS), *keys], check=True,
                       timeout=PATIENCE)
        self.keys_sent += len(keys)
        # A press and a release of each key of a combination (Ctrl and Tab for ctrl+Tab).
        self.key_events += sum(2 * len(key.split("+")) for key in keys)
        return mark

    def bridge_complaints(self):
        """What the game's Qt wrote of its accessibility bridge's key questions: a time-out
        (keyEventError), an answer that came after one (notifyKeyboardListenerCallback)."""
        self.game_output.flush()
        self.game_output.seek(0)
        return [line.strip() for line in self.game_output
                if "keyEventError" in line or "notifyKeyboardListener" in line]

    def keys_heard(self, keys):
        """The grids' `keys` (a pattern) as a step that enters a grid again hears them."""
        return [keys] if self.grids_keys else []

    def step(self, what, keys, *wanted, placement=None, never=None):
        """Sends `keys` (a key or a list of keys) and waits until Orca has said each of
        `wanted`, in that order; returns all Orca said meanwhile. Up to the next key none of
        them may come twice, and nothing of `never` (by default the grids' keys; where-am-I
        aside) may come at all (checked then). `placement`: the game whose placement this is."""
        keys = [keys] if isinstance(keys, str) else keys
        if placement:
            self.placements.setdefault(placement, []).append(len(self.batches))
        mark = self.keys(*keys)
        said = self.log.since(mark, self.log.wait(mark, list(wanted), what))
        self.open_step = (what, mark, list(wanted), self.grids_keys if never is None else never)
        print(f"{what}: {' | '.join(said)}")
        return said

    def close_step(self, end):
        """The last step's words, all of them heard by `end`: none twice."""
        if self.open_step:
            what, mark, wanted, never = self.open_step
            self.open_step = None
            twice = self.log.twice(mark, end, wanted)
            check(not twice, f"{what}: Orca said {twice} twice: {self.log.since(mark, end)}")
            unwanted = [t for t in self.log.since(mark, end, where_am_i=False)
                        if any(re.fullmatch(p, t) for p in never)]
            check(not unwanted, f"{what}: Orca said {unwanted}")

    def told(self, game):
        """What Orca said from each placement of `game` on to the next key, echoes included:
        a list of lists of (text, kind). A where-am-I asked meanwhile is the reader's own
        question: its words and its key's echo (the first echo after it) are left out."""
        self.log.read()
        told = []
        for batch in self.placements.get(game, []):
            start = self.batches[batch][0]
            later = self.batches[batch + 1:]
            end = next((mark for mark, during in later if not during), len(self.log.said))
            asked = [mark for mark, during in later if during and mark < end]
            echoes = {next((at for at in range(mark, end) if self.log.said[at][1] == Log.ECHO),
                           None) for mark in asked}
            told.append([(text, kind) for at, (text, kind) in enumerate(self.log.said[:end])
                         if at >= start and kind != Log.WHERE and at not in echoes])
        return told

    def close(self):
        end_processes(self.orca, self.processes)


def end_processes(orca, processes):
    """Ends Orca first (so that it speaks of no window going away), then the rest, the last
    started first."""
    for process in [orca] + [p for p in reversed(processes) if p is not orca]:
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
            try:
                process.wait(15)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()


def cell(house, row, held=None):
    """What the cell of house `house` and row `row` (both from 0) is called, holding `held`
    (whatever is in hand), as a pattern."""
    return re.escape(f"Дом {house + 1}, {CATEGORIES[row]}: {held or 'пусто'}")


def placed(house, item, covered=None):
    """What a placement of `item` in its own row says, as a pattern: the row goes unnamed."""
    instead = f" вместо картинки {covered}" if covered else ""
    return re.escape(f"Дом {house + 1}: {item}{instead}.")


class Player:
    """Keyboard play. The palette hands the focus to its first item still there, the board to
    the cell it had last."""

    def __init__(self, session):
        self.session = session
        self.cell = (0, 0)  # (house, row) the board's focus is on
        self.board = {}     # (house, row): the item on that cell

    def on(self, house, row):
        return cell(house, row, self.board.get((house, row)))

    def result_then_focus(self, result, focus):
        """A placement that moves the focus: its words, then the focus the game held back for
        them. Orca 48 presents a focus ahead of the message that came with it (its event queue
        takes focus events first)."""
        return [result, focus] if self.session.release < 48 else [focus, result]

    def move(self, what, key, house, row):
        """A key that brings the board's focus to (house, row): Orca says that cell, alone."""
        said = self.session.step(what, key, self.on(house, row) + r"\.")
        self.cell = (house, row)
        told = [t for t in said if t.startswith("Дом ") or "В руке" in t]
        check(len(told) == 1, f"{what} on the board: Orca said {told}")

    def go_to(self, house, row):
        """Down or up to the row, then the house's number."""
        h, r = self.cell
        while r != row:
            key = "Down" if row > r else "Up"
            r += 1 if row > r else -1
            self.move(f"{key} to {CATEGORIES[r]}", key, h, r)
        if h != house:
            self.move(f"house {house + 1} by its number", str(house + 1), house, row)

    def drop(self, item, house, key, what=None, first=""):
        """With `item` in hand and the focus on its cell, `key` puts it there; `first`: the
        message's words before the placement (the verdict). The focused cell's new name is told
        after the message: Orca 48 mostly speaks it then (a renamed focus; its own rules for
        name changes let some pass unsaid), Orca 43 does not; either way the message said it."""
        row = ITEMS.index(item) // 5
        covered = self.board.get((house, row))
        said = self.session.step(what or f"{item} dropped by {key}", key,
                                 first + placed(house, item, covered), placement="hand")
        self.board[(house, ITEMS.index(item) // 5)] = item
        return said

    def put_by_hand(self, item, house, key, first=""):
        """From the board, back to the palette (its first picture still there is `item`), a
        pick, the board again, the way to the item's cell, and `key` there."""
        step = self.session.step
        keys_heard = self.session.keys_heard
        step(f"{item}: the palette", "shift+Tab", rf"(.* )?{re.escape(item)}\.",
             *keys_heard(re.escape(PALETTE_KEYS)), never=())
        step(f"{item}: a pick", "space", re.escape(f"Взята картинка {item}."),
             never=self.session.grids_keys + (taken(item),))
        step(f"{item}: the board", "Tab", r"(.* )?" + self.on(*self.cell) + r"\.",
             *keys_heard(re.escape(BOARD_KEYS)), re.escape(f"В руке картинка {item}."), never=())
        self.go_to(house, ITEMS.index(item) // 5)
        self.drop(item, house, key, first=first)

    def put_by_number(self, item, house, next_item, first="", where_am_i=False):
        """With the focus on `item` on the palette, its house's number puts it on its row; the
        focus goes on to `next_item`, or to «Сброс» with none; `first`: what Orca says before
        the placement (the verdict). With `where_am_i`, Orca's where-am-I as soon as the
        placement is said: it presents the focus the placement gave, not the item gone."""
        what = f"{item} by its number"
        session = self.session
        focus = re.escape(f"{next_item}." if next_item else
                          f"Сброс {session.push_button}.")
        words = self.result_then_focus(first + placed(house, item), focus)
        if not where_am_i:
            return session.step(what, str(house + 1), *words, placement="digit")
        session.placements.setdefault("digit", []).append(len(session.batches))
        mark = session.keys(str(house + 1))
        session.log.wait(mark, [first + placed(house, item)], what, where_am_i=False)
        asked = session.keys("KP_Enter", during=True)
        end = session.log.wait(mark, words, what, where_am_i=False)
        where_end = session.log.wait(asked, [r"\d+ в \d+\."], f"where-am-I after {what}")
        session.open_step = (what, mark, words, session.grids_keys)
        said = session.log.since(mark, max(end, where_end))
        print(f"{what}, then where-am-I: {' | '.join(said)}")
        subjects = [name for at, name in session.log.where_am_i if at >= asked]
        heard = [t for t, kind in session.log.said[asked:where_end] if kind == Log.WHERE]
        check(next_item in subjects and item not in subjects,
              f"where-am-I right after {what} presented {subjects}, not {next_item!r}")
        check(any(next_item in t for t in heard) and not any(item in t for t in heard),
              f"where-am-I right after {what} said {heard}")
        return said


def tab_to(session, name):
    """Tab until Orca names `name`. What Orca says of a Tab comes after its echo of the key: a busy
    Orca may still be speaking of the control the focus was on (the board's whole row after
    Ctrl+Tab) when the Tab goes out, and that must not be taken for the next control."""
    for _ in range(10):
        mark = session.keys("Tab")
        echo = session.log.wait_echo(mark, f"Tab on the way to {name}")
        end = session.log.wait(echo, [r".+"], f"Tab on the way to {name}")
        if any(text.startswith(name) for text in session.log.since(echo, end)):
            return
    raise Failure(f"Tab never reached {name}")


def where_am_i_on_cell(session, name, place):
    """What where-am-I says on the board's cell `place` (house, row) called `name` (a pattern):
    its role, its name, its place among the 25 read row by row."""
    house, row = place
    at = re.escape(f"{row * 5 + house + 1} в 25.")
    if session.release < 48:
        return [r"элемент списка\.", name + r"\.", at]
    return [name + r" элемент списка\.", at]


def said_first(said, page, what):
    check(said and said[0].startswith(page), f"{what}: Orca did not say {page!r} first: {said}")


def check_where_am_i_changes_nothing(session, what, on, sentinel, forbidden):
    """Orca's detailed where-am-I (keypad Enter twice, quickly) on the focused `on`, again and
    again: the game neither picks nor places. Then the main block's Right arrow must bring Orca
    to `sentinel`: everything before it has been through."""
    mark = session.log.mark()
    for i in range(WHERE_AM_I_PAIRS):
        pair = session.keys("KP_Enter", "KP_Enter")
        session.log.wait(pair, [rf".*{on}.*"], f"where-am-I {i + 1} on {what}")
    session.step(f"Right after where-am-I on {what}", "Right", sentinel)
    said = session.log.since(mark)
    acted = [text for text in said if re.search(forbidden, text)]
    check(not acted, f"where-am-I twice on {what} acted in the game: Orca said {acted}")
    print(f"where-am-I twice on {what}: {WHERE_AM_I_PAIRS} of {WHERE_AM_I_PAIRS} changed nothing;"
          f" the last one: {' | '.join(said[-4:-1])}")


class SpeechLength:
    """How long a text takes to say: the length of the WAV that espeak-ng's Russian voice
    writes of it at its default rate. Each text is spoken once."""

    def __init__(self, folder):
        self.folder = folder
        self.seconds = {}

    def __call__(self, text):
        if text not in self.seconds:
            path = os.path.join(self.folder, "speech.wav")
            subprocess.run(["espeak-ng", "-v", "ru", "-w", path, text], check=True,
                           capture_output=True, timeout=PATIENCE)
            with wave.open(path) as sound:
                self.seconds[text] = sound.getnframes() / sound.getframerate()
        return self.seconds[text]


def report_speech(session, length):
    """Seconds of speech per placement in each game: all Orca said from the placing key on to
    the next key, each utterance as long as espeak-ng takes to say it (in Orca's own order, as
    its log shows it), with Orca's echo of the key and without; and how much came before the
    verdict after the 25th key, the echo included."""
    figures = {}
    for game, name in (("digit", "by the houses' numbers"), ("hand", "by Space/Enter")):
        told = session.told(game)
        check(len(told) == 25, f"{len(told)} placements {name}, not 25")
        for echo in (True, False):
            heard = [[t for t, kind in said if echo or kind != Log.ECHO] for said in told]
            seconds = [sum(map(length, texts)) for texts in heard]
            longest = max(range(25), key=seconds.__getitem__)
            median = statistics.median(seconds)
            print(f"seconds of speech per placement {name}, "
                  f"{'with' if echo else 'without'} Orca's echo of the key: median "
                  f"{median:.2f} s, max {seconds[longest]:.2f} s (placement {longest + 1}: "
                  f"{' | '.join(heard[longest])})")
        last = [t for t, _ in told[-1]]
        verdict = next((i for i, t in enumerate(last) if "ОТВЕТ" in t), None)
        check(verdict is not None, f"no verdict after the 25th key {name}: {last}")
        before = sum(length(t) for t in last[:verdict])
        print(f"the verdict {name} begun after {before:.2f} s of speech: "
              f"{' | '.join(last[:verdict + 1])}")
        figures[name] = (median, before, last[:verdict])
    return figures


def main():
    program = sys.argv[1]
    for tool in ("orca", "openbox", "speech-dispatcher", "xdotool", "pgrep", "espeak-ng"):
        if not shutil.which(tool):
            missing("tst_orca", tool)
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="tst_orca.") as home:
        session = Session(program, home)
        try:
            play(session, program)
            timeouts = sum("keyEventError" in line for line in session.bridge_complaints())
            print(f"the game's accessibility bridge gave up waiting for Orca's answer to a key "
                  f"{timeouts} times (each key went out once Orca had answered all before it)")
        except Failure:
            complaints = session.bridge_complaints()
            if complaints:
                print(f"the game's accessibility bridge said, {len(complaints)} times: "
                      f"{complaints[:4]}")
            raise
        finally:
            session.close()
            if os.environ.get("KVELDOR_ORCA_LOG"):  # kept for a look at all Orca did
                try:
                    shutil.copy(session.log.path, os.environ["KVELDOR_ORCA_LOG"])
                except OSError as error:  # the test's own user may not write there
                    print(f"Orca's log not kept: {error}")
        # Once Orca is gone: espeak-ng takes no time from it.
        figures = report_speech(session, SpeechLength(home))
    # The game's words and the focus they bring, without Orca's echo of the key: the echo is the
    # reader's, said of every key (0.72 s for «5»), and a player may switch it off.
    median = figures["by the houses' numbers"][0]
    check(median < 3, f"a placement by its number takes {median:.2f} s of speech in the middle "
          "(the key's echo aside), 3 s or more")
    for game, (_, before, said) in figures.items():
        check(before < 2, f"the verdict {game} begun only after {before:.2f} s of speech: "
              f"{said}")
    print(f"tst_orca took {time.monotonic() - started:.0f} s")
    return 0


def taken(item):
    """What a picked item is called: the reader's own reading of it, as the item is renamed."""
    return re.escape(f"{item}, взята") + ".*"


def tab_to_text_box(session, name, text):
    """Tab onto the text box `name`, which shows `text`: it is read whole, every word once."""
    whole = " ".join(text.split())
    said = session.step(f"the text box «{name}»", "Tab", rf"{re.escape(name)} .*",
                        rf".*{re.escape(whole[-20:])}\s*")
    heard = " ".join(" ".join(said).split())
    check(heard.count(whole) == 1 and heard.count(whole[:25]) == 1,
          f"«{name}» was not read whole, once: {said}")


def play_conditions_page(session, boxes):
    """The conditions page as the window opens on it: «Закрыть» first, saying what it does, then
    each text box; Tab then goes on to the page tabs, where the window opened."""
    session.step("«Закрыть» on the conditions page", "Tab",
                 rf"Закрыть {session.push_button}\.", re.escape(CLOSE))
    for name in BOXES:
        tab_to_text_box(session, name, boxes[name])
    session.step("Tab on to the page tabs", "Tab", r".*Условия задачи.*")


def play(session, program):
    boxes = text_boxes(program)
    solutions = solve(read_clues(boxes))
    check(len(solutions) == 1, f"the clues allow {len(solutions)} answers, not one")
    house = solutions[0]
    player = Player(session)
    step = session.step
    white = ITEMS[0]
    palette_keys, board_keys = map(re.escape, (PALETTE_KEYS, BOARD_KEYS))
    # A pick is said once: the game's message, not the reader's reading of the renamed item.
    pick_once = session.grids_keys + (taken(white), taken("Голубой дом"))
    keys_heard = session.keys_heard

    play_conditions_page(session, boxes)
    step("the title by Orca's command", f"{ORCA}+KP_Enter", re.escape(WINDOW_TITLE) + ".*")
    step("entering the solution page", "ctrl+Tab", r"Решение и результаты вкладка страницы.*")
    # The palette's keys are told as it is entered, and on no move inside it.
    step("entering the palette", "Tab", r"(.* )?Белый дом\.", palette_keys, never=())

    # The reader's own keys: where-am-I twice on a picture picks nothing up.
    check_where_am_i_changes_nothing(session, "a picture", "Белый дом", r"Голубой дом\.",
                                     r"Взята")
    step("back", "Left", r"Белый дом\.")
    step("an arrow at the palette's edge", "Left", r"Край палитры\.")
    # The row's and the grid's ends, the column's top and bottom; at the place already, the
    # edge's cue.
    for key, landed in (("End", "Красный дом"), ("End", None), ("Home", "Белый дом"),
                        ("Page_Down", "Dunhill"), ("ctrl+End", "Winfield"),
                        ("Page_Up", "Красный дом"), ("ctrl+Home", "Белый дом"),
                        ("ctrl+Home", None)):
        step(f"{key} on the palette", key,
             re.escape(f"{landed}.") if landed else r"Край палитры\.")
    step("a pick", "space", r"Взята картинка Белый дом\.", never=pick_once)
    step("Escape", "Escape", r"Картинка Белый дом возвращена на место\.")
    step("a pick again", "space", r"Взята картинка Белый дом\.", never=pick_once)
    step("a move", "Right", r"Голубой дом\.")
    step("another pick", "space",
         r"Взята картинка Голубой дом\. Картинка Белый дом возвращена на место\.",
         never=pick_once)
    # Back from the board, the palette is entered at the picture in hand, under its new name.
    step("the board after another pick", "Tab", r"(.* )?" + cell(0, 0) + r"\.", board_keys,
         r"В руке картинка Голубой дом\.", never=())
    step("back to the palette, a picture in hand", "shift+Tab",
         r"(.* )?" + taken("Голубой дом")[:-2] + r"\.", *keys_heard(palette_keys), never=())
    step("Escape", "Escape", r"Картинка Голубой дом возвращена на место\.")
    step("back", "Left", r"Белый дом\.")

    # Lost, by Space and Enter on the board: "Голубой дом" covers "Белый дом" on its right
    # cell, its own stays empty. The reader's commands on the way.
    white_house = house[white]
    step("a pick for the board", "space", r"Взята картинка Белый дом\.", never=pick_once)
    # What is in hand is said once, as the board is entered, after the board's keys.
    step("the board, a picture in hand", "Tab", r"(.* )?" + cell(0, 0) + r"\.",
         *keys_heard(board_keys), r"В руке картинка Белый дом\.", never=())
    check_where_am_i_changes_nothing(session, "a cell, a picture in hand", cell(0, 0),
                                     cell(1, 0) + r"\.", re.escape("цвет дома: Белый дом"))
    # Where-am-I gives the cell's place among the board's 25, read row by row.
    step("where-am-I on a cell: its place on the board", "KP_Enter",
         *where_am_i_on_cell(session, cell(1, 0), (1, 0)))
    # A move says the cell it lands on, and no other.
    player.cell = (1, 0)
    for key, landed in (("Down", (1, 1)), ("Up", (1, 0)), ("Up", None), ("End", (4, 0)),
                        ("End", None), ("Home", (0, 0)), ("Page_Down", (0, 4)),
                        ("ctrl+End", (4, 4)), ("Page_Up", (4, 0)), ("ctrl+Home", (0, 0)),
                        ("Page_Up", None)):
        if landed:
            player.move(f"{key} on the board", key, *landed)
        else:
            step(f"{key} at the board's edge", key, r"Край доски\.")
    player.go_to(white_house, 0)
    player.drop(white, white_house, "space", "a drop on an empty cell")
    step("Space with nothing in hand", "space", r"Картинка не взята\.")
    step("back to the palette", "shift+Tab", r"(.* )?Голубой дом\.", *keys_heard(palette_keys),
         never=())
    step("a pick", "space", r"Взята картинка Голубой дом\.", never=pick_once)
    step("the board, a picture in hand", "Tab",
         r"(.* )?" + cell(white_house, 0, white) + r"\.", *keys_heard(board_keys),
         r"В руке картинка Голубой дом\.", never=())
    player.drop("Голубой дом", white_house, "Return", "a drop on a covered cell")
    step("a board row in house order", "0",
         re.escape("Цвет дома: ") + ".*" + re.escape(f"дом {white_house + 1} Голубой дом") +
         ".*")
    time_ = r"[0-9:]+(?: [AP]M)?"
    # The verdict first of all, then the lines the page shows, then the placement.
    lines = (r"ОТВЕТ {}! Сумма очков={}\. Количество попыток: {}\. "
             rf"Время окончания последней папытки: {time_}\. Общее время: {time_}\. ")
    wrong = lines.format("НЕВЕРНЫЙ", 95, 1)
    for i, item in enumerate(ITEMS[2:], start=2):
        player.put_by_hand(item, house[item], "Return" if i % 2 else "space",
                           first=wrong if item == ITEMS[-1] else "")
    last = ITEMS[-1]
    # The first press is the title command, the second makes it the status bar's: the last
    # move, word for word, then the role.
    step("the status bar by Orca's command", [f"{ORCA}+KP_Enter", f"{ORCA}+KP_Enter"],
         wrong + placed(house[last], last)[:-2] + rf"\. {session.status_bar}\.?")

    # The page named first: Ctrl+Tab from inside a page, there and back.
    said = step("Ctrl+Tab from inside the page", "ctrl+Tab", r"Условия задачи.*")
    said_first(said, "Условия задачи", "Ctrl+Tab from inside the page")
    # Qt moves the focus twice (the tab, then the page's control), and a busy Orca may still be
    # speaking of the control when the next key goes: its title command, spoken in turn after
    # all that, marks the end of this page change before the next one begins.
    step("the title after the page change", f"{ORCA}+KP_Enter", re.escape(WINDOW_TITLE) + ".*")
    # Back on the page, the focus is on the board again: its keys come with it.
    said = step("Ctrl+Tab back", "ctrl+Tab", r"Решение и результаты.*",
                r"(.* )?" + player.on(*player.cell) + r"\.", never=())
    said_first(said, "Решение и результаты", "Ctrl+Tab back")
    # Orca's focus is the cell, not the tab turned to. The edge's cue (the last picture placed
    # lies in the bottom row) comes after every event the page change sent (Orca takes a message
    # in its turn, a focus before older events), so where-am-I after it presents what Orca took
    # the page change to end on.
    check(player.cell[1] == 4, f"the board's focus is not on its bottom row: {player.cell}")
    step("the column's bottom after the page change", "Page_Down", r"Край доски\.")
    step("where-am-I after the page change", "KP_Enter",
         *where_am_i_on_cell(session, player.on(*player.cell), player.cell))
    tab_to(session, "Сброс")
    step("«Сброс»", "space",
         r"Доска очищена, все картинки снова в палитре\. Количество попыток: 1\.")

    # Won, by the houses' numbers: the keys from «Сброс» to the verdict, per placement.
    keys_before = session.keys_sent
    step("the palette again", ["shift+Tab"] * 6, r"(.* )?Белый дом\.", *keys_heard(palette_keys),
         never=())
    looked = 0  # keys that look around rather than place
    for i, (item, next_item) in enumerate(zip(ITEMS, ITEMS[1:] + [None])):
        player.put_by_number(item, house[item], next_item, where_am_i=i == 0,
                             first=lines.format("ВЕРНЫЙ", 100, 2) if next_item is None else "")
        looked += i == 0
        if item == "Англичанин Дарнвуд":
            # Placed pictures are passed over: the row's first one left is the focus already,
            # the column's top one left is the focus again.
            for key, landed in (("Home", None), ("Page_Down", "Rothmans"),
                                ("Page_Up", "Датчанин Вельбю")):
                step(f"{key} on the palette, pictures placed", key,
                     re.escape(f"{landed}.") if landed else r"Край палитры\.")
                looked += 1
    keys = session.keys_sent - keys_before - looked
    print(f"keys per placement in the won game: {keys} keys / 25 = {keys / 25:.2f}")
    check(keys / 25 <= 4, f"{keys / 25:.2f} keys per placement, more than 4")
    # The running score is heard only with a verdict (and the status bar's repeat of one).
    scores = [t for t in session.log.since(0) if "очков" in t and "ОТВЕТ" not in t]
    check(not scores, f"the score was spoken outside a verdict: {scores}")

    # «Сброс» has the focus: the clue list comes next (its page is filled as it is first shown).
    clues = " ".join(text_boxes(program)["Подсказки"].split())
    tab_to_text_box(session, "Подсказки", clues)
    # Flat review from its top (Orca + keypad 7): its first line is no empty status bar; then
    # line by line (keypad 9) down to the rules under the board, the clue list among the lines
    # a line at a time, as the page shows it. (Orca 43 finds only the page tabs to review once
    # it has reviewed the other page, hence a review of this page alone.)
    said = step("the flat review's first line", f"{ORCA}+KP_Home", r".+")
    check(session.status_bar not in " ".join(said),
          f"the flat review opens with the status bar: {said}")
    said = step("the rules by flat review", ["KP_Prior"] * 60,
                r".*Внимание! Каждую картинку можно переместить только ОДИН раз.*",
                r".*За правильный ответ даётся 100 баллов\. За каждую ошибку вычитается 1 балл\..*")
    lines = [" ".join(t.split()) for t in said]
    check(any("1. Англичанин живет в красном доме." in t for t in lines) and
          not any(clues[:80] in t for t in lines),
          f"flat review did not read the clue list line by line: {said}")
    session.close_step(session.log.mark())
    noisy = [t for t in session.log.since(0) if "панель с уровнями" in t]
    check(not noisy, f"Orca said 'панель с уровнями': {noisy[:3]}")
    # The announcer's line never shows as a notification of its own: Orca 43 leaves out the
    # role name in a status bar, Orca 48 would say it, and then the name it kept of the line.
    shown = [t for t in session.log.since(0) if "уведомление" in t]
    check(not shown, f"Orca said 'уведомление': {shown[:3]}")
    print(f"Orca spoke {len(session.log.said)} times; every checked step as expected")


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
