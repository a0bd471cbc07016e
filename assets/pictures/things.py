"""A library of small nameable things, each drawn in a 100 x 100 unit box.

Hidden objects, their panel icons, stickers, toys, trash and gift toys all come from
here, so a room object and its icon are the same drawing at two sizes. Every drawer
takes the context already scaled by draw.unit (coordinates -50..50, y down).
"""

import math

from . import draw as d
from .draw import circle, ellipse, fill, fill_stroke as fs, line, poly, rrect, shade, star_path

LW = 4


def bell(c):
    c.move_to(-30, 22)
    c.curve_to(-28, -10, -26, -36, 0, -38)
    c.curve_to(26, -36, 28, -10, 30, 22)
    c.curve_to(36, 26, 38, 30, 36, 32)
    c.line_to(-36, 32)
    c.curve_to(-38, 30, -36, 26, -30, 22)
    c.close_path()
    fs(c, d.vgrad(-38, 32, "yellow", "gold", "orange"), LW)
    circle(c, 0, 36, 8)
    fs(c, "gold", LW)
    circle(c, 0, -42, 6)
    fs(c, "gold", LW)
    d.gloss(c, -12, -18, 6, 12)
    poly(c, [(-4, -44), (-22, -50), (-20, -38)])
    fs(c, "red", 3)
    poly(c, [(4, -44), (22, -50), (20, -38)])
    fs(c, "red", 3)


def candy_cane(c):
    c.move_to(12, 44)
    c.line_to(12, -18)
    c.arc_negative(-4, -18, 16, 0, math.pi)
    d.stroke(c, d.OUTLINE, 22)
    c.move_to(12, 44)
    c.line_to(12, -18)
    c.arc_negative(-4, -18, 16, 0, math.pi)
    d.stroke(c, "white", 14)
    for i in range(6):
        y = 38 - i * 11
        line(c, [(6, y), (18, y - 8)], "red", 5)
    for a in (0.3, 1.2, 2.2):
        x, y = -4 + 16 * math.cos(-a), -18 + 16 * math.sin(-a)
        circle(c, x, y, 4)
        fill(c, "red")


def mitten(c):
    c.move_to(-22, 40)
    c.line_to(-24, -10)
    c.curve_to(-26, -40, 20, -46, 22, -14)
    c.line_to(24, 8)
    c.curve_to(38, 0, 44, 12, 30, 22)
    c.line_to(22, 28)
    c.line_to(22, 40)
    c.close_path()
    fs(c, "red", LW)
    rrect(c, -28, 30, 54, 16, 6)
    fs(c, "snow", LW)
    for x in (-12, 0, 12):
        d.snowflake(c, x, 0, 5, "white", 2)


def sock(c):
    c.move_to(-14, -44)
    c.line_to(16, -44)
    c.line_to(16, 14)
    c.curve_to(16, 30, 30, 22, 40, 30)
    c.curve_to(48, 40, 36, 48, 22, 46)
    c.line_to(-4, 44)
    c.curve_to(-20, 42, -16, 20, -14, 12)
    c.close_path()
    fs(c, "green", LW)
    for y in (-20, 0):
        c.rectangle(-14, y, 30, 8)
        fill(c, "white")
    rrect(c, -18, -48, 38, 14, 5)
    fs(c, "white", LW)


def star(c):
    star_path(c, 0, 2, 46, 20)
    fs(c, d.vgrad(-44, 44, "yellow", "gold"), LW)
    d.gloss(c, -10, -12, 7, 4)
    circle(c, -8, 4, 3)
    fill(c, d.OUTLINE)
    circle(c, 8, 4, 3)
    fill(c, d.OUTLINE)
    c.arc(0, 10, 6, 0.2, math.pi - 0.2)
    d.stroke(c, d.OUTLINE, 2.5)


def bauble(c, color="red"):
    circle(c, 0, 8, 38)
    fs(c, d.rgrad(-12, -6, 50, shade(color, 1.5), color), LW)
    c.rectangle(-10, -38, 20, 12)
    fs(c, "gold", LW)
    c.arc(0, -42, 6, math.pi, 2 * math.pi)
    d.stroke(c, d.OUTLINE, 3)
    line(c, [(-34, 4), (34, 4)], "gold", 6)
    line(c, [(-30, 22), (30, 22)], "white", 4)
    d.gloss(c, -14, -8, 8, 12)


def gift(c, box="blue", ribbon="gold"):
    rrect(c, -40, -14, 80, 56, 4)
    fs(c, box, LW)
    rrect(c, -44, -28, 88, 18, 4)
    fs(c, shade(box, 1.2), LW)
    c.rectangle(-7, -28, 14, 70)
    fs(c, ribbon, 3)
    for s in (-1, 1):
        c.move_to(0, -28)
        c.curve_to(s * 28, -52, s * 30, -24, 0, -28)
        fs(c, ribbon, 3)


def snowman(c):
    circle(c, 0, 22, 26)
    fs(c, "snow", LW)
    circle(c, 0, -18, 19)
    fs(c, "snow", LW)
    rrect(c, -14, -50, 28, 18, 3)
    fs(c, "black", LW)
    c.rectangle(-20, -36, 40, 5)
    fs(c, "black", 3)
    poly(c, [(0, -16), (18, -13), (0, -11)])
    fs(c, "carrot", 2)
    for x in (-7, 7):
        circle(c, x, -22, 3)
        fill(c, "black")
    c.rectangle(-17, -3, 34, 7)
    fs(c, "red", 3)
    for y in (14, 26):
        circle(c, 0, y, 3)
        fill(c, "black")


def xmas_tree(c):
    d.pine_tree(c, 0, 48, 84, 96, lw=LW)
    star_path(c, 0, -46, 10)
    fs(c, "gold", 3)
    for x, y, col in ((-14, 2, "red"), (12, -14, "gold"), (16, 24, "blue"), (-20, 28, "gold")):
        circle(c, x, y, 5)
        fs(c, col, 2)


def candle(c):
    rrect(c, -14, -12, 28, 56, 4)
    fs(c, d.vgrad(-12, 44, "red", "darkred"), LW)
    line(c, [(0, -12), (0, -20)], d.OUTLINE, 3)
    c.move_to(0, -46)
    c.curve_to(12, -34, 8, -20, 0, -20)
    c.curve_to(-8, -20, -12, -34, 0, -46)
    fs(c, "yellow", 3)
    ellipse(c, 0, 44, 30, 6)
    fs(c, "gold", LW)
    d.gloss(c, -7, 4, 3, 12)


def gingerbread(c):
    c.save()
    c.move_to(-10, -18)
    c.line_to(-34, -14)
    c.curve_to(-46, -10, -44, 2, -32, 2)
    c.line_to(-16, 2)
    c.line_to(-24, 36)
    c.curve_to(-26, 48, -12, 50, -8, 40)
    c.line_to(0, 22)
    c.line_to(8, 40)
    c.curve_to(12, 50, 26, 48, 24, 36)
    c.line_to(16, 2)
    c.line_to(32, 2)
    c.curve_to(44, 2, 46, -10, 34, -14)
    c.line_to(10, -18)
    c.close_path()
    fs(c, "wood", LW)
    circle(c, 0, -30, 17)
    fs(c, "wood", LW)
    c.restore()
    for x in (-6, 6):
        circle(c, x, -33, 2.5)
        fill(c, d.OUTLINE)
    c.arc(0, -28, 7, 0.3, math.pi - 0.3)
    d.stroke(c, "white", 2.5)
    for y in (-8, 6):
        circle(c, 0, y, 3.5)
        fill(c, "red")
    for s in (-1, 1):
        line(c, [(s * 24, -10), (s * 30, -4)], "white", 3)


def cookie(c):
    circle(c, 0, 0, 40)
    fs(c, "#e0a458", LW)
    for x, y in ((-14, -12), (12, -18), (16, 10), (-8, 16), (-20, 6), (2, -2)):
        circle(c, x, y, 5)
        fill(c, d.rgb("darkwood"))


def mug(c):
    c.arc(30, 4, 14, -math.pi / 2, math.pi / 2)
    d.stroke(c, d.OUTLINE, 12)
    c.arc(30, 4, 14, -math.pi / 2, math.pi / 2)
    d.stroke(c, "red", 6)
    rrect(c, -32, -16, 62, 60, 8)
    fs(c, "red", LW)
    ellipse(c, -1, -16, 31, 7)
    fs(c, "darkwood", 3)
    for x in (-14, 0, 12):
        c.move_to(x, -26)
        c.curve_to(x - 6, -34, x + 6, -38, x, -46)
        d.stroke(c, "grey", 3, 0.8)
    d.snowflake(c, -1, 14, 10, "white", 2.5)


