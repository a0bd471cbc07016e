"""Shared drawing library: one warm, flat style with dark outlines for every picture.

Every drawing function in the area modules receives a cairo context on a transparent
canvas of the picture's size (origin top left, y down) and uses these helpers, so
colours, outline widths and fonts stay the same across the whole game.
"""

import math

try:
    import cairo
except ImportError:  # a Python outside Debian's (e.g. a pyenv shim) still finds python3-cairo
    import sys

    sys.path.append("/usr/lib/python3/dist-packages")
    import cairo

OUTLINE = (0.23, 0.15, 0.19)
FONT = "Comic Neue"

# While set, painting keeps only the outlines (colouring-book line art).
_line_art = [False]


class line_art:
    """Context manager: everything drawn inside is outlines only, in the outline colour."""

    def __enter__(self):
        _line_art[0] = True

    def __exit__(self, *exc):
        _line_art[0] = False

PALETTE = {
    "red": "#e63946",
    "darkred": "#a8182b",
    "green": "#2f9e4f",
    "darkgreen": "#1c6b36",
    "gold": "#f6c431",
    "orange": "#f58a2a",
    "yellow": "#ffe066",
    "snow": "#f7fbff",
    "ice": "#cde9ff",
    "sky": "#74b9ff",
    "blue": "#3a7bd5",
    "navy": "#1f3a6b",
    "night": "#162a52",
    "brown": "#8b5a2b",
    "wood": "#c98a4b",
    "darkwood": "#7a4a22",
    "skin": "#f7cda5",
    "pink": "#ff8fb1",
    "purple": "#9b5de5",
    "teal": "#2ec4b6",
    "grey": "#9aa5b1",
    "darkgrey": "#5b6670",
    "white": "#ffffff",
    "black": "#222222",
    "cream": "#fff4dc",
    "carrot": "#ff7a1a",
    "mint": "#8ee3c8",
}


def rgb(c):
    """A colour as an (r, g, b) tuple from a palette name, '#rrggbb' or a tuple."""
    if isinstance(c, tuple):
        return c
    c = PALETTE.get(c, c)
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) / 255.0 for i in (0, 2, 4))


def shade(c, f):
    """Darker (f < 1) or lighter (f > 1, mixing towards white) version of a colour."""
    r, g, b = rgb(c)[:3]
    if f <= 1:
        return (r * f, g * f, b * f)
    t = min(f - 1, 1)
    return (r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t)


def set_color(ctx, c, a=1.0):
    r, g, b = rgb(c)[:3]
    ctx.set_source_rgba(r, g, b, a)


def new_canvas(w, h):
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    ctx = cairo.Context(surface)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    return surface, ctx


# ---------------------------------------------------------------- paths


def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def cut_opening(ctx, x, y, w, h, r):
    """Clears a rounded window in what is drawn so far, so the picture behind shows
    through, and outlines it."""
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    rrect(ctx, x, y, w, h, r)
    ctx.fill()
    ctx.restore()
    rrect(ctx, x, y, w, h, r)
    stroke(ctx, OUTLINE, 6)


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def circle(ctx, cx, cy, r):
    ctx.new_sub_path()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)


