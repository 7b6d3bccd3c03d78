#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a screen reader gets from the running game on the real AT-SPI bus.

Runs the built game under a11y-session.sh (a D-Bus session with the accessibility bus, Xvfb,
Qt's bridge on), reads its accessible tree with pyatspi as Orca does, and plays two whole games
with the keyboard alone (xdotool keys): one won, one lost. Every step waits for the event a
reader would get, and checks what the event carries as Orca reads it: the focus landing on the
expected picture, and the announcement of each pick, drop, reset and result. Pictures are put by
Space and Enter on a board cell and by a house's number on the palette, and each placement is
shown before it is said: the placed item hides, and a cell without the focus takes its new name,
before the words are heard; the focused cell is told of after them, but asked the moment they are
heard, it already answers with its new name. tst_orca.py checks what Orca then says.

Usage: a11y-session.sh python3 tst_atspi.py PROGRAM
"""

import os
import re
import shutil
import subprocess
import sys
import time

from a11ycheck import Failure, check, missing


try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    missing("tst_atspi", f"python3-pyatspi ({error})")

TIMEOUT = 10.0  # seconds for any one awaited event; a step normally takes milliseconds
WINDOW_TITLE = "Задача Квелдора"

# The palette, row by row, left to right (Image01 .. Image25).
ITEMS = [
    "Белый дом", "Голубой дом", "Жёлтый дом", "Зелёный дом", "Красный дом",
    "Англичанин Дарнвуд", "Датчанин Вельбю", "Немец Гренцель", "Норвежец Тьёрдаль",
    "Швед Линдквар",
    "Конь", "Кошка", "Петух", "Рыба", "Собака",
    "Вода", "Кофе", "Молоко", "Пиво", "Чай",
    "Dunhill", "Rothmans", "Pall Mall", "Marlboro", "Winfield",
]
# The right board, solved from the clues by the tests' own oracle: for each board row, the items
# of houses 1 to 5. Filled in main() from the oracle program's output.
KEY = []



CATEGORIES = ["цвет дома", "жилец", "животное", "напиток", "сигареты"]
# The keys the palette's and the board's pictures describe as the keyboard enters the grid (and
# no picture after a move inside it); what «Закрыть» describes.
PALETTE_KEYS = ("Пробел или Enter берёт картинку, цифра от 1 до 5 ставит её в этот дом своего "
                "ряда, Esc возвращает взятую.")
BOARD_KEYS = ("Пробел или Enter ставит взятую картинку, цифра от 1 до 5 переходит к этому дому, "
              "0 читает ряд, Esc возвращает взятую.")
CLOSE = "Сразу завершает игру, ничего не сохраняется."


def cell_name(house, row, held):
    """The name of the cell of house `house` and row `row` (both from 0) holding `held`: the
    cell alone, whatever is in hand."""
    return f"Дом {house + 1}, {CATEGORIES[row]}: {held or 'пусто'}"


def placement_text(house, row, item, covered=None):
    """What a placement of `item` on that cell says: in the item's own row the row goes without
    saying; what the cell showed before, if anything."""
    own_row = ITEMS.index(item) // 5 == row
    said = f"Дом {house + 1}: {item}" if own_row else cell_name(house, row, item)
    return said + (f" вместо картинки {covered}" if covered else "")


class Reader:
    """Listens on the bus like a screen reader and keeps what it heard."""

    KINDS = ("object:state-changed:focused", "object:property-change:accessible-name",
             "object:state-changed:showing", "object:announcement")

    def __init__(self):
        self.heard = []
        self.score_heard = []
        # A question put to the program the moment a message is heard (while `ask` is set), and
        # its answers by the place of the message in `heard`.
        self.ask = None
        self.answers = {}
        pyatspi.Registry.registerEventListener(self._hear, *self.KINDS)

    def _hear(self, event):
        """Keeps what the event gives a reader as Orca reads it: for a focus or a showing, the
        object's name when the event comes; for a name change, the text the event carries, or
        None when it carries none (Qt 6.4 sends the object, which Orca does not speak); for an
        announcement, its message."""
        try:
            role = event.source.getRole()
            if event.type.startswith(("object:property-change", "object:announcement")):
                name = event.any_data if isinstance(event.any_data, str) else None
            else:
                name = event.source.name
            # The running score is heard of when it shows with the verdict, and never before.
            if role == pyatspi.ROLE_LABEL and event.source.name.startswith("Сумма очков") \
                    and event.type != "object:state-changed:showing":
                self.score_heard.append(event.type)
        except Exception:  # the object is already gone
            name, role = None, None
        message = event.type == "object:announcement" or (
            event.type == "object:state-changed:showing" and event.detail1)
        if self.ask and message and role == pyatspi.ROLE_NOTIFICATION:
            self.answers[len(self.heard)] = self.ask()
        self.heard.append((event.type, event.detail1, name, role, event.source))

    @staticmethod
    def pump():
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def wait(self, predicate, what, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            self.pump()
            result = predicate()
            if result:
                return result
            if time.monotonic() > deadline:
                raise Failure(f"timed out waiting for {what}; last heard: "
                              f"{[(t, d, n) for t, d, n, _, _ in self.heard[-6:]]}")
            time.sleep(0.005)

    def since(self, mark, kind, detail1=None):
        return [(name, role, source) for t, d, name, role, source in self.heard[mark:]
                if t == kind and (detail1 is None or d == detail1)]

    def first(self, mark, kind, source, detail1=None):
        """Where in `heard` the first event of `kind` about `source` since `mark` lies, or None."""
        return next((at for at, (t, d, _, _, s) in enumerate(self.heard[mark:], mark)
                     if t == kind and s == source and (detail1 is None or d == detail1)), None)

    def listed(self, mark):
        """What was heard since `mark`, for a failure's message: each event's kind and detail,
        and the name it gave, or for a name change that carries none, the object's name now."""
        def name(given, source):
            try:
                return given if given is not None else f"({source.name})"
            except Exception:  # the object is already gone
                return None
        return [(t, d, name(n, s)) for t, d, n, _, s in self.heard[mark:]]


def asked(accessible):
    """The object's name as the program gives it now, asked of the bus (not a kept copy)."""
    accessible.clear_cache()
    return accessible.name


class Game:
    """The running game, its window on the X server and its root on the bus."""

    def __init__(self, program, reader):
        self.reader = reader
        self.process = subprocess.Popen([program])
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            self.app = reader.wait(lambda: next(
                (a for a in desktop if a is not None and a.name == os.path.basename(program)),
                None), "the game on the accessibility bus")
            # Qt 6.8 and later send each message as an announcement; Qt 6.4 shows a notification.
            version = re.match(r"(\d+)\.(\d+)", self.app.toolkitVersion)
            check(version, f"the game's toolkit version is {self.app.toolkitVersion!r}")
            self.announces = tuple(map(int, version.groups())) >= (6, 8)
            window = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--name", WINDOW_TITLE],
                check=True, capture_output=True, text=True, timeout=TIMEOUT).stdout.split()[0]
            subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True,
                           timeout=TIMEOUT)
        except BaseException:
            self.close()
            raise

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(TIMEOUT)

    def objects(self):
        """Every (role, name, object) of the tree, read in one walk. Text boxes, buttons and the
        tab bar are not entered: what they hold (scroll bars, tabs) is not the game's."""
        found, stack = [], [self.app]
        while stack:
            node = stack.pop()
            role = node.getRole()
            found.append((role, node.name, node))
            if role not in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PUSH_BUTTON,
                            pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_NOTIFICATION):
                stack.extend(reversed([child for child in node if child is not None]))
        return found

    def find(self, role, name, objects=None):
        found = [o for r, n, o in (objects or self.objects()) if r == role and n == name]
        check(len(found) == 1, f"{len(found)} objects of role {role} named {name!r}, not one")
        return found[0]

    def press(self, *keys):
        """Presses `keys` in turn; returns the mark from which the reader's events follow."""
        mark = len(self.reader.heard)
        subprocess.run(["xdotool", "key", *keys], check=True, timeout=TIMEOUT)
        return mark

    def focus_after(self, keys, names, role=pyatspi.ROLE_LIST_ITEM):
        """Presses `keys` and waits for the focus to land on the objects named `names`, in that
        order and on no other (the names must not change meanwhile)."""
        if isinstance(keys, str):
            keys, names = [keys], [names]
        mark = self.press(*keys)

        def landed():
            heard = [(n, r, s) for n, r, s in self.reader.since(
                mark, "object:state-changed:focused", 1)]
            return heard if len(heard) >= len(names) else None
        heard = self.reader.wait(landed, f"the focus on {names} after {keys}")
        check([(n, r) for n, r, _ in heard] == [(n, role) for n in names],
              f"after {keys} the focus went to {[n for n, _, _ in heard]}, not {names}")
        check(heard[-1][2].getState().contains(pyatspi.STATE_FOCUSED),
              f"{names[-1]!r} got a focus event but is not focused")
        return heard[-1][2]

    def announced_after(self, key, message):
        """Presses `key` and waits for the announcement `message` (a pattern it matches in
        full). Before Qt 6.8: a notification that shows, whose name Orca speaks. From Qt 6.8 on:
        an announcement from the notification, which carries the message, and no notification
        shows (Orca 48 would say the name it kept of it, the message before). Returns the
        message, the mark the key's events follow and where in them the message was heard."""
        mark = self.press(key)
        kind = "object:announcement" if self.announces else "object:state-changed:showing"

        def heard():
            return next(((at, n) for at, (t, d, n, r, _) in enumerate(self.reader.heard[mark:],
                                                                     mark)
                         if t == kind and (self.announces or d == 1)
                         and r == pyatspi.ROLE_NOTIFICATION and re.fullmatch(message, n or "")),
                        None)
        at, said = self.reader.wait(heard, f"the announcement {message!r} after {key}")
        if self.announces:
            shown = [n for n, r, _ in self.reader.since(mark, "object:state-changed:showing", 1)
                     if r == pyatspi.ROLE_NOTIFICATION]
            check(not shown, f"after {key} a notification showed, named {shown}")
        return said, mark, at

    def placed_after(self, key, said, item, cell, name, focused):
        """Presses `key`, which puts `item` on `cell` (named `name` then), and waits for the
        placement's words `said` (the end of the message). Whatever a reader is told, the
        program shows already: the item's hiding is heard before the words; so is the cell's
        new name, unless the cell has the focus (then it is told after the words, the result
        first); and the cell, asked of the bus the moment the words are heard, has its new name
        either way. Returns the message and the mark the key's events follow."""
        self.reader.ask = lambda: asked(cell)
        try:
            message, mark, at = self.announced_after(key, r"(.* )?" + re.escape(said))
        finally:
            self.reader.ask = None
        reader = self.reader

        def heard(kind, source, detail1=None):
            reader.wait(lambda: reader.first(mark, kind, source, detail1) is not None,
                        f"{kind} of {source.name!r} after {key}")
            return reader.first(mark, kind, source, detail1)
        hidden = heard("object:state-changed:showing", self.items[item], 0)
        renamed = heard("object:property-change:accessible-name", cell)
        heard = reader.listed(mark)
        check(hidden < at, f"{said!r} was heard before {item!r} hid: {heard}")
        check(focused or renamed < at,
              f"{said!r} was heard before the cell took its new name: {heard}")
        check(reader.answers.get(at) == name,
              f"as {said!r} was heard the cell was named {reader.answers.get(at)!r}, not {name!r}")
        return message, mark


