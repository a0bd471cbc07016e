"""Bedroom cleaning and room cleaning: rooms, furniture, trash, toys, dirt and tools.

Sizes come from the layouts: toys are 64 x 64 so a toy's box holds its own tidy
place but not its neighbours' (the shelf places are 67 or more points apart);
the dustbin is 160 x 200 so that trash landing at 45..115 x 68..140 falls inside
it, behind its front; the tray button is 104 x 114 (its slots are 121 apart and the
icons sit at about (46..56, 55..68) inside it). Each tool puts its nozzle, bristles
or mop head where its emitter and probe offsets are (anchor points in comments).
"""

import math

from . import draw as d
from .draw import cairo, circle, ellipse, fill, fill_stroke as fs, line, poly, rrect, shade, sy
from .table import entry
from .things import draw_thing

BEDROOM_TOYS = ["teddy bear", "ball", "toy car", "rubber duck", "drum", "robot", "rocket", "toy train"]
ROOM_TOYS = ["yo-yo", "spinning top", "letter block", "dice", "rocking horse", "xylophone", "guitar"]
TRASH = ["crumpled paper", "banana peel", "apple core", "soda can", "fish bone", "juice box", "sweet wrapper"]

TIDY_PLACES = [(127, 605), (441, 628), (347, 717), (197, 716), (213, 606), (372, 625), (297, 614), (280, 710)]
TOY = 64


# ---------------------------------------------------------------- rooms


def wall_and_floor(ctx, x0, x1, wall, stripe, floor_y):
    ctx.rectangle(x0, 0, x1 - x0, floor_y)
    fill(ctx, d.vgrad(0, floor_y, shade(wall, 1.1), wall))
    for x in range(int(x0), int(x1), 56):
        ctx.rectangle(x, 0, 24, floor_y)
        fill(ctx, stripe, 0.18)
    ctx.rectangle(x0, floor_y, x1 - x0, 768 - floor_y)
    fill(ctx, d.vgrad(floor_y, 768, "wood", "darkwood"))
    for i, yy in enumerate(range(int(floor_y) + 30, 768, 34)):
        line(ctx, [(x0, yy), (x1, yy)], shade("darkwood", 0.85), 2)
    rrect(ctx, x0 - 10, floor_y - 14, x1 - x0 + 20, 20, 4)
    fs(ctx, "snow", 4)


def bedroom_bg(ctx, w, h, rnd):
    wall_and_floor(ctx, 0, w, "#8fc1e8", "white", sy(250))
    # window with falling snow between the wardrobe and the tree
    rrect(ctx, 780, sy(700), 150, 170, 10)
    fs(ctx, d.vgrad(sy(700), sy(530), "night", "navy"), 7)
    for _ in range(14):
        circle(ctx, rnd.uniform(790, 920), rnd.uniform(sy(690), sy(540)), rnd.uniform(1.5, 3.5))
        fill(ctx, "white")
    line(ctx, [(855, sy(700)), (855, sy(530))], d.OUTLINE, 6)
    # toy shelves: a board under every tidy place, the places drawn as soft outlines
    for y in (sy(572), sy(682)):
        rrect(ctx, 86, y, 400, 16, 5)
        fs(ctx, "wood", 5)
        for x in (100, 460):
            rrect(ctx, x, y + 14, 14, 22, 3)
            fs(ctx, "darkwood", 3)
    for x, y in TIDY_PLACES:
        ellipse(ctx, x, sy(y) + 24, 26, 7)
        fill(ctx, "white", 0.35)
    # rug
    ellipse(ctx, 620, sy(120), 260, 60)
    fs(ctx, "red", 5)
    ellipse(ctx, 620, sy(120), 200, 40)
    d.stroke(ctx, "gold", 4)


