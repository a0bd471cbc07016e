"""Hidden-object level selection and the three rooms with their 78 objects.

Rooms are 1280 x 768: the layer is narrowed to 0.8 and the room must still fill the
screen, so design x maps to picture x + 128. Everything round in the room is drawn
1.25 times as wide so it is round again on screen: room objects are 88 x 70 (70 x 70
on screen; level 1 has objects 60 points apart, so they overlap at most in a thin
strip), panel icons 138 x 110 (panel slots are 140 apart) and the panel's rings.
A room object and its panel icon are the same drawing.
"""

import math

from . import draw as d
from .draw import circle, ellipse, fill, fill_stroke as fs, line, rrect, shade, sy
from .table import entry
from .things import draw_thing, thing_picture

LEVEL_OBJECTS = {
    1: [
        "bell", "holly", "mitten", "sock", "star", "bauble", "gingerbread man", "teddy bear",
        "candle", "gift", "cookie", "mug", "santa hat", "snowman", "angel", "trumpet", "wreath",
        "candy cane", "snow globe", "nutcracker", "drum", "book", "alarm clock", "lantern",
    ],
    2: [
        "apple", "pear", "carrot", "mushroom", "fish", "bucket", "banana", "strawberry",
        "ice cream", "donut", "pizza slice", "vase", "grapes", "watermelon", "lemon", "orange",
        "egg", "cake", "ice lolly", "sweet", "lollipop", "cupcake", "teapot", "spoon",
        "scissors", "cherries", "key", "bottle", "light bulb", "cheese", "envelope",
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
# The level number's badge sits on the right of its window frame, a little below the
# frame's top: window 3 stands just under window 2's sill and just right of the door.
# Drawn 1.25 times as wide, since the screen is narrowed to 0.8.
BADGE_R = 26
BADGE_DOWN = 20


def badge_centre(n):
    """Where the badge of level n is, in design x and screen y."""
    cx, cy = LEVEL_SPOTS[n]
    return cx + OPEN_W / 2 + 6, sy(cy) - OPEN_H / 2 + BADGE_DOWN


# ---------------------------------------------------------------- rooms
# Drawn in design x (the room is 1280 wide for the narrowed layer) and screen y
# (down). Each room gives its objects shelves, sills and floors to stand on, in
# colours that every object stands out from.


def _shelf(ctx, x0, x1, y, color="darkwood"):
    """A shelf whose top is at y."""
    rrect(ctx, x0, y, x1 - x0, 16, 4)
    fs(ctx, color, 5)
    for x in (x0 + 18, x1 - 18):
        d.poly(ctx, [(x - 6, y + 16), (x + 6, y + 16), (x, y + 30)])
        fs(ctx, color, 4)


def _living_room(ctx, rnd):
    # a deep blue wall with pale stripes
    ctx.rectangle(-128, 0, 1280, 560)
    fill(ctx, d.vgrad(0, 560, "#4068b0", "#2d4a88"))
    for x in range(-128, 1152, 64):
        ctx.rectangle(x, 0, 22, 560)
        fill(ctx, "white", 0.07)
    # floor boards
    ctx.rectangle(-128, 540, 1280, 228)
    fill(ctx, d.vgrad(540, 768, "wood", "darkwood"))
    for yy in range(560, 768, 40):
        line(ctx, [(-128, yy), (1152, yy)], shade("darkwood", 0.8), 2)
    line(ctx, [(-128, 540), (1152, 540)], d.OUTLINE, 5)
    # window onto a snowy night, in a white frame
    rrect(ctx, 686, 76, 288, 258, 14)
    fs(ctx, "snow", 6)
    rrect(ctx, 702, 92, 256, 226, 8)
    fs(ctx, d.vgrad(92, 318, "night", "navy"), 5)
    for _ in range(30):
        circle(ctx, rnd.uniform(712, 948), rnd.uniform(102, 308), rnd.uniform(1.5, 4))
        fill(ctx, "white")
    line(ctx, [(830, 92), (830, 318)], "snow", 9)
    line(ctx, [(702, 205), (958, 205)], "snow", 9)
    # the fireplace: mantel, chimney breast and a low fire
    rrect(ctx, 300, 356, 420, 204, 8)
    fs(ctx, "#b55a3c", 6)
    for yy in range(380, 560, 30):
        line(ctx, [(300, yy), (720, yy)], shade("#b55a3c", 0.75), 2)
    rrect(ctx, 270, 340, 480, 28, 6)
    fs(ctx, "wood", 6)
    rrect(ctx, 410, 478, 200, 82, 40)
    fs(ctx, "#2a1a1a", 6)
    for i, col in enumerate(("orange", "gold", "yellow")):
        ctx.move_to(440 + i * 12, 560)
        ctx.curve_to(450, 520 - i * 6, 500, 512 + i * 8, 510, 490 + i * 10)
        ctx.curve_to(530, 520, 580 - i * 12, 512, 580 - i * 12, 560)
        ctx.close_path()
        fill(ctx, col)
    # shelves for the things on the wall
    _shelf(ctx, 20, 250, 202)
    _shelf(ctx, 20, 290, 400)
    _shelf(ctx, 20, 290, 485)
    _shelf(ctx, 826, 1040, 460)
    _shelf(ctx, 728, 812, 397)
    # rug
    ellipse(ctx, 510, 700, 300, 56)
    fs(ctx, "green", 6)
    ellipse(ctx, 510, 700, 240, 38)
    d.stroke(ctx, "gold", 5)


def _kitchen(ctx, rnd):
    # teal tiles with pale joints
    ctx.rectangle(-128, 0, 1280, 560)
    fill(ctx, "#e8f4f2")
    for x in range(-128, 1152, 48):
        for y in range(0, 560, 48):
            rrect(ctx, x + 3, y + 3, 42, 42, 4)
            fill(ctx, d.vgrad(y, y + 48, "#3f8f98", "#347a84"))
    # floor of big blue-grey checks
    ctx.rectangle(-128, 560, 1280, 208)
    fill(ctx, "#8a9cc2")
    for x in range(-128, 1152, 80):
        for y in range(560, 768, 80):
            if (x // 80 + y // 80) % 2 == 0:
                ctx.rectangle(x, y, 80, 80)
                fill(ctx, "#6b7fa6")
    line(ctx, [(-128, 560), (1152, 560)], d.OUTLINE, 5)
    # wooden cupboards high up, the things on top of them and inside
    for x0 in (-100, 150, 640, 890):
        rrect(ctx, x0, 20, 230, 170, 8)
        fs(ctx, "wood", 6)
        rrect(ctx, x0 + 14, 34, 202, 142, 6)
        d.stroke(ctx, shade("wood", 0.75), 4)
        circle(ctx, x0 + 115, 160, 8)
        fs(ctx, "gold", 3)
    # counter with an oven under it
    rrect(ctx, -128, 420, 1280, 40, 4)
    fs(ctx, "darkwood", 6)
    rrect(ctx, 380, 460, 260, 100, 6)
    fs(ctx, "grey", 6)
    rrect(ctx, 410, 480, 200, 60, 6)
    fs(ctx, "#4b3b3b", 5)
    # window onto the snow
    rrect(ctx, 376, 76, 268, 218, 12)
    fs(ctx, "snow", 6)
    rrect(ctx, 390, 90, 240, 190, 8)
    fs(ctx, d.vgrad(90, 280, "sky", "ice"), 5)
    d.snow_ground(ctx, rnd, 394, 626, 240, 36)
    line(ctx, [(510, 90), (510, 280)], "snow", 8)
    # two tables
    ellipse(ctx, 260, 660, 180, 40)
    fs(ctx, "wood", 6)
    ellipse(ctx, 820, 670, 170, 38)
    fs(ctx, "wood", 6)


def _toy_attic(ctx, rnd):
    # a green attic wall with pale stars
    ctx.rectangle(-128, 0, 1280, 768)
    fill(ctx, d.vgrad(0, 768, "#8fd0a0", "#62b07c"))
    for y in range(80, 600, 90):
        for x in range(-100, 1152, 110):
            d.star_path(ctx, x + (y // 90 % 2) * 55, y, 10)
            fill(ctx, "white", 0.3)
    # a thin ridge beam and light rafters in the corners
    ctx.rectangle(-128, 0, 1280, 14)
    fill(ctx, "wood")
    line(ctx, [(-128, 14), (1152, 14)], d.OUTLINE, 4)
    for x0, x1 in ((-128, 40), (1152, 984)):
        line(ctx, [(x0, 120), (x1, 14)], d.OUTLINE, 18)
        line(ctx, [(x0, 120), (x1, 14)], "wood", 11)
    # round window with snowfall
    # drawn 1.25 times as wide: the room is narrowed to 0.8 on screen
    ellipse(ctx, 512, 200, 137, 110)
    fs(ctx, d.vgrad(90, 310, "night", "navy"), 10)
    for _ in range(25):
        a, r = rnd.uniform(0, 6.28), rnd.uniform(0, 100)
        circle(ctx, 512 + 1.25 * r * math.cos(a), 200 + r * math.sin(a), rnd.uniform(1.5, 4))
        fill(ctx, "white")
    line(ctx, [(375, 200), (649, 200)], "wood", 8)
    line(ctx, [(512, 90), (512, 310)], "wood", 8)
    # floor boards
    ctx.rectangle(-128, 600, 1280, 168)
    fill(ctx, d.vgrad(600, 768, "wood", "darkwood"))
    line(ctx, [(-128, 600), (1152, 600)], d.OUTLINE, 5)
    # toy shelves under the toys and a big chest
    for x0, x1, y in ((-90, 240, 262), (-90, 330, 370), (590, 800, 90), (780, 1110, 240),
                      (800, 1110, 334), (900, 1110, 506)):
        _shelf(ctx, x0, x1, y, "wood")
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


# The room's layer is narrowed to 0.8 on screen.
WIDEN = 1.25
OBJECT_W, OBJECT_H = 88, 70
ICON_W, ICON_H = 138, 110
# The panel's slots (design x) and where the panel stands, centred on the screen.
PANEL_W, PANEL_H = 1060, 128
SLOT_XS = [79 + 140 * i for i in range(7)]
SLOT_Y, PANEL_Y = 60, 65


def room_object(ctx, w, h, rnd, thing):
    ctx.scale(WIDEN, 1)
    thing_picture(ctx, w / WIDEN, h, thing)


def down_panel(ctx, w, h, rnd):
    rrect(ctx, 4, 10, w - 8, h - 14, 30)
    fs(ctx, d.vgrad(0, h, "#fff8e8", "#f0d9a8"), 6)
    rrect(ctx, 14, 20, w - 28, h - 34, 24)
    d.stroke(ctx, "red", 4)
    cy = h / 2 - (SLOT_Y - PANEL_Y)
    for slot in SLOT_XS:
        x = slot - 512 + w / 2
        ellipse(ctx, x, cy, 54 * WIDEN, 54)
        fill(ctx, "white", 0.8)
        ellipse(ctx, x, cy, 54 * WIDEN, 54)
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
        ctx.save()
        ctx.translate(w * (0.25 + 0.25 * i), h * 0.62)
        ctx.scale(WIDEN, 1)
        draw_thing(ctx, thing, 0, 0, 48)
        ctx.restore()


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
        bx, by = badge_centre(n)
        ellipse(ctx, bx, by, BADGE_R * WIDEN, BADGE_R)
        fs(ctx, "gold", 5)
        ctx.save()
        ctx.translate(bx, by)
        ctx.scale(WIDEN, 1)
        d.text(ctx, str(n), 0, 0, 34, "white")
        ctx.restore()
    d.snow_ground(ctx, rnd, -128, 1152, sy(50), 80)


def _build():
    table = {
        "chrm_DownPanel.png": entry(PANEL_W, PANEL_H, down_panel),
        "chrm_HdnLevelScreen.png": entry(1280, 768, level_screen),
        "chrm_HdnLevelHome.png": entry(1280, 768, level_home),
    }
    for level, things in LEVEL_OBJECTS.items():
        table[f"chrm_HOItem{level}_Bg1.png"] = entry(1280, 768, room, level=level)
        table[f"chrm_HdnLevelItem{level}.png"] = entry(SPOT_W, SPOT_H, level_item, level=level)
        for i, thing in enumerate(things, start=1):
            table[f"chrm_HOPnl{level}_ItemUse{i}.png"] = entry(OBJECT_W, OBJECT_H, room_object, thing=thing)
            table[f"chrm_HOPnl{level}_Item{i}.png"] = entry(ICON_W, ICON_H, room_object, thing=thing)
    return table


TABLE = _build()
