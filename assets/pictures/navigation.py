"""Splash, loading, title screen, world map and the Christmas house (level selection).

Screens whose layer is narrowed to 0.8 without widening their background (loading,
title) get 1280 x 768 backgrounds; the splash and the Christmas house widen theirs
by 1.3 and are 1024 x 768, as is the world map, which is not narrowed.
"""

import math

from . import draw as d
from .draw import circle, ellipse, fill, fill_stroke as fs, line, poly, rrect, shade, sy
from .overlay import icon_button
from .table import entry
from .things import draw_thing

# World-map places (design points) of the three hit areas; the map art puts the
# Christmas house, the room to clean and the hidden-object houses under them.
MAP_PLACES = {"christmas": (540, 168), "room": (242, 311), "hidden": (297, 601)}
MAP_SPOT = (220, 180)  # the hit area: a child's finger easily lands inside

# Christmas house spots (design centres), numbered as the item backgrounds.
HOUSE_SPOTS = {2: (256, 459), 3: (769, 458), 4: (215, 219), 5: (810, 222), 6: (514, 419)}
SPOT = (220, 200)
OPENING = (196, 176)


def night_sky(ctx, rnd, w, h, stars=70):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, d.vgrad(0, h, "night", "navy", "#4f7fc9"))
    for _ in range(stars):
        d.star_path(ctx, rnd.uniform(0, w), rnd.uniform(0, h * 0.6), rnd.uniform(2, 6))
        fill(ctx, "yellow", rnd.uniform(0.5, 1))


def day_sky(ctx, rnd, w, h):
    ctx.rectangle(0, 0, w, h)
    fill(ctx, d.vgrad(0, h, "#5aa7ff", "#bfe3ff"))
    for _ in range(5):
        x, y = rnd.uniform(0, w), rnd.uniform(40, h * 0.35)
        for k in range(4):
            circle(ctx, x + k * 30, y + (k % 2) * 8, 30)
            fill(ctx, "white", 0.85)


def kid(ctx, cx, base, s=1.0, coat="red", wave=True):
    """A cheerful child in a winter coat and bobble hat standing on base."""
    ctx.save()
    ctx.translate(cx, base)
    ctx.scale(s, s)
    for x in (-30, 8):
        rrect(ctx, x, -110, 24, 90, 10)
        fs(ctx, "navy", 5)
        rrect(ctx, x - 8, -28, 40, 28, 12)
        fs(ctx, "darkwood", 5)
    # arms
    ctx.save()
    ctx.translate(-55, -210)
    ctx.rotate(0.35)
    rrect(ctx, -14, 0, 28, 95, 14)
    fs(ctx, coat, 5)
    circle(ctx, 0, 100, 16)
    fs(ctx, "green", 5)
    ctx.restore()
    ctx.save()
    ctx.translate(55, -215)
    ctx.rotate(-2.4 if wave else -0.35)
    rrect(ctx, -14, 0, 28, 95, 14)
    fs(ctx, coat, 5)
    circle(ctx, 0, 100, 16)
    fs(ctx, "green", 5)
    ctx.restore()
    # coat
    ctx.move_to(-58, -100)
    ctx.curve_to(-64, -180, -50, -240, 0, -242)
    ctx.curve_to(50, -240, 64, -180, 58, -100)
    ctx.close_path()
    fs(ctx, d.vgrad(-242, -100, shade(coat, 1.2), coat), 5)
    line(ctx, [(0, -236), (0, -104)], d.OUTLINE, 3)
    for y in (-200, -165, -130):
        circle(ctx, 10, y, 5)
        fill(ctx, "gold")
    rrect(ctx, -60, -112, 120, 18, 8)
    fs(ctx, "snow", 4)
    # scarf
    rrect(ctx, -46, -252, 92, 22, 10)
    fs(ctx, "green", 4)
    rrect(ctx, 14, -240, 22, 60, 8)
    fs(ctx, "green", 4)
    # head
    circle(ctx, 0, -305, 58)
    fs(ctx, "skin", 5)
    for sx in (-1, 1):
        ellipse(ctx, sx * 22, -292, 7, 10)
        fill(ctx, d.OUTLINE)
        circle(ctx, sx * 20, -296, 2.5)
        fill(ctx, "white")
        circle(ctx, sx * 36, -274, 10)
        fill(ctx, "pink", 0.7)
    ctx.arc(0, -280, 18, 0.35, math.pi - 0.35)
    d.stroke(ctx, d.OUTLINE, 4)
    # bobble hat
    ctx.move_to(-60, -318)
    ctx.curve_to(-58, -390, 58, -390, 60, -318)
    ctx.close_path()
    fs(ctx, coat, 5)
    rrect(ctx, -64, -334, 128, 24, 12)
    fs(ctx, "snow", 4)
    circle(ctx, 0, -382, 16)
    fs(ctx, "snow", 4)
    ctx.restore()


