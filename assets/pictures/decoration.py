"""Decoration games: the shared side panels, snowman, tree, dress-up and bedroom looks.

Every piece that sits on a model is drawn in screen coordinates of the design space
(draw.design_space), so a hat at (461, 523) really lands on the snowman's head.
Panel sizes: the side panel is 190 x 768 (anchored at its right edge, holding the
arrows at x 950 and the close button at 880); buttons are 112 x 116 so they fit the
163-point slots; arrows and the close button are 62 wide, since they stand 70
points apart. Item and category icons are 96 x 96 so they sit inside the buttons.
"""

import math

from . import draw as d
from .draw import circle, ellipse, fill, fill_stroke as fs, line, poly, rrect, shade, sy
from .table import entry
from .things import THINGS, draw_thing

ICON = 96
HUES = ["red", "blue", "green", "purple", "gold"]


def placed(fn):
    """Wraps a drawer written in screen coordinates for a picture centred at (x, y)."""

    def draw_placed(ctx, w, h, rnd, at, **kw):
        d.design_space(ctx, w, h, *at)
        fn(ctx, rnd, **kw)

    return draw_placed


def icon_of(fn, w0, h0, at, pad=0.9):
    """Draws a placed piece shrunk into an icon box (its own look as the icon)."""

    def draw_icon(ctx, w, h, rnd, **kw):
        s = min(w / w0, h / h0) * pad
        ctx.translate(w / 2, h / 2)
        ctx.scale(s, s)
        ctx.translate(-w0 / 2, -h0 / 2)
        d.design_space(ctx, w0, h0, *at)
        fn(ctx, rnd, **kw)

    return draw_icon


# ---------------------------------------------------------------- shared panel


def side_panel(ctx, w, h, rnd):
    rrect(ctx, 6, 4, w + 40, h - 8, 40)
    fs(ctx, d.vgrad(0, h, "#fff6e6", "#f3d9a8"), 6)
    rrect(ctx, 18, 16, w + 40, h - 32, 32)
    d.stroke(ctx, "red", 4)
    for y in range(60, h, 120):
        d.snowflake(ctx, 30, y, 10, "ice", 3)


def arrow_button(ctx, w, h, rnd, up):
    d.round_button(ctx, w, h, "orange", lw=4)
    cx, cy, s = w / 2, h / 2, w * 0.24
    pts = [
        (cx - s, cy + s * 0.4), (cx, cy - s * 0.6), (cx + s, cy + s * 0.4),
    ] if up else [(cx - s, cy - s * 0.4), (cx, cy + s * 0.6), (cx + s, cy - s * 0.4)]
    line(ctx, pts, d.OUTLINE, 10)
    line(ctx, pts, "white", 6)


def close_button(ctx, w, h, rnd):
    from .overlay import cross

    d.round_button(ctx, w, h, "red", lw=4)
    cross(ctx, w / 2, h / 2, w * 0.3)


def item_button(ctx, w, h, rnd):
    d.button_base(ctx, w, h, "sky", r=28)
    rrect(ctx, 12, 12, w - 24, h - 32, 20)
    fill(ctx, "white", 0.7)


# ---------------------------------------------------------------- snowman


def snowman_bg(ctx, w, h, rnd):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, d.vgrad(0, h, "#6fb3ff", "#d8efff"))
    # Two hills whose flanks run down behind the snow ground (top near y 500), so no
    # outline turns back on itself above it, right behind the snowman. Their outer
    # sides stand just outside the picture: an outline along its edge is a dark line.
    ctx.move_to(-4, 620)
    ctx.line_to(-4, 320)
    ctx.curve_to(110, 290, 330, 285, 600, 420)
    ctx.curve_to(660, 450, 700, 540, 720, 620)
    ctx.close_path()
    fs(ctx, "white", 5)
    ctx.move_to(300, 620)
    ctx.curve_to(340, 430, 520, 285, 760, 280)
    ctx.curve_to(900, 277, 1000, 300, w + 4, 320)
    ctx.line_to(w + 4, 620)
    ctx.close_path()
    fs(ctx, "white", 5)
    for x in (60, 150, 770, 860):
        d.pine_tree(ctx, x, 560, 110, 220, color="green")
    d.snow_ground(ctx, rnd, 0, w, 520, 250)


def snow_body(ctx, rnd):
    circle(ctx, 456, sy(150), 90)
    fs(ctx, d.rgrad(430, sy(175), 120, "white", "ice"), 6)
    circle(ctx, 456, sy(290), 74)
    fs(ctx, d.rgrad(430, sy(315), 100, "white", "ice"), 6)
    for y in (262, 300):
        circle(ctx, 456, sy(y), 9)
        fs(ctx, "black", 3)


def snow_face(ctx, rnd):
    circle(ctx, 456, sy(428), 82)
    fs(ctx, d.rgrad(430, sy(455), 110, "white", "ice"), 6)
    for s in (-1, 1):
        circle(ctx, 456 + s * 48, sy(400), 13)
        fill(ctx, "pink", 0.6)


def snow_eyes(ctx, rnd, k):
    for s in (-1, 1):
        x, y = 452 + s * 26, sy(448)
        if k == 1:
            circle(ctx, x, y, 9)
            fs(ctx, "black", 3)
        elif k == 2:
            ellipse(ctx, x, y, 15, 18)
            fs(ctx, "white", 4)
            circle(ctx, x + 3, y + 3, 8)
            fill(ctx, "black")
            circle(ctx, x + 5, y, 3)
            fill(ctx, "white")
        elif k == 3:
            ctx.arc(x, y + 6, 12, math.pi + 0.3, 2 * math.pi - 0.3)
            d.stroke(ctx, "black", 6)
        elif k == 4:
            circle(ctx, x, y, 17)
            fs(ctx, "sky", 5)
            circle(ctx, x, y, 6)
            fill(ctx, "black")
        else:
            d.star_path(ctx, x, y, 16)
            fs(ctx, "gold", 3)
    if k == 4:
        line(ctx, [(444, sy(450)), (460, sy(450))], d.OUTLINE, 5)


