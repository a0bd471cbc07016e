"""Card decoration, card colouring and gift opening.

Card layers are numbered by category: 1 an envelope behind the card, 2 the card
itself, 3 its border, 4 a pattern inside the border, 5 the picture to colour (a
900 x 680 line drawing shown at 0.45 on the card), 6 stickers (200 x 200, shown at
0.64). Thumbnails are the same pictures at the panel's scales (0.2, 0.17, 0.36),
which keeps them under the panel's 190-point spacing; category 4 has its own
150 x 110 swatches. Twelve items exist for every category.

Gift pieces share one 540 x 412 box frame: 1 the closed box, 2..4 its front opening,
5 the inside back wall (placed at the frame's centre), 6 the lid (placed 16 points
lower, so it is drawn 16 points higher in its own picture).
"""

import math

from . import draw as d
from .draw import cairo, circle, ellipse, fill, fill_stroke as fs, line, poly, rrect, shade, sy
from .table import entry
from .things import THINGS, draw_thing

ITEMS = 12
COLOURS = ["red", "green", "blue", "gold", "purple", "pink", "teal", "orange", "sky", "darkred", "mint", "navy"]
CARD = (600, 520)
COLOURING = [
    "snowman", "christmas tree", "bell", "gingerbread man", "star", "gift", "mitten", "reindeer", "santa hat",
    "candle", "angel", "teddy bear",
]
STICKERS = [
    "star", "bell", "candy cane", "holly", "snowflake", "gingerbread man", "bauble", "gift", "santa hat",
    "sock", "reindeer", "penguin",
]


def card_bg(ctx, w, h, rnd):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, d.vgrad(0, h, "wood", shade("wood", 0.8)))
    for y in range(0, h, 96):
        line(ctx, [(0, y), (w, y + 10)], shade("wood", 0.7), 3)
    for name, x, y, s, a in (
        ("pencil", 90, 120, 110, 0.3), ("scissors", 120, 330, 100, -0.4), ("paintbrush", 930, 440, 110, 0.2),
        ("star", 940, 250, 60, 0.1), ("snowflake", 80, 480, 60, 0),
    ):
        draw_thing(ctx, name, x, y, s, a)


def envelope(ctx, w, h, rnd, k):
    col = COLOURS[k - 1]
    rrect(ctx, 6, 6, w - 12, h - 12, 12)
    fs(ctx, shade(col, 1.25), 6)
    poly(ctx, [(6, 6), (w / 2, h * 0.55), (w - 6, 6)])
    fs(ctx, col, 6)
    circle(ctx, w / 2, h * 0.55, 30)
    fs(ctx, "darkred", 5)
    d.star_path(ctx, w / 2, h * 0.55, 16)
    fill(ctx, "gold")


def card_base(ctx, w, h, rnd, k):
    col = COLOURS[(k + 5) % 12]
    shape = k % 3
    if shape == 0:
        rrect(ctx, 6, 6, w - 12, h - 12, 20)
    elif shape == 1:
        rrect(ctx, 6, 6, w - 12, h - 12, 70)
    else:
        n = 14
        ctx.move_to(6, 16)
        for i in range(n):
            x = 6 + (w - 12) * (i + 0.5) / n
            ctx.curve_to(x, 0, x, 0, 6 + (w - 12) * (i + 1) / n, 16)
        ctx.line_to(w - 6, h - 6)
        ctx.line_to(6, h - 6)
        ctx.close_path()
    fs(ctx, d.vgrad(0, h, shade(col, 1.45), shade(col, 1.15)), 6)


