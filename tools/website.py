#!/usr/bin/python3

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web site's installable and offline parts, written into a staged site by scripts/web.sh.

  website.py icons ICON.png SITE      the home-screen icons the manifest names, from the game's
                                      32 x 32 icon, each pixel a square of whole pixels
  website.py worker TEMPLATE SITE     SITE/sw.js from TEMPLATE: the files it keeps offline with
                                      their SHA-256, and its cache named by a digest of them all
  website.py compress SITE            .br (brotli -q 11) and .gz (gzip -9) copies beside each file
                                      that they make smaller, for servers that send them as they are

The worker is written after every other file and before the copies, which it does not keep.
"""

import hashlib
import json
import os
import subprocess
import sys

from PIL import Image

# Navy, the icon's field and the window's headings: the margin of the padded icons.
NAVY = (0, 0, 128)

# name: (side, scale of the icon's pixels, whole icon or its inside without the silver frame)
# The plain icons fill their square. A maskable icon keeps what matters inside the circle of
# 40 % of its side that every mask leaves (at most 289 of 512 pixels square): the inside, 30
# pixels, at 9 = 270. iOS rounds its home-screen icons' corners: the inside at 5 = 150 of 180.
ICONS = {
    'icon-192.png': (192, 6, 'whole'),
    'icon-512.png': (512, 16, 'whole'),
    'icon-maskable-512.png': (512, 9, 'inside'),
    'apple-touch-icon.png': (180, 5, 'inside'),
}

# What the worker keeps: the page, the game and what the browser shows of it when installed.
# The notices and licence texts are read online (not needed to play).
KEPT = ('index.html', 'page.js', 'qtloader.js', 'kveldor-puzzle.js', 'kveldor-puzzle.wasm',
        'kveldor.png', 'manifest.webmanifest', *ICONS)

# Files that compress: the copies are written for these when they are at least this large.
COMPRESSED = ('.html', '.js', '.wasm', '.webmanifest', '.txt', '.md', '.ijg')
SMALLEST = 1024


def icons(icon_path, site):
    # Drawn in the icon's own palette: its 16 colours, unchanged.
    icon = Image.open(icon_path)
    if icon.size != (32, 32) or icon.mode != 'P':
        raise SystemExit(f'{icon_path} is not a 32 x 32 palette picture')
    palette = icon.getpalette()
    colours = [tuple(palette[i:i + 3]) for i in range(0, len(palette), 3)]
    for name, (side, scale, part) in ICONS.items():
        art = icon if part == 'whole' else icon.crop((1, 1, 31, 31))
        art = art.resize((art.width * scale, art.height * scale), Image.NEAREST)
        out = Image.new('P', (side, side), colours.index(NAVY))
        out.putpalette(palette)
        out.paste(art, ((side - art.width) // 2, (side - art.height) // 2))
        out.save(os.path.join(site, name), optimize=True)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            digest.update(block)
    return digest.hexdigest()


def worker(template, site):
    files = {name: sha256(os.path.join(site, name)) for name in KEPT}
    # A new build (any of its files changed) is a new cache, and only one.
    build = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    with open(template, encoding='utf-8') as f:
        text = f.read()
    text = text.replace('@CACHE_NAME@', f'kveldor-puzzle-{build}') \
        .replace('@KEPT_FILES@', json.dumps(files, indent=2, sort_keys=True))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(text)
    print(f'sw.js keeps {len(files)} files in cache kveldor-puzzle-{build}')


def compress(site):
    written = 0
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.join(folder, name)
            if not name.endswith(COMPRESSED) or os.path.getsize(path) < SMALLEST:
                continue
            for suffix, command in (('.br', ['brotli', '-q', '11', '-f', '-o', path + '.br', path]),
                                    ('.gz', ['sh', '-c', 'gzip -9 -n -c "$1" >"$1.gz"', '-', path])):
                subprocess.run(command, check=True)
                if os.path.getsize(path + suffix) >= os.path.getsize(path):
                    os.remove(path + suffix)
                else:
                    written += 1
    print(f'{written} compressed copies written')


def main():
    match sys.argv[1:]:
        case ['icons', icon, site]:
            icons(icon, site)
        case ['worker', template, site]:
            worker(template, site)
        case ['compress', site]:
            compress(site)
        case _:
            sys.exit(__doc__)


if __name__ == '__main__':
    main()