def santa_hat(c):
    c.move_to(-36, 22)
    c.curve_to(-30, -20, 0, -40, 26, -30)
    c.curve_to(36, -24, 40, -10, 38, 0)
    c.curve_to(30, -8, 24, -6, 30, 22)
    c.close_path()
    fs(c, "red", LW)
    rrect(c, -44, 18, 88, 20, 10)
    fs(c, "snow", LW)
    circle(c, 38, 4, 10)
    fs(c, "snow", LW)


def snowflake_thing(c):
    d.snowflake(c, 0, 0, 44, d.OUTLINE, 11)
    d.snowflake(c, 0, 0, 44, "ice", 6)
    circle(c, 0, 0, 9)
    fs(c, "white", 3)


def teddy(c, color="wood"):
    for s in (-1, 1):
        circle(c, s * 22, -34, 11)
        fs(c, color, LW)
        circle(c, s * 22, -34, 5)
        fill(c, shade(color, 0.7))
    for s in (-1, 1):
        ellipse(c, s * 26, 10, 10, 16)
        fs(c, color, LW)
        ellipse(c, s * 16, 38, 13, 10)
        fs(c, color, LW)
    ellipse(c, 0, 20, 24, 26)
    fs(c, color, LW)
    ellipse(c, 0, 24, 13, 15)
    fill(c, shade(color, 1.35))
    circle(c, 0, -18, 24)
    fs(c, color, LW)
    ellipse(c, 0, -10, 10, 8)
    fs(c, shade(color, 1.4), 3)
    circle(c, 0, -13, 3.5)
    fill(c, d.OUTLINE)
    for s in (-1, 1):
        circle(c, s * 9, -23, 3.5)
        fill(c, d.OUTLINE)
    poly(c, [(-10, 0), (0, 6), (10, 0), (10, 10), (0, 4), (-10, 10)])
    fs(c, "red", 2.5)


def ball(c):
    circle(c, 0, 0, 42)
    fs(c, "white", LW)
    for a, col in ((0, "red"), (2.1, "blue"), (4.2, "gold")):
        c.move_to(0, 0)
        c.arc(0, 0, 42, a, a + 1.05)
        c.close_path()
        fill(c, col)
    circle(c, 0, 0, 42)
    d.stroke(c, d.OUTLINE, LW)
    circle(c, 0, 0, 9)
    fs(c, "white", 3)
    d.gloss(c, -16, -20, 10, 6)


def drum(c):
    ellipse(c, 0, 26, 38, 12)
    fs(c, "darkred", LW)
    c.rectangle(-38, -18, 76, 44)
    fill(c, "red")
    for i in range(4):
        x = -38 + i * 19
        line(c, [(x, -18), (x + 19, 26)], "gold", 3)
        line(c, [(x + 19, -18), (x, 26)], "gold", 3)
    line(c, [(-38, -18), (-38, 26)], d.OUTLINE, LW)
    line(c, [(38, -18), (38, 26)], d.OUTLINE, LW)
    ellipse(c, 0, 26, 38, 12)
    d.stroke(c, d.OUTLINE, LW)
    ellipse(c, 0, -18, 38, 12)
    fs(c, "cream", LW)
    line(c, [(-10, -26), (-34, -48)], "wood", 6)
    line(c, [(10, -26), (32, -48)], "wood", 6)


def trumpet(c):
    c.move_to(-40, -6)
    c.line_to(14, -6)
    c.curve_to(24, -6, 30, -22, 44, -28)
    c.line_to(44, 28)
    c.curve_to(30, 22, 24, 6, 14, 6)
    c.line_to(-40, 6)
    c.close_path()
    fs(c, "gold", LW)
    rrect(c, -46, -9, 10, 18, 3)
    fs(c, "gold", 3)
    for x in (-20, -8, 4):
        rrect(c, x - 3, -22, 6, 16, 2)
        fs(c, "gold", 3)
    c.move_to(-20, 6)
    c.curve_to(-20, 30, 10, 30, 10, 6)
    d.stroke(c, d.OUTLINE, 3)


def key(c):
    circle(c, -22, 0, 20)
    fs(c, "gold", LW)
    circle(c, -22, 0, 8)
    fs(c, "white", 3)
    rrect(c, -4, -6, 50, 12, 3)
    fs(c, "gold", LW)
    for x in (28, 40):
        c.rectangle(x - 4, 6, 8, 12)
        fs(c, "gold", 3)


def umbrella(c):
    c.move_to(-44, 0)
    c.curve_to(-40, -44, 40, -44, 44, 0)
    for i in range(4):
        x0 = 44 - i * 22
        c.curve_to(x0 - 6, -8, x0 - 16, -8, x0 - 22, 0)
    c.close_path()
    fs(c, "purple", LW)
    for x in (-22, 0, 22):
        line(c, [(0, -34), (x, -2)], shade("purple", 0.7), 2.5)
    c.move_to(0, 0)
    c.line_to(0, 34)
    c.arc_negative(-8, 34, 8, 0, math.pi)
    d.stroke(c, d.OUTLINE, 6)


def lollipop(c):
    line(c, [(0, 6), (0, 48)], d.OUTLINE, 9)
    line(c, [(0, 6), (0, 48)], "white", 5)
    circle(c, 0, -14, 32)
    fs(c, "pink", LW)
    c.save()
    c.translate(0, -14)
    for i in range(40):
        a = i * 0.35
        r = i * 0.75
        (c.move_to if i == 0 else c.line_to)(r * math.cos(a), r * math.sin(a))
    c.restore()
    d.stroke(c, "white", 5)


def cupcake(c):
    poly(c, [(-30, 0), (30, 0), (22, 44), (-22, 44)])
    fs(c, "teal", LW)
    for x in (-14, 0, 14):
        line(c, [(x, 4), (x * 0.8, 40)], shade("teal", 0.75), 3)
    c.move_to(-36, 4)
    c.curve_to(-44, -16, -20, -20, -18, -26)
    c.curve_to(-14, -46, 14, -46, 18, -26)
    c.curve_to(20, -20, 44, -16, 36, 4)
    c.close_path()
    fs(c, "pink", LW)
    circle(c, 0, -40, 8)
    fs(c, "red", 3)
    for x, y in ((-18, -10), (10, -16), (20, -4), (-4, -6)):
        c.rectangle(x, y, 6, 3)
        fill(c, "gold")


def apple(c, color="red"):
    c.move_to(0, -26)
    c.curve_to(20, -42, 46, -26, 38, 6)
    c.curve_to(32, 34, 14, 46, 0, 38)
    c.curve_to(-14, 46, -32, 34, -38, 6)
    c.curve_to(-46, -26, -20, -42, 0, -26)
    c.close_path()
    fs(c, color, LW)
    line(c, [(0, -26), (4, -42)], "darkwood", 5)
    c.move_to(4, -36)
    c.curve_to(14, -50, 30, -46, 28, -40)
    c.curve_to(20, -34, 10, -34, 4, -36)
    fs(c, "green", 3)
    d.gloss(c, -18, -8, 6, 12)


def pear(c):
    c.move_to(0, -36)
    c.curve_to(14, -36, 14, -12, 24, 4)
    c.curve_to(40, 26, 24, 46, 0, 46)
    c.curve_to(-24, 46, -40, 26, -24, 4)
    c.curve_to(-14, -12, -14, -36, 0, -36)
    fs(c, "#b5d334", LW)
    line(c, [(0, -36), (-2, -48)], "darkwood", 5)
    d.gloss(c, -12, 14, 5, 10)


def carrot(c):
    c.move_to(-10, -30)
    c.curve_to(-4, -34, 14, -34, 16, -28)
    c.line_to(4, 46)
    c.close_path()
    fs(c, "carrot", LW)
    for y in (-14, 2, 18):
        line(c, [(-4, y), (6, y + 2)], shade("carrot", 0.7), 3)
    for a in (-0.5, 0, 0.5):
        c.save()
        c.translate(3, -32)
        c.rotate(a)
        ellipse(c, 0, -10, 5, 13)
        fs(c, "green", 3)
        c.restore()


def mushroom(c):
    rrect(c, -12, -4, 24, 44, 8)
    fs(c, "cream", LW)
    c.move_to(-44, 2)
    c.curve_to(-44, -44, 44, -44, 44, 2)
    c.close_path()
    fs(c, "red", LW)
    for x, y, r in ((-20, -14, 7), (8, -24, 6), (22, -6, 5), (-2, -8, 4)):
        circle(c, x, y, r)
        fill(c, "white")


def fish(c):
    poly(c, [(26, 0), (46, -20), (46, 20)])
    fs(c, "orange", LW)
    ellipse(c, -4, 0, 34, 22)
    fs(c, "orange", LW)
    circle(c, -22, -5, 5)
    fs(c, "white", 2)
    circle(c, -22, -5, 2)
    fill(c, d.OUTLINE)
    for x in (-4, 8):
        c.arc(x, 0, 12, -0.9, 0.9)
        d.stroke(c, shade("orange", 0.7), 3)