# ---------------------------------------------------------------- splash and loading


def splash_bg(ctx, w, h, rnd):
    night_sky(ctx, rnd, w, h)
    for _ in range(50):
        d.snowflake(ctx, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(4, 12), "white", alpha=0.5)
    d.snow_ground(ctx, rnd, 0, w, h - 120, 120)


def splash_logo(ctx, w, h, rnd):
    circle(ctx, w / 2, h * 0.38, h * 0.3)
    fs(ctx, d.rgrad(w / 2, h * 0.3, h * 0.34, "white", "ice"), 6)
    d.snowflake(ctx, w / 2, h * 0.38, h * 0.24, "blue", 8)
    d.text(ctx, "FrostFable", w / 2, h * 0.8, 86, "white", "navy", 12)


def loading_bg(ctx, w, h, rnd):
    night_sky(ctx, rnd, w, h)
    # the layer is narrowed to 0.8, so round things are drawn 1.25 times as wide
    ellipse(ctx, 1080, 120, 70 * 1.25, 70)
    fill(ctx, "cream")
    for x, col in ((220, "red"), (470, "blue"), (820, "green"), (1070, "orange")):
        d.house(ctx, x, 440, 190, 200, wall=col, roof="navy")
    for x in (90, 340, 650, 950, 1200):
        d.pine_tree(ctx, x, 460, 130, 200, color="darkgreen")
    d.snow_ground(ctx, rnd, 0, w, 430, 340)


def loading_text(ctx, w, h, rnd):
    # Centred at design y 210, the picture's lower part lies under the bar frame (top at
    # design y 202, drawn after it): the word sits in the upper part, clear of the frame.
    d.fit_text(ctx, "Loading...", w / 2, 30, w - 16, 48, fill_c="white", stroke_c="navy", lw=8)


def load_frame(ctx, w, h, rnd):
    rrect(ctx, 3, 3, w - 6, h - 6, h / 2 - 3)
    fs(ctx, "snow", 6)
    # the bar (216 x 68) sits in the 12-point-wide groove inside
    rrect(ctx, 11, 11, w - 22, h - 22, (h - 22) / 2)
    fs(ctx, "#23325c", 3)


def load_bar(ctx, w, h, rnd):
    rrect(ctx, 1, 1, w - 2, h - 2, h / 2 - 1)
    ctx.save()
    ctx.clip_preserve()
    fill(ctx, "red")
    for x in range(-h, w + h, 36):
        poly(ctx, [(x, h), (x + 18, h), (x + 18 + h, 0), (x + h, 0)])
        fill(ctx, "white")
    rrect(ctx, 8, 6, w - 16, h * 0.25, h * 0.12)
    fill(ctx, "white", 0.4)
    ctx.restore()


# ---------------------------------------------------------------- title screen