def snow_hat(ctx, rnd, k):
    cx, base = 461, sy(480)
    if k == 1:  # top hat
        rrect(ctx, cx - 48, base - 84, 96, 86, 6)
        fs(ctx, "black", 5)
        ctx.rectangle(cx - 48, base - 26, 96, 16)
        fill(ctx, "red")
        ellipse(ctx, cx, base, 80, 14)
        fs(ctx, "black", 5)
    elif k == 2:  # santa hat
        ctx.move_to(cx - 70, base)
        ctx.curve_to(cx - 60, base - 80, cx + 10, base - 100, cx + 70, base - 70)
        ctx.curve_to(cx + 62, base - 40, cx + 50, base - 30, cx + 70, base)
        ctx.close_path()
        fs(ctx, "red", 5)
        rrect(ctx, cx - 80, base - 18, 160, 28, 14)
        fs(ctx, "snow", 5)
        circle(ctx, cx + 74, base - 62, 15)
        fs(ctx, "snow", 5)
    elif k == 3:  # bobble hat
        ctx.move_to(cx - 74, base)
        ctx.curve_to(cx - 72, base - 92, cx + 72, base - 92, cx + 74, base)
        ctx.close_path()
        fs(ctx, "blue", 5)
        for i in range(5):
            line(ctx, [(cx - 50 + i * 25, base - 10), (cx - 40 + i * 20, base - 60)], "white", 4)
        rrect(ctx, cx - 78, base - 20, 156, 26, 12)
        fs(ctx, "white", 5)
        circle(ctx, cx, base - 86, 18)
        fs(ctx, "gold", 5)
    elif k == 4:  # flower pot hat
        poly(ctx, [(cx - 56, base), (cx + 56, base), (cx + 40, base - 80), (cx - 40, base - 80)])
        fs(ctx, "wood", 5)
        rrect(ctx, cx - 62, base - 16, 124, 20, 6)
        fs(ctx, shade("wood", 0.85), 5)
        for x, col in ((cx - 20, "red"), (cx + 14, "gold")):
            line(ctx, [(x, base - 80), (x + 4, base - 100)], "darkgreen", 4)
            circle(ctx, x + 4, base - 104, 9)
            fs(ctx, col, 3)
    else:  # party hat
        poly(ctx, [(cx - 52, base), (cx + 52, base), (cx, base - 106)])
        fs(ctx, "purple", 5)
        for t in (0.3, 0.6):
            line(ctx, [(cx - 52 * (1 - t), base - 106 * t), (cx + 52 * (1 - t), base - 106 * t)], "gold", 6)
        circle(ctx, cx, base - 108, 12)
        fs(ctx, "pink", 4)


def snow_nose(ctx, rnd, k):
    x, y = 452, sy(417)
    if k in (1, 2):
        L = 50 if k == 1 else 66
        poly(ctx, [(x, y - 9), (x + L, y), (x, y + 9)])
        fs(ctx, "carrot", 4)
        for t in (0.3, 0.6):
            line(ctx, [(x + L * t, y - 8 * (1 - t)), (x + L * t + 4, y + 2)], shade("carrot", 0.7), 2)
    elif k == 3:
        circle(ctx, x + 20, y, 15)
        fs(ctx, "red", 4)
        d.gloss(ctx, x + 15, y - 5, 4, 3)
    elif k == 4:
        circle(ctx, x + 20, y, 13)
        fs(ctx, "darkwood", 4)
        for s in (-1, 1):
            circle(ctx, x + 20 + s * 4, y, 2.5)
            fill(ctx, d.OUTLINE)
    else:
        ctx.save()
        d.unit(ctx, x + 20, y, 34)
        THINGS["heart"](ctx, "pink")
        ctx.restore()


def snow_lips(ctx, rnd, k):
    x, y = 453, sy(378)
    if k == 1:
        for i in range(5):
            a = math.pi * (0.2 + 0.15 * i)
            circle(ctx, x + 30 * math.cos(a), y - 18 + 24 * math.sin(a), 4.5)
            fill(ctx, "black")
    elif k == 2:
        ellipse(ctx, x, y, 22, 9)
        fs(ctx, "red", 4)
        line(ctx, [(x - 20, y), (x + 20, y)], "darkred", 2)
    elif k == 3:
        ctx.move_to(x - 28, y - 8)
        ctx.curve_to(x - 20, y + 18, x + 20, y + 18, x + 28, y - 8)
        ctx.close_path()
        fs(ctx, "darkred", 4)
        ellipse(ctx, x, y + 5, 10, 4)
        fill(ctx, "pink")
    elif k == 4:
        ctx.arc(x, y - 10, 22, 0.3, math.pi - 0.3)
        d.stroke(ctx, d.OUTLINE, 5)
        ellipse(ctx, x + 6, y + 10, 8, 10)
        fs(ctx, "pink", 3)
    else:
        ellipse(ctx, x, y, 11, 13)
        fs(ctx, "darkred", 4)


def snow_arms(ctx, rnd, k):
    for s, (x0, tip) in ((-1, (400, (264, 413))), (1, (514, (663, 413)))):
        y0 = sy(300)
        tx, ty = tip[0], sy(tip[1])
        if k in (1, 2, 5):
            line(ctx, [(x0, y0), (tx - s * 8, ty + 8)], d.OUTLINE, 14)
            line(ctx, [(x0, y0), (tx - s * 8, ty + 8)], "darkwood", 8)
            col = {1: "red", 2: "blue", 5: "gold"}[k]
            ellipse(ctx, tx, ty, 26, 22)
            fs(ctx, col, 5)
            ellipse(ctx, tx - s * 16, ty - 14, 10, 13)
            fs(ctx, col, 4)
            if k == 5:
                for yy in (-8, 4):
                    line(ctx, [(tx - 20, ty + yy), (tx + 20, ty + yy)], "red", 4)
        elif k == 3:
            line(ctx, [(x0, y0), (tx, ty)], d.OUTLINE, 14)
            line(ctx, [(x0, y0), (tx, ty)], "darkwood", 8)
            for a in (-0.6, 0, 0.6):
                ang = math.atan2(ty - y0, tx - x0) + a
                line(ctx, [(tx, ty), (tx + 26 * math.cos(ang), ty + 26 * math.sin(ang))], d.OUTLINE, 9)
                line(ctx, [(tx, ty), (tx + 26 * math.cos(ang), ty + 26 * math.sin(ang))], "darkwood", 4)
        else:
            line(ctx, [(x0, y0), (tx, ty)], d.OUTLINE, 26)
            line(ctx, [(x0, y0), (tx, ty)], "green", 20)
            circle(ctx, tx, ty, 22)
            fs(ctx, "green", 5)
            for i in range(3):
                circle(ctx, tx + s * (8 + i * 2), ty - 18 + i * 4, 7)
                fs(ctx, "green", 3)


def snow_muffler(ctx, rnd, k):
    col = HUES[k - 1]
    y = sy(348)
    ctx.move_to(372, y - 8)
    ctx.curve_to(420, y + 16, 492, y + 16, 540, y - 8)
    ctx.line_to(540, y + 12)
    ctx.curve_to(492, y + 36, 420, y + 36, 372, y + 12)
    ctx.close_path()
    fs(ctx, col, 5)
    poly(ctx, [(480, y + 14), (512, y + 10), (526, y + 112), (494, y + 116)])
    fs(ctx, col, 5)
    stripe = "white" if k != 5 else "red"
    for t in (0.35, 0.65):
        line(ctx, [(482 + 14 * t, y + 14 + 100 * t), (512 + 14 * t, y + 10 + 100 * t)], stripe, 6)
    for x in (498, 508, 518):
        line(ctx, [(x, y + 116), (x + 2, y + 128)], d.OUTLINE, 3)