def room_clean_bg(ctx, w, h, rnd):
    d.design_space(ctx, w, h, 0, 0, squeeze=True)
    wall_and_floor(ctx, -128, 1152, "#f3c58c", "white", sy(345))
    # window at the top in the middle, behind where the character stands
    rrect(ctx, 420, sy(730), 220, 170, 12)
    fs(ctx, d.vgrad(sy(730), sy(560), "sky", "ice"), 8)
    d.snow_ground(ctx, rnd, 424, 636, sy(590), 26)
    line(ctx, [(530, sy(730)), (530, sy(560))], d.OUTLINE, 7)
    for s in (-1, 1):
        poly(
            ctx,
            [(530 + s * 130, sy(745)), (530 + s * 100, sy(745)), (530 + s * 100, sy(540)), (530 + s * 150, sy(520))],
        )
        fs(ctx, "red", 5)
    # a sofa on the left and a bookcase on the right
    rrect(ctx, -110, sy(330), 250, 110, 30)
    fs(ctx, "teal", 6)
    rrect(ctx, -120, sy(260), 270, 50, 20)
    fs(ctx, shade("teal", 0.8), 6)
    rrect(ctx, 980, sy(560), 160, 330, 8)
    fs(ctx, "wood", 6)
    for y in (sy(480), sy(400), sy(320)):
        line(ctx, [(984, y), (1136, y)], d.OUTLINE, 5)
    for i, col in enumerate(("red", "blue", "green", "gold", "purple")):
        rrect(ctx, 995 + i * 26, sy(555), 20, 70, 3)
        fs(ctx, col, 3)
    # carpet in the middle
    ellipse(ctx, 540, sy(90), 330, 70)
    fs(ctx, "purple", 5)
    ellipse(ctx, 540, sy(90), 260, 46)
    d.stroke(ctx, "pink", 4)


# ---------------------------------------------------------------- bedroom furniture


def picture_frame(ctx, w, h, rnd, crooked):
    ctx.translate(w / 2, h / 2)
    if crooked:
        ctx.rotate(0.32)
    fw, fh = w * 0.72, h * 0.72
    line(ctx, [(-fw * 0.3, -fh / 2), (0, -fh / 2 - 14), (fw * 0.3, -fh / 2)], d.OUTLINE, 3)
    rrect(ctx, -fw / 2, -fh / 2, fw, fh, 6)
    fs(ctx, "gold", 5)
    rrect(ctx, -fw / 2 + 9, -fh / 2 + 9, fw - 18, fh - 18, 3)
    fs(ctx, "sky", 3)
    d.snow_ground(ctx, rnd, -fw / 2 + 10, fw / 2 - 10, fh * 0.18, fh * 0.2)
    d.pine_tree(ctx, 0, fh * 0.22, fw * 0.45, fh * 0.5, lw=2.5, snow=False)
    if crooked:
        # a torn corner and a crack make the messy one plainly different
        line(ctx, [(-fw / 2 + 12, -fh / 2 + 12), (0, 0), (-6, fh / 2 - 12)], "white", 3)


def table(ctx, w, h, rnd):
    rrect(ctx, 6, 10, w - 12, 26, 8)
    fs(ctx, "wood", 5)
    rrect(ctx, 22, 34, w - 44, h * 0.38, 6)
    fs(ctx, shade("wood", 0.9), 5)
    rrect(ctx, w / 2 - 22, 50, 44, 12, 5)
    fs(ctx, "gold", 3)
    for x in (26, w - 42):
        rrect(ctx, x, 34 + h * 0.36, 16, h - 40 - h * 0.36, 5)
        fs(ctx, "darkwood", 5)


def lamp(ctx, w, h, rnd, tidy):
    cx = w / 2
    ellipse(ctx, cx, h - 12, 30, 9)
    fs(ctx, "darkwood", 5)
    if tidy:
        circle(ctx, cx, h * 0.32, w * 0.48)
        fill(ctx, d.rgrad(cx, h * 0.32, w * 0.48, "yellow", "yellow", 0.55, 0.0))
        line(ctx, [(cx, h - 16), (cx, h * 0.45)], d.OUTLINE, 6)
        poly(ctx, [(cx - 28, h * 0.1), (cx + 28, h * 0.1), (cx + 42, h * 0.46), (cx - 42, h * 0.46)])
        fs(ctx, "gold", 5)
        circle(ctx, cx, h * 0.5, 8)
        fs(ctx, "yellow", 3)
    else:
        # switched off and knocked askew: dark shade tipped over
        line(ctx, [(cx, h - 16), (cx + 8, h * 0.5)], d.OUTLINE, 6)
        ctx.save()
        ctx.translate(cx + 8, h * 0.5)
        ctx.rotate(0.8)
        poly(ctx, [(-26, -h * 0.38), (26, -h * 0.38), (38, 0), (-38, 0)])
        fs(ctx, "darkgrey", 5)
        ctx.restore()


