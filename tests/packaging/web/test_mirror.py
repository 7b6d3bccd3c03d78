#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a browser's screen reader finds of the game's window: the page's mirror of it, read from
Chromium's accessibility tree (DevTools' Accessibility.getFullAXTree) as a reader gets it, in
headless Chromium. The words are typed here as README.md's players' section gives them, not
taken from the game's code: the palette and the board as groups of 25 named list items, the
tabs, buttons and fields by name, nothing in English; the focus on the control the keyboard is
on; a reader's click on a picture picking it; and the order of a move: the mirror shows a
placement (the cell renamed, the picture gone from the palette) before the live region says it.

Usage: test_mirror.py --site FOLDER --layout LAYOUT.json --fonts FOLDER [unittest options]
(the same options as test_page.py, whose page and helpers it uses)
"""

import re
import unittest

import harness
import test_page as tp
import test_speech

ROWS = ('цвет дома', 'жилец', 'животное', 'напиток', 'сигареты')
# A cell's name: its house, its row and what it holds (a reader ends the sentence itself).
CELL = re.compile(r'Дом ([1-5]), (' + '|'.join(ROWS) + r'): (.+)')
# The picture names that are Latin words of their own: the cigarettes' brands. Any other name
# without a Cyrillic letter is a text the game does not give (Qt's English, a file name).
CYRILLIC = re.compile('[а-яё]', re.IGNORECASE)

# In the page: every change of the live region's text and of the mirror's names and elements, in
# the order the browser made them (one MutationObserver sees both, its records in order).
TIMELINE = """
if (window.kveldorTimeline) return true;
const host = document.querySelector('#qt-shadow-container');
const mirror = host && host.shadowRoot &&
  host.shadowRoot.querySelector('.qt-window-a11y-container [role="application"]');
if (!mirror) return false;
const timeline = window.kveldorTimeline = [];
const live = document.getElementById('announcements');
const observer = new MutationObserver(function (records) {
  records.forEach(function (r, i) {
    if (live.contains(r.target)) {
      if (r.type === 'childList' && r.addedNodes.length)
        timeline.push({kind: 'live', text: r.addedNodes[0].textContent});
    } else if (r.type === 'attributes') {
      // The name after this change: the old value of the next change of it, or the one now.
      const later = records.slice(i + 1).find(function (n) {
        return n.type === 'attributes' && n.target === r.target && n.attributeName === 'aria-label';
      });
      timeline.push({kind: 'name', name: later ? later.oldValue : r.target.getAttribute('aria-label')});
    } else {
      r.removedNodes.forEach(function (n) {
        if (n.nodeType === 1 && n.dataset.kveldorId)
          timeline.push({kind: 'gone', name: n.getAttribute('aria-label')});
      });
    }
  });
});
observer.observe(live, {childList: true, subtree: true, characterData: true});
observer.observe(mirror, {childList: true, subtree: true, attributes: true,
                          attributeFilter: ['aria-label'], attributeOldValue: true});
