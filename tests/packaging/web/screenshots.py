#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's pictures for the documentation, taken in headless Chromium.

At device pixel ratios 1 and 2: the conditions page as the game opens, the solution page, and
the verdict of a won game played by Alt-drags. The browser, the input and the checks that each
step really showed are those of test_page.py; a step that does not show fails the run.

Usage: screenshots.py --site FOLDER --layout LAYOUT.json --out FOLDER
Writes web-conditions-page.png, web-solution-page.png, web-verdict.png and their -2x variants.
"""

import argparse
import json
import os
import subprocess
import sys

import numpy as np
from PIL import Image

import test_page as tp


def save(page, out, name):
    path = os.path.join(out, f'{name}{"-2x" if page.scale == 2 else ""}.png')
    Image.fromarray(page.screenshot().astype(np.uint8)).save(path, optimize=True)
    print(f'wrote {path}')


def take(scale, out):
    page = tp.Page(scale=scale)
    try:
        page.find_client()
        save(page, out, 'web-conditions-page')
        page.open_solution_page()
        save(page, out, 'web-solution-page')
        palette = page.screenshot()
        for slot, cell in tp.plan('right'):
            item = page.crop(palette, tp.widget(f'Image{slot:02d}'))
            page.alt_drag(tp.centre(tp.widget(f'Image{slot:02d}')),
                          tp.centre(tp.widget(f'Image{cell}')))
            tp.wait_for(lambda: page.cell_shows(cell, item), f'item {slot} on cell {cell}',
                        timeout=20)
        # The verdict as the live region says it, then its line drawn.
        shown, _ = tp.heard_verdict(page)
        if shown != 'right':
            raise AssertionError(f'the verdict said is {shown}, not right')
        tp.drawn_verdict(page, 'right')
        # The pointer off the window, so that the last picture's tooltip goes.
        page.mouse('mouseMoved', -40, 300)
        tp.time.sleep(1)
        save(page, out, 'web-verdict')
        errors = page.console_errors()
        if errors:
            raise AssertionError(f'console errors: {errors}')
    finally:
        page.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--layout', required=True)
    parser.add_argument('--out', required=True)
    args = parser.parse_args()
    with open(args.layout, encoding='utf-8') as f:
        tp.layout = json.load(f)
    tp.options = argparse.Namespace(site=args.site, screenshots=None)
    os.makedirs(args.out, exist_ok=True)
    server = subprocess.Popen([sys.executable, os.path.join(tp.HERE, 'serve.py'), args.site, '0'],
                              stdout=subprocess.PIPE, text=True)
    try:
        tp.server_url = server.stdout.readline().split()[-1]
        for scale in (1, 2):
            take(scale, args.out)
    finally:
        server.terminate()
        server.wait()


if __name__ == '__main__':
    main()