def tree(ctx, w, h, rnd):
    rrect(ctx, w / 2 - 34, h - 46, 68, 44, 8)
    fs(ctx, "red", 5)
    top = d.pine_tree(ctx, w / 2, h - 40, w - 8, h - 60, color="green")
    for i in range(16):
        x = rnd.uniform(0.3, 0.7) * w
        y = rnd.uniform(0.25, 0.8) * h
        if abs(x - w / 2) < (y - top) * 0.42:
            circle(ctx, x, y, 7)
            fs(ctx, ("red", "gold", "blue", "pink")[i % 4], 3)
    d.star_path(ctx, w / 2, top + 16, 20)
    fs(ctx, "gold", 4)


def wardrobe(ctx, w, h, rnd):
    rrect(ctx, 6, 20, w - 12, h - 40, 10)
    fs(ctx, "wood", 6)
    rrect(ctx, 0, 8, w, 22, 6)
    fs(ctx, "darkwood", 5)
    for x in (18, w / 2 + 4):
        rrect(ctx, x, 40, w / 2 - 22, h - 90, 6)
        fs(ctx, shade("wood", 1.12), 4)
    for x in (w / 2 - 14, w / 2 + 14):
        circle(ctx, x, h / 2, 7)
        fs(ctx, "gold", 3)
    for x in (20, w - 34):
        rrect(ctx, x, h - 24, 14, 20, 4)
        fs(ctx, "darkwood", 4)


def bed(ctx, w, h, rnd):
    # side view: headboard on the left, footboard on the right
    rrect(ctx, 10, 10, 46, h - 20, 18)
    fs(ctx, "darkwood", 6)
    rrect(ctx, w - 56, h * 0.42, 44, h * 0.58 - 10, 14)
    fs(ctx, "darkwood", 6)
    rrect(ctx, 40, h * 0.39, w - 80, h * 0.3, 14)
    fs(ctx, "snow", 5)
    rrect(ctx, 40, h * 0.67, w - 80, h * 0.17, 6)
    fs(ctx, "wood", 5)
    for x in (60, w - 80):
        rrect(ctx, x, h * 0.84, 18, h * 0.14, 4)
        fs(ctx, "darkwood", 4)


def blanket(ctx, w, h, rnd):
    ctx.move_to(10, 30)
    ctx.curve_to(w * 0.4, 0, w * 0.7, 10, w - 6, 24)
    ctx.line_to(w - 16, h - 10)
    ctx.curve_to(w * 0.6, h + 2, w * 0.3, h - 16, 20, h - 6)
    ctx.close_path()
    fs(ctx, "red", 5)
    for i in range(6):
        for j in range(3):
            d.star_path(ctx, 40 + i * (w - 70) / 5, 45 + j * (h - 70) / 2, 9)
            fill(ctx, "white", 0.8)
    rrect(ctx, 8, 20, 34, h - 30, 12)
    fs(ctx, "snow", 4)


def pillow(ctx, w, h, rnd):
    ctx.move_to(8, 14)
    ctx.curve_to(w / 2, 2, w / 2, 2, w - 8, 14)
    ctx.curve_to(w + 2, h / 2, w + 2, h / 2, w - 8, h - 10)
    ctx.curve_to(w / 2, h + 2, w / 2, h + 2, 8, h - 10)
    ctx.curve_to(-2, h / 2, -2, h / 2, 8, 14)
    fs(ctx, "ice", 5)
    for x in range(20, int(w) - 10, 22):
        circle(ctx, x, h / 2, 4)
        fill(ctx, "sky", 0.8)


# ---------------------------------------------------------------- dustbin and basket


BIN_W, BIN_H = 160, 200


def dustbin_back(ctx, w, h, rnd):
    ellipse(ctx, w / 2, 40, w / 2 - 8, 22)
    fs(ctx, "darkgreen", 5)
    ellipse(ctx, w / 2, 44, w / 2 - 18, 14)
    fill(ctx, "#163b22")
    poly(ctx, [(10, 44), (w - 10, 44), (w - 24, h - 8), (24, h - 8)])
    fs(ctx, shade("green", 0.8), 5)