def card_border(ctx, w, h, rnd, k):
    # a band and motifs bold enough to read in the panel's 0.2 thumbnails too
    m = 26
    style = (k - 1) % 6
    col = COLOURS[k - 1]
    rrect(ctx, m, m, w - 2 * m, h - 2 * m, 16)
    d.stroke(ctx, d.OUTLINE, 40)
    rrect(ctx, m, m, w - 2 * m, h - 2 * m, 16)
    d.stroke(ctx, col, 30)
    if style == 0:
        rrect(ctx, m, m, w - 2 * m, h - 2 * m, 16)
        ctx.set_dash([30, 30])
        d.stroke(ctx, "white", 30)
        ctx.set_dash([])
    per = [(m + (w - 2 * m) * t / 8, m) for t in range(9)] + [(m + (w - 2 * m) * t / 8, h - m) for t in range(9)]
    per += [(m, m + (h - 2 * m) * t / 6) for t in range(1, 6)] + [(w - m, m + (h - 2 * m) * t / 6) for t in range(1, 6)]
    for x, y in per:
        if style == 1:
            circle(ctx, x, y, 18)
            fs(ctx, "white", 5)
        elif style == 2:
            d.star_path(ctx, x, y, 26)
            fs(ctx, "gold", 5)
        elif style == 3:
            draw_thing(ctx, "holly", x, y, 60)
        elif style == 4:
            d.snowflake(ctx, x, y, 24, "white", 7)
        elif style == 5:
            ellipse(ctx, x, y, 14, 20)
            fs(ctx, ("red", "gold", "green", "sky")[int(x + y) % 4], 5)


