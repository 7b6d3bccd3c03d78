#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the glyphs of a TrueType font that Latin and Cyrillic text needs, as a font of its own name.

    subsetfont.py INPUT.ttf OUTPUT.ttf "NEW FAMILY"

The web page downloads its fonts at every visit, and its texts and a typed name are Russian or
Latin: a quarter of each file is enough. A font whose licence reserves its name (SIL OFL 1.1, as
Liberation's does) may not carry that name once glyphs are cut from it, so the subset is renamed:
its family, full and PostScript names and its unique ID name the new family; the copyright,
licence and trademark records stay as they are. Hinting, kerning and the other layout features
stay, so that text is drawn as with the whole font.
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# Basic Latin, Latin-1 and Latin Extended-A (the Western and Central European letters), Cyrillic,
# the dashes, quotes, ellipsis and primes, the euro, the numero sign, the trade mark sign, and the
# replacement character.
UNICODES = (
    [*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x400, 0x500), *range(0x2010, 0x2028),
     *range(0x2030, 0x203B), 0x20AC, 0x2116, 0x2122, 0xFFFD]
)

FAMILY, SUBFAMILY, UNIQUE_ID, FULL_NAME, POSTSCRIPT_NAME = 1, 2, 3, 4, 6
TYPOGRAPHIC_FAMILY = 16


def rename(font: TTFont, family: str) -> None:
    names = font["name"]
    style = names.getDebugName(SUBFAMILY) or "Regular"
    version = (names.getDebugName(5) or "").replace("Version ", "")
    full = family if style == "Regular" else f"{family} {style}"
    postscript = f"{family.replace(' ', '')}-{style.replace(' ', '')}"
    for record in names.names:
        new = {
            FAMILY: family,
            TYPOGRAPHIC_FAMILY: family,
            FULL_NAME: full,
            POSTSCRIPT_NAME: postscript,
            UNIQUE_ID: f"{postscript} {version} (subset)",
        }.get(record.nameID)
        if new is not None:
            record.string = new


def main(argv: list[str]) -> int:
    if len(argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    source, target, family = argv[1:]
    options = subset.Options()
    options.name_IDs = ["*"]        # every record: the copyright, licence and trademark too
    options.name_languages = ["*"]
    options.layout_features = ["*"]
    options.notdef_outline = True   # a missing glyph is drawn as a box, not as nothing
    options.drop_tables += ["FFTM"]  # FontForge's time stamps
    font = subset.load_font(source, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)
    rename(font, family)
    subset.save_font(font, target, options)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