def dustbin_front(ctx, w, h, rnd):
    # covers the bin up to 70 points from its top, so binned trash peeks out
    top = 70
    poly(ctx, [(8, top), (w - 8, top), (w - 24, h - 8), (24, h - 8)])
    fs(ctx, d.vgrad(top, h, shade("green", 1.25), "green"), 5)
    rrect(ctx, 2, top - 12, w - 4, 22, 10)
    fs(ctx, shade("green", 0.85), 5)
    # a white label round the counter, which stands at (80, 80) in bin points
    circle(ctx, w / 2, h - 80, 32)
    fs(ctx, "white", 4)
    for x in (34, w - 34):
        line(ctx, [(x, top + 24), (x + (6 if x < w / 2 else -6), h - 22)], shade("green", 0.7), 4)


def bin_shadow(ctx, w, h, rnd):
    ellipse(ctx, w / 2, h / 2, w / 2 - 2, h / 2 - 2)
    fill(ctx, d.rgrad(w / 2, h / 2, w / 2, "black", "black", 0.35, 0.0))


def basket_back(ctx, w, h, rnd):
    ellipse(ctx, w / 2, 56, w / 2 - 8, 24)
    fs(ctx, "darkwood", 5)
    ellipse(ctx, w / 2, 60, w / 2 - 20, 15)
    fill(ctx, "#4a2d12")
    ctx.arc(w / 2, 60, w / 2 - 40, math.pi, 2 * math.pi)
    d.stroke(ctx, d.OUTLINE, 12)
    ctx.arc(w / 2, 60, w / 2 - 40, math.pi, 2 * math.pi)
    d.stroke(ctx, "wood", 7)
    poly(ctx, [(10, 60), (w - 10, 60), (w - 30, h - 6), (30, h - 6)])
    fs(ctx, "wood", 5)


def basket_front(ctx, w, h, rnd):
    top = 72
    poly(ctx, [(8, top), (w - 8, top), (w - 30, h - 6), (30, h - 6)])
    fs(ctx, "wood", 5)
    for i in range(1, 5):
        y = top + i * (h - top - 6) / 5
        line(ctx, [(12 + i * 4, y), (w - 12 - i * 4, y)], shade("wood", 0.7), 4)
    for i in range(1, 8):
        x = 8 + i * (w - 16) / 8
        line(ctx, [(x, top + 4), (w / 2 + (x - w / 2) * 0.85, h - 10)], shade("wood", 0.75), 3)
    rrect(ctx, 2, top - 12, w - 4, 22, 10)
    fs(ctx, "darkwood", 5)


# ---------------------------------------------------------------- dirt


def pencil_mark(ctx, w, h, rnd, kind):
    colours = ["red", "blue", "green", "purple", "orange", "pink", "navy"]
    col = colours[kind % len(colours)]
    ctx.save()
    if kind % 3 == 0:  # zigzag
        pts = [(10 + i * (w - 20) / 7, 18 if i % 2 else h - 18) for i in range(8)]
        line(ctx, pts, col, 7, 0.85)
    elif kind % 3 == 1:  # loops
        ctx.move_to(10, h / 2)
        for i in range(5):
            x = 14 + i * (w - 28) / 4
            ctx.curve_to(x + 10, 6, x + 26, 6, x + 18, h / 2)
            ctx.curve_to(x + 10, h - 6, x, h - 6, x + 4, h / 2)
        d.stroke(ctx, col, 6, 0.85)
    else:  # a doodled sun with a face
        circle(ctx, w / 2, h / 2, h * 0.26)
        d.stroke(ctx, col, 6, 0.85)
        for i in range(8):
            a = i * math.pi / 4
            line(
                ctx,
                [
                    (w / 2 + h * 0.34 * math.cos(a), h / 2 + h * 0.34 * math.sin(a)),
                    (w / 2 + h * 0.46 * math.cos(a), h / 2 + h * 0.46 * math.sin(a)),
                ],
                col, 5, 0.85,
            )
        for s in (-1, 1):
            circle(ctx, w / 2 + s * 7, h / 2 - 4, 2.5)
            fill(ctx, col, 0.85)
    ctx.restore()


