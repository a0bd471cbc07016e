"""The gift game's sparkle burst ("Christmas_Gift_Particle"), one animation named "Animation".

The game places the node at (-25, -950); the burst's centre bone sits at (580, 1280) so
that it bursts over the opened box and the rising toy (about (555, 330) on screen). Every
slot starts and ends transparent, so the skeleton shows nothing outside the burst.
"""

import math

import cairo

from particles.textures import glow, star_path

from . import art
from .spine import EASE_OUT, Skeleton, key

CENTRE = (580, 1280)
LENGTH = 1.6
RAYS = 10
# Glints twinkling around the box: (x, y offset from the centre, start time).
GLINTS = [(-150, 90, 0.25), (170, 120, 0.35), (-60, 190, 0.5), (110, -60, 0.55), (-190, -30, 0.7),
          (40, 230, 0.8), (200, 20, 0.9), (-110, -110, 1.0)]


def ring(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    c = size / 2
    g = cairo.RadialGradient(c, c, c * 0.55, c, c, c)
    g.add_color_stop_rgba(0, 1, 0.95, 0.7, 0)
    g.add_color_stop_rgba(0.6, 1, 0.95, 0.7, 0.9)
    g.add_color_stop_rgba(1, 1, 0.95, 0.7, 0)
    ctx.set_source(g)
    ctx.paint()
    return surface


def glint(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    c = size / 2
    glow(ctx, c, c, c * 0.6, 0.9)
    star_path(ctx, c, c, c, c * 0.14, points=4)
    ctx.set_source_rgb(1, 1, 1)
    ctx.fill()
    return surface


def regions():
    return {"spark_star": art.star(64), "spark_glint": glint(64), "spark_ring": ring(256)}


def alpha(t, a, curve=None):
    return key(t, curve, color="ffffff%02x" % round(255 * a))


def build(sizes):
    sk = Skeleton(600, 600)
    bones, slots = {}, {}
    sk.bone("burst", x=CENTRE[0], y=CENTRE[1])

    sk.bone("ring", "burst")
    sk.slot("ring", "ring", "spark_ring", sizes["spark_ring"], color="ffffff00", blend="additive")
    bones["ring"] = {"scale": [key(0.0, EASE_OUT, x=0.2, y=0.2), key(0.7, x=2.2, y=2.2)]}
    slots["ring"] = {"color": [alpha(0.0, 1.0), alpha(0.7, 0.0)]}

    for k in range(RAYS):
        a = 2 * math.pi * k / RAYS
        reach = 230 if k % 2 == 0 else 170
        bone = sk.bone(f"ray{k + 1}", "burst")
        sk.slot(bone, bone, "spark_star", sizes["spark_star"], color="ffffff00", blend="additive")
        bones[bone] = {
            "translate": [key(0.0, EASE_OUT, x=0.0, y=0.0),
                          key(0.9, x=reach * math.cos(a), y=reach * math.sin(a))],
            "rotate": [key(0.0, angle=0.0), key(1.2, angle=-300.0 if k % 2 else 300.0)],
            "scale": [key(0.0, x=0.3, y=0.3), key(0.35, x=1.3, y=1.3), key(1.2, x=0.4, y=0.4)],
        }
        slots[bone] = {"color": [alpha(0.0, 0.0), alpha(0.08, 1.0), alpha(0.8, 1.0), alpha(1.2, 0.0)]}

    for k, (x, y, start) in enumerate(GLINTS):
        bone = sk.bone(f"glint{k + 1}", "burst", x=x, y=y)
        sk.slot(bone, bone, "spark_glint", sizes["spark_glint"], color="ffffff00", blend="additive")
        bones[bone] = {"scale": [key(0.0, x=0.0, y=0.0), key(start, x=0.0, y=0.0),
                                 key(start + 0.2, x=1.3, y=1.3), key(start + 0.5, x=0.0, y=0.0)],
                       "rotate": [key(start, angle=0.0), key(start + 0.5, angle=90.0)]}
        slots[bone] = {"color": [alpha(start, 0.0), alpha(start + 0.15, 1.0), alpha(start + 0.5, 0.0),
                                 alpha(LENGTH, 0.0)]}

    sk.animate("Animation", bones=bones, slots=slots)
    return sk
