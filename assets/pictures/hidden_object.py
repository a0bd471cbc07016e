"""Hidden-object level selection and the three rooms with their 78 objects.

Rooms are 1280 x 768: the layer is narrowed to 0.8 and the room must still fill the
screen, so design x maps to picture x + 128. Room objects are 70 x 70 (level 1 has
objects 60 points apart, so they touch at most), panel icons 110 x 110 (panel slots
are 140 apart). A room object and its panel icon are the same drawing.
"""

import math

from . import draw as d
from .draw import circle, ellipse, fill, fill_stroke as fs, line, rrect, shade, sy
from .table import entry
from .things import draw_thing, thing_picture

LEVEL_OBJECTS = {
    1: [
        "bell", "candy cane", "mitten", "sock", "star", "bauble", "gift", "snowman",
        "candle", "gingerbread man", "cookie", "mug", "santa hat", "teddy bear", "drum",
        "trumpet", "wreath", "holly", "snow globe", "nutcracker", "angel", "book",
        "alarm clock", "lantern",
    ],
    2: [
        "apple", "pear", "carrot", "mushroom", "fish", "cherries", "banana", "strawberry",
        "ice cream", "donut", "pizza slice", "cheese", "egg", "watermelon", "lemon",
        "orange", "grapes", "cake", "ice lolly", "sweet", "lollipop", "cupcake", "teapot",
        "spoon", "bottle", "bucket", "key", "scissors", "light bulb", "vase", "envelope",
    ],
    3: [
        "ball", "kite", "balloon", "rocket", "toy car", "boat", "airplane", "umbrella",
        "crown", "glasses", "rubber duck", "robot", "toy train", "yo-yo", "spinning top",
        "dice", "letter block", "sled", "ice skate", "penguin", "owl", "reindeer",
        "butterfly",
    ],
}

# Level pictures of the selection screen, and the openings the house front leaves
# over them (design centres; pictures 230 x 160, openings 204 x 136).
LEVEL_SPOTS = {1: (278, 424), 2: (693, 364), 3: (697, 180)}
SPOT_W, SPOT_H = 230, 160
OPEN_W, OPEN_H = 204, 136


# ---------------------------------------------------------------- rooms


def _living_room(ctx, rnd):
    ctx.rectangle(-128, 0, 1280, 560)
    fill(ctx, d.vgrad(0, 560, "#c0392b", "#8e2020"))
    for x in range(-128, 1152, 64):
        ctx.rectangle(x, 0, 22, 560)
        fill(ctx, "white", 0.06)
    # floor
    ctx.rectangle(-128, 540, 1280, 228)
    fill(ctx, d.vgrad(540, 768, "wood", "darkwood"))
    for yy in range(560, 768, 40):
        line(ctx, [(-128, yy), (1152, yy)], shade("darkwood", 0.8), 2)
    line(ctx, [(-128, 540), (1152, 540)], d.OUTLINE, 5)
    # window with snowy night
    rrect(ctx, 700, 90, 260, 230, 10)
    fs(ctx, d.vgrad(90, 320, "night", "navy"), 8)
    for _ in range(30):
        circle(ctx, rnd.uniform(710, 950), rnd.uniform(100, 310), rnd.uniform(1.5, 4))
        fill(ctx, "white")
    line(ctx, [(830, 90), (830, 320)], d.OUTLINE, 8)
    line(ctx, [(700, 205), (960, 205)], d.OUTLINE, 8)
    # fireplace
    rrect(ctx, 300, 300, 420, 260, 8)
    fs(ctx, "#b55a3c", 6)
    for yy in range(320, 560, 30):
        line(ctx, [(300, yy), (720, yy)], shade("#b55a3c", 0.75), 2)
    rrect(ctx, 380, 390, 260, 170, 60)
    fs(ctx, "#2a1a1a", 6)
    for i, col in enumerate(("orange", "gold", "yellow")):
        ctx.move_to(430 + i * 10, 560)
        ctx.curve_to(440, 480 - i * 10, 510, 470 + i * 15, 510, 420 + i * 20)
        ctx.curve_to(540, 480, 600 - i * 10, 470, 590 - i * 10, 560)
        ctx.close_path()
        fill(ctx, col)
    rrect(ctx, 270, 280, 480, 36, 6)
    fs(ctx, "wood", 6)
    # shelves
    for x0, y0 in ((20, 160), (20, 330), (820, 420)):
        rrect(ctx, x0, y0, 230, 18, 4)
        fs(ctx, "wood", 5)
    # rug
    ellipse(ctx, 510, 690, 300, 60)
    fs(ctx, "green", 6)
    ellipse(ctx, 510, 690, 240, 40)
    d.stroke(ctx, "gold", 5)