def splat(ctx, w, h, rnd, color, alpha, drops=5):
    d.blob(ctx, rnd, w / 2, h / 2, w * 0.34, h * 0.32, n=11, jitter=0.3)
    fill(ctx, color, alpha)
    for _ in range(drops):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(0.38, 0.46)
        circle(ctx, w / 2 + w * r * math.cos(a), h / 2 + h * r * math.sin(a), rnd.uniform(3, 8))
        fill(ctx, color, alpha)


def wall_stain(ctx, w, h, rnd):
    splat(ctx, w, h, rnd, "#6b4a2b", 0.7)
    d.blob(ctx, rnd, w / 2 + 6, h / 2 + 4, w * 0.16, h * 0.14)
    fill(ctx, "#4b3119", 0.5)


def floor_dirt(ctx, w, h, rnd):
    """Grey dust and crumbs: darker and greyer than any wooden floor, so it reads as dirt."""
    for _ in range(3):
        d.blob(ctx, rnd, rnd.uniform(0.35, 0.65) * w, rnd.uniform(0.4, 0.6) * h, w * 0.26, h * 0.28, n=9, jitter=0.35)
        fill(ctx, "#4a4238", 0.6)
    d.blob(ctx, rnd, w / 2, h / 2, w * 0.3, h * 0.3, n=10, jitter=0.3)
    d.stroke(ctx, "#2e2924", 2.5, 0.5)
    # fluffy dust balls
    for _ in range(4):
        x, y = rnd.uniform(0.2, 0.8) * w, rnd.uniform(0.25, 0.75) * h
        circle(ctx, x, y, rnd.uniform(6, 9))
        fs(ctx, "#b9b2a8", 2, stroke="#6e665c")
    for _ in range(16):
        circle(ctx, rnd.uniform(0.1, 0.9) * w, rnd.uniform(0.15, 0.85) * h, rnd.uniform(2, 4.5))
        fill(ctx, "#2e2924", 0.75)


def puddle(ctx, w, h, rnd):
    """Spilt water: clear blue with a darker rim, shine and a few drops."""
    d.blob(ctx, rnd, w / 2, h / 2, w * 0.44, h * 0.38, n=10, jitter=0.18)
    fs(ctx, "#4db0f2", 3, stroke="#1f6fb8", alpha=0.8)
    ellipse(ctx, w * 0.5, h * 0.52, w * 0.26, h * 0.17)
    d.stroke(ctx, "white", 2.5, 0.55)
    ellipse(ctx, w * 0.36, h * 0.36, w * 0.11, h * 0.08)
    fill(ctx, "white", 0.8)
    ellipse(ctx, w * 0.64, h * 0.62, w * 0.05, h * 0.05)
    fill(ctx, "white", 0.7)
    for x, y, r in ((0.08, 0.3, 5), (0.93, 0.7, 4), (0.85, 0.18, 3.5)):
        circle(ctx, x * w, y * h, r)
        fs(ctx, "#4db0f2", 1.5, stroke="#1f6fb8", alpha=0.85)


def cobweb(ctx, w, h, rnd, corner):
    hubs = {"top": (w / 2, 2), "left": (2, h / 2), "topright": (w - 2, 2), "topleft": (2, 2)}
    hx, hy = hubs[corner]
    r = math.hypot(w, h) * 0.62
    lo, hi = {
        "top": (0.15, math.pi - 0.15), "left": (-1.4, 1.4), "topright": (math.pi / 2 + 0.1, math.pi - 0.1),
        "topleft": (0.1, math.pi / 2 - 0.1),
    }[corner]
    n = 7 if corner in ("top", "left") else 5
    spokes = [lo + (hi - lo) * i / (n - 1) for i in range(n)]
    for a in spokes:
        line(ctx, [(hx, hy), (hx + r * math.cos(a), hy + r * math.sin(a))], "white", 2.5, 0.9)
    for k in range(1, 6):
        rr = r * k / 6
        pts = [(hx + rr * math.cos(a), hy + rr * math.sin(a)) for a in spokes]
        for p, q in zip(pts, pts[1:]):
            mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
            ctx.move_to(*p)
            ctx.curve_to(mx + (hx - mx) * 0.12, my + (hy - my) * 0.12, mx + (hx - mx) * 0.12, my + (hy - my) * 0.12, *q)
            d.stroke(ctx, "white", 2, 0.85)
    if corner in ("top", "topright"):
        sx, sy_ = hx + (w * 0.18 if corner == "top" else -w * 0.3), hy + h * 0.55
        line(ctx, [(sx, hy), (sx, sy_)], "white", 1.5, 0.9)
        circle(ctx, sx, sy_ + 8, 9)
        fs(ctx, "black", 2)
        for s in (-1, 1):
            for k in range(3):
                line(ctx, [(sx, sy_ + 8), (sx + s * 16, sy_ + k * 6)], "black", 2)
            circle(ctx, sx + s * 3, sy_ + 5, 2)
            fill(ctx, "white")