def check_tree(game):
    """The names a reader finds before any move."""
    objects = game.objects()
    headings = [o for r, n, o in objects if r == pyatspi.ROLE_LABEL and n == WINDOW_TITLE]
    check(len(headings) == 1, f"the heading is read {len(headings)} times, not once")
    palette = game.find(pyatspi.ROLE_PANEL, "Картинки", objects)
    board = game.find(pyatspi.ROLE_PANEL, "Доска", objects)
    items = [c.name for c in palette if c.getRole() == pyatspi.ROLE_LIST_ITEM]
    check(items == ITEMS, f"the palette reads {items}")
    # What is hidden is not there: the result lines, the photograph, the blank.
    others = [(c.getRole(), c.name) for c in palette if c.getRole() != pyatspi.ROLE_LIST_ITEM]
    check(others == [], f"the palette also holds {others}")
    # The cells in reading order, row by row, each naming its house and category. No table: a
    # reader would read a table's whole row on each move to another row.
    cells = [(c.getRole(), c.name) for c in board]
    check(cells == [(pyatspi.ROLE_LIST_ITEM, cell_name(h, r, None))
                    for r in range(5) for h in range(5)], f"the board reads {cells}")
    interfaces = {i for c in [board, *board] for i in pyatspi.listInterfaces(c)}
    check(not interfaces & {"Table", "TableCell"},
          f"the board has the interfaces {sorted(interfaces)}")
    for name in ("Введение", "Общие условия", "Подсказки с 1 по 8", "Подсказки с 9 по 15",
                 "Подсказки", "Фамилия:", "Школа:", "Класс:"):
        game.find(pyatspi.ROLE_TEXT, name, objects)
    # Both «Закрыть», on either page, say what they do.
    closes = [o.description for r, n, o in objects if r == pyatspi.ROLE_PUSH_BUTTON
              and n == "Закрыть"]
    check(closes == [CLOSE, CLOSE], f"the «Закрыть» buttons describe themselves as {closes}")
    game.palette = palette
    game.items = dict(zip(ITEMS, [c for c in palette if c.getRole() == pyatspi.ROLE_LIST_ITEM]))
    game.cells = list(board)  # row by row
    game.board = board