def star_path(ctx, cx, cy, r_out, r_in=None, n=5, rot=-math.pi / 2):
    r_in = r_out * 0.45 if r_in is None else r_in
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def poly(ctx, pts):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def blob(ctx, rnd, cx, cy, rx, ry, n=9, jitter=0.25):
    """A soft irregular closed shape (splats, puddles, snow heaps, bushes)."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rnd.uniform(-jitter, jitter)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    ctx.move_to((pts[0][0] + pts[-1][0]) / 2, (pts[0][1] + pts[-1][1]) / 2)
    for i, p in enumerate(pts):
        q = pts[(i + 1) % n]
        ctx.curve_to(p[0], p[1], p[0], p[1], (p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
    ctx.close_path()


# ---------------------------------------------------------------- painting


def fill_stroke(ctx, fill, lw=4.0, stroke=OUTLINE, alpha=1.0):
    """Fills the current path and outlines it in the dark outline colour."""
    if _line_art[0]:
        fill = None
        lw = max(lw, 3.0)
    if fill is not None:
        if isinstance(fill, cairo.Pattern):
            ctx.set_source(fill)
        else:
            set_color(ctx, fill, alpha)
        ctx.fill_preserve()
    if lw > 0:
        set_color(ctx, stroke, alpha)
        ctx.set_line_width(lw)
        ctx.stroke()
    else:
        ctx.new_path()


def fill(ctx, c, alpha=1.0):
    if _line_art[0]:
        # dark details (eyes, buttons) stay; coloured areas are left to paint
        if isinstance(c, cairo.Pattern) or sum(rgb(c)[:3]) > 1.2:
            ctx.new_path()
            return
        c, alpha = OUTLINE, 1.0
    if isinstance(c, cairo.Pattern):
        ctx.set_source(c)
    else:
        set_color(ctx, c, alpha)
    ctx.fill()


def stroke(ctx, c=OUTLINE, lw=4.0, alpha=1.0):
    if _line_art[0]:
        c, alpha = OUTLINE, 1.0
    set_color(ctx, c, alpha)
    ctx.set_line_width(lw)
    ctx.stroke()


def line(ctx, pts, c=OUTLINE, lw=4.0, alpha=1.0):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    stroke(ctx, c, lw, alpha)


def vgrad(y0, y1, *stops):
    """Vertical linear gradient with evenly spread colour stops."""
    g = cairo.LinearGradient(0, y0, 0, y1)
    for i, c in enumerate(stops):
        r, gg, b = rgb(c)[:3]
        g.add_color_stop_rgb(i / max(len(stops) - 1, 1), r, gg, b)
    return g


def rgrad(cx, cy, r, inner, outer, a_in=1.0, a_out=1.0):
    g = cairo.RadialGradient(cx, cy, 0, cx, cy, r)
    g.add_color_stop_rgba(0, *rgb(inner)[:3], a_in)
    g.add_color_stop_rgba(1, *rgb(outer)[:3], a_out)
    return g


def gloss(ctx, cx, cy, rx, ry, a=0.45):
    """A small white shine that makes flat shapes look round and friendly."""
    ellipse(ctx, cx, cy, rx, ry)
    fill(ctx, "white", a)


def snowflake(ctx, cx, cy, r, c="white", lw=None, alpha=1.0):
    lw = lw or max(r / 6, 1.2)
    for i in range(6):
        a = i * math.pi / 3
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        line(ctx, [(cx, cy), (ex, ey)], c, lw, alpha)
        for s in (1, -1):
            bx, by = cx + 0.6 * r * math.cos(a), cy + 0.6 * r * math.sin(a)
            b2 = a + s * 0.7
            line(ctx, [(bx, by), (bx + 0.3 * r * math.cos(b2), by + 0.3 * r * math.sin(b2))], c, lw, alpha)


def text(ctx, s, cx, cy, size, fill_c="white", stroke_c=OUTLINE, lw=None, font=FONT, angle=0.0):
    """Bold outlined text centred on (cx, cy)."""
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.move_to(-ext.x_bearing - ext.width / 2, -ext.y_bearing - ext.height / 2)
    ctx.text_path(s)
    if stroke_c is not None:
        set_color(ctx, stroke_c)
        ctx.set_line_width(lw if lw is not None else size / 7)
        ctx.stroke_preserve()
    set_color(ctx, fill_c)
    ctx.fill()
    ctx.restore()


def text_width(ctx, s, size, font=FONT):
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(size)
    w = ctx.text_extents(s).x_advance
    ctx.restore()
    return w


def fit_text(ctx, s, cx, cy, max_w, size, **kw):
    """Text that shrinks until it fits max_w."""
    while size > 8 and text_width(ctx, s, size) > max_w:
        size -= 2
    text(ctx, s, cx, cy, size, **kw)


# ---------------------------------------------------------------- placement


def design_space(ctx, w, h, cx, cy, squeeze=False):
    """Lets a picture centred at design point (cx, cy) be drawn in screen coordinates.

    Screen coordinates are the 1024 x 768 design space with y down (design y 768 is
    the top edge), so pieces of one scene drawn on separate pictures line up. With
    squeeze, the picture is a 1280-wide background of a layer narrowed to 0.8, whose
    design x maps to picture x + 128."""
    if squeeze:
        ctx.translate(128, 0)
        return
    ctx.translate(w / 2 - cx, h / 2 - (768 - cy))


def sy(y):
    """Design y (up) to screen y (down)."""
    return 768 - y


def unit(ctx, cx, cy, size):
    """Scales a 100 x 100 unit box (coordinates -50..50) onto size pixels at (cx, cy)."""
    ctx.translate(cx, cy)
    ctx.scale(size / 100.0, size / 100.0)


# ---------------------------------------------------------------- common pieces


def button_base(ctx, w, h, color, r=None, lw=5, inset=4):
    """A round-cornered candy button with a darker rim and a top shine."""
    r = min(w, h) * 0.28 if r is None else r
    x, y, bw, bh = inset, inset, w - 2 * inset, h - 2 * inset
    rrect(ctx, x, y + bh * 0.06, bw, bh * 0.94, r)
    fill(ctx, shade(color, 0.6))
    rrect(ctx, x, y, bw, bh * 0.9, r)
    fill_stroke(ctx, vgrad(y, y + bh * 0.9, shade(color, 1.35), color), lw)
    rrect(ctx, x + bw * 0.12, y + bh * 0.07, bw * 0.76, bh * 0.22, r * 0.6)
    fill(ctx, "white", 0.35)


def round_button(ctx, w, h, color, lw=5):
    """A round glossy button filling the picture."""
    cx, cy, r = w / 2, h / 2, min(w, h) / 2 - lw
    circle(ctx, cx, cy + r * 0.06, r)
    fill(ctx, shade(color, 0.55))
    circle(ctx, cx, cy - r * 0.02, r * 0.95)
    fill_stroke(ctx, rgrad(cx - r * 0.3, cy - r * 0.4, r * 1.4, shade(color, 1.45), color), lw)
    gloss(ctx, cx - r * 0.25, cy - r * 0.5, r * 0.42, r * 0.2, 0.5)


def snow_ground(ctx, rnd, x0, x1, y, h, color="snow"):
    """A bumpy snow bank from y down to y + h, outlined along its top only.

    Its sides and bottom meet the picture's edges (or a window's frame), where an
    outline would show as a dark line."""
    ctx.move_to(x0, y)
    n = 8
    for i in range(n):
        xa = x0 + (x1 - x0) * (i + 0.5) / n
        xb = x0 + (x1 - x0) * (i + 1) / n
        ctx.curve_to(xa, y - rnd.uniform(10, 40), xa, y - rnd.uniform(10, 40), xb, y + rnd.uniform(-8, 8))
    top = ctx.copy_path()
    ctx.line_to(x1, y + h)
    ctx.line_to(x0, y + h)
    ctx.close_path()
    fill(ctx, vgrad(y - 30, y + h, "white", shade("ice", 0.95)))
    ctx.append_path(top)
    stroke(ctx, OUTLINE, 4)


def falling_snow(ctx, rnd, w, h, n=60, rmax=5, alpha=0.9):
    for _ in range(n):
        circle(ctx, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(1.5, rmax))
        fill(ctx, "white", alpha)


def pine_tree(ctx, cx, base_y, w, h, color="green", lw=5, snow=True, trunk=True):
    """A three-tier pine tree standing on base_y."""
    if trunk:
        ctx.rectangle(cx - w * 0.08, base_y - h * 0.14, w * 0.16, h * 0.14)
        fill_stroke(ctx, "brown", lw)
    tiers = [(0.0, 0.45, 1.0), (0.3, 0.72, 0.78), (0.55, 1.0, 0.55)]
    top_y = base_y - h
    for lo, hi, width in tiers:
        yb = base_y - h * 0.12 - (h * 0.88) * lo
        yt = base_y - h * 0.12 - (h * 0.88) * hi
        ww = w * width / 2
        ctx.move_to(cx, yt)
        ctx.curve_to(cx + ww * 0.4, yt + (yb - yt) * 0.4, cx + ww * 0.8, yb - 10, cx + ww, yb)
        ctx.curve_to(cx + ww * 0.5, yb + 8, cx - ww * 0.5, yb + 8, cx - ww, yb)
        ctx.curve_to(cx - ww * 0.8, yb - 10, cx - ww * 0.4, yt + (yb - yt) * 0.4, cx, yt)
        ctx.close_path()
        fill_stroke(ctx, vgrad(yt, yb, shade(color, 1.25), color), lw)
        if snow:
            ctx.move_to(cx, yt + 2)
            ctx.curve_to(
                cx + ww * 0.25, yt + (yb - yt) * 0.3, cx + ww * 0.3, yt + (yb - yt) * 0.35, cx,
                yt + (yb - yt) * 0.3,
            )
            ctx.curve_to(cx - ww * 0.3, yt + (yb - yt) * 0.35, cx - ww * 0.25, yt + (yb - yt) * 0.3, cx, yt + 2)
            fill(ctx, "white", 0.9)
    return top_y


def house(ctx, cx, base_y, w, h, wall="red", roof="navy", door="wood", lw=5, windows=2, lit=True):
    """A small cosy house with a snowy roof, door and glowing windows."""
    x0 = cx - w / 2
    wall_h = h * 0.58
    ctx.rectangle(x0, base_y - wall_h, w, wall_h)
    fill_stroke(ctx, vgrad(base_y - wall_h, base_y, shade(wall, 1.15), wall), lw)
    # chimney
    ctx.rectangle(cx + w * 0.22, base_y - h * 0.95, w * 0.12, h * 0.3)
    fill_stroke(ctx, shade(wall, 0.7), lw)
    poly(ctx, [(x0 - w * 0.1, base_y - wall_h), (cx, base_y - h), (x0 + w * 1.1, base_y - wall_h)])
    fill_stroke(ctx, roof, lw)
    # snow on the roof
    ctx.move_to(x0 - w * 0.1, base_y - wall_h)
    ctx.line_to(cx, base_y - h)
    ctx.line_to(x0 + w * 1.1, base_y - wall_h)
    for i in range(6, -1, -1):
        xx = x0 - w * 0.1 + w * 1.2 * i / 6
        ctx.line_to(
            xx,
            base_y - wall_h - (h - wall_h) * max(0, 1 - abs(xx - cx) / (w * 0.6)) * 0.72 + (8 if i % 2 else 0),
        )
    ctx.close_path()
    fill_stroke(ctx, "snow", lw * 0.8)
    rrect(ctx, cx - w * 0.1, base_y - wall_h * 0.55, w * 0.2, wall_h * 0.55, w * 0.05)
    fill_stroke(ctx, door, lw)
    circle(ctx, cx + w * 0.05, base_y - wall_h * 0.28, lw * 0.6)
    fill(ctx, "gold")
    glow = "yellow" if lit else "ice"
    for i in range(windows):
        side = -1 if i % 2 == 0 else 1
        wx = cx + side * w * 0.3
        rrect(ctx, wx - w * 0.1, base_y - wall_h * 0.78, w * 0.2, wall_h * 0.32, 4)
        fill_stroke(ctx, glow, lw * 0.8)
        line(ctx, [(wx, base_y - wall_h * 0.78), (wx, base_y - wall_h * 0.46)], OUTLINE, lw * 0.5)
        line(ctx, [(wx - w * 0.1, base_y - wall_h * 0.62), (wx + w * 0.1, base_y - wall_h * 0.62)], OUTLINE, lw * 0.5)