SNOW_PIECES = {
    # category: (picture family, size, centre, drawer); each size holds the largest of
    # its five looks whole (the party hat's tip, the long carrot, the scarf's fringe)
    1: ("Hate", (190, 160), (461, 523), snow_hat),
    2: ("Eye", (110, 50), (452, 448), snow_eyes),
    3: ("Nose", (100, 40), (473, 417), snow_nose),
    4: ("Lips", (80, 48), (453, 378), snow_lips),
    5: ("Hand", (480, 220), (472, 380), snow_arms),
    6: ("Weijin", (220, 160), (455, 294), snow_muffler),
}


# ---------------------------------------------------------------- tree

TREE_AT = (513, 398)
# Garland colours; the green one is a light tinsel green, since the tree's own green
# would hide it.
GARLANDS = ["red", "blue", "#b5e655", "purple", "gold"]
TREE_SIZE = (560, 700)
TIP_Y = sy(690)
BASE_Y = sy(62)


def _in_tree(rnd, n, margin=0.85):
    """n points spread over the tree's silhouette in widening rows, in screen coordinates."""
    pts = []
    row = 0
    while len(pts) < n:
        count = row + 2
        y = TIP_Y + 110 + row * 88
        half = (y - TIP_Y) * 0.4 * margin
        for i in range(count):
            x = 513 - half + 2 * half * (i + 0.5) / count + rnd.uniform(-8, 8)
            pts.append((x, y + rnd.uniform(-14, 14)))
        row += 1
    return pts[:n]


def tree_body(ctx, rnd):
    rrect(ctx, 513 - 70, BASE_Y - 70, 140, 70, 12)
    fs(ctx, "red", 6)
    rrect(ctx, 513 - 80, BASE_Y - 80, 160, 20, 8)
    fs(ctx, "darkred", 5)
    d.pine_tree(ctx, 513, BASE_Y - 60, 520, BASE_Y - 60 - TIP_Y, color="green", lw=6, snow=False)


def tree_snow(ctx, rnd):
    for lo, hi, width in ((0.0, 0.45, 1.0), (0.3, 0.72, 0.78), (0.55, 1.0, 0.55)):
        hh = BASE_Y - 60 - TIP_Y
        yb = BASE_Y - 60 - hh * 0.12 - hh * 0.88 * lo
        ww = 520 * width / 2
        ctx.move_to(513 - ww * 0.9, yb - 4)
        for i in range(7):
            x = 513 - ww * 0.9 + i * ww * 1.8 / 6
            ctx.line_to(x, yb - 4 + (10 if i % 2 else -6))
        ctx.line_to(513 + ww * 0.5, yb - 26)
        ctx.line_to(513 - ww * 0.5, yb - 26)
        ctx.close_path()
        fill(ctx, "white", 0.85)


def tree_twinkles(ctx, rnd):
    for x, y in _in_tree(rnd, 18, 0.9):
        d.star_path(ctx, x, y, 5, 2, 4)
        fill(ctx, "white", 0.9)


def tree_topper(ctx, rnd, k):
    cx, cy = 495, sy(702)
    if k == 1:
        d.star_path(ctx, cx, cy, 56, 24)
        fs(ctx, d.vgrad(cy - 56, cy + 56, "yellow", "gold"), 5)
    elif k == 2:
        draw_thing(ctx, "angel", cx, cy, 110)
    elif k == 3:
        for s in (-1, 1):
            ctx.move_to(cx, cy)
            ctx.curve_to(cx + s * 70, cy - 50, cx + s * 70, cy + 30, cx, cy)
            fs(ctx, "red", 5)
        circle(ctx, cx, cy, 12)
        fs(ctx, "darkred", 4)
    elif k == 4:
        d.snowflake(ctx, cx, cy, 50, d.OUTLINE, 13)
        d.snowflake(ctx, cx, cy, 50, "ice", 7)
    else:
        draw_thing(ctx, "bell", cx, cy, 100)


def tree_baubles(ctx, rnd, k):
    sets = {1: ["red"], 2: ["gold"], 3: ["blue", "sky"], 4: ["purple", "pink"], 5: ["red", "gold", "green", "blue"]}
    for i, (x, y) in enumerate(_in_tree(rnd, 14)):
        col = sets[k][i % len(sets[k])]
        circle(ctx, x, y, 15)
        fs(ctx, d.rgrad(x - 5, y - 5, 18, shade(col, 1.5), col), 4)
        d.gloss(ctx, x - 5, y - 6, 4, 3)


def tree_garland(ctx, rnd, k):
    col = GARLANDS[k - 1]
    for j in range(4):
        y = TIP_Y + 150 + j * 120
        half = (y - TIP_Y) * 0.4
        pts = [(513 - half, y - 30), (513, y + 20), (513 + half, y - 20)]
        ctx.move_to(*pts[0])
        ctx.curve_to(pts[0][0] + half * 0.4, pts[1][1] + 10, pts[2][0] - half * 0.4, pts[1][1] + 10, *pts[2])
        d.stroke(ctx, d.OUTLINE, 14)
        ctx.move_to(*pts[0])
        ctx.curve_to(pts[0][0] + half * 0.4, pts[1][1] + 10, pts[2][0] - half * 0.4, pts[1][1] + 10, *pts[2])
        d.stroke(ctx, col, 9)
        ctx.move_to(*pts[0])
        ctx.curve_to(pts[0][0] + half * 0.4, pts[1][1] + 10, pts[2][0] - half * 0.4, pts[1][1] + 10, *pts[2])
        ctx.set_dash([4, 10])
        d.stroke(ctx, "white", 4)
        ctx.set_dash([])


def tree_lights(ctx, rnd, k):
    cols = {
        1: ["yellow"], 2: ["red", "green"], 3: ["sky", "white"], 4: ["pink", "purple"],
        5: ["red", "gold", "blue", "green"],
    }[k]
    for j in range(5):
        y = TIP_Y + 110 + j * 95
        half = (y - TIP_Y) * 0.4
        line(ctx, [(513 - half, y), (513 + half, y + 24)], d.OUTLINE, 2)
        for i in range(7):
            t = i / 6
            x = 513 - half + 2 * half * t
            yy = y + 24 * t
            ellipse(ctx, x, yy + 8, 6, 9)
            fs(ctx, cols[(i + j) % len(cols)], 2.5)
            circle(ctx, x, yy + 8, 13)
            fill(ctx, d.rgrad(x, yy + 8, 13, cols[(i + j) % len(cols)], "white", 0.45, 0.0))


def tree_presents(ctx, rnd, k):
    cx, base = 136, sy(160)
    combos = {1: ("red", "gold"), 2: ("blue", "white"), 3: ("green", "red"), 4: ("purple", "gold"), 5: ("gold", "red")}
    box, rib = combos[k]
    for dx, dy, s, b in ((-50, 0, 80, box), (40, 6, 70, "white" if box != "white" else "red"), (-5, -58, 64, rib)):
        ctx.save()
        d.unit(ctx, cx + dx, base - s / 2 + dy, s)
        THINGS["gift"](ctx, b, box if b != box else rib)
        ctx.restore()