return true;
"""


# The mirror out of the page for a moment, and back with the browser's focus where it was.
HIDE_MIRROR = """
const root = document.querySelector('#qt-shadow-container').shadowRoot;
window.kveldorFocused = root.activeElement;
root.querySelector('[role="application"]').style.display = 'none';
"""
SHOW_MIRROR = """
const root = document.querySelector('#qt-shadow-container').shadowRoot;
root.querySelector('[role="application"]').style.display = '';
window.kveldorFocused.focus({preventScroll: true});
"""


class Tree:
    """Chromium's accessibility tree of the page, as a reader gets it: the nodes not ignored."""

    def __init__(self, page):
        self.nodes = {n['nodeId']: n for n in page.cdp('Accessibility.getFullAXTree')['nodes']}

    @staticmethod
    def role(node):
        return node.get('role', {}).get('value')

    @staticmethod
    def name(node):
        return node.get('name', {}).get('value', '')

    @staticmethod
    def has(node, state):
        return any(p['name'] == state and p['value'].get('value') for p in
                   node.get('properties', []))

    def shown(self):
        return [n for n in self.nodes.values() if not n.get('ignored')]

    def named(self, role, name):
        return [n for n in self.shown() if self.role(n) == role and self.name(n) == name]

    def text(self, node):
        """The text a reader reads in `node`: its static texts' names, in order."""
        if self.role(node) in ('StaticText', 'text'):
            return self.name(node)
        return ''.join(self.text(self.nodes[c]) for c in node.get('childIds', [])
                       if c in self.nodes)

    def below(self, node, role):
        """The nodes of `role` under `node`, in the tree's order."""
        out = []
        for child in node.get('childIds', []):
            if child in self.nodes:
                c = self.nodes[child]
                if not c.get('ignored') and self.role(c) == role:
                    out.append(c)
                out += self.below(c, role)
        return out

    def group(self, name):
        """The names of the list items in the group `name` (one group of that name)."""
        groups = self.named('group', name)
        if len(groups) != 1:
            return None
        return [self.name(n) for n in self.below(groups[0], 'listitem')]

    def focused(self):
        """(role, name, the named group it lies in) of the one focused node, or None."""
        # The document has the focus too, as the page the focused element is in.
        nodes = [n for n in self.shown()
                 if self.has(n, 'focused') and self.role(n) != 'RootWebArea']
        if len(nodes) != 1:
            return None
        node, up = nodes[0], nodes[0].get('parentId')
        group = None
        while up in self.nodes:
            if self.role(self.nodes[up]) == 'group' and self.name(self.nodes[up]):
                group = self.name(self.nodes[up])
                break
            up = self.nodes[up].get('parentId')
        return (self.role(node), self.name(node), group)

    def dump(self):
        def states(n):
            return ' '.join(p['name'] for p in n.get('properties', [])
                            if p['value'].get('value') is True)
        return '\n'.join(f'{self.role(n)} «{self.name(n)}» {states(n)}' for n in self.shown()
                         if self.role(n) not in ('StaticText', 'InlineTextBox', 'none'))


