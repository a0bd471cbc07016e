"""Cairo drawing for the skeletons' region pictures: flat shapes, bright colours, dark outlines."""

import math

import cairo

from particles.textures import glow, star_path

OUTLINE = (0.23, 0.16, 0.22)
SNOW = (0.97, 0.98, 1.0)
SNOW_SHADE = (0.80, 0.88, 0.97)


def canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


def fill_stroke(ctx, rgb, width=4.0):
    ctx.set_source_rgb(*rgb)
    ctx.fill_preserve()
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(width)
    ctx.stroke()


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def window(ctx, x, y, w, h, lit=(1.0, 0.86, 0.42)):
    rounded_rect(ctx, x, y, w, h, 5)
    fill_stroke(ctx, lit, 3)
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2.5)
    ctx.move_to(x + w / 2, y)
    ctx.line_to(x + w / 2, y + h)
    ctx.move_to(x, y + h / 2)
    ctx.line_to(x + w, y + h / 2)
    ctx.stroke()


def house(w, h, wall, roof, door, chimney=True, wreath=False, windows=2):
    """A cottage filling a w x h picture: snowy roof, chimney, lit windows and a door."""
    surface, ctx = canvas(w, h)
    base = h - 6
    wall_top = h * 0.45
    if chimney:
        ctx.rectangle(w * 0.68, h * 0.08, w * 0.1, h * 0.3)
        fill_stroke(ctx, (0.62, 0.32, 0.26))
        rounded_rect(ctx, w * 0.66, h * 0.05, w * 0.14, h * 0.06, 6)
        fill_stroke(ctx, SNOW, 3)
    ctx.rectangle(w * 0.12, wall_top, w * 0.76, base - wall_top)
    fill_stroke(ctx, wall)
    ctx.move_to(w * 0.04, wall_top + 8)
    ctx.line_to(w * 0.5, h * 0.12)
    ctx.line_to(w * 0.96, wall_top + 8)
    ctx.close_path()
    fill_stroke(ctx, roof)
    # snow lying on the roof, with a few icicle drips
    ctx.move_to(w * 0.06, wall_top + 4)
    ctx.line_to(w * 0.5, h * 0.1)
    ctx.line_to(w * 0.94, wall_top + 4)
    for k in range(8, -1, -1):
        x = w * (0.1 + 0.8 * k / 8)
        ctx.curve_to(x + w * 0.03, wall_top + 18, x - w * 0.02, wall_top + 22, x - w * 0.05, wall_top + 8)
    ctx.close_path()
    fill_stroke(ctx, SNOW, 3)
    dw, dh = w * 0.18, (base - wall_top) * 0.55
    dx = w * 0.5 - dw / 2
    rounded_rect(ctx, dx, base - dh, dw, dh + 4, dw * 0.45)
    fill_stroke(ctx, door)
    ctx.arc(dx + dw * 0.75, base - dh * 0.45, 3, 0, 2 * math.pi)
    ctx.set_source_rgb(1.0, 0.85, 0.3)
    ctx.fill()
    for k in range(windows):
        side = -1 if k % 2 == 0 else 1
        ww = w * 0.15
        wx = w * 0.5 + side * w * 0.24 - ww / 2
        window(ctx, wx, wall_top + (base - wall_top) * 0.22, ww, ww)
    if wreath:
        cx, cy, r = w * 0.5, base - dh - 22, 16
        ctx.arc(cx, cy, r, 0, 2 * math.pi)
        ctx.set_line_width(10)
        ctx.set_source_rgb(0.15, 0.55, 0.25)
        ctx.stroke()
        ctx.move_to(cx - 8, cy + r)
        ctx.line_to(cx + 8, cy + r)
        ctx.set_line_width(6)
        ctx.set_source_rgb(0.9, 0.15, 0.2)
        ctx.stroke()
    ctx.rectangle(w * 0.02, base - 4, w * 0.96, 10)
    ctx.set_source_rgb(*SNOW)
    ctx.fill()
    return surface