def tree_item_icon(ctx, w, h, rnd, c, k):
    """Item icons of the tree: the decoration itself, big enough to see."""
    if c == 2:
        cols = {
            1: ["red"], 2: ["gold"], 3: ["blue", "sky"], 4: ["purple", "pink"],
            5: ["red", "gold", "green", "blue"],
        }[k]
        for i, (x, y) in enumerate(((0.3, 0.38), (0.7, 0.38), (0.5, 0.7))):
            ctx.save()
            d.unit(ctx, w * x, h * y, w * 0.42)
            THINGS["bauble"](ctx, cols[i % len(cols)])
            ctx.restore()
    elif c == 3:
        col = GARLANDS[k - 1]
        # ends 10 in, so the round ends of the 16-wide outline stay inside the icon
        for lw, colour in ((16, d.OUTLINE), (10, col)):
            ctx.move_to(10, h * 0.3)
            ctx.curve_to(w * 0.3, h * 0.85, w * 0.7, h * 0.85, w - 10, h * 0.3)
            d.stroke(ctx, colour, lw)
        ctx.move_to(10, h * 0.3)
        ctx.curve_to(w * 0.3, h * 0.85, w * 0.7, h * 0.85, w - 10, h * 0.3)
        ctx.set_dash([4, 9])
        d.stroke(ctx, "white", 4)
        ctx.set_dash([])
    else:
        cols = {
            1: ["yellow"], 2: ["red", "green"], 3: ["sky", "white"], 4: ["pink", "purple"],
            5: ["red", "gold", "blue", "green"],
        }[k]
        # 8 in from the sides, so the glow of the end bulbs stays inside the icon
        ctx.move_to(8, h * 0.3)
        ctx.curve_to(w * 0.3, h * 0.7, w * 0.7, h * 0.7, w - 8, h * 0.3)
        d.stroke(ctx, d.OUTLINE, 3)
        for i in range(5):
            t = (i + 0.5) / 5
            x = 8 + (w - 16) * t
            y = h * 0.3 + h * 0.4 * 4 * t * (1 - t) * 0.75 + 12
            col = cols[i % len(cols)]
            circle(ctx, x, y, 14)
            fill(ctx, d.rgrad(x, y, 14, col, "white", 0.5, 0.0))
            ellipse(ctx, x, y, 7, 10)
            fs(ctx, col, 2.5)


TREE_PIECES = {
    1: ((150, 150), (495, 702), tree_topper),
    2: ((500, 600), (507, 394), tree_baubles),
    3: ((500, 600), (519, 409), tree_garland),
    4: ((500, 600), (507, 399), tree_lights),
    5: ((230, 200), (136, 230), tree_presents),
}


# ---------------------------------------------------------------- dress-up character

SKIN = "skin"


def char_body(ctx, rnd):
    for x in (508, 546):
        rrect(ctx, x, sy(270), 34, sy(120) - sy(270), 14)
        fs(ctx, SKIN, 5)
    rrect(ctx, 476, sy(440), 120, sy(250) - sy(440), 40)
    fs(ctx, "white", 5)
    rrect(ctx, 520, sy(470), 32, 40, 10)
    fs(ctx, SKIN, 5)
    circle(ctx, 536, sy(520), 78)
    fs(ctx, SKIN, 5)
    # hair
    ctx.move_to(458, sy(520))
    ctx.curve_to(450, sy(610), 620, sy(620), 614, sy(520))
    ctx.curve_to(600, sy(560), 560, sy(575), 536, sy(560))
    ctx.curve_to(510, sy(575), 470, sy(565), 458, sy(520))
    fs(ctx, "brown", 5)
    for s in (-1, 1):
        circle(ctx, 536 + s * 52, sy(488), 11)
        fill(ctx, "pink", 0.6)
    ctx.arc(536, sy(480), 20, 0.4, math.pi - 0.4)
    d.stroke(ctx, d.OUTLINE, 4)


def char_eye_white(ctx, rnd):
    for s in (-1, 1):
        ellipse(ctx, 536 + s * 26, sy(512), 17, 20)
        fs(ctx, "white", 4)


def char_eye_ball(ctx, rnd):
    for s in (-1, 1):
        circle(ctx, 536 + s * 26 + 3, sy(510), 9)
        fill(ctx, "navy")
        circle(ctx, 536 + s * 26 + 6, sy(514), 3)
        fill(ctx, "white")


def char_hands(ctx, rnd):
    for s in (-1, 1):
        x0, x1 = 536 + s * 56, 536 + s * 112
        line(ctx, [(x0, sy(420)), (x1, sy(280))], d.OUTLINE, 30)
        line(ctx, [(x0, sy(420)), (x1, sy(280))], SKIN, 22)
        circle(ctx, x1, sy(270), 18)
        fs(ctx, SKIN, 5)


DRESS = {1: ("red", "white"), 2: ("blue", "gold"), 3: ("green", "red"), 4: ("purple", "pink"), 5: ("gold", "green")}


def char_dress(ctx, rnd, k):
    col, trim = DRESS[k]
    ctx.move_to(486, sy(432))
    ctx.line_to(586, sy(432))
    ctx.curve_to(600, sy(360), 620, sy(260), 640, sy(186))
    ctx.line_to(432, sy(186))
    ctx.curve_to(452, sy(260), 472, sy(360), 486, sy(432))
    fs(ctx, d.vgrad(sy(432), sy(186), shade(col, 1.2), col), 5)
    rrect(ctx, 428, sy(204), 216, 24, 10)
    fs(ctx, trim, 4)
    if k in (1, 3):
        rrect(ctx, 524, sy(432), 24, sy(204) - sy(432), 4)
        fill(ctx, trim)
    for y in (400, 350, 300):
        if k == 2:
            d.star_path(ctx, 536, sy(y), 10)
            fs(ctx, trim, 2)
        else:
            circle(ctx, 536, sy(y), 6)
            fs(ctx, "gold" if trim != "gold" else "red", 2)
    if k == 4:
        ctx.rectangle(480, sy(330), 112, 16)
        fill(ctx, trim)
    if k == 5:
        for x in range(450, 630, 36):
            d.snowflake(ctx, x, sy(250), 9, "white", 2.5)


def char_sleeves(ctx, rnd, k):
    col, trim = DRESS[k]
    for s in (-1, 1):
        x0, x1 = 536 + s * 52, 536 + s * 96
        line(ctx, [(x0, sy(425)), (x1, sy(318))], d.OUTLINE, 40)
        line(ctx, [(x0, sy(425)), (x1, sy(318))], col, 32)
        line(ctx, [(x1 - s * 4, sy(322)), (x1 + s * 6, sy(300))], d.OUTLINE, 38)
        line(ctx, [(x1 - s * 4, sy(322)), (x1 + s * 6, sy(300))], trim, 30)