def title_bg(ctx, w, h, rnd):
    day_sky(ctx, rnd, w, h)
    for x, y, rx in ((200, 560, 420), (900, 540, 520), (1250, 580, 300)):
        ellipse(ctx, x, y, rx, 200)
        fs(ctx, "white", 5)
    d.house(ctx, 1110, 560, 220, 260, wall="red", roof="navy")
    for x in (60, 180, 880, 1230):
        d.pine_tree(ctx, x, 600, 120, 230, color="green")
    d.snow_ground(ctx, rnd, 0, w, 570, 200)
    # a little pile of rubbish to tidy, under the smell at design (841, 67)
    for name, x, y, a in (
        ("crumpled paper", 930, 712, 0.2), ("banana peel", 985, 700, -0.3), ("soda can", 1020, 720, 1.2),
        ("fish bone", 960, 735, 0.1),
    ):
        draw_thing(ctx, name, x, y, 60, a)


def title_rays(ctx, w, h, rnd):
    cx, cy, r = w / 2, h / 2, w / 2
    for i in range(16):
        a = i * math.pi / 8
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, r, a, a + math.pi / 16)
        ctx.close_path()
        fill(ctx, d.rgrad(cx, cy, r, "yellow", "gold", 0.8, 0.0))


def title_name(ctx, w, h, rnd):
    d.text(ctx, "FrostFable", w / 2, h * 0.42, 120, "red", "white", 26)
    d.text(ctx, "FrostFable", w / 2, h * 0.42, 120, "red", d.OUTLINE, 8)
    d.text(ctx, "Christmas Fun", w / 2, h * 0.84, 48, "green", "white", 14)
    d.text(ctx, "Christmas Fun", w / 2, h * 0.84, 48, "green", d.OUTLINE, 5)
    for x, y in ((40, 40), (w - 40, 50), (w - 90, h - 40)):
        d.snowflake(ctx, x, y, 22, "ice", 5)


def title_character(ctx, w, h, rnd):
    kid(ctx, w / 2 - 10, h - 6, 1.0)
    # the broom she tidies with
    line(ctx, [(w * 0.18, h * 0.3), (w * 0.12, h * 0.92)], d.OUTLINE, 12)
    line(ctx, [(w * 0.18, h * 0.3), (w * 0.12, h * 0.92)], "wood", 7)


def dustbin_drawing(ctx, cx, base, bw, bh, color="green", lid=True, smelly=False):
    poly(ctx, [(cx - bw / 2, base - bh), (cx + bw / 2, base - bh), (cx + bw * 0.4, base), (cx - bw * 0.4, base)])
    fs(ctx, d.vgrad(base - bh, base, shade(color, 1.2), color), 5)
    for k in (-0.22, 0, 0.22):
        line(ctx, [(cx + bw * k, base - bh * 0.85), (cx + bw * k * 0.8, base - bh * 0.1)], shade(color, 0.7), 5)
    if lid:
        ctx.save()
        ctx.translate(cx, base - bh)
        ctx.rotate(-0.25 if smelly else 0)
        rrect(ctx, -bw * 0.56, -18, bw * 1.12, 20, 8)
        fs(ctx, shade(color, 0.85), 5)
        rrect(ctx, -16, -30, 32, 14, 6)
        fs(ctx, shade(color, 0.85), 4)
        ctx.restore()


def title_dustbin(ctx, w, h, rnd):
    draw_thing(ctx, "banana peel", w * 0.5, h * 0.22, 60, 0.4)
    dustbin_drawing(ctx, w / 2, h - 6, w * 0.78, h * 0.72, smelly=True)