def _kitchen(ctx, rnd):
    ctx.rectangle(-128, 0, 1280, 560)
    fill(ctx, d.vgrad(0, 560, "#fdf0c8", "#f4d98e"))
    for x in range(-128, 1152, 48):
        for y in range(300, 560, 48):
            rrect(ctx, x + 3, y + 3, 42, 42, 4)
            fill(ctx, "white", 0.55)
    ctx.rectangle(-128, 560, 1280, 208)
    fill(ctx, "#d9c4a0")
    for x in range(-128, 1152, 80):
        for y in range(560, 768, 80):
            if (x // 80 + y // 80) % 2 == 0:
                ctx.rectangle(x, y, 80, 80)
                fill(ctx, "#b9a27a")
    line(ctx, [(-128, 560), (1152, 560)], d.OUTLINE, 5)
    # cupboards high up
    for x0 in (-100, 150, 640, 890):
        rrect(ctx, x0, 20, 230, 170, 8)
        fs(ctx, "mint", 6)
        circle(ctx, x0 + 115, 150, 8)
        fs(ctx, "gold", 3)
    # counter with an oven
    rrect(ctx, -128, 420, 1280, 40, 4)
    fs(ctx, "wood", 6)
    rrect(ctx, 380, 460, 260, 100, 6)
    fs(ctx, "grey", 6)
    rrect(ctx, 410, 480, 200, 60, 6)
    fs(ctx, "#4b3b3b", 5)
    # window
    rrect(ctx, 390, 90, 240, 190, 10)
    fs(ctx, d.vgrad(90, 280, "sky", "ice"), 8)
    d.snow_ground(ctx, rnd, 394, 626, 240, 36)
    line(ctx, [(510, 90), (510, 280)], d.OUTLINE, 7)
    # table
    ellipse(ctx, 260, 640, 180, 40)
    fs(ctx, "wood", 6)
    ellipse(ctx, 820, 650, 170, 38)
    fs(ctx, "wood", 6)


def _toy_attic(ctx, rnd):
    ctx.rectangle(-128, 0, 1280, 768)
    fill(ctx, d.vgrad(0, 768, "#7d9be0", "#5574c4"))
    for y in range(80, 600, 90):
        for x in range(-100, 1152, 110):
            d.star_path(ctx, x + (y // 90 % 2) * 55, y, 10)
            fill(ctx, "white", 0.25)
    # sloped roof beams
    for x in range(-128, 1152, 160):
        line(ctx, [(x, 0), (x + 80, 120)], "darkwood", 16)
    ctx.move_to(-128, 0)
    ctx.line_to(1152, 0)
    ctx.line_to(1152, 40)
    ctx.line_to(-128, 40)
    fill(ctx, "darkwood")
    # round window with snowfall
    # drawn 1.25 times as wide: the room is narrowed to 0.8 on screen
    ellipse(ctx, 512, 200, 137, 110)
    fs(ctx, d.vgrad(90, 310, "night", "navy"), 10)
    for _ in range(25):
        a, r = rnd.uniform(0, 6.28), rnd.uniform(0, 100)
        circle(ctx, 512 + 1.25 * r * math.cos(a), 200 + r * math.sin(a), rnd.uniform(1.5, 4))
        fill(ctx, "white")
    line(ctx, [(375, 200), (649, 200)], d.OUTLINE, 8)
    line(ctx, [(512, 90), (512, 310)], d.OUTLINE, 8)
    # floor boards
    ctx.rectangle(-128, 600, 1280, 168)
    fill(ctx, d.vgrad(600, 768, "wood", "darkwood"))
    line(ctx, [(-128, 600), (1152, 600)], d.OUTLINE, 5)
    # toy shelves and a big chest
    for x0, y0 in ((-90, 300), (-90, 470), (780, 240), (780, 420)):
        rrect(ctx, x0, y0, 330, 18, 4)
        fs(ctx, "wood", 5)
    rrect(ctx, 380, 500, 300, 150, 12)
    fs(ctx, "red", 6)
    rrect(ctx, 370, 480, 320, 40, 10)
    fs(ctx, "darkred", 6)
    rrect(ctx, 515, 520, 30, 36, 4)
    fs(ctx, "gold", 4)


ROOMS = {1: _living_room, 2: _kitchen, 3: _toy_attic}


def room(ctx, w, h, rnd, level):
    d.design_space(ctx, w, h, 0, 0, squeeze=True)
    ROOMS[level](ctx, rnd)


def room_object(ctx, w, h, rnd, thing):
    thing_picture(ctx, w, h, thing)


def down_panel(ctx, w, h, rnd):
    rrect(ctx, 4, 10, w - 8, h - 14, 30)
    fs(ctx, d.vgrad(0, h, "#fff8e8", "#f0d9a8"), 6)
    rrect(ctx, 14, 20, w - 28, h - 34, 24)
    d.stroke(ctx, "red", 4)
    for i in range(7):
        x = w / 2 - 420 + i * 140
        circle(ctx, x, h / 2 + 4, 56)
        fill(ctx, "white", 0.8)
        circle(ctx, x, h / 2 + 4, 56)
        d.stroke(ctx, shade("gold", 0.9), 3)
    for x in (8, w - 8):
        d.snowflake(ctx, x, 14, 12, "ice", 3)


# ---------------------------------------------------------------- level selection


def level_screen(ctx, w, h, rnd):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, d.vgrad(0, h, "night", "navy", "sky"))
    for _ in range(60):
        d.star_path(ctx, rnd.uniform(0, w), rnd.uniform(0, 400), rnd.uniform(3, 7))
        fill(ctx, "yellow", 0.8)
    ellipse(ctx, 1120, 110, 75, 60)
    fill(ctx, "cream")
    for x in (60, 230, 1060, 1210):
        d.pine_tree(ctx, x, 690, 150, 260, color="darkgreen")
    d.snow_ground(ctx, rnd, 0, w, 640, 130)


def level_item(ctx, w, h, rnd, level):
    ctx.save()
    ctx.scale(w / 1280, h / 768)
    ctx.translate(128, 0)
    ROOMS[level](ctx, rnd)
    ctx.restore()
    for i, thing in enumerate(LEVEL_OBJECTS[level][:3]):
        draw_thing(ctx, thing, w * (0.25 + 0.25 * i), h * 0.62, 52)


def level_home(ctx, w, h, rnd):
    ctx.translate(128, 0)
    # walls of a big snowy house with three windows onto the rooms
    ctx.rectangle(90, sy(610), 860, sy(40) - sy(610))
    fs(ctx, d.vgrad(sy(610), sy(40), "#d9534f", "#a93226"), 8)
    for yy in range(sy(600), sy(40), 28):
        line(ctx, [(94, yy), (946, yy)], shade("#a93226", 0.85), 2)
    d.poly(ctx, [(40, sy(600)), (520, sy(760)), (1000, sy(600))])
    fs(ctx, "navy", 8)
    d.poly(ctx, [(40, sy(600)), (520, sy(760)), (1000, sy(600)), (900, sy(625)), (520, sy(735)), (140, sy(625))])
    fs(ctx, "snow", 6)
    rrect(ctx, 420, sy(250), 130, sy(40) - sy(250), 14)
    fs(ctx, "darkwood", 6)
    circle(ctx, 525, sy(140), 7)
    fill(ctx, "gold")
    for n, (cx, cy) in LEVEL_SPOTS.items():
        x0, y0 = cx - OPEN_W / 2, sy(cy) - OPEN_H / 2
        rrect(ctx, x0 - 16, y0 - 16, OPEN_W + 32, OPEN_H + 32, 18)
        fs(ctx, "snow", 7)
        rrect(ctx, x0 - 16, y0 + OPEN_H + 2, OPEN_W + 32, 22, 8)
        fs(ctx, "wood", 5)
        d.cut_opening(ctx, x0, y0, OPEN_W, OPEN_H, 12)
        circle(ctx, x0 - 6, y0 - 6, 26)
        fs(ctx, "gold", 5)
        d.text(ctx, str(n), x0 - 6, y0 - 6, 34, "white")
    d.snow_ground(ctx, rnd, -128, 1152, sy(50), 80)


def _build():
    table = {
        "chrm_DownPanel.png": entry(1010, 128, down_panel),
        "chrm_HdnLevelScreen.png": entry(1280, 768, level_screen),
        "chrm_HdnLevelHome.png": entry(1280, 768, level_home),
    }
    for level, things in LEVEL_OBJECTS.items():
        table[f"chrm_HOItem{level}_Bg1.png"] = entry(1280, 768, room, level=level)
        table[f"chrm_HdnLevelItem{level}.png"] = entry(SPOT_W, SPOT_H, level_item, level=level)
        for i, thing in enumerate(things, start=1):
            table[f"chrm_HOPnl{level}_ItemUse{i}.png"] = entry(70, 70, room_object, thing=thing)
            table[f"chrm_HOPnl{level}_Item{i}.png"] = entry(110, 110, room_object, thing=thing)
    return table


TABLE = _build()
