"""Soft white particle sprites drawn with Cairo; the emitters tint them with their colours."""

import io
import math

import cairo


def _surface(size):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return surface, cairo.Context(surface)


def star_path(ctx, cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = turn + k * math.pi / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if k == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def glow(ctx, cx, cy, radius, alpha):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, radius)
    g.add_color_stop_rgba(0, 1, 1, 1, alpha)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.arc(cx, cy, radius, 0, 2 * math.pi)
    ctx.fill()


def star(size=64):
    surface, ctx = _surface(size)
    c = size / 2
    glow(ctx, c, c, c, 0.45)
    star_path(ctx, c, c, c * 0.82, c * 0.36)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return surface


def sparkle(size=64):
    surface, ctx = _surface(size)
    c = size / 2
    glow(ctx, c, c, c * 0.6, 0.8)
    star_path(ctx, c, c, c * 0.98, c * 0.12, points=4)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill()
    return surface


def snowflake(size=48):
    surface, ctx = _surface(size)
    c = size / 2
    glow(ctx, c, c, c * 0.55, 0.6)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(size / 12)
    arm = c * 0.85
    for k in range(6):
        a = k * math.pi / 3
        dx, dy = math.cos(a), math.sin(a)
        ctx.move_to(c, c)
        ctx.line_to(c + arm * dx, c + arm * dy)
        for side in (-1, 1):
            b = a + side * math.pi / 4
            bx, by = c + arm * 0.55 * dx, c + arm * 0.55 * dy
            ctx.move_to(bx, by)
            ctx.line_to(bx + arm * 0.3 * math.cos(b), by + arm * 0.3 * math.sin(b))
    ctx.stroke()
    return surface


def dot(size=32):
    surface, ctx = _surface(size)
    c = size / 2
    g = cairo.RadialGradient(c, c, 0, c, c, c)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.45, 1, 1, 1, 0.7)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()
    return surface


TEXTURES = {
    "particle_star.png": star,
    "particle_sparkle.png": sparkle,
    "particle_snowflake.png": snowflake,
    "particle_dot.png": dot,
}


def png_bytes(name):
    out = io.BytesIO()
    TEXTURES[name]().write_to_png(out)
    return out.getvalue()