# ---------------------------------------------------------------- tools


def spray_bottle(ctx, W, H):
    """Tool 1, 130 x 160, anchor (0.5, 0): the nozzle opening is at (65, 128) up."""
    rrect(ctx, 22, 72, 86, 84, 18)
    fs(ctx, d.vgrad(72, 156, "mint", "green"), 5)
    rrect(ctx, 30, 100, 70, 34, 8)
    fs(ctx, "white", 3)
    d.star_path(ctx, 65, 117, 12)
    fs(ctx, "gold", 2)
    rrect(ctx, 48, 56, 34, 20, 4)
    fs(ctx, "white", 4)
    # trigger head with the nozzle on top pointing up
    rrect(ctx, 40, 34, 50, 26, 8)
    fs(ctx, "red", 4)
    poly(ctx, [(86, 44), (108, 60), (100, 66), (82, 56)])
    fs(ctx, "red", 4)
    rrect(ctx, 57, 30, 16, 10, 3)
    fs(ctx, "darkred", 3)
    for k in range(5):
        circle(ctx, 65 + (k - 2) * 9, 16 - abs(k - 2) * 3, 3)
        fill(ctx, "mint", 0.8)


def wall_cleaner(ctx, W, H):
    """Tool 2, 194 x 175, anchor (0.5, 0): a spraying scrub sponge, nozzle at (97, 153) up."""
    rrect(ctx, 88, 82, 18, 90, 8)
    fs(ctx, "wood", 5)
    rrect(ctx, 14, 30, 166, 56, 18)
    fs(ctx, "yellow", 5)
    for x in range(28, 170, 22):
        circle(ctx, x, 58 + (x % 3) * 4, 4)
        fill(ctx, "orange", 0.6)
    rrect(ctx, 20, 72, 154, 18, 8)
    fs(ctx, "blue", 4)
    rrect(ctx, 86, 12, 22, 20, 5)
    fs(ctx, "red", 4)
    circle(ctx, 97, 14, 4)
    fill(ctx, d.OUTLINE)
    for x, y, r in ((30, 24, 9), (52, 14, 6), (150, 20, 8), (170, 36, 5), (132, 8, 5)):
        circle(ctx, x, y, r)
        fs(ctx, "white", 2.5, stroke="sky")


def duster(ctx, W, H):
    """Tool 3, 170 x 220, anchor (0.2, 0): handle at the bottom left, feathers above."""
    line(ctx, [(34, 214), (76, 110)], d.OUTLINE, 16)
    line(ctx, [(34, 214), (76, 110)], "wood", 10)
    cols = ["pink", "purple", "sky", "gold", "orange", "teal", "pink"]
    for i in range(7):
        a = -2.6 + i * 0.36
        ctx.save()
        ctx.translate(80, 110)
        ctx.rotate(a + math.pi / 2)
        ellipse(ctx, 0, -50, 20, 54)
        fs(ctx, cols[i], 4)
        line(ctx, [(0, -4), (0, -96)], shade(cols[i], 0.7), 2)
        ctx.restore()
    circle(ctx, 78, 112, 12)
    fs(ctx, "red", 4)