def heart(c, color="red"):
    c.move_to(0, 40)
    c.curve_to(-60, -4, -30, -52, 0, -20)
    c.curve_to(30, -52, 60, -4, 0, 40)
    c.close_path()
    fs(c, d.vgrad(-40, 40, shade(color, 1.3), color), LW)
    d.gloss(c, -18, -16, 8, 5)


def moon(c):
    c.arc(0, 0, 40, 0.6, 2 * math.pi - 0.6)
    c.arc_negative(20, -4, 30, 2 * math.pi - 1.9, 1.9)
    c.close_path()
    fs(c, "yellow", LW)
    circle(c, -20, 4, 3)
    fill(c, d.OUTLINE)


def sun(c):
    for i in range(12):
        a = i * math.pi / 6
        poly(
            c,
            [
                (34 * math.cos(a - 0.18), 34 * math.sin(a - 0.18)), (48 * math.cos(a), 48 * math.sin(a)),
                (34 * math.cos(a + 0.18), 34 * math.sin(a + 0.18)),
            ],
        )
        fs(c, "orange", 3)
    circle(c, 0, 0, 32)
    fs(c, "yellow", LW)
    for s in (-1, 1):
        circle(c, s * 11, -6, 3.5)
        fill(c, d.OUTLINE)
    c.arc(0, 4, 14, 0.3, math.pi - 0.3)
    d.stroke(c, d.OUTLINE, 3)


def cherry(c):
    c.move_to(-16, 14)
    c.curve_to(-10, -10, 4, -30, 10, -40)
    c.move_to(18, 18)
    c.curve_to(18, -6, 14, -26, 10, -40)
    d.stroke(c, "darkgreen", 4)
    c.move_to(10, -40)
    c.curve_to(22, -50, 38, -44, 36, -38)
    c.curve_to(26, -32, 18, -34, 10, -40)
    fs(c, "green", 3)
    for x, y in ((-18, 26), (18, 30)):
        circle(c, x, y, 17)
        fs(c, "red", LW)
        d.gloss(c, x - 6, y - 6, 4, 3)


def banana(c):
    c.move_to(-40, -20)
    c.curve_to(-30, 30, 30, 36, 44, -6)
    c.curve_to(34, 12, -10, 18, -28, -24)
    c.close_path()
    fs(c, "yellow", LW)
    line(c, [(-40, -20), (-34, -30)], "darkwood", 6)


def strawberry(c):
    c.move_to(0, 46)
    c.curve_to(-40, 20, -44, -24, -20, -28)
    c.curve_to(-8, -30, 8, -30, 20, -28)
    c.curve_to(44, -24, 40, 20, 0, 46)
    fs(c, "red", LW)
    for x, y in ((-16, -10), (0, -14), (16, -10), (-10, 8), (10, 8), (0, 24), (-22, 4), (22, 4)):
        ellipse(c, x, y, 2, 3)
        fill(c, "yellow")
    for a in range(5):
        ang = -math.pi / 2 + (a - 2) * 0.6
        poly(
            c,
            [
                (0, -28), (22 * math.cos(ang) - 4, -28 + 14 * math.sin(ang)),
                (22 * math.cos(ang) + 4, -28 + 14 * math.sin(ang)),
            ],
        )
        fs(c, "green", 2.5)


def ice_cream(c):
    poly(c, [(-24, -4), (24, -4), (0, 48)])
    fs(c, "#e0a458", LW)
    for i in range(3):
        line(c, [(-18 + i * 12, -4), (6 + i * 6, 28)], shade("#e0a458", 0.75), 2.5)
    circle(c, -10, -16, 18)
    fs(c, "pink", LW)
    circle(c, 12, -18, 17)
    fs(c, "mint", LW)
    circle(c, 0, -34, 16)
    fs(c, "cream", LW)
    circle(c, 0, -50, 6)
    fs(c, "red", 3)


def clock(c):
    for s in (-1, 1):
        circle(c, s * 26, -34, 12)
        fs(c, "gold", LW)
    circle(c, 0, 4, 40)
    fs(c, "red", LW)
    circle(c, 0, 4, 31)
    fs(c, "white", 3)
    for i in range(12):
        a = i * math.pi / 6
        circle(c, 26 * math.cos(a), 4 + 26 * math.sin(a), 2)
        fill(c, d.OUTLINE)
    line(c, [(0, 4), (0, -16)], d.OUTLINE, 4)
    line(c, [(0, 4), (14, 10)], d.OUTLINE, 4)


def book(c):
    rrect(c, -36, -40, 72, 80, 5)
    fs(c, "blue", LW)
    c.rectangle(-36, -40, 12, 80)
    fs(c, shade("blue", 0.7), LW)
    c.rectangle(30, -36, 6, 72)
    fs(c, "white", 2)
    star_path(c, 6, 0, 16)
    fs(c, "gold", 3)


def pencil(c):
    c.save()
    c.rotate(-0.6)
    c.rectangle(-30, -9, 60, 18)
    fs(c, "yellow", LW)
    c.rectangle(-40, -9, 12, 18)
    fs(c, "pink", LW)
    poly(c, [(30, -9), (48, 0), (30, 9)])
    fs(c, "cream", LW)
    poly(c, [(42, -3), (48, 0), (42, 3)])
    fill(c, d.OUTLINE)
    c.restore()


def glasses(c):
    for s in (-1, 1):
        circle(c, s * 22, 4, 17)
        fs(c, "ice", LW + 1)
        d.gloss(c, s * 22 - 6, -2, 5, 3)
    c.arc(0, 4, 8, math.pi + 0.4, 2 * math.pi - 0.4)
    d.stroke(c, d.OUTLINE, LW)
    line(c, [(-39, 0), (-48, -8)], d.OUTLINE, LW)
    line(c, [(39, 0), (48, -8)], d.OUTLINE, LW)


def crown(c):
    poly(c, [(-40, 30), (-44, -26), (-20, 0), (0, -36), (20, 0), (44, -26), (40, 30)])
    fs(c, "gold", LW)
    c.rectangle(-40, 18, 80, 12)
    fs(c, "orange", 3)
    for x, col in ((-22, "red"), (0, "blue"), (22, "green")):
        circle(c, x, 8, 5)
        fs(c, col, 2)
    for x, y in ((-44, -26), (0, -36), (44, -26)):
        circle(c, x, y, 5)
        fs(c, "white", 2)


def kite(c):
    c.move_to(20, 30)
    c.curve_to(10, 44, -10, 30, -20, 46)
    d.stroke(c, d.OUTLINE, 3)
    for x, y in ((4, 38), (-10, 38)):
        poly(c, [(x, y), (x + 5, y - 5), (x + 5, y + 5)])
        fs(c, "red", 2)
    poly(c, [(0, -46), (30, -6), (20, 30), (-30, -6)])
    fs(c, "sky", LW)
    poly(c, [(0, -46), (30, -6), (-5, -8)])
    fill(c, "gold")
    poly(c, [(-5, -8), (20, 30), (-30, -6)])
    fill(c, "red")
    poly(c, [(0, -46), (30, -6), (20, 30), (-30, -6)])
    d.stroke(c, d.OUTLINE, LW)


def balloon(c):
    c.move_to(0, 24)
    c.curve_to(10, 34, -10, 40, 4, 50)
    d.stroke(c, d.OUTLINE, 2.5)
    ellipse(c, 0, -10, 30, 36)
    fs(c, d.rgrad(-10, -20, 40, shade("red", 1.4), "red"), LW)
    poly(c, [(-6, 28), (6, 28), (0, 22)])
    fs(c, "red", 3)
    d.gloss(c, -12, -24, 6, 10)


def rocket(c):
    for s in (-1, 1):
        poly(c, [(s * 14, 10), (s * 30, 30), (s * 30, 40), (s * 14, 30)])
        fs(c, "red", LW)
    c.move_to(0, -48)
    c.curve_to(22, -30, 20, 10, 14, 34)
    c.line_to(-14, 34)
    c.curve_to(-20, 10, -22, -30, 0, -48)
    fs(c, "snow", LW)
    c.move_to(0, -48)
    c.curve_to(10, -40, 14, -32, 16, -26)
    c.line_to(-16, -26)
    c.curve_to(-14, -32, -10, -40, 0, -48)
    fs(c, "red", 3)
    circle(c, 0, -6, 9)
    fs(c, "sky", LW)
    poly(c, [(-10, 34), (10, 34), (0, 50)])
    fs(c, "orange", 3)


def car(c, color="red"):
    c.move_to(-44, 16)
    c.line_to(-44, -2)
    c.line_to(-24, -6)
    c.line_to(-12, -26)
    c.line_to(18, -26)
    c.line_to(30, -6)
    c.line_to(44, -2)
    c.line_to(44, 16)
    c.close_path()
    fs(c, color, LW)
    poly(c, [(-8, -22), (0, -22), (0, -8), (-18, -8)])
    fs(c, "ice", 3)
    poly(c, [(6, -22), (16, -22), (24, -8), (6, -8)])
    fs(c, "ice", 3)
    for x in (-24, 24):
        circle(c, x, 18, 12)
        fs(c, "black", LW)
        circle(c, x, 18, 4)
        fill(c, "grey")


