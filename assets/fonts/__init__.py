"""Fonts: free bold, rounded fonts from Debian packages, installed under the names the game
asks for (see CREDITS.md)."""

import os
import shutil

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
        shutil.copyfile(source, os.path.join(out_dir, name))
    return names()