def char_cap(ctx, rnd, k):
    cx, base = 536, sy(570)
    if k == 1:  # baseball cap
        ctx.move_to(cx - 82, base)
        ctx.curve_to(cx - 80, base - 90, cx + 80, base - 90, cx + 82, base)
        ctx.close_path()
        fs(ctx, "red", 5)
        ellipse(ctx, cx + 70, base - 2, 56, 12)
        fs(ctx, "darkred", 5)
        circle(ctx, cx, base - 70, 8)
        fs(ctx, "white", 3)
    elif k == 2:
        snow_hat_shift(ctx, rnd, 2, cx, base)
    elif k == 3:
        snow_hat_shift(ctx, rnd, 3, cx, base)
    elif k == 4:  # elf hat
        ctx.move_to(cx - 84, base)
        ctx.curve_to(cx - 40, base - 60, cx + 40, base - 120, cx + 100, base - 110)
        ctx.curve_to(cx + 60, base - 70, cx + 70, base - 30, cx + 84, base)
        ctx.close_path()
        fs(ctx, "green", 5)
        circle(ctx, cx + 104, base - 110, 14)
        fs(ctx, "gold", 4)
        rrect(ctx, cx - 88, base - 20, 176, 26, 10)
        fs(ctx, "red", 5)
    else:
        ctx.save()
        d.unit(ctx, cx, base - 40, 130)
        THINGS["crown"](ctx)
        ctx.restore()


def snow_hat_shift(ctx, rnd, k, cx, base):
    ctx.save()
    ctx.translate(cx - 461, base - sy(480))
    ctx.translate(461, sy(480))
    ctx.scale(1.15, 1.15)
    ctx.translate(-461, -sy(480))
    snow_hat(ctx, rnd, k)
    ctx.restore()


def char_goggles(ctx, rnd, k):
    cx, cy = 544, sy(514)
    col = ["navy", "black", "sky", "gold", "pink"][k - 1]
    for s in (-1, 1):
        x = cx - 8 + s * 28
        if k == 4:
            d.star_path(ctx, x, cy, 30, 15)
            fs(ctx, col, 5)
        elif k == 5:
            ctx.save()
            d.unit(ctx, x, cy + 2, 52)
            THINGS["heart"](ctx, "pink")
            ctx.restore()
        elif k == 3:
            rrect(ctx, x - 26, cy - 18, 52, 36, 14)
            fs(ctx, "sky", 5)
        elif k == 1:  # clear glass: the eyes show through
            circle(ctx, x, cy, 23)
            fill(ctx, "ice", 0.25)
            circle(ctx, x, cy, 23)
            fs(ctx, None, 5)
        else:
            circle(ctx, x, cy, 23)
            fs(ctx, "black", 5)
        d.gloss(ctx, x - 8, cy - 8, 6, 4, 0.6)
    line(ctx, [(cx - 14, cy - 4), (cx - 2, cy - 4)], d.OUTLINE, 5)
    if k == 3:
        line(ctx, [(cx - 64, cy), (cx - 86, cy)], "orange", 8)
        line(ctx, [(cx + 48, cy), (cx + 70, cy)], "orange", 8)


def char_shoes(ctx, rnd, k):
    col = ["darkwood", "red", "green", "blue", "pink"][k - 1]
    for s in (-1, 1):
        x = 538 + s * 30
        y = sy(126)
        if k == 3:  # curly elf shoes, toes pointing outwards
            ctx.save()
            ctx.translate(x, y)
            ctx.scale(s, 1)
            ctx.move_to(-26, 22)
            ctx.line_to(-26, -10)
            ctx.curve_to(0, -22, 40, -10, 56, -26)
            ctx.curve_to(56, 0, 40, 22, 0, 22)
            ctx.close_path()
            fs(ctx, col, 5)
            circle(ctx, 56, -28, 6)
            fs(ctx, "gold", 3)
            ctx.restore()
        else:
            rrect(ctx, x - 30 + (s * 6), y - 22, 60, 44, 18)
            fs(ctx, col, 5)
            rrect(ctx, x - 32 + (s * 6), y + 12, 64, 12, 5)
            fs(ctx, "white" if k != 1 else "black", 4)
            if k == 2:
                line(ctx, [(x - 8, y - 10), (x + 8, y - 4)], "white", 3)
            if k == 4:
                rrect(ctx, x - 30 + s * 6, y - 30, 60, 14, 6)
                fs(ctx, "snow", 4)


def char_bag(ctx, rnd, k):
    cx, cy = 151, sy(275)
    col = HUES[k - 1]
    if k == 3:  # gift sack
        ctx.move_to(cx - 40, cy - 30)
        ctx.curve_to(cx - 80, cy + 60, cx + 80, cy + 60, cx + 40, cy - 30)
        ctx.close_path()
        fs(ctx, "darkred", 5)
        rrect(ctx, cx - 20, cy - 44, 40, 18, 6)
        fs(ctx, "gold", 4)
        draw_thing(ctx, "candy cane", cx + 20, cy - 56, 40)
        return
    ctx.arc(cx, cy - 30, 34, math.pi, 2 * math.pi)
    d.stroke(ctx, d.OUTLINE, 12)
    ctx.arc(cx, cy - 30, 34, math.pi, 2 * math.pi)
    d.stroke(ctx, shade(col, 0.8), 6)
    rrect(ctx, cx - 60, cy - 34, 120, 96, 18)
    fs(ctx, col, 5)
    rrect(ctx, cx - 60, cy - 34, 120, 34, 14)
    fs(ctx, shade(col, 0.8), 5)
    if k == 1:
        rrect(ctx, cx - 30, cy + 14, 60, 34, 8)
        fs(ctx, shade(col, 1.2), 4)
    elif k == 2:
        d.star_path(ctx, cx, cy + 28, 20)
        fs(ctx, "white", 3)
    elif k == 4:
        ctx.save()
        d.unit(ctx, cx, cy + 28, 44)
        THINGS["heart"](ctx, "pink")
        ctx.restore()
    else:
        d.snowflake(ctx, cx, cy + 28, 20, "white", 4)


def char_tree(ctx, rnd, k):
    cx, base = 746, sy(210)
    col = {1: "green", 2: "darkgreen", 3: "teal", 4: "#6cc070", 5: "green"}[k]
    rrect(ctx, cx - 40, base - 40, 80, 44, 8)
    fs(ctx, ["red", "gold", "blue", "pink", "wood"][k - 1], 5)
    top = d.pine_tree(ctx, cx, base - 34, 180, 270, color=col, snow=(k != 2))
    cols = {1: ["red", "gold"], 2: ["gold"], 3: ["white", "sky"], 4: ["pink", "purple"], 5: ["red", "blue", "gold"]}[k]
    baubles = [(-30, 100), (34, 120), (-12, 170), (20, 210), (-44, 70), (50, 76)]
    for i, (dx, up) in enumerate(baubles):
        x, y = cx + dx, base - up
        circle(ctx, x, y, 10)
        fs(ctx, cols[i % len(cols)], 3)
    d.star_path(ctx, cx, top + 16, 20)
    fs(ctx, "gold", 4)