def boat(c):
    line(c, [(0, 20), (0, -46)], d.OUTLINE, 5)
    poly(c, [(4, -42), (36, 8), (4, 8)])
    fs(c, "white", LW)
    poly(c, [(-4, -30), (-28, 8), (-4, 8)])
    fs(c, "gold", LW)
    c.move_to(-46, 14)
    c.line_to(46, 14)
    c.line_to(30, 38)
    c.line_to(-30, 38)
    c.close_path()
    fs(c, "red", LW)
    line(c, [(-40, 24), (40, 24)], "white", 3)


def airplane(c):
    ellipse(c, 0, 0, 46, 12)
    fs(c, "sky", LW)
    poly(c, [(-6, -4), (14, -4), (-10, -40), (-20, -40)])
    fs(c, "blue", LW)
    poly(c, [(-6, 4), (14, 4), (-10, 40), (-20, 40)])
    fs(c, "blue", LW)
    poly(c, [(-40, -4), (-30, -4), (-42, -24), (-48, -24)])
    fs(c, "blue", 3)
    for x in (10, 22, 34):
        circle(c, x, -2, 3)
        fs(c, "white", 1.5)


def house_thing(c):
    d.house(c, 0, 44, 70, 90, lw=LW, windows=2)


def leaf(c):
    c.move_to(-40, 36)
    c.curve_to(-40, -20, 0, -44, 42, -42)
    c.curve_to(40, 0, 10, 36, -40, 36)
    fs(c, "orange", LW)
    line(c, [(-44, 42), (30, -30)], shade("orange", 0.6), 3)
    for t in (0.3, 0.5, 0.7):
        x, y = -44 + 74 * t, 42 - 72 * t
        line(c, [(x, y), (x + 12, y + 8)], shade("orange", 0.6), 2)
        line(c, [(x, y), (x - 6, y - 12)], shade("orange", 0.6), 2)


def flower(c):
    line(c, [(0, 10), (0, 48)], "darkgreen", 6)
    for i in range(6):
        a = i * math.pi / 3
        circle(c, 20 * math.cos(a), -10 + 20 * math.sin(a), 14)
        fs(c, "pink", LW)
    circle(c, 0, -10, 12)
    fs(c, "yellow", LW)


def butterfly(c):
    for s in (-1, 1):
        ellipse(c, s * 22, -14, 22, 20)
        fs(c, "purple", LW)
        ellipse(c, s * 18, 18, 15, 14)
        fs(c, "pink", LW)
        circle(c, s * 22, -14, 7)
        fill(c, "gold")
    ellipse(c, 0, 2, 5, 28)
    fs(c, "darkwood", 3)
    for s in (-1, 1):
        c.move_to(0, -24)
        c.curve_to(s * 4, -40, s * 10, -44, s * 14, -46)
        d.stroke(c, d.OUTLINE, 2.5)


def teapot(c):
    c.move_to(28, 0)
    c.curve_to(42, -6, 46, -20, 48, -24)
    d.stroke(c, d.OUTLINE, 10)
    c.move_to(28, 0)
    c.curve_to(42, -6, 46, -20, 48, -24)
    d.stroke(c, "teal", 5)
    c.arc(-34, 8, 14, math.pi / 2, 3 * math.pi / 2)
    d.stroke(c, d.OUTLINE, 11)
    c.arc(-34, 8, 14, math.pi / 2, 3 * math.pi / 2)
    d.stroke(c, "teal", 5)
    ellipse(c, 0, 10, 34, 28)
    fs(c, "teal", LW)
    ellipse(c, 0, -16, 20, 6)
    fs(c, shade("teal", 1.3), 3)
    circle(c, 0, -24, 6)
    fs(c, "gold", 3)
    for x in (-14, 0, 14):
        circle(c, x, 12, 4)
        fill(c, "white")


def spoon(c):
    c.save()
    c.rotate(0.6)
    rrect(c, -5, -6, 10, 56, 5)
    fs(c, "grey", LW)
    ellipse(c, 0, -24, 15, 22)
    fs(c, "grey", LW)
    d.gloss(c, -5, -28, 4, 8)
    c.restore()


def lightbulb(c):
    circle(c, 0, -12, 30)
    fs(c, d.rgrad(-8, -20, 36, "white", "yellow"), LW)
    rrect(c, -14, 18, 28, 22, 4)
    fs(c, "grey", LW)
    for y in (25, 32):
        line(c, [(-14, y), (14, y)], d.OUTLINE, 2)
    c.move_to(-8, -6)
    c.line_to(-4, -16)
    c.line_to(0, -6)
    c.line_to(4, -16)
    c.line_to(8, -6)
    d.stroke(c, "orange", 3)


def scissors(c):
    for s in (-1, 1):
        circle(c, s * 16, 30, 12)
        fs(c, "red", LW)
        circle(c, s * 16, 30, 5)
        fs(c, "white", 2)
    for s in (-1, 1):
        poly(c, [(s * 12, 20), (s * 4, 18), (-s * 14, -44), (-s * 8, -46)])
        fs(c, "grey", 3.5)
    circle(c, 0, 4, 4)
    fs(c, "gold", 2)


def paintbrush(c):
    c.save()
    c.rotate(0.7)
    rrect(c, -6, -4, 12, 52, 5)
    fs(c, "wood", LW)
    c.rectangle(-8, -16, 16, 14)
    fs(c, "grey", LW)
    c.move_to(-8, -16)
    c.curve_to(-10, -36, -2, -46, 0, -50)
    c.curve_to(2, -46, 10, -36, 8, -16)
    fs(c, "blue", LW)
    c.restore()


def envelope(c):
    rrect(c, -44, -28, 88, 60, 4)
    fs(c, "cream", LW)
    c.move_to(-44, -28)
    c.line_to(0, 6)
    c.line_to(44, -28)
    d.stroke(c, d.OUTLINE, LW)
    heart_c = (0, 6)
    c.save()
    c.translate(*heart_c)
    c.scale(0.25, 0.25)
    heart(c)
    c.restore()


def bucket(c):
    c.arc(0, -20, 34, math.pi, 2 * math.pi)
    d.stroke(c, d.OUTLINE, 4)
    poly(c, [(-36, -16), (36, -16), (28, 44), (-28, 44)])
    fs(c, "blue", LW)
    ellipse(c, 0, -16, 36, 8)
    fs(c, shade("blue", 0.6), LW)
    line(c, [(-32, 14), (32, 14)], "white", 4)


def watering_can(c):
    poly(c, [(24, 0), (48, -28), (50, -22), (28, 14)])
    fs(c, "green", LW)
    rrect(c, -34, -16, 60, 58, 8)
    fs(c, "green", LW)
    c.arc(-6, -16, 20, math.pi, 2 * math.pi)
    d.stroke(c, d.OUTLINE, 6)
    for x, y in ((52, -34), (56, -28), (48, -40)):
        circle(c, x, y, 2.5)
        fill(c, "sky")


def flag(c):
    line(c, [(-30, -44), (-30, 48)], d.OUTLINE, 6)
    c.move_to(-28, -40)
    c.curve_to(-4, -52, 10, -28, 40, -38)
    c.line_to(40, 0)
    c.curve_to(10, 10, -4, -14, -28, -2)
    c.close_path()
    fs(c, "red", LW)
    star_path(c, 6, -20, 10)
    fs(c, "gold", 2)


def anchor(c):
    circle(c, 0, -36, 9)
    d.stroke(c, d.OUTLINE, 9)
    circle(c, 0, -36, 9)
    d.stroke(c, "grey", 5)
    line(c, [(0, -26), (0, 40)], d.OUTLINE, 12)
    line(c, [(0, -26), (0, 40)], "grey", 7)
    line(c, [(-18, -14), (18, -14)], d.OUTLINE, 10)
    line(c, [(-18, -14), (18, -14)], "grey", 5)
    c.arc(0, 10, 34, 0.3, math.pi - 0.3)
    d.stroke(c, d.OUTLINE, 12)
    c.arc(0, 10, 34, 0.3, math.pi - 0.3)
    d.stroke(c, "grey", 7)


def magnet(c):
    c.arc(0, -4, 34, math.pi, 2 * math.pi)
    c.line_to(34, 36)
    c.line_to(14, 36)
    c.line_to(14, -4)
    c.arc_negative(0, -4, 14, 0, math.pi)
    c.line_to(-14, 36)
    c.line_to(-34, 36)
    c.close_path()
    fs(c, "red", LW)
    for x in (-24, 24):
        c.rectangle(x - 10, 20, 20, 16)
        fs(c, "grey", LW)


def comb(c):
    rrect(c, -44, -24, 88, 18, 6)
    fs(c, "pink", LW)
    for i in range(10):
        x = -40 + i * 9
        rrect(c, x, -8, 5, 30, 2)
        fs(c, "pink", 2)


