"""Compares the screenshots and dumps of two screenshots.sh runs.

    /usr/bin/python3 bench/screens/compare.py OLD NEW [TOLERANCE]

Prints, per screen and moment, how many channel values differ and by how
much at most, then the figures of both runs' dumps (draw calls, window
pixels drawn, bytes of resident textures, old -> new); exits 1 when a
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


def figures(run, name):
    with open(f"{run}/{name}/d.json") as f:
        dump = json.load(f)
    return dump["draw_calls"], dump.get("pixels_drawn"), dump["texture_bytes"]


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
    (oc, op, ob), (nc, np, nb) = figures(old, name), figures(new, name)
    row.append(f"draw calls {oc} -> {nc}")
    if op is not None and np is not None:
        row.append(f"pixels drawn {op / 1e6:.2f} -> {np / 1e6:.2f} M ({np / op:.2f}x)")
    row.append(f"texture {ob / 2**20:.1f} -> {nb / 2**20:.1f} MiB ({nb / ob:.2f}x)")
    print("  ".join(row))
sys.exit(1 if failed else 0)