def card_texture(ctx, w, h, rnd, k, swatch=False):
    style = (k - 1) % 6
    col = COLOURS[(k + 2) % 12]
    if not swatch:
        ctx.save()
        rrect(ctx, 40, 40, w - 80, h - 80, 10)
        ctx.clip()
    else:
        rrect(ctx, 3, 3, w - 6, h - 6, 12)
        fs(ctx, "cream", 4)
        rrect(ctx, 3, 3, w - 6, h - 6, 12)
        ctx.save()
        ctx.clip()
    step = 44 if not swatch else 26
    if style in (3, 5):  # stripes and checks fill the clip up to its edges
        for j, y in enumerate(range(0, int(h) + step, step)):
            for i, x in enumerate(range(0, int(w) + step, step)):
                if style == 3 and i % 2 == 0:
                    ctx.rectangle(x, 0, step / 2, h)
                    fill(ctx, col, 0.18)
                elif style == 5 and (i + j) % 2 == 0:
                    ctx.rectangle(x, y, step, step)
                    fill(ctx, col, 0.18)
    else:
        # the motifs on a grid centred in the clip (alternate rows half a step
        # along), half a step clear of its edges, so that every one is whole
        inset = 40 if not swatch else 3
        cols = int((w - 2 * inset - 1.5 * step) // step) + 1
        rows = int((h - 2 * inset - step) // step) + 1
        x0 = (w - (cols - 1) * step - step / 2) / 2
        y0 = (h - (rows - 1) * step) / 2
        for j in range(rows):
            for i in range(cols):
                x, y = x0 + i * step + (step / 2 if j % 2 else 0), y0 + j * step
                if style == 0:
                    circle(ctx, x, y, step * 0.16)
                    fill(ctx, col, 0.5)
                elif style == 1:
                    d.star_path(ctx, x, y, step * 0.2)
                    fill(ctx, col, 0.5)
                elif style == 2:
                    d.snowflake(ctx, x, y, step * 0.2, col, alpha=0.5)
                else:
                    ctx.save()
                    d.unit(ctx, x, y, step * 0.4)
                    THINGS["heart"](ctx, col)
                    ctx.restore()
    ctx.restore()
    if swatch:
        rrect(ctx, 3, 3, w - 6, h - 6, 12)
        d.stroke(ctx, d.OUTLINE, 4)


def _fitted(w, h, thing, margin=0.04):
    """Centre and size that keep the whole thing (antlers, halo, flame) inside
    the picture with a margin, however far it reaches out of its unit box."""
    size = min(w, h) * (1 - 2 * margin)
    probe = cairo.Context(cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None))
    with d.line_art():
        draw_thing(probe, thing, w / 2, h / 2, size)
    x, y, iw, ih = probe.get_target().ink_extents()
    k = min(1.0, w * (1 - 2 * margin) / iw, h * (1 - 2 * margin) / ih)
    return w / 2 - (x + iw / 2 - w / 2) * k, h / 2 - (y + ih / 2 - h / 2) * k, size * k


def colouring(ctx, w, h, rnd, thing):
    """Line art: the paintable areas are opaque white, the outside transparent."""
    cx, cy, size = _fitted(w, h, thing)
    ctx.push_group()
    draw_thing(ctx, thing, cx, cy, size)
    silhouette = ctx.pop_group()
    ctx.set_source_rgb(1, 1, 1)
    ctx.mask(silhouette)
    with d.line_art():
        draw_thing(ctx, thing, cx, cy, size)


def sticker(ctx, w, h, rnd, thing):
    # a white die-cut edge makes it read as a sticker
    ctx.push_group()
    draw_thing(ctx, thing, w / 2, h / 2, w * 0.84)
    shape = ctx.pop_group()
    for dx, dy in ((-6, 0), (6, 0), (0, -6), (0, 6), (-4, -4), (4, 4), (-4, 4), (4, -4)):
        ctx.save()
        ctx.translate(dx, dy)
        ctx.set_source_rgb(1, 1, 1)
        ctx.mask(shape)
        ctx.restore()
    ctx.set_source(shape)
    ctx.paint()


def small_button(ctx, w, h, rnd, kind):
    from .overlay import cross

    color = {"plus": "green", "minus": "orange", "delete": "red", "down": "sky"}[kind]
    d.round_button(ctx, w, h, color, lw=4)
    cx, cy, s = w / 2, h / 2, w * 0.26
    if kind in ("plus", "minus"):
        line(ctx, [(cx - s, cy), (cx + s, cy)], d.OUTLINE, 14)
        line(ctx, [(cx - s, cy), (cx + s, cy)], "white", 8)
        if kind == "plus":
            line(ctx, [(cx, cy - s), (cx, cy + s)], d.OUTLINE, 14)
            line(ctx, [(cx, cy - s), (cx, cy + s)], "white", 8)
    elif kind == "delete":
        cross(ctx, cx, cy, s * 1.1)
    else:
        pts = [(cx - s, cy - s * 0.4), (cx, cy + s * 0.6), (cx + s, cy - s * 0.4)]
        line(ctx, pts, d.OUTLINE, 12)
        line(ctx, pts, "white", 7)


def tool_icon(ctx, w, h, rnd, thing):
    draw_thing(ctx, thing, w / 2, h / 2, w * 0.9)


def dot(ctx, w, h, rnd):
    circle(ctx, w / 2, h / 2, w / 2)
    fill(ctx, d.rgrad(w / 2, h / 2, w / 2, "white", "white", 1.0, 0.0))
    circle(ctx, w / 2, h / 2, w * 0.3)
    fill(ctx, "white")


# ---------------------------------------------------------------- gift opening

GIFTS = {1: ("red", "gold"), 2: ("blue", "white"), 3: ("green", "red"), 4: ("purple", "gold"), 5: ("pink", "sky")}
GIFT_TOYS = ["teddy bear", "robot", "toy train", "rocking horse", "rubber duck"]
BOX = (540, 412)
# The rug's middle (design point). A dragged gift drops when its middle is within
# x 450..600, y 124..304, so a gift held over the rug's middle drops, and so does one
# whose finger is there (the gift rides 50 points above the finger).
RUG = (530, 200)


def gift_room(ctx, w, h, rnd):
    wall_y = sy(300)
    ctx.rectangle(0, 0, w, wall_y)
    fill(ctx, d.vgrad(0, wall_y, "#f6c6a0", "#e9a97b"))
    for x in range(0, w, 60):
        ctx.rectangle(x, 0, 26, wall_y)
        fill(ctx, "white", 0.12)
    ctx.rectangle(0, wall_y, w, h - wall_y)
    fill(ctx, d.vgrad(wall_y, h, "wood", "darkwood"))
    for yy in range(int(wall_y) + 30, h, 34):
        line(ctx, [(0, yy), (w, yy)], shade("darkwood", 0.85), 2)
    # window onto the snowy night behind (picture at (221, 669))
    x0, y0, ww, hh = 221 - 170, sy(669) - 75, 340, 150
    rrect(ctx, x0 - 16, y0 - 16, ww + 32, hh + 32, 14)
    fs(ctx, "snow", 7)
    d.cut_opening(ctx, x0, y0, ww, hh, 10)
    line(ctx, [(221, y0), (221, y0 + hh)], d.OUTLINE, 7)
    # a tree at the right under the shine at (926, 369)
    top = d.pine_tree(ctx, 926, sy(120), 200, 360, color="green")
    for x, y, col in ((-50, 190, "red"), (40, 210, "gold"), (-20, 280, "blue"), (25, 330, "red"), (0, 235, "gold")):
        circle(ctx, 926 + x, sy(y), 10)
        fs(ctx, col, 3)
    d.star_path(ctx, 926, top + 16, 24)
    fs(ctx, "gold", 4)
    # the rug a gift is dropped on (a star in its middle), over the drop zone
    rx, ry = RUG
    ellipse(ctx, rx, sy(ry), 165, 52)
    fs(ctx, "red", 5)
    ellipse(ctx, rx, sy(ry), 130, 38)
    d.stroke(ctx, "gold", 4)
    d.star_path(ctx, rx, sy(ry), 26, 11)
    fs(ctx, "gold", 3)


def gift_window(ctx, w, h, rnd):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, d.vgrad(0, h, "night", "navy"))
    circle(ctx, w * 0.8, h * 0.3, 24)
    fill(ctx, "cream")
    for _ in range(20):
        d.star_path(ctx, rnd.uniform(0, w), rnd.uniform(0, h * 0.6), rnd.uniform(2, 4))
        fill(ctx, "yellow")
    d.snow_ground(ctx, rnd, 0, w, h * 0.72, h * 0.3)