def toothbrush(c):
    c.save()
    c.rotate(-0.5)
    rrect(c, -46, -6, 70, 12, 6)
    fs(c, "sky", LW)
    rrect(c, 20, -10, 28, 10, 3)
    fs(c, "sky", 3)
    for i in range(6):
        c.rectangle(22 + i * 4.4, -26, 3, 16)
        fill(c, "white")
    c.rectangle(21, -26, 27, 16)
    d.stroke(c, d.OUTLINE, 2)
    c.restore()


def lantern(c):
    c.arc(0, -36, 10, math.pi, 2 * math.pi)
    d.stroke(c, d.OUTLINE, 4)
    poly(c, [(-20, -32), (20, -32), (26, -22), (-26, -22)])
    fs(c, "darkgreen", LW)
    rrect(c, -22, -22, 44, 54, 4)
    fs(c, "yellow", LW)
    circle(c, 0, 6, 9)
    fill(c, "orange")
    for x in (-10, 10):
        line(c, [(x, -22), (x, 32)], d.OUTLINE, 3)
    rrect(c, -26, 32, 52, 10, 3)
    fs(c, "darkgreen", LW)


def bottle(c):
    c.move_to(-8, -46)
    c.line_to(8, -46)
    c.line_to(8, -24)
    c.curve_to(26, -16, 26, -6, 26, 4)
    c.line_to(26, 44)
    c.line_to(-26, 44)
    c.line_to(-26, 4)
    c.curve_to(-26, -6, -26, -16, -8, -24)
    c.close_path()
    fs(c, "mint", LW)
    c.rectangle(-26, 2, 52, 22)
    fs(c, "white", 3)
    rrect(c, -10, -50, 20, 10, 3)
    fs(c, "red", 3)


def owl(c):
    ellipse(c, 0, 6, 34, 40)
    fs(c, "brown", LW)
    ellipse(c, 0, 16, 22, 24)
    fill(c, "cream")
    for s in (-1, 1):
        poly(c, [(s * 10, -30), (s * 30, -48), (s * 30, -24)])
        fs(c, "brown", 3)
        circle(c, s * 13, -14, 12)
        fs(c, "white", 3)
        circle(c, s * 13, -14, 5)
        fill(c, d.OUTLINE)
    poly(c, [(-5, -6), (5, -6), (0, 4)])
    fs(c, "orange", 2)


def penguin(c):
    ellipse(c, 0, 4, 32, 42)
    fs(c, "navy", LW)
    ellipse(c, 0, 12, 22, 32)
    fill(c, "white")
    for s in (-1, 1):
        circle(c, s * 9, -18, 4)
        fill(c, d.OUTLINE)
        ellipse(c, s * 12, 46, 11, 5)
        fs(c, "orange", 3)
    poly(c, [(-7, -10), (7, -10), (0, -2)])
    fs(c, "orange", 2)


def reindeer(c):
    for s in (-1, 1):
        c.move_to(s * 12, -26)
        c.line_to(s * 22, -46)
        c.move_to(s * 18, -38)
        c.line_to(s * 32, -40)
        c.move_to(s * 20, -44)
        c.line_to(s * 16, -52)
        d.stroke(c, "darkwood", 6)
    for s in (-1, 1):
        ellipse(c, s * 26, -16, 10, 6)
        fs(c, "brown", 3)
    ellipse(c, 0, 0, 24, 30)
    fs(c, "brown", LW)
    ellipse(c, 0, 20, 16, 12)
    fill(c, shade("brown", 1.5))
    for s in (-1, 1):
        circle(c, s * 9, -6, 4)
        fill(c, d.OUTLINE)
    circle(c, 0, 24, 9)
    fs(c, "red", 3)
    d.gloss(c, -3, 21, 3, 2, 0.7)


def snail(c):
    c.move_to(-44, 34)
    c.line_to(30, 34)
    c.curve_to(44, 34, 46, 14, 40, 6)
    c.line_to(34, 20)
    c.line_to(-44, 34)
    fs(c, "#c5e17a", LW)
    circle(c, -4, 6, 28)
    fs(c, "wood", LW)
    c.save()
    c.translate(-4, 6)
    for i in range(30):
        a = i * 0.4
        r = 26 - i * 0.8
        (c.move_to if i == 0 else c.line_to)(r * math.cos(a), r * math.sin(a))
    c.restore()
    d.stroke(c, d.OUTLINE, 3)
    line(c, [(38, 8), (36, -10)], d.OUTLINE, 3)
    line(c, [(42, 8), (46, -8)], d.OUTLINE, 3)


def ladybird(c):
    circle(c, 0, -30, 12)
    fs(c, "black", LW)
    circle(c, 0, 6, 36)
    fs(c, "red", LW)
    line(c, [(0, -30), (0, 42)], d.OUTLINE, 4)
    for x, y in ((-16, -8), (16, -8), (-20, 16), (20, 16), (-8, 30), (8, 30)):
        circle(c, x, y, 6)
        fill(c, d.OUTLINE)


def pinecone(c):
    ellipse(c, 0, 6, 28, 40)
    fs(c, "brown", LW)
    for row in range(5):
        y = -24 + row * 14
        for k in range(-2, 3):
            x = k * 11 + (5 if row % 2 else 0)
            if abs(x) < 26 - abs(y - 6) * 0.3:
                c.arc(x, y, 6, 0, math.pi)
                d.stroke(c, shade("brown", 0.6), 2.5)
    line(c, [(0, -34), (0, -46)], "darkwood", 5)


def acorn(c):
    ellipse(c, 0, 12, 26, 32)
    fs(c, "wood", LW)
    c.move_to(-32, -4)
    c.curve_to(-34, -34, 34, -34, 32, -4)
    c.close_path()
    fs(c, "darkwood", LW)
    line(c, [(0, -26), (4, -42)], "darkwood", 6)
    d.gloss(c, -10, 18, 4, 8)


def feather(c):
    c.save()
    c.rotate(0.5)
    c.move_to(0, -48)
    c.curve_to(24, -30, 20, 20, 0, 40)
    c.curve_to(-20, 20, -24, -30, 0, -48)
    fs(c, "teal", LW)
    line(c, [(0, -44), (0, 50)], d.OUTLINE, 3)
    for y in (-24, -8, 8, 22):
        line(c, [(0, y), (14, y - 8)], shade("teal", 0.7), 2)
        line(c, [(0, y), (-14, y - 8)], shade("teal", 0.7), 2)
    c.restore()


def shell(c):
    c.move_to(0, 40)
    c.curve_to(-50, 20, -44, -40, 0, -40)
    c.curve_to(44, -40, 50, 20, 0, 40)
    fs(c, "pink", LW)
    for a in (-0.9, -0.45, 0, 0.45, 0.9):
        line(c, [(0, 38), (46 * math.sin(a), -36 * math.cos(a))], shade("pink", 0.7), 3)


def cactus(c):
    rrect(c, -12, -44, 24, 70, 12)
    fs(c, "green", LW)
    for s in (-1, 1):
        c.move_to(s * 12, 0)
        c.line_to(s * 28, 0)
        c.line_to(s * 28, -20)
        d.stroke(c, d.OUTLINE, 14)
        c.move_to(s * 12, 0)
        c.line_to(s * 28, 0)
        c.line_to(s * 28, -20)
        d.stroke(c, "green", 8)
    poly(c, [(-24, 22), (24, 22), (18, 48), (-18, 48)])
    fs(c, "orange", LW)


def donut(c):
    circle(c, 0, 0, 40)
    fs(c, "#e0a458", LW)
    c.move_to(36, 0)
    for i in range(17):
        a = i * 2 * math.pi / 16
        r = 32 + (4 if i % 2 else 0)
        c.line_to(r * math.cos(a), r * math.sin(a))
    c.close_path()
    fs(c, "pink", 3)
    circle(c, 0, 0, 12)
    fs(c, "white", LW)
    for x, y, col in ((-20, -12, "blue"), (14, -20, "gold"), (22, 10, "green"), (-14, 18, "white")):
        c.rectangle(x, y, 7, 3)
        fill(c, col)


def pizza(c):
    poly(c, [(-36, -30), (36, -30), (0, 46)])
    fs(c, "yellow", LW)
    rrect(c, -40, -40, 80, 14, 7)
    fs(c, "#e0a458", LW)
    for x, y in ((-14, -14), (10, -10), (0, 12)):
        circle(c, x, y, 7)
        fs(c, "red", 2)


def cheese(c):
    poly(c, [(-44, 30), (44, 30), (44, -6), (-20, -30)])
    fs(c, "yellow", LW)
    poly(c, [(-20, -30), (44, -6), (-44, -6)])
    fs(c, shade("yellow", 1.2), 3)
    for x, y, r in ((-20, 10, 6), (10, 16, 4), (26, 6, 5)):
        circle(c, x, y, r)
        fill(c, "orange")