def lights(w, lit_even):
    """A sagging string of coloured bulbs; every other bulb lit, so two pictures blink."""
    h = 40
    surface, ctx = canvas(w, h)
    colours = [(0.95, 0.2, 0.25), (1.0, 0.8, 0.2), (0.25, 0.75, 0.35), (0.3, 0.55, 1.0)]
    ctx.set_source_rgb(*OUTLINE)
    ctx.set_line_width(2)
    ctx.move_to(4, 8)
    ctx.curve_to(w * 0.3, 22, w * 0.7, 22, w - 4, 8)
    ctx.stroke()
    n = 9
    for k in range(n):
        u = (k + 0.5) / n
        x = 4 + (w - 8) * u
        y = 8 + 14 * 4 * u * (1 - u) * 0.75 + 6
        lit = (k % 2 == 0) == lit_even
        r, g, b = colours[k % 4]
        if lit:
            glow(ctx, x, y, 14, 0.8)
        else:
            r, g, b = r * 0.45, g * 0.45, b * 0.45
        ctx.save()
        ctx.translate(x, y)
        ctx.scale(1, 1.4)
        ctx.arc(0, 0, 5, 0, 2 * math.pi)
        ctx.restore()
        fill_stroke(ctx, (r, g, b), 1.5)
    return surface


def pine(w, h, baubles=False):
    surface, ctx = canvas(w, h)
    ctx.rectangle(w * 0.43, h * 0.82, w * 0.14, h * 0.16)
    fill_stroke(ctx, (0.5, 0.3, 0.18))
    tiers = [(0.06, 0.45, 0.30), (0.28, 0.70, 0.40), (0.50, 0.88, 0.48)]
    for top, bottom, half in tiers:
        ctx.move_to(w * 0.5, h * top)
        ctx.line_to(w * (0.5 + half), h * bottom)
        ctx.line_to(w * (0.5 - half), h * bottom)
        ctx.close_path()
        fill_stroke(ctx, (0.13, 0.55, 0.33))
        ctx.move_to(w * 0.5, h * top)
        ctx.line_to(w * (0.5 + half * 0.45), h * (top + (bottom - top) * 0.45))
        ctx.curve_to(w * 0.55, h * (top + (bottom - top) * 0.55), w * 0.45, h * (top + (bottom - top) * 0.35),
                     w * (0.5 - half * 0.45), h * (top + (bottom - top) * 0.45))
        ctx.close_path()
        fill_stroke(ctx, SNOW, 2.5)
    if baubles:
        colours = [(0.95, 0.2, 0.25), (1.0, 0.8, 0.2), (0.3, 0.55, 1.0), (0.85, 0.35, 0.85)]
        spots = [(0.38, 0.42), (0.62, 0.4), (0.3, 0.66), (0.55, 0.62), (0.7, 0.8), (0.4, 0.84), (0.5, 0.3)]
        for k, (u, v) in enumerate(spots):
            ctx.arc(w * u, h * v, w * 0.045, 0, 2 * math.pi)
            fill_stroke(ctx, colours[k % 4], 2)
    return surface


def star(size, rgb=(1.0, 0.82, 0.2)):
    surface, ctx = canvas(size, size)
    c = size / 2
    glow(ctx, c, c, c, 0.6)
    star_path(ctx, c, c, c * 0.8, c * 0.36)
    fill_stroke(ctx, rgb, 2.5)
    return surface


def puff(w, h):
    surface, ctx = canvas(w, h)
    for cx, cy, r in ((0.35, 0.6, 0.3), (0.62, 0.55, 0.32), (0.5, 0.35, 0.28)):
        ctx.arc(w * cx, h * cy, min(w, h) * r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.93, 0.94, 0.98, 0.9)
        ctx.fill()
    return surface


def flake(size):
    surface, ctx = canvas(size, size)
    c = size / 2
    for width, rgb in ((size / 7, (0.55, 0.72, 0.95)), (size / 14, (1, 1, 1))):
        ctx.set_line_width(width)
        ctx.set_source_rgb(*rgb)
        for k in range(6):
            a = k * math.pi / 3
            ctx.move_to(c, c)
            ctx.line_to(c + c * 0.85 * math.cos(a), c + c * 0.85 * math.sin(a))
        ctx.stroke()
    return surface