def text_button(ctx, w, h, rnd, label, color, icon=None):
    d.button_base(ctx, w, h, color, r=h * 0.42)
    if icon == "play":
        # a smaller triangle further left, so the word keeps a clear gap from its tip
        s = h * 0.24
        cx = w * 0.2
        poly(ctx, [(cx - s * 0.6, h * 0.45 - s), (cx + s, h * 0.45), (cx - s * 0.6, h * 0.45 + s)])
        fs(ctx, "white", 5)
        d.fit_text(ctx, label, w * 0.635, h * 0.45, w * 0.47, h * 0.45, fill_c="white")
    elif icon == "grid":
        s = h * 0.16
        for i, col in enumerate(("red", "gold", "sky", "green")):
            x = w * 0.17 + (i % 2) * s * 1.3 - s * 0.6
            y = h * 0.45 + (i // 2) * s * 1.3 - s * 1.25
            rrect(ctx, x, y, s, s, 4)
            fs(ctx, col, 3)
        d.fit_text(ctx, label, w * 0.635, h * 0.45, w * 0.5, h * 0.4, fill_c="white")
    else:
        d.fit_text(ctx, label, w / 2, h * 0.45, w * 0.8, h * 0.45, fill_c="white")


# ---------------------------------------------------------------- world map


def map_bg(ctx, w, h, rnd):
    """The village behind the map animation: Christmas house, the room to clean and the
    hidden-object houses, each under its hit area."""
    day_sky(ctx, rnd, 1024, 768)
    for x, y, rx in ((150, 250, 300), (600, 230, 420), (1000, 260, 260)):
        ellipse(ctx, x, y, rx, 140)
        fs(ctx, "white", 5)
    ctx.rectangle(0, 250, 1024, 520)
    fill(ctx, d.vgrad(250, 768, "white", "ice"))
    # winding path joining the three places
    ctx.move_to(540, 780)
    ctx.curve_to(560, 640, 250, 560, 242, 460)
    ctx.curve_to(236, 360, 320, 280, 297, 170)
    d.stroke(ctx, "#d8c3a0", 44)
    for x, y, s in (
        (80, 420, 90), (430, 330, 80), (760, 380, 100), (900, 600, 110), (80, 700, 90), (700, 720, 80),
        (960, 330, 80),
    ):
        d.pine_tree(ctx, x, y, s * 0.7, s * 1.3, color="green")
    # hidden-object houses (top): two little houses side by side with a magnifier
    hx, hy = MAP_PLACES["hidden"]
    d.house(ctx, hx - 45, sy(hy) + 70, 110, 140, wall="purple", roof="navy")
    d.house(ctx, hx + 60, sy(hy) + 70, 90, 120, wall="teal", roof="darkred")
    circle(ctx, hx + 80, sy(hy) - 40, 24)
    fs(ctx, "ice", 6)
    line(ctx, [(hx + 97, sy(hy) - 23), (hx + 120, sy(hy))], d.OUTLINE, 9)
    # the room to clean: a house with a broom and a bin by its door
    rx, ry = MAP_PLACES["room"]
    d.house(ctx, rx, sy(ry) + 75, 150, 170, wall="orange", roof="darkgreen")
    dustbin_drawing(ctx, rx + 100, sy(ry) + 78, 40, 50)
    line(ctx, [(rx - 100, sy(ry) + 80), (rx - 80, sy(ry))], "wood", 7)
    # the Christmas house (bottom): big red house with a tree and a star
    cx, cy = MAP_PLACES["christmas"]
    d.house(ctx, cx, sy(cy) + 80, 200, 220, wall="red", roof="navy", windows=2)
    d.pine_tree(ctx, cx + 140, sy(cy) + 84, 70, 120, color="green")
    d.star_path(ctx, cx + 140, sy(cy) - 44, 14)
    fs(ctx, "gold", 3)
    d.falling_snow(ctx, rnd, 1024, 768, 50, 4)


def map_dummy(ctx, w, h, rnd):
    rrect(ctx, 4, 4, w - 8, h - 8, 30)
    fill(ctx, "white", 0.25)
    rrect(ctx, 4, 4, w - 8, h - 8, 30)
    d.stroke(ctx, "gold", 4, 0.6)


# ---------------------------------------------------------------- Christmas house


def house_bg(ctx, w, h, rnd):
    night_sky(ctx, rnd, w, h)
    for x in (30, 110, 910, 990):
        d.pine_tree(ctx, x, 700, 110, 220, color="darkgreen")
    d.snow_ground(ctx, rnd, 0, w, 680, 90)


def house_front(ctx, w, h, rnd):
    """The Christmas house facade over the five spots; its windows are open holes."""
    ctx.rectangle(60, sy(640), 904, sy(0) - sy(640))
    fs(ctx, d.vgrad(sy(640), sy(0), "#c94a3a", "#922b21"), 8)
    for yy in range(int(sy(630)), 768, 26):
        line(ctx, [(64, yy), (960, yy)], shade("#922b21", 0.85), 2)
    poly(ctx, [(10, sy(630)), (512, sy(765)), (1014, sy(630))])
    fs(ctx, "navy", 8)
    poly(ctx, [(10, sy(630)), (512, sy(765)), (1014, sy(630)), (930, sy(650)), (512, sy(742)), (94, sy(650))])
    fs(ctx, "snow", 6)
    # lights along the roof
    for i in range(15):
        t = i / 14
        x = 40 + t * 944
        y = sy(630) - (1 - abs(t - 0.5) * 2) * (sy(630) - sy(750)) + 10
        circle(ctx, x, y + 10, 9)
        fs(ctx, ("red", "gold", "green", "sky")[i % 4], 3)
    # door between the bottom windows
    rrect(ctx, 450, sy(210), 124, sy(0) - sy(210), 40)
    fs(ctx, "darkwood", 6)
    circle(ctx, 548, sy(100), 7)
    fill(ctx, "gold")
    for n, (cx, cy) in HOUSE_SPOTS.items():
        ow, oh = OPENING
        x0, y0 = cx - ow / 2, sy(cy) - oh / 2
        rrect(ctx, x0 - 18, y0 - 18, ow + 36, oh + 36, 22)
        fs(ctx, "snow", 7)
        rrect(ctx, x0 - 26, y0 + oh + 4, ow + 52, 24, 10)
        fs(ctx, "wood", 5)
        d.cut_opening(ctx, x0, y0, ow, oh, 14)
    d.snow_ground(ctx, rnd, 0, w, sy(14), 30)


def spot_bg(ctx, w, h, rnd, kind):
    """What each Christmas-house window shows: the game waiting behind it."""
    if kind in (4, 5):
        ctx.rectangle(0, 0, w, h)
        fill(ctx, d.vgrad(0, h, "sky", "ice"))
        d.falling_snow(ctx, rnd, w, h * 0.7, 25, 4)
        d.snow_ground(ctx, rnd, 0, w, h * 0.78, h * 0.3)
        return
    ctx.rectangle(0, 0, w, h)
    fill(ctx, d.vgrad(0, h, "#f7d9a8", "#e9b872"))
    ctx.rectangle(0, h * 0.72, w, h * 0.28)
    fill(ctx, "wood")
    if kind == 1:
        d.text(ctx, "?", w / 2, h / 2, 80, "white")
    elif kind == 2:
        rrect(ctx, 30, h * 0.45, 160, 60, 10)
        fs(ctx, "sky", 4)
        rrect(ctx, 24, h * 0.32, 18, 90, 6)
        fs(ctx, "wood", 4)
        draw_thing(ctx, "teddy bear", 60, h * 0.8, 50, 0.4)
        draw_thing(ctx, "ball", 150, h * 0.84, 36)
        draw_thing(ctx, "crumpled paper", 110, h * 0.88, 30)
    elif kind == 3:
        draw_thing(ctx, "gift", 55, h * 0.72, 70)
        draw_thing(ctx, "gift", 165, h * 0.74, 60, 0.15)
        draw_thing(ctx, "christmas tree", 110, h * 0.45, 60)
    elif kind == 6:
        ctx.save()
        ctx.translate(w / 2, h * 0.5)
        ctx.rotate(-0.12)
        rrect(ctx, -60, -70, 120, 140, 8)
        fs(ctx, "cream", 5)
        rrect(ctx, -50, -60, 100, 120, 6)
        d.stroke(ctx, "red", 4)
        draw_thing(ctx, "christmas tree", 0, -8, 70)
        ctx.restore()
        draw_thing(ctx, "paintbrush", w * 0.82, h * 0.78, 50)


def house_object(ctx, w, h, rnd, thing):
    # anchored at the bottom centre: the thing stands on the picture's bottom edge
    draw_thing(ctx, thing, w / 2, h - w / 2, w - 6)


def house_snowman(ctx, w, h, rnd):
    circle(ctx, w / 2, h * 0.74, w * 0.34)
    fs(ctx, "snow", 5)
    circle(ctx, w / 2, h * 0.38, w * 0.25)
    fs(ctx, "snow", 5)
    rrect(ctx, w * 0.34, h * 0.02, w * 0.32, h * 0.16, 4)
    fs(ctx, "black", 5)
    rrect(ctx, w * 0.25, h * 0.16, w * 0.5, h * 0.04, 3)
    fs(ctx, "black", 4)
    for sx in (-1, 1):
        circle(ctx, w / 2 + sx * w * 0.09, h * 0.35, 4)
        fill(ctx, "black")
    poly(ctx, [(w / 2, h * 0.4), (w / 2 + w * 0.22, h * 0.42), (w / 2, h * 0.44)])
    fs(ctx, "carrot", 3)
    rrect(ctx, w * 0.28, h * 0.53, w * 0.44, h * 0.06, 5)
    fs(ctx, "red", 4)


def house_tree(ctx, w, h, rnd):
    top = d.pine_tree(ctx, w / 2, h - 4, w - 10, h - 26, color="green")
    for x, y, col in (
        (0.35, 0.5, "red"), (0.62, 0.62, "gold"), (0.45, 0.75, "blue"), (0.7, 0.82, "red"),
        (0.3, 0.85, "gold"),
    ):
        circle(ctx, w * x, h * y, 6)
        fs(ctx, col, 3)
    d.star_path(ctx, w / 2, top + 14, 16)
    fs(ctx, "gold", 4)


TABLE = {
    "SP_BG.png": entry(1024, 768, splash_bg),
    "SP_logo.png": entry(600, 380, splash_logo),
    "Christmas_Loading_BG.png": entry(1280, 768, loading_bg),
    "loadingText.png": entry(340, 100, loading_text),
    # the bar (216 x 68, lower-left at design (394, 122)) is centred in the frame at (502, 156)
    "Christmas_LoadPBG.png": entry(240, 92, load_frame),
    "Christmas_LoadPBar.png": entry(216, 68, load_bar),
    "MS_Background.png": entry(1280, 768, title_bg),
    "MS_TitleRais.png": entry(520, 520, title_rays),
    "MS_TitleName.png": entry(620, 230, title_name),
    "MS_Character.png": entry(300, 420, title_character),
    "MS_Dustbin.png": entry(150, 190, title_dustbin),
    "MS_Play_Button.png": entry(250, 120, text_button, label="PLAY", color="green", icon="play"),
    "MS_Btn_sound_on.png": entry(110, 110, icon_button, icon="sound_on", color="green"),
    "MS_Btn_sound_off.png": entry(110, 110, icon_button, icon="sound_off", color="grey"),
    "UP_MoreGamesButon.png": entry(230, 110, text_button, label="MORE", color="purple", icon="grid"),
    "MS_Btn_Home.png": entry(100, 100, icon_button, icon="home", color="orange"),
    "chrmLevelBG.png": entry(1024, 768, map_bg),
    "chrmLevelDummy.png": entry(*MAP_SPOT, map_dummy),
    "Christmas_Level_BG.png": entry(1024, 768, house_bg),
    "Christmas_Level_house.png": entry(1024, 768, house_front),
    # objects 3, 4 and 5 stand (anchor at their foot) inside the gift, snowman and tree windows
    "Christmas_Level3_Obje1.png": entry(110, 110, house_object, thing="gift"),
    "Christmas_Level4_Obje1.png": entry(110, 165, house_snowman),
    "Christmas_Level5_Obje1.png": entry(130, 170, house_tree),
}
for _n in range(1, 7):
    TABLE[f"Christmas_Level_ItemBG{_n}.png"] = entry(*SPOT, spot_bg, kind=_n)