def egg(c):
    c.move_to(0, -42)
    c.curve_to(28, -42, 36, 10, 34, 16)
    c.curve_to(32, 38, 18, 44, 0, 44)
    c.curve_to(-18, 44, -32, 38, -34, 16)
    c.curve_to(-36, 10, -28, -42, 0, -42)
    fs(c, "cream", LW)
    line(c, [(-30, 6), (-15, -4), (0, 6), (15, -4), (30, 6)], "pink", 4)
    d.gloss(c, -12, -18, 5, 9)


def watermelon(c):
    c.move_to(-44, -10)
    c.arc_negative(0, -10, 44, math.pi, 0)
    c.close_path()
    fs(c, "green", LW)
    c.move_to(-36, -10)
    c.arc_negative(0, -10, 36, math.pi, 0)
    c.close_path()
    fill(c, "red")
    for x, y in ((-18, 4), (0, 10), (18, 4), (-8, -2), (10, -2)):
        ellipse(c, x, y, 2, 4)
        fill(c, d.OUTLINE)


def lemon(c):
    ellipse(c, 0, 0, 40, 28)
    fs(c, "yellow", LW)
    for s in (-1, 1):
        ellipse(c, s * 40, 0, 6, 5)
        fs(c, "yellow", 3)
    d.gloss(c, -14, -10, 10, 5)


def orange_fruit(c):
    circle(c, 0, 4, 38)
    fs(c, "orange", LW)
    c.move_to(0, -34)
    c.curve_to(12, -46, 26, -44, 26, -38)
    c.curve_to(16, -30, 8, -32, 0, -34)
    fs(c, "green", 3)
    for x, y in ((-12, -8), (14, 4), (-4, 20), (20, -14)):
        circle(c, x, y, 1.8)
        fill(c, shade("orange", 0.7))
    d.gloss(c, -16, -10, 7, 10)


def grapes(c):
    for x, y in ((-18, -14), (0, -14), (18, -14), (-9, 2), (9, 2), (-18, 18), (18, 18), (0, 18), (-9, 34), (9, 34)):
        circle(c, x, y, 11)
        fs(c, "purple", 3)
    line(c, [(0, -24), (4, -44)], "darkwood", 5)
    c.move_to(4, -38)
    c.curve_to(20, -52, 36, -40, 30, -32)
    c.curve_to(20, -30, 12, -32, 4, -38)
    fs(c, "green", 3)


def cake(c):
    poly(c, [(-40, 0), (30, -26), (40, -6), (40, 34), (-40, 34)])
    fs(c, "cream", LW)
    poly(c, [(-40, 0), (30, -26), (40, -6), (-40, 0)])
    fs(c, "pink", 3)
    c.rectangle(-40, 12, 80, 6)
    fill(c, "pink")
    circle(c, 22, -28, 8)
    fs(c, "red", 3)


def popsicle(c):
    rrect(c, -6, 20, 12, 28, 4)
    fs(c, "wood", LW)
    rrect(c, -22, -46, 44, 72, 20)
    fs(c, "red", LW)
    rrect(c, -22, -10, 44, 16, 4)
    fill(c, "gold")
    d.gloss(c, -10, -30, 4, 10)


def candy(c):
    for s in (-1, 1):
        poly(c, [(s * 22, 0), (s * 46, -20), (s * 46, 20)])
        fs(c, "pink", LW)
    circle(c, 0, 0, 24)
    fs(c, "red", LW)
    c.arc(0, 0, 14, -2.5, -0.6)
    d.stroke(c, "white", 4)


def scarf(c):
    c.move_to(-40, -30)
    c.curve_to(-10, -20, 10, -20, 40, -30)
    c.line_to(40, -10)
    c.curve_to(10, 0, -10, 0, -40, -10)
    c.close_path()
    fs(c, "blue", LW)
    poly(c, [(10, -8), (30, -10), (34, 40), (14, 42)])
    fs(c, "blue", LW)
    for y in (6, 22):
        line(c, [(12, y), (32, y - 2)], "white", 5)
    for x in (16, 22, 28):
        line(c, [(x, 42), (x, 50)], d.OUTLINE, 3)


def boot(c):
    c.move_to(-24, -44)
    c.line_to(12, -44)
    c.line_to(12, 6)
    c.curve_to(30, 8, 44, 16, 44, 30)
    c.line_to(44, 40)
    c.line_to(-24, 40)
    c.close_path()
    fs(c, "brown", LW)
    c.rectangle(-24, 32, 68, 10)
    fs(c, "darkwood", 3)
    rrect(c, -30, -48, 48, 16, 7)
    fs(c, "snow", LW)


def bow_tie(c):
    for s in (-1, 1):
        poly(c, [(0, 0), (s * 44, -26), (s * 44, 26)])
        fs(c, "red", LW)
        circle(c, s * 30, -6, 3)
        fill(c, "white")
        circle(c, s * 28, 10, 3)
        fill(c, "white")
    rrect(c, -10, -12, 20, 24, 5)
    fs(c, "darkred", LW)


def top_hat(c):
    rrect(c, -26, -42, 52, 66, 5)
    fs(c, "black", LW)
    c.rectangle(-26, 6, 52, 10)
    fill(c, "red")
    ellipse(c, 0, 26, 44, 10)
    fs(c, "black", LW)
    rrect(c, -26, -42, 52, 66, 5)
    d.stroke(c, d.OUTLINE, LW)


def earmuffs(c):
    c.arc(0, 4, 32, math.pi, 2 * math.pi)
    d.stroke(c, d.OUTLINE, 10)
    c.arc(0, 4, 32, math.pi, 2 * math.pi)
    d.stroke(c, "grey", 5)
    for s in (-1, 1):
        circle(c, s * 32, 14, 16)
        fs(c, "pink", LW)


def tshirt(c):
    poly(
        c,
        [
            (-20, -40), (-46, -24), (-36, -4), (-26, -10), (-26, 42), (26, 42), (26, -10), (36, -4),
            (46, -24), (20, -40), (10, -32), (-10, -32),
        ],
    )
    fs(c, "green", LW)
    star_path(c, 0, 6, 14)
    fs(c, "gold", 3)


def wreath(c):
    for i in range(14):
        a = i * 2 * math.pi / 14
        circle(c, 30 * math.cos(a), 30 * math.sin(a), 13)
        fs(c, "green", 3)
    for a in (0.4, 2.2, 3.8, 5.2):
        circle(c, 30 * math.cos(a), 30 * math.sin(a), 5)
        fs(c, "red", 2)
    for s in (-1, 1):
        poly(c, [(0, 30), (s * 18, 22), (s * 18, 40)])
        fs(c, "red", 3)
    circle(c, 0, 30, 6)
    fs(c, "red", 3)


def holly(c):
    for s in (-1, 1):
        c.save()
        c.rotate(s * 0.5)
        c.move_to(0, 0)
        c.curve_to(s * 10, -12, s * 30, -20, s * 46, -10)
        c.curve_to(s * 38, -2, s * 40, 4, s * 44, 10)
        c.curve_to(s * 30, 14, s * 12, 12, 0, 0)
        fs(c, "green", LW)
        c.restore()
    for x, y in ((-8, 6), (8, 6), (0, -6)):
        circle(c, x, y, 9)
        fs(c, "red", 3)


def snow_globe(c):
    rrect(c, -30, 26, 60, 20, 5)
    fs(c, "wood", LW)
    circle(c, 0, -6, 36)
    fs(c, d.rgrad(-10, -16, 42, "white", "ice"), LW)
    d.pine_tree(c, 0, 22, 30, 40, lw=2.5, snow=False)
    for x, y in ((-20, -20), (16, -28), (22, 4), (-14, 8), (4, -36)):
        circle(c, x, y, 2.5)
        fill(c, "white")
    d.gloss(c, -16, -24, 7, 4)


def sled(c):
    rrect(c, -40, -14, 76, 16, 4)
    fs(c, "red", LW)
    c.move_to(-40, 20)
    c.line_to(34, 20)
    c.curve_to(50, 20, 50, 0, 40, 0)
    d.stroke(c, d.OUTLINE, 8)
    c.move_to(-40, 20)
    c.line_to(34, 20)
    c.curve_to(50, 20, 50, 0, 40, 0)
    d.stroke(c, "gold", 4)
    for x in (-26, 18):
        line(c, [(x, 2), (x, 20)], d.OUTLINE, 5)


def ice_skate(c):
    c.move_to(-26, -44)
    c.line_to(8, -44)
    c.line_to(8, -4)
    c.curve_to(28, -2, 40, 6, 40, 18)
    c.line_to(-26, 18)
    c.close_path()
    fs(c, "white", LW)
    for y in (-32, -20, -8):
        line(c, [(-6, y), (6, y + 4)], "red", 3)
    line(c, [(-32, 34), (44, 34)], d.OUTLINE, 6)
    line(c, [(-32, 34), (44, 34)], "grey", 3)
    for x in (-16, 26):
        line(c, [(x, 18), (x, 34)], d.OUTLINE, 4)


