"""Includes run one way: hosts -> screens -> games -> overlay -> app -> engine.

A file may include its own layer and the layers below it, never one above:
navigation goes through the route table (app/routes.h) instead. Prints every
upward include and exits 1 if there is one.
"""
import pathlib
import re
import sys

LAYERS = ["engine", "app", "overlay", "games", "screens", "hosts"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')


def upward_includes(root):
    rank = {name: i for i, name in enumerate(LAYERS)}
    for layer in LAYERS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if m and m.group(1) in rank and rank[m.group(1)] > rank[layer]:
                    yield f"{path.relative_to(root)}:{number} includes {m.group(1)}/"


def main():
    root = pathlib.Path(sys.argv[1])
    found = list(upward_includes(root))
    for line in found:
        print(line)
    if not any((root / layer).is_dir() for layer in LAYERS):
        print(f"no source folders under {root}")
        return 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