def snowman(w, h):
    surface, ctx = canvas(w, h)
    for cx, cy, r in ((0.5, 0.74, 0.34), (0.5, 0.38, 0.24)):
        ctx.arc(w * cx, h * cy, w * r, 0, 2 * math.pi)
        fill_stroke(ctx, SNOW, 3)
    ctx.rectangle(w * 0.3, h * 0.14, w * 0.4, h * 0.05)
    fill_stroke(ctx, (0.2, 0.2, 0.3), 3)
    ctx.rectangle(w * 0.38, h * 0.0 + 3, w * 0.24, h * 0.15)
    fill_stroke(ctx, (0.2, 0.2, 0.3), 3)
    for ex in (0.42, 0.58):
        ctx.arc(w * ex, h * 0.34, 3, 0, 2 * math.pi)
        ctx.set_source_rgb(*OUTLINE)
        ctx.fill()
    ctx.move_to(w * 0.5, h * 0.39)
    ctx.line_to(w * 0.7, h * 0.42)
    ctx.line_to(w * 0.5, h * 0.44)
    ctx.close_path()
    fill_stroke(ctx, (1.0, 0.55, 0.15), 2)
    ctx.rectangle(w * 0.28, h * 0.5, w * 0.44, h * 0.07)
    fill_stroke(ctx, (0.9, 0.2, 0.25), 3)
    return surface


def sleigh(w, h):
    """Santa's red sleigh pulled by a reindeer, flying to the right."""
    surface, ctx = canvas(w, h)
    # reindeer
    rx = w * 0.78
    ctx.save()
    ctx.translate(rx, h * 0.5)
    ctx.scale(1.6, 1.0)
    ctx.arc(0, 0, h * 0.16, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, (0.6, 0.4, 0.25), 3)
    for lx in (-0.08, 0.06):
        ctx.move_to(rx + w * lx, h * 0.6)
        ctx.line_to(rx + w * lx - 8, h * 0.82)
    ctx.set_line_width(5)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    hx, hy = rx + w * 0.13, h * 0.3
    ctx.arc(hx, hy, h * 0.12, 0, 2 * math.pi)
    fill_stroke(ctx, (0.6, 0.4, 0.25), 3)
    ctx.arc(hx + h * 0.1, hy + 3, 5, 0, 2 * math.pi)
    ctx.set_source_rgb(0.95, 0.15, 0.15)
    ctx.fill()
    ctx.move_to(hx - 4, hy - h * 0.1)
    ctx.line_to(hx - 10, hy - h * 0.28)
    ctx.line_to(hx - 20, hy - h * 0.3)
    ctx.move_to(hx - 9, hy - h * 0.23)
    ctx.line_to(hx + 2, hy - h * 0.3)
    ctx.set_line_width(4)
    ctx.set_source_rgb(0.45, 0.28, 0.15)
    ctx.stroke()
    # reins
    ctx.move_to(w * 0.5, h * 0.45)
    ctx.line_to(rx - w * 0.05, h * 0.48)
    ctx.set_line_width(2)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    # sleigh body and runner
    ctx.move_to(w * 0.05, h * 0.3)
    ctx.line_to(w * 0.5, h * 0.42)
    ctx.curve_to(w * 0.52, h * 0.7, w * 0.45, h * 0.75, w * 0.35, h * 0.75)
    ctx.line_to(w * 0.1, h * 0.75)
    ctx.close_path()
    fill_stroke(ctx, (0.88, 0.15, 0.2), 3)
    ctx.move_to(w * 0.04, h * 0.88)
    ctx.line_to(w * 0.5, h * 0.88)
    ctx.curve_to(w * 0.58, h * 0.88, w * 0.58, h * 0.76, w * 0.53, h * 0.74)
    ctx.set_line_width(5)
    ctx.set_source_rgb(1.0, 0.8, 0.2)
    ctx.stroke()
    # Santa and his sack
    ctx.arc(w * 0.2, h * 0.24, h * 0.16, 0, 2 * math.pi)
    fill_stroke(ctx, (0.55, 0.35, 0.2), 3)
    ctx.arc(w * 0.34, h * 0.22, h * 0.1, 0, 2 * math.pi)
    fill_stroke(ctx, (1.0, 0.85, 0.72), 3)
    ctx.move_to(w * 0.28, h * 0.16)
    ctx.line_to(w * 0.34, h * 0.0 + 4)
    ctx.line_to(w * 0.41, h * 0.16)
    ctx.close_path()
    fill_stroke(ctx, (0.88, 0.15, 0.2), 2.5)
    ctx.arc(w * 0.34, h * 0.27, h * 0.07, 0, math.pi)
    ctx.set_source_rgb(*SNOW)
    ctx.fill()
    return surface


