"""Every asset name written in the game's code exists in the generated assets.

A name with printf fields ("Christmas_SDV_Item%d_%d.png") must match at least
one generated file; a plain name must be there as it stands. Names the code
builds from pieces are checked by the journeys, which fail on any `missing`.

Usage: check_game_names.py SOURCE_DIR ASSETS_DIR
"""

import pathlib
import re
import sys

NAME = re.compile(r'"([^"\\]+\.(?:png|mp3|plist|ttf|json|atlas))"')
FIELD = re.compile(r"%[-+ 0#]*\d*(?:d|i|u|s)")
GAME_DIRS = ("app", "screens", "overlay", "games")
# Pictures the game writes itself (the card colouring's result), not assets.
WRITTEN = {"ScreenShot2.png", "ScreenSort1.png"}


def names_in_code(source: pathlib.Path):
    for folder in GAME_DIRS:
        for path in sorted((source / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                for match in NAME.finditer(path.read_text(encoding="utf-8")):
                    yield path.relative_to(source), match.group(1)


def main() -> int:
    source, assets = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = {p.name for p in assets.iterdir()}
    missing = []
    checked = 0
    for where, name in names_in_code(source):
        if "/" in name or name in WRITTEN:
            continue
        checked += 1
        if FIELD.search(name):
            pattern = re.compile("^" + FIELD.sub(lambda m: r"\d+" if m.group(0)[-1] != "s" else ".+",
                                                 re.escape(name).replace(r"\%", "%")) + "$")
            if not any(pattern.match(f) for f in files):
                missing.append(f"{where}: no file matches {name}")
        elif name not in files:
            missing.append(f"{where}: {name}")
    for line in missing:
        print("missing asset:", line)
    print(f"{checked} names checked, {len(missing)} missing")
    return 1 if missing or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