def broom(ctx, W, H):
    """Tool 4, 160 x 400, anchor (0.7, 0.6) on the handle; bristles 200 below it."""
    line(ctx, [(136, 6), (92, 300)], d.OUTLINE, 16)
    line(ctx, [(136, 6), (92, 300)], "wood", 10)
    rrect(ctx, 56, 282, 76, 26, 8)
    fs(ctx, "red", 5)
    poly(ctx, [(58, 304), (130, 304), (156, 396), (14, 396)])
    fs(ctx, d.vgrad(304, 396, "yellow", "gold"), 5)
    for k in range(9):
        t = k / 8
        line(ctx, [(62 + 64 * t, 310), (20 + 132 * t, 392)], shade("gold", 0.7), 3)


def mop(ctx, W, H):
    """Tool 5, 180 x 320, anchor (0.3, 0.6) on the handle; mop head 160 below it."""
    line(ctx, [(28, 6), (76, 244)], d.OUTLINE, 16)
    line(ctx, [(28, 6), (76, 244)], "sky", 10)
    rrect(ctx, 40, 236, 72, 22, 8)
    fs(ctx, "blue", 5)
    for k in range(9):
        x = 24 + k * 13
        ctx.move_to(x + 26 * (0.5 - k / 8) * -1 + 20, 254)
        ctx.curve_to(x + 6, 280, x - 6, 296, x, 316)
        d.stroke(ctx, d.OUTLINE, 12)
    for k in range(9):
        x = 24 + k * 13
        ctx.move_to(x + 26 * (0.5 - k / 8) * -1 + 20, 254)
        ctx.curve_to(x + 6, 280, x - 6, 296, x, 316)
        d.stroke(ctx, "snow", 7)


TOOLS = {
    1: (spray_bottle, 130, 160), 2: (wall_cleaner, 194, 175), 3: (duster, 170, 220), 4: (broom, 160, 400),
    5: (mop, 180, 320),
}


def tool(ctx, w, h, rnd, k):
    TOOLS[k][0](ctx, w, h)


def tool_icon(ctx, w, h, rnd, k):
    fn, tw, th = TOOLS[k]
    s = min(w / tw, h / th) * 0.96
    ctx.translate((w - tw * s) / 2, (h - th * s) / 2)
    ctx.scale(s, s)
    fn(ctx, tw, th)


def tray_button(ctx, w, h, rnd):
    d.button_base(ctx, w, h, "sky", r=26)
    rrect(ctx, 14, 14, w - 28, h - 34, 18)
    fill(ctx, "white", 0.55)


def probe(ctx, w, h, rnd):
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    fill(ctx, "white", 0.5)
    circle(ctx, w / 2, h / 2, w / 2 - 2)
    d.stroke(ctx, "red", 3)


def done_button(ctx, w, h, rnd):
    d.button_base(ctx, w, h, "green", r=h * 0.4)
    from .overlay import check_mark

    check_mark(ctx, w * 0.24, h * 0.45, h * 0.22)
    d.fit_text(ctx, "DONE", w * 0.62, h * 0.45, w * 0.56, h * 0.38, fill_c="white")


def toy(ctx, w, h, rnd, thing, angle=0.0):
    draw_thing(ctx, thing, w / 2, h / 2, min(w, h) - 4, angle)


def trash(ctx, w, h, rnd, thing):
    """Rubbish a child knows at a glance: grimy, smelly (green wavy lines) and with a fly."""
    size = min(w, h) * 0.72
    cx, cy = w * 0.46, h * 0.6
    ctx.push_group()
    draw_thing(ctx, thing, cx, cy, size, rnd.uniform(-0.4, 0.4))
    # grime only where the thing is drawn
    ctx.set_operator(cairo.OPERATOR_ATOP)
    ctx.rectangle(0, 0, w, h)
    fill(ctx, "#6b5a3a", 0.3)
    for _ in range(3):
        d.blob(ctx, rnd, cx + rnd.uniform(-0.2, 0.2) * size, cy + rnd.uniform(-0.2, 0.2) * size, 6, 5)
        fill(ctx, "#4b3a1e", 0.45)
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source()
    ctx.paint()
    for i, x in enumerate((w * 0.3, w * 0.48, w * 0.66)):
        top, bottom = 3 + (i % 2) * 3, h * 0.3
        pts = [(x + 4 * math.sin(k * 1.6 + i), top + (bottom - top) * k / 6) for k in range(7)]
        line(ctx, pts, d.OUTLINE, 5, 0.5)
        line(ctx, pts, "#7ccf3a", 3)
    # the fly
    fx, fy = w * 0.84, h * 0.2
    for s in (-1, 1):
        ellipse(ctx, fx + s * 4, fy - 4, 4, 3)
        fs(ctx, "white", 1.2, alpha=0.9)
    circle(ctx, fx, fy, 3.5)
    fill(ctx, "black")


