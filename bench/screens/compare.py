"""Compares the screenshots of two screenshots.sh runs channel by channel.

    /usr/bin/python3 bench/screens/compare.py OLD NEW [TOLERANCE]

Prints, per screen and moment, how many channel values differ and by how
much at most, and the draw calls of the new run's dump; exits 1 when a
channel differs by more than TOLERANCE (1 by default: rounding of texture
coordinates) or a screenshot is missing.
"""
import json
import os
import sys

import cairo

old, new = sys.argv[1], sys.argv[2]
tolerance = int(sys.argv[3]) if len(sys.argv) > 3 else 1
failed = False
for name in sorted(os.listdir(new)):
    row = [f"{name:34}"]
    for moment in "abc":
        a, b = f"{old}/{name}/{moment}.png", f"{new}/{name}/{moment}.png"
        if not (os.path.exists(a) and os.path.exists(b)):
            row.append(f"{moment}: missing")
            failed = True
            continue
        pa = bytes(cairo.ImageSurface.create_from_png(a).get_data())
        pb = bytes(cairo.ImageSurface.create_from_png(b).get_data())
        diffs = [abs(x - y) for x, y in zip(pa, pb) if x != y]
        worst = max(diffs, default=0)
        failed |= worst > tolerance or len(pa) != len(pb)
        row.append(f"{moment}: {len(diffs):6} differ, at most {worst}")
    with open(f"{new}/{name}/d.json") as f:
        row.append(f"draw calls {json.load(f)['draw_calls']}")
    print("  ".join(row))
sys.exit(1 if failed else 0)
