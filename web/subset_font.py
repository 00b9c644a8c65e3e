#!/usr/bin/python3
"""The page's copy of the game's font, cut down to what the download can afford: the scripts of
the game's languages that the font has (Latin, Cyrillic, Arabic, their punctuation) and every
character the content's text uses, with the font's layout features and hinting, so that text
shapes and draws as on the desktop. Run with Debian's python3 (python3-fonttools).

    /usr/bin/python3 web/subset_font.py FONT CONTENT_DIR OUTPUT
"""
import pathlib
import sys

from fontTools import subset

SCRIPTS = [(0x0000, 0x024F), (0x0300, 0x036F), (0x0400, 0x04FF), (0x0600, 0x06FF),
           (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2122, 0x2122), (0x2190, 0x2193),
           (0x25A0, 0x25FF), (0xFB50, 0xFDFF), (0xFE70, 0xFEFF), (0xFFFD, 0xFFFD)]


def main(font, content, output):
    wanted = {c for first, last in SCRIPTS for c in range(first, last + 1)}
    for text in pathlib.Path(content).rglob("*.json"):
        wanted |= {ord(c) for c in text.read_text(encoding="utf-8", errors="replace")}
    options = subset.Options()
    options.layout_features = ["*"]
    options.notdef_outline = True
    options.hinting = True
    loaded = subset.load_font(font, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(wanted))
    cutter.subset(loaded)
    pathlib.Path(output).parent.mkdir(parents=True, exist_ok=True)
    subset.save_font(loaded, output, options)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
