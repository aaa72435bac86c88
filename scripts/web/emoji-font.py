#!/usr/bin/python3
"""The emoji font for the page, cut down to what the browser build can draw with it.

Usage: emoji-font.py FONT OUT          cuts FONT into OUT
       emoji-font.py --check FONT OUT  checks that OUT draws every character of FONT
                                       as FONT does (status 1 when not)

The game draws emoji one character at a time from the font's character map: SDL_ttf is
built for the browser without a shaper, so the font's substitutions (joined sequences,
skin tones, flags, keycaps) are never looked up there. What stays is every character the
font maps, each with its bitmap at the one strike the game scales from, so any emoji the
content pack shows or a child types into the name box draws as it does on the desktop;
the glyphs only reachable through those substitutions go.
"""
import sys

from fontTools import subset
from fontTools.ttLib import TTFont


def main(source, out):
    font = TTFont(source)
    characters = sorted(font.getBestCmap())
    options = subset.Options()
    options.layout_features = []  # no substitution is ever applied
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.recalc_timestamp = False
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=characters)
    cutter.subset(font)
    font.save(out)


def bitmaps(font):
    """Each glyph's bitmap record (its metrics and PNG) at each strike, by strike size."""
    found = {}
    strikes = font["CBLC"].strikes
    for strike, data in zip(strikes, font["CBDT"].strikeData):
        size = strike.bitmapSizeTable.ppemY
        for name, glyph in data.items():
            found[(size, name)] = glyph.data
    return found


def check(source, out):
    """The problems of `out` against `source`: a character it lacks or draws otherwise."""
    full, cut = TTFont(source), TTFont(out)
    full_map, cut_map = full.getBestCmap(), cut.getBestCmap()
    full_bitmaps, cut_bitmaps = bitmaps(full), bitmaps(cut)
    problems = []
    sizes = sorted({size for size, _ in full_bitmaps})
    if sorted({size for size, _ in cut_bitmaps}) != sizes:
        problems.append("the strikes differ")
    for table, fields in (("hhea", ("ascent", "descent", "lineGap")), ("head", ("unitsPerEm",))):
        for field in fields:
            if getattr(full[table], field) != getattr(cut[table], field):
                problems.append(f"{table}.{field} differs")
    for code, name in sorted(full_map.items()):
        if code not in cut_map:
            problems.append(f"U+{code:04X} is missing")
            continue
        cut_name = cut_map[code]
        if full["hmtx"][name] != cut["hmtx"][cut_name]:
            problems.append(f"U+{code:04X} has another advance")
        for size in sizes:
            if full_bitmaps.get((size, name)) != cut_bitmaps.get((size, cut_name)):
                problems.append(f"U+{code:04X} draws otherwise at {size} pixels")
    return problems, len(full_map)


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "--check":
        problems, characters = check(sys.argv[2], sys.argv[3])
        for problem in problems[:20]:
            print("emoji font: " + problem, file=sys.stderr)
        if problems:
            sys.exit(f"emoji font: {len(problems)} problems in {sys.argv[3]}")
        print(f"emoji font: the cut font draws all {characters} characters as the full one does")
    elif len(sys.argv) == 3:
        main(sys.argv[1], sys.argv[2])
    else:
        sys.exit("usage: emoji-font.py [--check] FONT OUT")