def magnifier(size):
    """The hidden-object sign: a magnifying glass on a post."""
    surface, ctx = canvas(size, size)
    ctx.rectangle(size * 0.45, size * 0.55, size * 0.1, size * 0.43)
    fill_stroke(ctx, (0.5, 0.3, 0.18), 3)
    ctx.move_to(size * 0.62, size * 0.42)
    ctx.line_to(size * 0.82, size * 0.6)
    ctx.set_line_width(10)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke()
    ctx.arc(size * 0.45, size * 0.3, size * 0.24, 0, 2 * math.pi)
    ctx.set_source_rgba(0.75, 0.9, 1.0, 1)
    ctx.fill_preserve()
    ctx.set_line_width(7)
    ctx.set_source_rgb(0.95, 0.7, 0.15)
    ctx.stroke()
    ctx.arc(size * 0.38, size * 0.24, size * 0.07, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    return surface


def broom_sign(size):
    """The room-cleaning sign: a broom and a bucket."""
    surface, ctx = canvas(size, size)
    ctx.move_to(size * 0.3, size * 0.05)
    ctx.line_to(size * 0.55, size * 0.62)
    ctx.set_line_width(7)
    ctx.set_source_rgb(0.55, 0.35, 0.2)
    ctx.stroke()
    ctx.move_to(size * 0.45, size * 0.6)
    ctx.line_to(size * 0.68, size * 0.5)
    ctx.line_to(size * 0.82, size * 0.85)
    ctx.line_to(size * 0.55, size * 0.95)
    ctx.close_path()
    fill_stroke(ctx, (0.95, 0.78, 0.3), 3)
    ctx.move_to(size * 0.05, size * 0.55)
    ctx.line_to(size * 0.38, size * 0.55)
    ctx.line_to(size * 0.34, size * 0.95)
    ctx.line_to(size * 0.09, size * 0.95)
    ctx.close_path()
    fill_stroke(ctx, (0.3, 0.6, 0.95), 3)
    return surface


def ground(w, h, places):
    """The snowy valley under the village: sky, hills, a frozen pond and the winding path
    joining the places (skeleton coordinates, y up)."""
    surface, ctx = canvas(w, h)
    sky = cairo.LinearGradient(0, 0, 0, h * 0.25)
    sky.add_color_stop_rgb(0, 0.45, 0.68, 0.93)
    sky.add_color_stop_rgb(1, 0.75, 0.87, 0.98)
    ctx.set_source(sky)
    ctx.paint()
    for k, (rgb, top) in enumerate(((SNOW_SHADE, 0.1), ((0.88, 0.93, 0.99), 0.2), (SNOW, 0.42))):
        ctx.move_to(0, h)
        ctx.line_to(0, h * (top + 0.04))
        for i in range(1, 7):
            x = w * i / 6
            ctx.curve_to(x - w / 9, h * (top - 0.05 + 0.03 * (k % 2)), x - w / 18, h * (top + 0.06),
                         x, h * (top + 0.02 * ((i + k) % 2)))
        ctx.line_to(w, h)
        ctx.close_path()
        ctx.set_source_rgb(*rgb)
        ctx.fill_preserve()
        ctx.set_source_rgba(*SNOW_SHADE, 1)
        ctx.set_line_width(3)
        ctx.stroke()
    ctx.save()
    ctx.translate(w * 0.86, h * 0.6)
    ctx.scale(1.0, 0.4)
    ctx.arc(0, 0, w * 0.1, 0, 2 * math.pi)
    ctx.restore()
    fill_stroke(ctx, (0.68, 0.86, 0.97), 4)
    path = [(w * 0.52, h + 10)] + [(x, h - y) for x, y in places]
    ctx.move_to(*path[0])
    for (x0, y0), (x1, y1) in zip(path, path[1:]):
        ctx.curve_to(x0 + 120, (y0 + y1) / 2, x1 - 120, (y0 + y1) / 2, x1, y1)
    ctx.set_line_width(40)
    ctx.set_source_rgb(*OUTLINE)
    ctx.stroke_preserve()
    ctx.set_line_width(34)
    ctx.set_source_rgb(0.93, 0.85, 0.7)
    ctx.stroke()
    return surface