def _pattern(ctx, k, x0, y0, x1, y1, col):
    for i, x in enumerate(range(int(x0) + 30, int(x1), 60)):
        for j, y in enumerate(range(int(y0) + 30, int(y1), 60)):
            if k == 1:
                d.star_path(ctx, x, y, 12)
            elif k == 2:
                d.snowflake(ctx, x, y, 12, col, 3)
                continue
            elif k == 3:
                circle(ctx, x, y, 9)
            elif k == 4:
                ctx.save()
                d.unit(ctx, x, y, 24)
                THINGS["heart"](ctx, col)
                ctx.restore()
                continue
            else:
                ctx.rectangle(x - 8, y - 8, 16, 16)
            fill(ctx, col, 0.8)


def gift_piece(ctx, w, h, rnd, k, piece):
    box, rib = GIFTS[k]
    fx0, fx1, fy0, fy1 = 60, 480, 150, 406
    if piece == 5:
        rrect(ctx, fx0 + 10, 100, fx1 - fx0 - 20, fy1 - 104, 10)
        fs(ctx, shade(box, 0.55), 6)
        rrect(ctx, fx0 + 30, 120, fx1 - fx0 - 60, fy1 - 150, 10)
        fill(ctx, shade(box, 0.4))
        return
    if piece == 6:
        ly = 74  # 16 points higher: the lid is placed 16 points lower than the frame
        rrect(ctx, 40, ly, 460, 70, 12)
        fs(ctx, shade(box, 1.15), 6)
        ctx.rectangle(w / 2 - 22, ly, 44, 70)
        fs(ctx, rib, 4)
        for s in (-1, 1):
            ctx.move_to(w / 2, ly + 4)
            ctx.curve_to(w / 2 + s * 110, ly - 80, w / 2 + s * 120, ly + 20, w / 2, ly + 4)
            fs(ctx, rib, 5)
        circle(ctx, w / 2, ly + 2, 16)
        fs(ctx, shade(rib, 0.85), 4)
        return
    opened = piece - 1  # 0 closed .. 3 wide open
    top = fy0 if opened < 3 else fy0 + 90
    if opened == 3:
        # front flaps folded out to the sides
        for s in (-1, 1):
            xa = fx0 if s < 0 else fx1
            poly(ctx, [(xa, top), (xa + s * 70, top - 80), (xa + s * 70, fy1 - 90), (xa, fy1)])
            fs(ctx, shade(box, 0.85), 6)
    rrect(ctx, fx0, top, fx1 - fx0, fy1 - top, 10)
    fs(ctx, d.vgrad(top, fy1, shade(box, 1.2), box), 6)
    ctx.save()
    rrect(ctx, fx0, top, fx1 - fx0, fy1 - top, 10)
    ctx.clip()
    _pattern(ctx, k, fx0, top, fx1, fy1, "white" if box != "white" else "red")
    ctx.restore()
    ctx.rectangle(w / 2 - 24, top, 48, fy1 - top)
    fs(ctx, rib, 5)
    if opened == 0:
        rrect(ctx, 40, 90, 460, 70, 12)
        fs(ctx, shade(box, 1.15), 6)
        ctx.rectangle(w / 2 - 22, 90, 44, 70)
        fs(ctx, rib, 4)
        for s in (-1, 1):
            ctx.move_to(w / 2, 94)
            ctx.curve_to(w / 2 + s * 110, 10, w / 2 + s * 120, 110, w / 2, 94)
            fs(ctx, rib, 5)
        circle(ctx, w / 2, 92, 16)
        fs(ctx, shade(rib, 0.85), 4)
    elif opened == 1:
        # ribbon untied: loose ends flap at the sides, the lid is lifting
        for s in (-1, 1):
            ctx.move_to(w / 2, fy0 + 4)
            ctx.curve_to(w / 2 + s * 80, fy0 - 40, w / 2 + s * 150, fy0 + 20, w / 2 + s * 200, fy0 - 10)
            d.stroke(ctx, d.OUTLINE, 16)
            ctx.move_to(w / 2, fy0 + 4)
            ctx.curve_to(w / 2 + s * 80, fy0 - 40, w / 2 + s * 150, fy0 + 20, w / 2 + s * 200, fy0 - 10)
            d.stroke(ctx, rib, 10)
    for _ in range(6 if opened >= 2 else 0):
        d.star_path(ctx, rnd.uniform(fx0, fx1), rnd.uniform(40, fy0), rnd.uniform(8, 16))
        fs(ctx, "yellow", 3)