def char_dress_with_sleeves(ctx, rnd, k):
    """The dress as the child sees it on the character: the dress and its arms."""
    char_dress(ctx, rnd, k)
    char_sleeves(ctx, rnd, k)


# What an item icon shows of each category: drawer, and a box around the pieces
# (size, centre) tight enough that a small cap or a pair of shoes fills the button.
CHAR_ICONS = {
    1: (char_bag, (180, 170), (151, 275)),
    2: (char_cap, (220, 150), (553, 620)),
    3: (char_dress_with_sleeves, (260, 280), (536, 312)),
    4: (char_goggles, (160, 70), (536, 514)),
    5: (char_shoes, (180, 70), (538, 130)),
    6: (char_tree, (220, 340), (746, 366)),
}


def char_category_icon(ctx, w, h, rnd, c, k):
    """A category button showing the category's own piece (a bag, a dress)."""
    d.round_button(ctx, w, h, "orange", lw=4)
    fn, box, at = CHAR_ICONS[c]
    ctx.translate(w * 0.19, h * 0.19)
    icon_of(fn, *box, at, pad=1.0)(ctx, w * 0.62, h * 0.62, rnd, k=k)


CHAR_PIECES = {
    1: ("chrm_RMDUseBag%d.png", (180, 170), (151, 275), char_bag),
    2: ("chrm_RMDUseCap%d.png", (330, 160), (512, 625), char_cap),
    3: ("chrm_RMDDress%d.png", (240, 270), (541, 302), char_dress),
    4: ("chrm_RMDGoggle%d.png", (200, 80), (544, 514), char_goggles),
    5: ("chrm_RMDShoes%d.png", (240, 90), (538, 126), char_shoes),
    6: ("chrm_RMDTree%d.png", (220, 340), (746, 366), char_tree),
}


def face_icon(fn, w0, h0, at):
    """Eyes, noses and mouths are shown on a little snow face so they read as such."""
    inner = icon_of(fn, w0, h0, at, pad=0.8)

    def draw_face_icon(ctx, w, h, rnd, **kw):
        circle(ctx, w / 2, h / 2, w / 2 - 4)
        fs(ctx, d.rgrad(w * 0.4, h * 0.35, w * 0.6, "white", "ice"), 4)
        inner(ctx, w, h, rnd, **kw)

    return draw_face_icon


def category_icon(ctx, w, h, rnd, thing, color):
    d.round_button(ctx, w, h, color, lw=4)
    draw_thing(ctx, thing, w / 2, h / 2, w * 0.62)


# ---------------------------------------------------------------- bedroom decoration

WALLS = [("#9ed0f5", "white"), ("#f7b6c8", "white"), ("#bfe7a8", "white"), ("#f9d98c", "red"), ("#c7b8f5", "gold")]
FLOORS = ["wood", "#d9534f", "#5b8def", "#7cc47f", "#b58ad6"]