def yoyo(c):
    # seen a little from the side: the back half peeks out beside the front
    # one, and the string winds out of the gap between them up to its loop
    ellipse(c, 10, 20, 26, 28)
    fs(c, shade("blue", 0.65), LW)
    rrect(c, -2, -6, 12, 52, 5)
    fs(c, "navy", 3)
    c.move_to(4, 18)
    c.curve_to(8, -10, -8, -22, 2, -38)
    d.stroke(c, d.OUTLINE, 6)
    c.move_to(4, 18)
    c.curve_to(8, -10, -8, -22, 2, -38)
    d.stroke(c, "white", 3)
    circle(c, 2, -43, 6)
    d.stroke(c, d.OUTLINE, 6)
    circle(c, 2, -43, 6)
    d.stroke(c, "white", 3)
    ellipse(c, -8, 20, 26, 28)
    fs(c, "blue", LW)
    ellipse(c, -8, 20, 17, 19)
    d.stroke(c, "white", 3)
    ellipse(c, -8, 20, 7, 8)
    fs(c, "gold", 3)
    d.gloss(c, -20, 8, 5, 8)


def spinning_top(c):
    poly(c, [(-40, -6), (40, -6), (0, 46)])
    fs(c, "red", LW)
    ellipse(c, 0, -6, 40, 14)
    fs(c, "gold", LW)
    line(c, [(-34, 4), (34, 4)], "white", 4)
    rrect(c, -5, -40, 10, 30, 4)
    fs(c, "wood", 3)


def dice(c):
    rrect(c, -38, -38, 76, 76, 14)
    fs(c, "white", LW)
    for x, y in ((-18, -18), (18, -18), (0, 0), (-18, 18), (18, 18)):
        circle(c, x, y, 7)
        fill(c, "red")


def abc_block(c):
    rrect(c, -38, -38, 76, 76, 8)
    fs(c, "sky", LW)
    rrect(c, -28, -28, 56, 56, 6)
    fs(c, "white", 3)
    d.text(c, "A", 0, 0, 46, "red", d.OUTLINE, 3)


def duck(c):
    c.move_to(-40, 4)
    c.curve_to(-40, 40, 36, 44, 40, 10)
    c.curve_to(28, 12, 20, 8, 14, 0)
    c.curve_to(-6, 6, -20, 4, -40, 4)
    fs(c, "yellow", LW)
    circle(c, 10, -20, 20)
    fs(c, "yellow", LW)
    poly(c, [(26, -20), (44, -14), (26, -10)])
    fs(c, "orange", 3)
    circle(c, 14, -24, 4)
    fill(c, d.OUTLINE)
    c.move_to(-24, 14)
    c.curve_to(-14, 28, 4, 26, 10, 14)
    d.stroke(c, shade("yellow", 0.75), 3)


def robot(c):
    line(c, [(0, -36), (0, -46)], d.OUTLINE, 4)
    circle(c, 0, -48, 5)
    fs(c, "red", 2)
    rrect(c, -22, -38, 44, 32, 8)
    fs(c, "grey", LW)
    for s in (-1, 1):
        circle(c, s * 10, -24, 6)
        fs(c, "sky", 3)
    line(c, [(-8, -12), (8, -12)], d.OUTLINE, 3)
    rrect(c, -28, -4, 56, 40, 6)
    fs(c, "blue", LW)
    circle(c, 0, 14, 8)
    fs(c, "gold", 3)
    for s in (-1, 1):
        rrect(c, s * 28 + (0 if s > 0 else -10), 0, 10, 28, 4)
        fs(c, "grey", 3)
        rrect(c, s * 14 - 7, 36, 14, 12, 3)
        fs(c, "grey", 3)


def train(c):
    rrect(c, -44, -8, 56, 34, 4)
    fs(c, "red", LW)
    rrect(c, -2, -34, 30, 60, 4)
    fs(c, "red", LW)
    rrect(c, 4, -28, 18, 16, 3)
    fs(c, "ice", 3)
    rrect(c, -36, -24, 12, 18, 2)
    fs(c, "black", 3)
    rrect(c, -44, -34, 74, 8, 3)
    fs(c, "darkgrey", 3)
    for x in (-30, -8, 16):
        circle(c, x, 32, 11)
        fs(c, "black", LW)
        circle(c, x, 32, 4)
        fill(c, "gold")


def _outlined_stroke(c, path, colour, width):
    """Strokes the path made by path() in the colour over a wider dark outline."""
    for col, w in ((d.OUTLINE, width + 5), (colour, width)):
        path()
        d.stroke(c, col, w)


def rocking_horse(c):
    c.save()
    c.translate(-3, 3)
    c.scale(0.9, 0.9)
    _outlined_stroke(c, lambda: c.arc(0, -34, 76, 0.9, math.pi - 0.9), "red", 6)
    # legs, the far pair darker
    for x, far in ((-24, True), (12, True), (-16, False), (20, False)):
        foot = -34 + math.sqrt(76 ** 2 - (x * 1.15) ** 2)
        line(c, [(x, 2), (x * 1.15, foot)], d.OUTLINE, 10)
        line(c, [(x, 2), (x * 1.15, foot)], shade("wood", 0.8) if far else "wood", 5)

    def tail():
        c.move_to(-28, -12)
        c.curve_to(-44, -14, -46, 4, -40, 14)

    _outlined_stroke(c, tail, "darkwood", 6)
    # body and neck in one piece
    c.move_to(-30, -4)
    c.curve_to(-30, -20, -10, -20, 8, -18)
    c.curve_to(14, -26, 16, -40, 22, -46)
    c.line_to(34, -40)
    c.curve_to(30, -28, 30, -14, 30, -4)
    c.curve_to(28, 10, -30, 12, -30, -4)
    c.close_path()
    fs(c, "wood", LW)
    # head with its snout to the right, an ear and the mane down the neck
    c.save()
    c.translate(34, -40)
    c.rotate(0.45)
    ellipse(c, 4, 0, 15, 9)
    c.restore()
    fs(c, "wood", LW)
    circle(c, 46, -31, 1.8)
    fill(c, d.OUTLINE)
    poly(c, [(24, -46), (26, -57), (32, -47)])
    fs(c, "wood", 3)

    def mane():
        c.move_to(22, -47)
        c.curve_to(14, -40, 14, -28, 8, -19)

    _outlined_stroke(c, mane, "darkwood", 5)
    circle(c, 33, -42, 3)
    fill(c, d.OUTLINE)
    # saddle
    c.move_to(-14, -18)
    c.curve_to(-12, -6, 4, -6, 6, -18)
    c.close_path()
    fs(c, "red", 3)
    c.restore()


def guitar(c):
    c.save()
    c.rotate(0.6)
    rrect(c, -5, -50, 10, 50, 3)
    fs(c, "darkwood", 3)
    circle(c, 0, 10, 20)
    fs(c, "orange", LW)
    circle(c, 0, 30, 24)
    fs(c, "orange", LW)
    circle(c, 0, 16, 7)
    fill(c, d.OUTLINE)
    c.restore()


def xylophone(c):
    cols = ["red", "orange", "gold", "green", "blue", "purple"]
    for i, col in enumerate(cols):
        x = -40 + i * 15
        h = 60 - i * 6
        rrect(c, x, -h / 2, 12, h, 3)
        fs(c, col, 3)
    line(c, [(-44, -16), (46, -10)], "darkwood", 3)
    line(c, [(-44, 16), (46, 10)], "darkwood", 3)


def hammer(c):
    c.save()
    c.rotate(-0.5)
    rrect(c, -5, -16, 10, 62, 4)
    fs(c, "wood", LW)
    rrect(c, -26, -34, 52, 20, 4)
    fs(c, "grey", LW)
    c.restore()


def chair(c):
    rrect(c, -26, -46, 52, 44, 6)
    fs(c, "wood", LW)
    rrect(c, -32, -4, 64, 12, 3)
    fs(c, "wood", LW)
    for x in (-26, 20):
        c.rectangle(x, 8, 6, 40)
        fs(c, "darkwood", 3)


def vase(c):
    c.move_to(-14, -34)
    c.line_to(14, -34)
    c.curve_to(10, -20, 36, -4, 30, 20)
    c.curve_to(26, 40, -26, 40, -30, 20)
    c.curve_to(-36, -4, -10, -20, -14, -34)
    fs(c, "blue", LW)
    line(c, [(-28, 8), (28, 8)], "white", 4)
    for x, col in ((-10, "red"), (10, "gold"), (0, "pink")):
        line(c, [(x * 0.4, -34), (x, -46)], "darkgreen", 3)
        circle(c, x, -46, 6)
        fs(c, col, 2)