def enter_palette(game, key):
    """Presses `key` (Tab or Shift+Tab) until the focus is on a palette item; returns its name."""
    for _ in range(12):
        mark = game.press(key)
        focused = game.reader.wait(
            lambda: game.reader.since(mark, "object:state-changed:focused", 1),
            f"the focus to move on {key}")
        name, role, source = focused[-1]
        if role == pyatspi.ROLE_LIST_ITEM and name in ITEMS:
            return name
    raise Failure(f"{key} never reached the palette")


def check_keys(game, picture, entered):
    """The focused `picture` describes its grid's keys if the keyboard entered the grid at it,
    else nothing; no other picture describes anything."""
    board = picture.getRole() == pyatspi.ROLE_LIST_ITEM and picture.parent.name == "Доска"
    wanted = (BOARD_KEYS if board else PALETTE_KEYS) if entered else ""
    check(picture.description == wanted,
          f"{picture.name!r} describes {picture.description!r}, not {wanted!r}")
    others = [c.name for grid in (game.palette, game.board) for c in grid
              if c.getRole() == pyatspi.ROLE_LIST_ITEM and c != picture and c.description]
    check(not others, f"other pictures describe keys too: {others}")


def play(game, placements):
    """Places the items with the keyboard alone: `placements` is a list of (item, house, row,
    key). By the key "space" or "Return" the item is picked up, the board's cell reached and
    the key pressed on it; by "digit" the house's number on the palette puts the item there, in
    its own row, and the focus goes on to the next item.

    Each item is taken where the palette hands the focus: its first item still there, the next
    one after a placement by number. So the list must name them in palette order."""
    house, row = game.board_cell  # the board remembers its focused cell
    focus_in_palette = True
    for n, (item, to_house, to_row, how) in enumerate(placements):
        if not focus_in_palette:
            check_keys(game, game.focus_after("shift+Tab", item), entered=True)
            focus_in_palette = True
        if how != "digit":
            game.announced_after("space", re.escape(f"Взята картинка {item}."))
            # Tab to the board's cell, then the arrows: the focus on every cell along the way.
            keys, path = ["Tab"], [cell_name(house, row, game.held.get((house, row)))]
            while (house, row) != (to_house, to_row):
                if house != to_house:
                    key, house = ("Right", house + 1) if to_house > house else ("Left", house - 1)
                else:
                    key, row = ("Down", row + 1) if to_row > row else ("Up", row - 1)
                keys.append(key)
                path.append(cell_name(house, row, game.held.get((house, row))))
            check_keys(game, game.focus_after(keys, path), entered=len(keys) == 1)
        covered = game.held.get((to_house, to_row))
        game.held[(to_house, to_row)] = item
        said = placement_text(to_house, to_row, item, covered) + "."
        cell = game.cells[to_row * 5 + to_house]
        # The 25th drop is heard after the result.
        game.last, mark = game.placed_after(
            str(to_house + 1) if how == "digit" else how, said, item, cell,
            cell_name(to_house, to_row, item), focused=how != "digit")
        if how == "digit":
            # The focus goes on once the placement is said: to the next item, none left to
            # «Сброс».
            following = placements[n + 1][0] if n + 1 < len(placements) else "Сброс"
            landed = game.reader.wait(
                lambda: game.reader.since(mark, "object:state-changed:focused", 1),
                f"the focus to go on from {item!r}")
            check([name for name, _, _ in landed] == [following],
                  f"after {item!r} was placed by number the focus went to "
                  f"{[name for name, _, _ in landed]}, not {following!r}")
        else:
            game.board_cell = (house, row)
            focus_in_palette = False


