"""Fonts: free bold, rounded fonts from Debian packages, installed under the names the game
asks for (see CREDITS.md), without their hinting.

The engine draws glyphs from their outlines (stb_truetype), which never runs a font's hinting
instructions: without them the fonts draw the same and download a third smaller.
"""

import os

from fontTools.ttLib import TTFont

FONTS = {
    "CarterOne.ttf": ("fonts-eurofurence", "/usr/share/fonts/truetype/eurofurence/eurof75.ttf"),
    "Arial_Rounded_MT_ExtraBold_1.ttf": ("fonts-quicksand", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"),
}


def names():
    return sorted(FONTS)


def generate(out_dir, jobs):
    del jobs
    for name, (package, source) in FONTS.items():
        if not os.path.exists(source):
            raise FileNotFoundError(f"{source} is missing: install the Debian package {package} "
                                    "(scripts/install-deps.sh)")
        _write_unhinted(source, os.path.join(out_dir, name))
    return names()


def _write_unhinted(source, out_path):
    # Bounding boxes and the timestamp stay as they were: the same source, the same bytes.
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    for tag in ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX"):
        if tag in font:
            del font[tag]
    glyphs = font["glyf"]
    for name in glyphs.keys():
        glyphs[name].removeHinting()
    font.save(out_path)