class TestMirror(unittest.TestCase):
    def start(self, solution=True):
        page = test_speech.SpeechPage()
        self.addCleanup(page.close)
        # The page focused, as a browser's window in front is: headless Chromium's is not, and
        # its tree then marks no node focused.
        page.cdp('Emulation.setFocusEmulationEnabled', {'enabled': True})
        page.find_client()
        if solution:
            page.open_solution_page()
        return page

    def tree_shows(self, page, what, check):
        """Waits for Chromium's tree to pass `check` (a function of the tree that returns true);
        fails with the tree's named nodes."""
        trees = []

        def passes():
            trees[:] = [Tree(page)]
            return check(trees[0])
        try:
            return tp.wait_for(passes, what, timeout=20)
        except AssertionError:
            self.fail(f'never showed: {what}; the tree:\n{trees[0].dump()}')

    def focus_on(self, page, role, name, group=None, what=''):
        try:
            self.tree_shows(page, f'the focus on {role} «{name}» {what}',
                            lambda t: t.focused() == (role, name, group))
        except AssertionError as e:
            # Where the browser's focus is, in the page and in Qt's shadow tree.
            active = page.js("""
                const host = document.querySelector('#qt-shadow-container');
                const inner = host && host.shadowRoot && host.shadowRoot.activeElement;
                return [document.activeElement && document.activeElement.outerHTML.slice(0, 200),
                        inner && inner.outerHTML.slice(0, 200)];""")
            raise AssertionError(f'{e}\nthe focused elements: {active}') from None

    def test_reader_finds_the_window_by_name(self):
        page = self.start(solution=False)
        # The conditions page: its texts readable, the portrait named.
        texts = ('Введение', 'Общие условия', 'Подсказки с 1 по 8', 'Подсказки с 9 по 15')

        def conditions(tree):
            boxes = [tree.named('textbox', t) for t in texts]
            return (all(len(b) == 1 and len(tree.text(b[0])) > 100 for b in boxes)
                    and tree.named('image', 'Портрет Л. Квелдора'))
        self.tree_shows(page, 'the conditions page with its texts', conditions)
        page.open_solution_page()
        tree = self.tree_shows(page, 'the palette and the board',
                               lambda t: t.group('Картинки') and t.group('Доска') and t)
        self.assertEqual(len(tree.named('application', 'Задача Квелдора')), 1, tree.dump())
        palette, board = tree.group('Картинки'), tree.group('Доска')
        self.assertEqual(len(palette), 25, palette)
        self.assertEqual(len(set(palette)), 25, palette)
        self.assertEqual(palette[:2], ['Белый дом', 'Голубой дом'])
        self.assertEqual(len(board), 25, board)
        cells = [CELL.fullmatch(name) for name in board]
        self.assertTrue(all(cells), board)
        # Row by row, house by house, all empty.
        self.assertEqual([(int(c[1]), c[2], c[3]) for c in cells],
                         [(house, row, 'пусто') for row in ROWS for house in range(1, 6)])
        tabs = [(tree.name(n), tree.has(n, 'selected')) for n in tree.shown()
                if tree.role(n) == 'tab']
        self.assertEqual(tabs, [('Условия задачи', False), ('Решение и результаты', True)])
        self.assertEqual(len(tree.named('tabpanel', 'Решение и результаты')), 1, tree.dump())
        for name in ('Закрыть', 'Сброс'):
            self.assertEqual(len(tree.named('button', name)), 1, f'«{name}»\n{tree.dump()}')
        # The fields are named by their labels, as on the desktop.
        for name in ('Фамилия:', 'Школа:', 'Класс:'):
            self.assertEqual(len(tree.named('textbox', name)), 1, f'«{name}»\n{tree.dump()}')
        # (A text's parts, InlineTextBox, may be single words of it.)
        latin = [(tree.role(n), tree.name(n)) for n in tree.shown()
                 if tree.name(n).strip() and not CYRILLIC.search(tree.name(n))
                 and tree.role(n) != 'InlineTextBox' and tree.name(n) not in palette]
        self.assertEqual(latin, [], 'names in no language of the game')
        self.assertFalse([n for n in tree.shown() if 'Screen Reader' in tree.name(n)])

    def test_focus_follows_the_keyboard(self):
        page = self.start()
        # (keys, with "+" for Shift; the focused node: role, name, group) in the desktop's words.
        steps = (
            (['Tab'], ('listitem', 'Белый дом', 'Картинки')),
            (['Right'], ('listitem', 'Голубой дом', 'Картинки')),
            # A picked picture keeps its name while it has the focus: the desktop's reader is told
            # the new one once the focus has left it.
            (['Space'], ('listitem', 'Голубой дом', 'Картинки')),
            (['Escape'], ('listitem', 'Голубой дом', 'Картинки')),
            (['Left', 'Space', 'Tab'], ('listitem', 'Дом 1, цвет дома: пусто', 'Доска')),
            (['Right'], ('listitem', 'Дом 2, цвет дома: пусто', 'Доска')),
            (['Down'], ('listitem', 'Дом 2, жилец: пусто', 'Доска')),
            (['Up', 'Space'], ('listitem', 'Дом 2, цвет дома: Белый дом', 'Доска')),
            # Back on the palette its first picture left; a digit places it (on house 1 of its
            # row), and the focus goes on to the next picture.
            (['+Tab'], ('listitem', 'Голубой дом', 'Картинки')),
            (['1'], ('listitem', 'Жёлтый дом', 'Картинки')),
            (['Tab', 'Tab'], ('button', 'Закрыть', None)),
            (['Tab'], ('textbox', 'Фамилия:', None)),
            (['Tab'], ('textbox', 'Школа:', None)),
            # The board remembers its last cell.
            (['+Tab', '+Tab', '+Tab'], ('listitem', 'Дом 2, цвет дома: Белый дом', 'Доска')),
        )
        for keys, focus in steps:
            for key in keys:
                page.key(key.lstrip('+'), shift=key.startswith('+'))
            self.focus_on(page, *focus, what=f'after {" ".join(keys)}')
        palette = Tree(page).group('Картинки')
        self.assertNotIn('Белый дом', palette)
        self.assertNotIn('Голубой дом', palette)
        self.assertEqual(len(palette), 23, palette)
        # A text field's focus is Qt's own input element's, which bears the field's name.
        page.key('Tab')
        page.key('Tab')
        self.focus_on(page, 'textbox', 'Фамилия:', what='after Tab from «Закрыть»')
        self.assertTrue(page.js("const e = document.activeElement;"
                                "return e.tagName === 'INPUT' && 'data-qinputcontext' in e &&"
                                " e.getAttribute('aria-label') === 'Фамилия:'"))

    def test_mirror_draws_nothing(self):
        # The page as a sighted player sees it, to the pixel, with the mirror and without it:
        # the focus on a picture (whose element has the browser's focus) and on a cell.
        page = self.start()
        for key, focus in (('Tab', ('listitem', 'Белый дом', 'Картинки')),
                           ('Tab', ('listitem', 'Дом 1, цвет дома: пусто', 'Доска'))):
            page.key(key)
            self.focus_on(page, *focus)
            shown = page.screenshot()
            page.js(HIDE_MIRROR)
            bare = page.screenshot()
            page.js(SHOW_MIRROR)
            differing = int((shown != bare).any(axis=2).sum())
            self.assertEqual(differing, 0, f'pixels the mirror changes, focus on {focus[1]}')

    def test_reader_click_picks_a_picture(self):
        page = self.start()
        self.tree_shows(page, 'the palette', lambda t: t.group('Картинки'))
        # A reader's click (its activation of the element) is a click event on the element.
        clicked = page.js("""
            const root = document.querySelector('#qt-shadow-container').shadowRoot;
            const item = Array.from(root.querySelectorAll('[role="listitem"]'))
              .find(function (e) { return e.getAttribute('aria-label') === 'Голубой дом'; });
            if (!item) return false;
            item.click();
            return true;""")
        self.assertTrue(clicked)
        self.focus_on(page, 'listitem', 'Голубой дом', 'Картинки', 'after the click')
        self.assertEqual(page.live_region(), 'Взята картинка Голубой дом.')

    def test_placement_shows_in_the_mirror_before_its_words(self):
        # The right answer, the first pictures put by Space on the focused cell (whose new name
        # the desktop's reader hears after the words), the others by digits from the palette
        # (the focus going on to the next picture): for each placement the live region's words
        # come after the mirror has renamed the cell and dropped the picture from the palette.
        page = self.start()
        page.key('Tab')
        self.focus_on(page, 'listitem', 'Белый дом', 'Картинки')
        self.assertTrue(tp.wait_for(lambda: page.js(TIMELINE), 'the mirror to watch'))
        names = Tree(page).group('Картинки')
        board = 0   # the board's remembered cell, from its first
        for slot in range(1, 26):
            cell = next(c for c in range(26, 51) if tp.right_slot(c) == slot)
            house, row = (cell - 26) % 5 + 1, ROWS[(cell - 26) // 5]
            picture = names[slot - 1]
            words = f'Дом {house}: {picture}.'
            by_board = slot <= 4
            if by_board:
                target = cell - 26
                keys = ['Space', 'Tab']
                keys += ['Down' if target // 5 > board // 5 else 'Up'] * abs(target // 5 - board // 5)
                keys += ['Right' if target % 5 > board % 5 else 'Left'] * abs(target % 5 - board % 5)
                board = target
                for key in keys:
                    page.key(key)
                self.focus_on(page, 'listitem', f'Дом {house}, {row}: пусто', 'Доска',
                              f'before placement {slot}')
                page.js('window.kveldorTimeline.splice(0)')
            timeline = []

            def said():
                timeline.extend(page.js('return window.kveldorTimeline.splice(0)'))
                return next(((i,) for i, e in enumerate(timeline)
                             if e['kind'] == 'live' and words in e['text']), None)
            page.key('Space' if by_board else str(house))
            (at,) = tp.wait_for(said, f'the words of placement {slot}, «{words}»', timeout=20)
            renamed = [i for i, e in enumerate(timeline)
                       if e['kind'] == 'name' and e['name'] == f'Дом {house}, {row}: {picture}']
            self.assertTrue(renamed and renamed[0] < at,
                            f'placement {slot}: the cell renamed before «{words}»: {timeline}')
            # Gone, picked up or not (the picture picked for the board has its mark in its name).
            gone = [i for i, e in enumerate(timeline) if e['kind'] == 'gone'
                    and e['name'] in (picture, f'{picture}, взята')]
            self.assertTrue(gone and gone[0] < at,
                            f'placement {slot}: «{picture}» gone before «{words}»: {timeline}')
            # The live region says the placement alone: the focus is heard from the mirror.
            self.assertNotIn('Дальше', timeline[at]['text'])
            if by_board:
                page.key('Tab', shift=True)
                self.focus_on(page, 'listitem', names[slot], 'Картинки', f'after placement {slot}')
        # After the last picture the focus is on «Сброс».
        self.focus_on(page, 'button', 'Сброс', what='after the 25th placement')


if __name__ == '__main__':
    harness.run()