def gift_toy(ctx, w, h, rnd, thing):
    draw_thing(ctx, thing, w / 2, h / 2, w * 0.94)


def rays(ctx, w, h, rnd):
    cx, cy, r = w / 2, h / 2, w / 2
    for i in range(12):
        a = i * math.pi / 6
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a, a + math.pi / 12)
        ctx.close_path()
        fill(ctx, d.rgrad(cx, cy, r, "white", "yellow", 0.9, 0.0))
    circle(ctx, cx, cy, r * 0.45)
    fill(ctx, d.rgrad(cx, cy, r * 0.45, "white", "yellow", 0.8, 0.0))


def _build():
    t = {
        "Christmas_CV_bg.png": entry(1024, 768, card_bg),
        "Christmas_CV_Down_btn.png": entry(80, 80, small_button, kind="down"),
        "Christmas_CV_Plus.png": entry(84, 84, small_button, kind="plus"),
        "Christmas_CV_Minus.png": entry(84, 84, small_button, kind="minus"),
        "Christmas_CV_Delete.png": entry(84, 84, small_button, kind="delete"),
        # the brush: a little wider than a pencil line, so a small finger fills a
        # picture sooner (one dot per unit of a stroke, so its size is the cost)
        "dummy_dot.png": entry(32, 32, dot),
        "Christmas_GV_Bg_up.png": entry(1024, 768, gift_room),
        "Christmas_GV_Bg_Back.png": entry(370, 180, gift_window),
        "Christmas_GV_Rays.png": entry(520, 520, rays),
    }
    for k, thing in enumerate(("envelope", "book", "wreath", "paintbrush", "pencil", "star"), start=1):
        t[f"Christmas_CV_Panel_Tool_{k}.png"] = entry(86, 86, tool_icon, thing=thing)
    for k in range(1, ITEMS + 1):
        t[f"Christmas_CV_{k}_1.png"] = entry(560, 420, envelope, k=k)
        t[f"Christmas_CV_{k}_2.png"] = entry(*CARD, card_base, k=k)
        t[f"Christmas_CV_{k}_3.png"] = entry(*CARD, card_border, k=k)
        t[f"Christmas_CV_{k}_4.png"] = entry(560, 480, card_texture, k=k)
        t[f"Christmas_CV_Texture_SidePanel{k}_4.png"] = entry(150, 110, card_texture, k=k, swatch=True)
        t[f"Christmas_CV_{k}_5.png"] = entry(900, 680, colouring, thing=COLOURING[k - 1])
        t[f"Christmas_CV_{k}_6.png"] = entry(200, 200, sticker, thing=STICKERS[k - 1])
    for k in range(1, 6):
        for piece in range(1, 7):
            t[f"Christmas_GV_Gift_{k}_{piece}.png"] = entry(*BOX, gift_piece, k=k, piece=piece)
        t[f"Christmas_GV_Gift_Toy_{k}.png"] = entry(260, 260, gift_toy, thing=GIFT_TOYS[k - 1])
    return t


TABLE = _build()