def bdv_wall(ctx, rnd, k):
    base, dots = WALLS[k - 1]
    ctx.rectangle(0, 0, 1024, 768)
    fill(ctx, d.vgrad(0, 560, shade(base, 1.1), base))
    for x in range(20, 1024, 70):
        for y in range(20, 540, 70):
            if k % 2:
                d.star_path(ctx, x + (y // 70 % 2) * 35, y, 9)
                fill(ctx, dots, 0.5)
            else:
                d.snowflake(ctx, x + (y // 70 % 2) * 35, y, 9, dots, 2.5, 0.6)
    ctx.rectangle(0, sy(220), 1024, 220)
    fill(ctx, "darkwood")


def bdv_floor(ctx, rnd, k):
    col = FLOORS[k - 1]
    ctx.rectangle(0, sy(220), 1024, 230)
    fill(ctx, d.vgrad(sy(220), 768, shade(col, 1.1), col))
    if k == 1:
        for y in range(int(sy(220)) + 30, 768, 32):
            line(ctx, [(0, y), (1024, y)], shade(col, 0.8), 2)
    else:
        ellipse(ctx, 512, sy(90), 360, 70)
        fs(ctx, shade(col, 1.3), 6)
        ellipse(ctx, 512, sy(90), 290, 48)
        d.stroke(ctx, "white", 5)
    rrect(ctx, -10, sy(222), 1044, 18, 4)
    fs(ctx, "snow", 4)


def bdv_window(ctx, rnd, k):
    # a little left of its picture's middle, so that the rod and the curtains
    # end short of the screen's right edge
    cx, cy = 928, sy(561)
    rrect(ctx, cx - 70, cy - 90, 140, 170, 10)
    fs(ctx, d.vgrad(cy - 90, cy + 80, "night", "navy"), 7)
    for _ in range(10):
        circle(ctx, cx + rnd.uniform(-60, 60), cy + rnd.uniform(-80, 70), rnd.uniform(1.5, 3.5))
        fill(ctx, "white")
    line(ctx, [(cx, cy - 90), (cx, cy + 80)], d.OUTLINE, 6)
    col = HUES[k - 1]
    for s in (-1, 1):
        poly(ctx, [(cx + s * 80, cy - 104), (cx + s * 40, cy - 104), (cx + s * 56, cy + 100), (cx + s * 88, cy + 100)])
        fs(ctx, col, 5)
    rrect(ctx, cx - 90, cy - 112, 180, 18, 8)
    fs(ctx, "darkwood", 5)


def bdv_bunting(ctx, rnd, k):
    y0 = sy(762)
    ctx.move_to(0, y0)
    ctx.curve_to(340, y0 + 24, 680, y0 + 24, 1024, y0)
    d.stroke(ctx, d.OUTLINE, 4)
    for i in range(14):
        t = (i + 0.5) / 14
        x = t * 1024
        y = y0 + 24 * 4 * t * (1 - t) * 0.75
        col = [HUES[k - 1], "white"][i % 2] if k < 5 else HUES[i % 5]
        if k in (1, 5):
            poly(ctx, [(x - 26, y), (x + 26, y), (x, y + 50)])
        elif k == 2:
            d.star_path(ctx, x, y + 22, 22)
        elif k == 3:
            circle(ctx, x, y + 20, 18)
        else:
            ctx.save()
            d.unit(ctx, x, y + 22, 44)
            THINGS["heart"](ctx, col)
            ctx.restore()
            continue
        fs(ctx, col, 4)


def bdv_hangings(ctx, rnd, k):
    for i in range(6):
        x = 120 + i * 156
        drop = 30 + (i % 3) * 25
        line(ctx, [(x, 0), (x, drop)], "white", 3)
        draw_thing(ctx, HANGING[k], x, drop + 34, 72)


def bdv_wall_thing(ctx, rnd, k):
    cx, cy = 641, sy(570)
    thing = {1: "wreath", 2: "alarm clock", 3: "star", 4: "holly", 5: "snowman"}[k]
    if k == 5:
        rrect(ctx, cx - 70, cy - 60, 140, 120, 8)
        fs(ctx, "gold", 6)
        rrect(ctx, cx - 56, cy - 46, 112, 92, 4)
        fs(ctx, "sky", 4)
        draw_thing(ctx, thing, cx, cy + 4, 84)
    else:
        draw_thing(ctx, thing, cx, cy, 150)


def bdv_side(ctx, rnd, k):
    # stands on the floor just in front of the wall (whose edge is at design y 220),
    # in the corner under the window, each look whole short of the screen's right edge
    cx, base = 935, sy(218)
    if k == 1:
        d.pine_tree(ctx, cx, base, 140, 260, color="green")
        for x, y in ((-30, -90), (28, -130), (-10, -180), (30, -60)):
            circle(ctx, cx + x, base + y, 9)
            fs(ctx, "red", 3)
    elif k == 2:
        rrect(ctx, cx - 34, base - 70, 68, 70, 10)
        fs(ctx, "wood", 5)
        for a in (-0.5, 0, 0.5):
            ctx.save()
            ctx.translate(cx, base - 70)
            ctx.rotate(a)
            ellipse(ctx, 0, -80, 30, 80)
            fs(ctx, "green", 5)
            ctx.restore()
    elif k == 3:
        line(ctx, [(cx, base), (cx, base - 200)], d.OUTLINE, 8)
        ellipse(ctx, cx, base - 4, 40, 10)
        fs(ctx, "darkwood", 5)
        poly(ctx, [(cx - 40, base - 250), (cx + 40, base - 250), (cx + 60, base - 190), (cx - 60, base - 190)])
        fs(ctx, "gold", 5)
    elif k == 4:
        draw_thing(ctx, "snowman", cx, base - 110, 220)
    else:
        for i, (dx, s) in enumerate(((-30, 110), (40, 90), (0, 70))):
            ctx.save()
            d.unit(ctx, cx + dx, base - s / 2 - (i == 2) * 80, s)
            THINGS["gift"](ctx, HUES[i], "gold")
            ctx.restore()


def bdv_static(ctx, rnd):
    # the cleaned room's furniture: bed in the middle, night table with a lamp, toy box
    rrect(ctx, 300, sy(400), 40, 220, 16)
    fs(ctx, "darkwood", 6)
    rrect(ctx, 700, sy(330), 36, 150, 14)
    fs(ctx, "darkwood", 6)
    rrect(ctx, 320, sy(290), 400, 50, 14)
    fs(ctx, "snow", 5)
    # the pillow sinks into the mattress a little: it lies on the bed
    rrect(ctx, 330, sy(328), 110, 54, 20)
    fs(ctx, "ice", 5)
    rrect(ctx, 440, sy(300), 270, 72, 14)
    fs(ctx, "red", 5)
    rrect(ctx, 320, sy(240), 400, 30, 6)
    fs(ctx, "wood", 5)
    rrect(ctx, 130, sy(300), 130, 120, 8)
    fs(ctx, "wood", 5)
    line(ctx, [(195, sy(300)), (195, sy(390))], d.OUTLINE, 6)
    poly(ctx, [(165, sy(440)), (225, sy(440)), (240, sy(390)), (150, sy(390))])
    fs(ctx, "gold", 5)
    rrect(ctx, 770, sy(230), 140, 100, 10)
    fs(ctx, "teal", 5)
    draw_thing(ctx, "teddy bear", 810, sy(250), 70)
    draw_thing(ctx, "ball", 870, sy(240), 46)


BDV = {
    # object: (size, centre, drawer); full-screen layers are drawn in design space
    7: ((1024, 768), (512, 384), bdv_wall),
    6: ((1024, 768), (512, 394), bdv_floor),
    5: ((200, 250), (934, 561), bdv_window),
    4: ((1024, 110), (514, 746), bdv_bunting),
    3: ((1000, 330), (511, 760), bdv_hangings),
    2: ((170, 170), (641, 570), bdv_wall_thing),
    1: ((220, 460), (945, 430), bdv_side),
}
# Thumbnails and buttons frame a look tighter than its picture where the
# picture has room around it (size, centre).
LOOK_BOX = {1: ((170, 280), (935, 350))}


HANGING = {1: "star", 2: "snowflake", 3: "bauble", 4: "bell", 5: "candy cane"}


def bdv_look(ctx, w, h, rnd, n, k):
    """Look k of object n fitted into a w x h box: a thumbnail's content."""
    (bw, bh), at, fn = BDV[n]
    (bw, bh), at = LOOK_BOX.get(n, ((bw, bh), at))
    ctx.save()
    if n in (6, 7):
        # a close view of the wall or floor pattern
        ctx.translate(w / 2, h / 2)
        ctx.scale(0.35, 0.35)
        ctx.translate(-512, -(sy(150) if n == 6 else 300))
        fn(ctx, rnd, k=k)
    elif n == 3:
        line(ctx, [(w / 2, 0), (w / 2, h * 0.3)], d.OUTLINE, 2)
        draw_thing(ctx, HANGING[k], w / 2, h * 0.58, min(w, h) * 0.62)
    elif n == 4:
        # three of the bunting's pennants, seen up close
        ctx.translate(w / 2, h * 0.1)
        ctx.scale(w / 220, w / 220)
        ctx.translate(-512, -sy(762))
        fn(ctx, rnd, k=k)
    else:
        s = min(w / bw, h / bh)
        ctx.translate(w / 2, h / 2)
        ctx.scale(s, s)
        ctx.translate(-bw / 2, -bh / 2)
        d.design_space(ctx, bw, bh, *at)
        fn(ctx, rnd, k=k)
    ctx.restore()


def bdv_thumb(ctx, w, h, rnd, n, k):
    rrect(ctx, 3, 3, w - 6, h - 6, 14)
    fs(ctx, "white", 4)
    ctx.save()
    rrect(ctx, 8, 8, w - 16, h - 16, 10)
    ctx.clip()
    ctx.translate(8, 8)
    bdv_look(ctx, w - 16, h - 16, rnd, n, k)
    ctx.restore()


def bdv_room_part(ctx, w, h, rnd, n):
    """The wall (7) or the floor (6) where it meets the other one, the other faded,
    so the button names a part of the room rather than a pattern."""
    ctx.translate(w / 2, h / 2)
    ctx.scale(w / 300, w / 300)
    ctx.translate(-512, -(sy(220) + (-60 if n == 7 else 60)))
    bdv_wall(ctx, rnd, k=1)
    bdv_floor(ctx, rnd, k=1)
    if n == 7:
        ctx.rectangle(0, sy(220), 1024, 768)
    else:
        ctx.rectangle(0, 0, 1024, sy(220))
    fill(ctx, "white", 0.6)


def bdv_button_icon(ctx, w, h, rnd, n):
    d.round_button(ctx, w, h, "pink", lw=4)
    ctx.save()
    circle(ctx, w / 2, h / 2, w * 0.36)
    ctx.clip()
    ctx.translate(w * 0.14, w * 0.14)
    if n in (6, 7):
        bdv_room_part(ctx, w * 0.72, h * 0.72, rnd, n)
    else:
        bdv_look(ctx, w * 0.72, h * 0.72, rnd, n, 1)
    ctx.restore()
    circle(ctx, w / 2, h / 2, w * 0.36)
    d.stroke(ctx, d.OUTLINE, 3)


def bdv_main_panel(ctx, w, h, rnd):
    rrect(ctx, 4, 8, w - 8, h - 12, 36)
    fs(ctx, d.vgrad(0, h, "#fff6e6", "#f3d9a8"), 6)
    rrect(ctx, 16, 20, w - 32, h - 36, 28)
    d.stroke(ctx, "red", 4)
    for x in (30, w - 30):
        d.snowflake(ctx, x, h / 2, 12, "ice", 3)


def _build():
    t = {
        "Christmas_SDV_Panel.png": entry(190, 768, side_panel),
        "Christmas_SDV_Button.png": entry(112, 116, item_button),
        "Christmas_SDV_BtnUp.png": entry(62, 62, arrow_button, up=True),
        "Christmas_SDV_BtnDwon.png": entry(62, 62, arrow_button, up=False),
        "Christmas_SDV_Close.png": entry(62, 62, close_button),
        "Christmas_SDV_BG.png": entry(1024, 768, snowman_bg),
        # 520 tall: the bottom ball reaches down to design y 57
        "Christmas_SDV_SnowMan.png": entry(300, 520, placed(snow_body), at=(456, 310)),
        "Christmas_SDV_SnowFace.png": entry(300, 500, placed(snow_face), at=(456, 310)),
        "Christmas_TDV_Tree.png": entry(*TREE_SIZE, placed(tree_body), at=TREE_AT),
        "Christmas_TDV_TreeSta1.png": entry(*TREE_SIZE, placed(tree_snow), at=TREE_AT),
        "Christmas_TDV_TreeStar2.png": entry(*TREE_SIZE, placed(tree_twinkles), at=TREE_AT),
        "chrm_CharBody.png": entry(300, 560, placed(char_body), at=(536, 390)),
        "chrm_CharEyeWhite.png": entry(120, 56, placed(char_eye_white), at=(536, 512)),
        "chrm_CharEyeBall.png": entry(120, 56, placed(char_eye_ball), at=(536, 512)),
        "chrm_CharHand.png": entry(320, 300, placed(char_hands), at=(535, 386)),
        "Christmas_BDV_Static.png": entry(860, 520, placed(bdv_static), at=(509, 346)),
        # 1000 x 130: the object buttons sit at x 60..960, y 52 on it; the card game shows it at 1.2
        "Christmas_BDV_MainPanel.png": entry(1000, 130, bdv_main_panel),
    }
    snow_icons = {1: "top hat", 2: "glasses", 3: "carrot", 4: "heart", 5: "mitten", 6: "scarf"}
    for c, (family, size, at, fn) in SNOW_PIECES.items():
        t[f"Christmas_SDV_MItem{c}.png"] = entry(ICON, ICON, category_icon, thing=snow_icons[c], color="sky")
        for k in range(1, 6):
            t[f"Christmas_SDV_{family}{k}.png"] = entry(*size, placed(fn), at=at, k=k)
            if c in (2, 3, 4):
                icon = face_icon(fn, *size, at)
            elif c == 5:  # the whole right arm, from the shoulder to the mitten's thumb
                icon = icon_of(fn, 206, 206, (597, 364), pad=1.0)
            elif c == 6:  # the whole scarf, its band and its hanging end
                icon = icon_of(fn, 190, 190, (456, 289), pad=1.0)
            else:
                icon = icon_of(fn, *size, at)
            t[f"Christmas_SDV_Item{c}_{k}.png"] = entry(ICON, ICON, icon, k=k)
    tree_icons = {1: "star", 2: "bauble", 3: "scarf", 4: "light bulb", 5: "gift"}
    for c, (size, at, fn) in TREE_PIECES.items():
        t[f"Christmas_TDV_MItem{c}.png"] = entry(ICON, ICON, category_icon, thing=tree_icons[c], color="green")
        for k in range(1, 6):
            t[f"Christmas_TDV_SetItem{c}_{k}.png"] = entry(*size, placed(fn), at=at, k=k)
            if c == 1:
                t[f"Christmas_TDV_Item{c}_{k}.png"] = entry(ICON, ICON, icon_of(fn, *size, at, pad=0.95), k=k)
            elif c == 5:
                t[f"Christmas_TDV_Item{c}_{k}.png"] = entry(ICON, ICON, icon_of(fn, 180, 150, (128, 230), pad=1.0), k=k)
            else:
                t[f"Christmas_TDV_Item{c}_{k}.png"] = entry(ICON, ICON, tree_item_icon, c=c, k=k)
    # a thing, or the look number of the category's own piece where no thing says it
    char_icons = {1: 2, 2: "santa hat", 3: 1, 4: "glasses", 5: "boot", 6: "christmas tree"}
    for c, (pattern, size, at, fn) in CHAR_PIECES.items():
        # the dress-up's category buttons are single pictures (no base): 120 x 120
        if isinstance(char_icons[c], int):
            t[f"chrm_RMD_Mitem{c}.png"] = entry(120, 120, char_category_icon, c=c, k=char_icons[c])
        else:
            t[f"chrm_RMD_Mitem{c}.png"] = entry(120, 120, category_icon, thing=char_icons[c], color="orange")
        icon_fn, icon_box, icon_at = CHAR_ICONS[c]
        for k in range(1, 6):
            t[pattern % k] = entry(*size, placed(fn), at=at, k=k)
            t[f"chrmRMDItem{c}_{k}.png"] = entry(ICON, ICON, icon_of(icon_fn, *icon_box, icon_at), k=k)
    for k in range(1, 6):
        # tall enough for the shoulders (design y 445) and the cuffs
        t[f"chrm_RMDHand{k}.png"] = entry(320, 300, placed(char_sleeves), at=(539, 301), k=k)
    for n, (size, at, fn) in BDV.items():
        t[f"Christmas_BDV_MPI_{n}.png"] = entry(90, 90, bdv_button_icon, n=n)
        for k in range(1, 6):
            t[f"Christmas_BDV_Use_{n}_{k}.png"] = entry(*size, placed(fn), at=at, k=k)
            # thumbnails stand 160 apart at X scale 0.8: 120 x 100 leaves a gap
            t[f"Christmas_BDV_Thumb_{n}_{k}.png"] = entry(120, 100, bdv_thumb, n=n, k=k)
    return t


TABLE = _build()