def _build():
    t = {
        "Christmas_BDC_BackG.png": entry(1024, 768, bedroom_bg),
        "chrmRMCleanBG.png": entry(1280, 768, room_clean_bg),
        "Christmas_BDC_Frame1.png": entry(100, 116, picture_frame, crooked=False),
        "Christmas_BDC_Frame2.png": entry(100, 116, picture_frame, crooked=True),
        # the table (170 x 150 at (97, 243)) has its top at 318, where the lamp (at 383) stands
        "Christmas_BDC_Table.png": entry(170, 150, table),
        "Christmas_BDC_Lamp1.png": entry(96, 130, lamp, tidy=True),
        "Christmas_BDC_Lamp2.png": entry(96, 130, lamp, tidy=False),
        "Christmas_BDC_Tree.png": entry(170, 330, tree),
        "Christmas_BDC_CLoser.png": entry(200, 300, wardrobe),
        "Christmas_BDC_Bed.png": entry(560, 240, bed),
        "Christmas_BDC_Bed_blanket.png": entry(330, 150, blanket),
        "Christmas_BDC_Pillow.png": entry(130, 70, pillow),
        "Christmas_BDC_Dustbin.png": entry(BIN_W, BIN_H, dustbin_back),
        "Christmas_BDC_DustbinFront.png": entry(BIN_W, BIN_H, dustbin_front),
        "QV_Sedow.png": entry(180, 44, bin_shadow),
        "chrmBasketback.png": entry(280, 200, basket_back),
        "chrmBasketup.png": entry(280, 200, basket_front),
        "Christmas_BDC_Button.png": entry(104, 114, tray_button),
        # the probe: scaled by 1.8 it is a 72 x 61 hit area
        "CloseNormal.png": entry(40, 40, probe),
        # at (962, 710) it must stay inside the window's top-right corner
        "Christmas_SDV_Done.png": entry(120, 88, done_button),
    }
    for k, (fn, tw, th) in TOOLS.items():
        names = {1: "GreenDirt", 2: "UseWallTool", 3: "UseDustTool", 4: "UseBroom", 5: "UseCleaner"}
        t[f"Christmas_BDC_{names[k]}.png"] = entry(tw, th, tool, k=k)
        t[f"Christmas_BDC_ToolObj{k}.png"] = entry(110, 120, tool_icon, k=k)
    for i, name in enumerate(TRASH, start=1):
        t[f"Christmas_BDC_Trash{i}.png"] = entry(80, 80, trash, thing=name)
    for i, name in enumerate(BEDROOM_TOYS, start=1):
        t[f"Christmas_BDC_CleanToy{i}.png"] = entry(TOY, TOY, toy, thing=name)
        t[f"Christmas_BDC_DirtyToy{i}.png"] = entry(TOY, TOY, toy, thing=name, angle=0.35)
    for i, name in enumerate(ROOM_TOYS, start=1):
        # room toys are bigger than the bedroom's: the narrowed room shows them at 0.8
        t[f"chrmRMCToyObj{i}.png"] = entry(84, 84, toy, thing=name)
    for k in range(1, 8):
        t[f"BD_Pencil_{k}.png"] = entry(110, 64, pencil_mark, kind=k - 1)
    for k in range(1, 4):
        t[f"BD_WellDurt_{k}.png"] = entry(110, 92, wall_stain)
        t[f"BD_FoorDurt_{k}.png"] = entry(150, 80, floor_dirt)
        t[f"BD_Water_{k}.png"] = entry(160, 72, puddle)
    for k, corner in enumerate(("top", "left", "topright", "topleft"), start=1):
        t[f"BD_Web_{k}.png"] = entry(130, 110, cobweb, corner=corner)
    return t


TABLE = _build()
