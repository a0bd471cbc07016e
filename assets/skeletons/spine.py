"""Writers for Spine 3.8 JSON skeletons and libGDX text atlases.

A Skeleton collects bones, slots with region attachments and animations; an atlas page
packs the Cairo-drawn region pictures into one PNG. Timelines are built from keyframes
made by key(), with the curve written the way Spine 3.8 writes it.
"""

import json
import os

import cairo

# Spine 3.8 bezier: control points (c1, c2) and (c3, c4) of the curve from 0 to 1.
EASE_IN_OUT = (0.25, 0.0, 0.75, 1.0)
EASE_OUT = (0.0, 0.0, 0.58, 1.0)
LINEAR = None
STEPPED = "stepped"


def key(time, curve=LINEAR, **values):
    k = {"time": round(time, 4), **{name: round(v, 4) if isinstance(v, float) else v for name, v in values.items()}}
    if curve == STEPPED:
        k["curve"] = STEPPED
    elif curve is not None:
        k["curve"], k["c2"], k["c3"], k["c4"] = curve
    return k


def cycle(duration, period, phase, points, curve=LINEAR, jump=0.01):
    """Keyframes of a repeating motion over `duration`, `period` long, started at `phase`.

    points are (u, values) with u in [0, 1] over one period. When the values at u = 0 and
    u = 1 differ the motion jumps back within `jump` seconds (a puff of smoke starting again).
    """
    def at(u):
        for (u0, v0), (u1, v1) in zip(points, points[1:]):
            if u0 <= u <= u1:
                f = 0.0 if u1 == u0 else (u - u0) / (u1 - u0)
                return {n: v0[n] + (v1[n] - v0[n]) * f for n in v0}
        raise ValueError(u)

    continuous = points[0][1] == points[-1][1]
    keys = []
    start = -phase * period
    while start < duration:
        for u, values in points[:-1] if continuous else points:
            t = start + u * period - (jump if u == points[-1][0] else 0.0)
            if 0.0 < t < duration:
                keys.append((t, values))
        start += period
    keys.append((0.0, at(phase % 1.0)))
    keys.append((duration, at((phase + duration / period) % 1.0 or 1.0)))
    keys.sort(key=lambda k: k[0])
    return [key(t, curve, **v) for t, v in keys]


class Skeleton:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.bones = [{"name": "root"}]
        self.slots = []
        self.attachments = {}
        self.animations = {}

    def bone(self, name, parent="root", x=0.0, y=0.0, rotation=0.0, scale=1.0):
        bone = {"name": name, "parent": parent}
        if x or y:
            bone.update(x=round(x, 2), y=round(y, 2))
        if rotation:
            bone["rotation"] = rotation
        if scale != 1.0:
            bone.update(scaleX=scale, scaleY=scale)
        self.bones.append(bone)
        return name

    def slot(self, name, bone, region, size, x=0.0, y=0.0, color=None, blend=None, extra=()):
        """A slot showing `region` (size in skeleton units, centred at x, y on the bone).

        extra lists further (attachment name, region, size) the slot can switch to.
        """
        slot = {"name": name, "bone": bone, "attachment": region}
        if color:
            slot["color"] = color
        if blend:
            slot["blend"] = blend
        self.slots.append(slot)
        entries = {}
        for att, reg, (w, h) in [(region, region, size), *extra]:
            entry = {"x": round(x, 2), "y": round(y, 2), "width": w, "height": h}
            if att != reg:
                entry["path"] = reg
            entries[att] = entry
        self.attachments[name] = entries
        return name

    def animate(self, name, bones=None, slots=None):
        anim = {}
        if slots:
            anim["slots"] = slots
        if bones:
            anim["bones"] = bones
        self.animations[name] = anim

    def to_json(self, images_hash):
        return json.dumps({
            "skeleton": {"hash": images_hash, "spine": "3.8.99", "x": 0, "y": 0,
                         "width": self.width, "height": self.height, "images": "./images/", "audio": ""},
            "bones": self.bones,
            "slots": self.slots,
            "skins": [{"name": "default", "attachments": self.attachments}],
            "animations": self.animations,
        }, indent=1)


def pack(regions, page_width, pad=2):
    """Shelf-packs {name: surface} (tallest first); returns ({name: (x, y)}, page height)."""
    placed = {}
    x = y = shelf = 0
    for name, surf in sorted(regions.items(), key=lambda kv: (-kv[1].get_height(), kv[0])):
        w, h = surf.get_width(), surf.get_height()
        if x + w + pad > page_width:
            x, y, shelf = 0, y + shelf + pad, 0
        placed[name] = (x + pad, y + pad)
        x += w + pad
        shelf = max(shelf, h)
    used = y + shelf + 2 * pad
    height = 1
    while height < used:
        height *= 2
    return placed, height


def write_atlas(out_dir, base, regions, page_width):
    """Writes base.png (the page) and base.atlas; returns the file names."""
    placed, height = pack(regions, page_width)
    page = cairo.ImageSurface(cairo.FORMAT_ARGB32, page_width, height)
    ctx = cairo.Context(page)
    lines = ["", f"{base}.png", f"size: {page_width},{height}", "format: RGBA8888",
             "filter: Linear,Linear", "repeat: none"]
    for name in sorted(regions):
        surf = regions[name]
        x, y = placed[name]
        ctx.set_source_surface(surf, x, y)
        ctx.paint()
        w, h = surf.get_width(), surf.get_height()
        lines += [name, "  rotate: false", f"  xy: {x}, {y}", f"  size: {w}, {h}",
                  f"  orig: {w}, {h}", "  offset: 0, 0", "  index: -1"]
    page.write_to_png(os.path.join(out_dir, f"{base}.png"))
    with open(os.path.join(out_dir, f"{base}.atlas"), "w") as f:
        f.write("\n".join(lines) + "\n")
    return [f"{base}.png", f"{base}.atlas"]