def check_result(game, verdict, score, attempts, photograph):
    """The last drop's announcement begins with the verdict and the lines the page shows with it,
    then the cell; the lines are in the palette now, and the photograph with a wrong answer."""
    time_ = r"[0-9:]+(?: [AP]M)?"
    result = (rf"{re.escape(verdict)} {re.escape(score)}\. Количество попыток: {attempts}\. "
              rf"Время окончания последней папытки: {time_}\. Общее время: {time_}\.")
    check(re.fullmatch(result + r" Дом \d(, [^:]+)?: [^.]+\.", game.last),
          f"the last drop was announced as {game.last!r}")
    shown = sorted(c.name for c in game.palette if c.getRole() == pyatspi.ROLE_LABEL)
    check(shown == sorted([verdict, score]), f"the result lines read {shown}")
    face = [c for c in game.palette if c.getRole() == pyatspi.ROLE_IMAGE]
    check(len(face) == int(photograph), f"the photograph is {'not ' if photograph else ''}in "
          f"the tree with {verdict!r}")


def main():
    program = sys.argv[1]
    solved = subprocess.run([sys.argv[2]], check=True, capture_output=True, text=True,
                            encoding="utf-8")
    KEY.extend(line.split("\t") for line in solved.stdout.splitlines())
    check(len(KEY) == 5 and all(len(row) == 5 for row in KEY), f"the oracle printed {KEY}")
    if not shutil.which("xdotool"):
        missing("tst_atspi", "xdotool")
    reader = Reader()
    game = Game(program, reader)
    game.held = {}  # (house, row) -> the item the cell holds
    game.board_cell = (0, 0)
    try:
        # The window opens on the conditions page; Ctrl+Tab turns to the solution page, which is
        # filled as it is first opened, and Tab leads into the palette.
        game.press("ctrl+Tab")
        reader.wait(lambda: any(r == pyatspi.ROLE_PANEL and n == "Картинки"
                                for r, n, _ in game.objects()), "the solution page to show")
        check_tree(game)
        first = enter_palette(game, "Tab")
        check(first == ITEMS[0], f"the palette hands the focus to {first!r}")
        # The keys on the picture the palette was entered at, until an arrow moves on.
        check_keys(game, game.find(pyatspi.ROLE_LIST_ITEM, ITEMS[0]), entered=True)
        check_keys(game, game.focus_after("Right", ITEMS[1]), entered=False)
        check_keys(game, game.focus_after("Left", ITEMS[0]), entered=False)

        # Won: every item onto its own cell, put from the board by Space and Enter in turn.
        solution = sorted(((KEY[r][h], h, r) for r in range(5) for h in range(5)),
                          key=lambda p: ITEMS.index(p[0]))
        play(game, [(i, h, r, ("space", "Return")[n % 2])
                    for n, (i, h, r) in enumerate(solution)])
        check(not reader.score_heard, f"the running score went out: {reader.score_heard}")
        check_result(game, "ОТВЕТ ВЕРНЫЙ!", "Сумма очков=100", 1, photograph=False)
        print("won by Space and Enter on the board: every step and the verdict heard, each "
              "placement shown before it was said")

        # «Сброс» by the keyboard: Tab along to it and press Space. The cells say they are empty.
        for _ in range(10):
            mark = game.press("Tab")
            focused = reader.wait(lambda: reader.since(mark, "object:state-changed:focused", 1),
                                  "the focus to move on Tab")
            if focused[-1][0] == "Сброс":
                break
        check(focused[-1][0] == "Сброс", "Tab never reached «Сброс»")
        game.announced_after("space", r"Доска очищена, все картинки снова в палитре\. "
                                      r"Количество попыток: 1\.")
        game.find(pyatspi.ROLE_LIST_ITEM, cell_name(4, 4, None))  # the board is empty again
        game.held = {}

        # Lost: the first two houses exchanged in the top row; by the houses' numbers on the
        # palette and by Space on the board in turn, the last by number (the focus to «Сброс»).
        lost = [(i, 1 - h if (r == 0 and h < 2) else h, r, ("digit", "space")[n % 2])
                for n, (i, h, r) in enumerate(solution)]
        enter_palette(game, "shift+Tab")
        reader.score_heard.clear()
        play(game, lost)
        check(not reader.score_heard, f"the running score went out: {reader.score_heard}")
        check_result(game, "ОТВЕТ НЕВЕРНЫЙ!", "Сумма очков=90", 2, photograph=True)
        print("lost by numbers and Space: every step and the verdict heard, each placement "
              "shown before it was said")
    finally:
        game.close()
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