def nutcracker(c):
    rrect(c, -16, -46, 32, 18, 3)
    fs(c, "black", 3)
    rrect(c, -14, -30, 28, 22, 5)
    fs(c, "skin", 3)
    for s in (-1, 1):
        circle(c, s * 6, -22, 2)
        fill(c, d.OUTLINE)
    c.rectangle(-10, -14, 20, 5)
    fill(c, "white")
    rrect(c, -18, -8, 36, 30, 4)
    fs(c, "red", 3)
    for y in (-2, 8):
        circle(c, 0, y, 2.5)
        fill(c, "gold")
    for x in (-14, 2):
        c.rectangle(x, 22, 12, 24)
        fs(c, "navy", 3)


def angel(c):
    for s in (-1, 1):
        ellipse(c, s * 24, -6, 18, 26)
        fs(c, "ice", 3)
    poly(c, [(-10, -12), (10, -12), (26, 44), (-26, 44)])
    fs(c, "white", LW)
    circle(c, 0, -24, 13)
    fs(c, "skin", 3)
    ellipse(c, 0, -44, 12, 4)
    d.stroke(c, "gold", 4)
    for s in (-1, 1):
        circle(c, s * 5, -24, 1.8)
        fill(c, d.OUTLINE)


def soda_can(c):
    rrect(c, -24, -40, 48, 80, 8)
    fs(c, "red", LW)
    c.rectangle(-24, -10, 48, 18)
    fill(c, "white")
    ellipse(c, 0, -40, 24, 6)
    fs(c, "grey", 3)
    # a dent so it reads as rubbish
    line(c, [(-24, 14), (-12, 20), (-24, 26)], d.OUTLINE, 3)


def crumpled_paper(c):
    pts = [
        (-40, -10), (-26, -38), (0, -30), (20, -42), (42, -16), (34, 10), (44, 30), (10, 42), (-16, 34),
        (-38, 36), (-30, 10),
    ]
    poly(c, pts)
    fs(c, "white", LW)
    for a, b in (
        ((-26, -20), (4, -4)), ((4, -4), (24, -20)), ((4, -4), (0, 24)), ((-20, 16), (0, 24)),
        ((0, 24), (26, 18)),
    ):
        line(c, [a, b], d.rgb("grey"), 2.5)


def banana_peel(c):
    for a in (-0.9, 0.0, 0.9):
        c.save()
        c.rotate(a)
        c.move_to(-8, 10)
        c.curve_to(-16, -10, -10, -34, 0, -44)
        c.curve_to(10, -34, 16, -10, 8, 10)
        c.close_path()
        fs(c, "yellow", LW)
        c.restore()
    ellipse(c, 0, 22, 14, 18)
    fs(c, "cream", LW)
    rrect(c, -4, 36, 8, 10, 2)
    fs(c, "darkwood", 3)


def apple_core(c):
    c.move_to(-20, -36)
    c.curve_to(-6, -30, 6, -30, 20, -36)
    c.curve_to(4, -20, 4, 20, 20, 36)
    c.curve_to(6, 30, -6, 30, -20, 36)
    c.curve_to(-4, 20, -4, -20, -20, -36)
    fs(c, "cream", LW)
    for y in (-36, 36):
        ellipse(c, 0, y, 20, 6)
        fs(c, "red", 3)
    line(c, [(0, -40), (2, -50)], "darkwood", 4)
    for y in (-4, 6):
        ellipse(c, 0, y, 2, 4)
        fill(c, "darkwood")


def fish_bone(c):
    line(c, [(-30, 0), (30, 0)], d.OUTLINE, 7)
    line(c, [(-30, 0), (30, 0)], "white", 4)
    for x in (-18, -6, 6, 18):
        for s in (-1, 1):
            line(c, [(x, 0), (x - 6, s * 18)], d.OUTLINE, 6)
            line(c, [(x, 0), (x - 6, s * 18)], "white", 3)
    ellipse(c, 36, 0, 14, 14)
    fs(c, "white", LW)
    circle(c, 38, -3, 3)
    fill(c, d.OUTLINE)
    poly(c, [(-30, 0), (-46, -16), (-46, 16)])
    fs(c, "white", LW)


def juice_box(c):
    poly(c, [(-24, -26), (18, -26), (28, -36), (28, 34), (18, 44), (-24, 44)])
    fs(c, "orange", LW)
    c.rectangle(-24, -26, 42, 70)
    fs(c, "orange", LW)
    circle(c, -3, 10, 12)
    fs(c, "yellow", 3)
    line(c, [(10, -26), (18, -48), (28, -48)], d.OUTLINE, 6)
    line(c, [(10, -26), (18, -48), (28, -48)], "white", 3)
    line(c, [(-24, 28), (-14, 36), (-24, 44)], d.OUTLINE, 3)


def candy_wrapper(c):
    poly(
        c,
        [
            (-46, -18), (-26, -6), (-20, -24), (10, -16), (26, -30), (44, -8), (30, 8), (46, 24), (16, 20),
            (0, 34), (-22, 18), (-40, 26), (-30, 4),
        ],
    )
    fs(c, "purple", LW)
    line(c, [(-20, -6), (22, 10)], "gold", 4)
    line(c, [(-14, 10), (12, -10)], "gold", 3)


THINGS = {
    "bell": bell,
    "candy cane": candy_cane,
    "mitten": mitten,
    "sock": sock,
    "star": star,
    "bauble": bauble,
    "gift": gift,
    "snowman": snowman,
    "christmas tree": xmas_tree,
    "candle": candle,
    "gingerbread man": gingerbread,
    "cookie": cookie,
    "mug": mug,
    "santa hat": santa_hat,
    "snowflake": snowflake_thing,
    "teddy bear": teddy,
    "ball": ball,
    "drum": drum,
    "trumpet": trumpet,
    "key": key,
    "umbrella": umbrella,
    "lollipop": lollipop,
    "cupcake": cupcake,
    "apple": apple,
    "pear": pear,
    "carrot": carrot,
    "mushroom": mushroom,
    "fish": fish,
    "heart": heart,
    "moon": moon,
    "sun": sun,
    "cherries": cherry,
    "banana": banana,
    "strawberry": strawberry,
    "ice cream": ice_cream,
    "alarm clock": clock,
    "book": book,
    "pencil": pencil,
    "glasses": glasses,
    "crown": crown,
    "kite": kite,
    "balloon": balloon,
    "rocket": rocket,
    "toy car": car,
    "boat": boat,
    "airplane": airplane,
    "little house": house_thing,
    "leaf": leaf,
    "flower": flower,
    "butterfly": butterfly,
    "teapot": teapot,
    "spoon": spoon,
    "light bulb": lightbulb,
    "scissors": scissors,
    "paintbrush": paintbrush,
    "envelope": envelope,
    "bucket": bucket,
    "watering can": watering_can,
    "flag": flag,
    "anchor": anchor,
    "magnet": magnet,
    "comb": comb,
    "toothbrush": toothbrush,
    "lantern": lantern,
    "bottle": bottle,
    "owl": owl,
    "penguin": penguin,
    "reindeer": reindeer,
    "snail": snail,
    "ladybird": ladybird,
    "pine cone": pinecone,
    "acorn": acorn,
    "feather": feather,
    "shell": shell,
    "cactus": cactus,
    "donut": donut,
    "pizza slice": pizza,
    "cheese": cheese,
    "egg": egg,
    "watermelon": watermelon,
    "lemon": lemon,
    "orange": orange_fruit,
    "grapes": grapes,
    "cake": cake,
    "ice lolly": popsicle,
    "sweet": candy,
    "scarf": scarf,
    "boot": boot,
    "bow tie": bow_tie,
    "top hat": top_hat,
    "earmuffs": earmuffs,
    "t-shirt": tshirt,
    "wreath": wreath,
    "holly": holly,
    "snow globe": snow_globe,
    "sled": sled,
    "ice skate": ice_skate,
    "yo-yo": yoyo,
    "spinning top": spinning_top,
    "dice": dice,
    "letter block": abc_block,
    "rubber duck": duck,
    "robot": robot,
    "toy train": train,
    "rocking horse": rocking_horse,
    "guitar": guitar,
    "xylophone": xylophone,
    "hammer": hammer,
    "chair": chair,
    "vase": vase,
    "nutcracker": nutcracker,
    "angel": angel,
    # rubbish for the cleaning games
    "soda can": soda_can,
    "crumpled paper": crumpled_paper,
    "banana peel": banana_peel,
    "apple core": apple_core,
    "fish bone": fish_bone,
    "juice box": juice_box,
    "sweet wrapper": candy_wrapper,
}


def draw_thing(ctx, name, cx, cy, size, angle=0.0):
    """Draws the named thing centred on (cx, cy) filling a size x size box."""
    ctx.save()
    d.unit(ctx, cx, cy, size)
    ctx.rotate(angle)
    THINGS[name](ctx)
    ctx.restore()


def thing_picture(ctx, w, h, name, angle=0.0, margin=0.04):
    """A picture that is nothing but one thing (icons, room objects, stickers)."""
    draw_thing(ctx, name, w / 2, h / 2, min(w, h) * (1 - margin * 2), angle)
