"""The in-game overlay (settings column, exit popup) and the hint hand's pictures.

Overlay buttons are 100 x 100: the column's slots are 118 points apart. The popup
background is 700 x 520 so that at its scale of 1.5 it covers the 1024 x 768 screen.
"""

import math

from . import draw as d
from .draw import circle, fill, fill_stroke as fs, line, poly, rrect
from .table import entry


def gear(ctx, cx, cy, r, color="white"):
    n = 8
    for i in range(2 * n):
        a0 = i * math.pi / n
        rr = r if i % 2 == 0 else r * 0.74
        ctx.arc(cx, cy, rr, a0, a0 + math.pi / n)
    ctx.close_path()
    fs(ctx, color, 4)
    circle(ctx, cx, cy, r * 0.34)
    fs(ctx, "blue", 4)


def house_icon(ctx, cx, cy, s, color="white"):
    poly(ctx, [(cx - s, cy - s * 0.05), (cx, cy - s * 0.95), (cx + s, cy - s * 0.05)])
    fs(ctx, "red", 4)
    rrect(ctx, cx - s * 0.7, cy - s * 0.1, s * 1.4, s * 0.95, 4)
    fs(ctx, color, 4)
    rrect(ctx, cx - s * 0.22, cy + s * 0.3, s * 0.44, s * 0.55, 3)
    fs(ctx, "wood", 3)


def speaker(ctx, cx, cy, s, on):
    poly(
        ctx,
        [
            (cx - s * 0.9, cy - s * 0.3), (cx - s * 0.45, cy - s * 0.3), (cx, cy - s * 0.75),
            (cx, cy + s * 0.75), (cx - s * 0.45, cy + s * 0.3), (cx - s * 0.9, cy + s * 0.3),
        ],
    )
    fs(ctx, "white", 4)
    if on:
        for r in (0.45, 0.8):
            ctx.arc(cx + s * 0.1, cy, s * r, -0.8, 0.8)
            d.stroke(ctx, d.OUTLINE, 9)
            ctx.arc(cx + s * 0.1, cy, s * r, -0.8, 0.8)
            d.stroke(ctx, "white", 5)
    else:
        for a, b in (((0.25, -0.4), (0.95, 0.4)), ((0.25, 0.4), (0.95, -0.4))):
            line(ctx, [(cx + s * a[0], cy + s * a[1]), (cx + s * b[0], cy + s * b[1])], d.OUTLINE, 11)
            line(ctx, [(cx + s * a[0], cy + s * a[1]), (cx + s * b[0], cy + s * b[1])], "red", 6)


def icon_button(ctx, w, h, rnd, icon, color):
    d.round_button(ctx, w, h, color)
    cx, cy, s = w / 2, h / 2, min(w, h) * 0.3
    if icon == "gear":
        gear(ctx, cx, cy, s * 1.05)
    elif icon == "home":
        house_icon(ctx, cx, cy + s * 0.1, s)
    elif icon == "sound_on":
        speaker(ctx, cx, cy, s, True)
    elif icon == "sound_off":
        speaker(ctx, cx, cy, s, False)
    elif icon == "check":
        check_mark(ctx, cx, cy, s)
    elif icon == "cross":
        cross(ctx, cx, cy, s)
    elif icon == "play":
        poly(ctx, [(cx - s * 0.6, cy - s * 0.85), (cx + s * 0.9, cy), (cx - s * 0.6, cy + s * 0.85)])
        fs(ctx, "white", 5)


def check_mark(ctx, cx, cy, s):
    pts = [(cx - s * 0.8, cy), (cx - s * 0.2, cy + s * 0.6), (cx + s * 0.9, cy - s * 0.6)]
    line(ctx, pts, d.OUTLINE, s * 0.5)
    line(ctx, pts, "white", s * 0.3)


def cross(ctx, cx, cy, s):
    for a, b in (((-0.65, -0.65), (0.65, 0.65)), ((-0.65, 0.65), (0.65, -0.65))):
        pts = [(cx + s * a[0], cy + s * a[1]), (cx + s * b[0], cy + s * b[1])]
        line(ctx, pts, d.OUTLINE, s * 0.5)
        line(ctx, pts, "white", s * 0.3)


def pill_button(ctx, w, h, rnd, color, icon):
    d.button_base(ctx, w, h, color, r=h * 0.4)
    cx, cy = w / 2, h * 0.45
    if icon == "check":
        check_mark(ctx, cx, cy, h * 0.3)
    else:
        cross(ctx, cx, cy, h * 0.3)


def popup_bg(ctx, w, h, rnd):
    veil = d.cairo.LinearGradient(0, 0, 0, h)
    veil.add_color_stop_rgba(0, *d.rgb("night"), 0.88)
    veil.add_color_stop_rgba(1, *d.rgb("navy"), 0.88)
    ctx.rectangle(0, 0, w, h)
    fill(ctx, veil)
    for _ in range(40):
        d.snowflake(ctx, rnd.uniform(0, w), rnd.uniform(0, h), rnd.uniform(5, 12), "white", alpha=0.25)
    rrect(ctx, 12, 12, w - 24, h - 24, 30)
    d.stroke(ctx, "ice", 10)
    rrect(ctx, 24, 24, w - 48, h - 48, 24)
    d.stroke(ctx, "white", 3, 0.6)


def exit_text(ctx, w, h, rnd):
    d.fit_text(ctx, "Leave the game?", w / 2, h / 2, w - 20, 76, fill_c="white", stroke_c=d.OUTLINE, lw=10)


def hint_hand(ctx, w, h, rnd):
    """A pointing hand whose fingertip is at (0.3 w, top edge): its anchor (0.3, 1)."""
    tip_x = w * 0.3
    fw = w * 0.2
    # index finger straight up
    rrect(ctx, tip_x - fw / 2, 2, fw, h * 0.55, fw / 2)
    fs(ctx, "skin", 5)
    # the fist with three curled fingers and the thumb
    rrect(ctx, tip_x - fw * 0.6, h * 0.4, w * 0.62, h * 0.42, 26)
    fs(ctx, "skin", 5)
    for i in range(3):
        rrect(ctx, tip_x + fw * 0.45 + i * fw * 0.78 - fw * 0.4, h * 0.42, fw * 0.78, h * 0.2, fw * 0.38)
        fs(ctx, "skin", 4)
    ctx.move_to(tip_x - fw * 0.55, h * 0.55)
    ctx.curve_to(tip_x - fw * 1.4, h * 0.5, tip_x - fw * 1.5, h * 0.68, tip_x - fw * 0.5, h * 0.72)
    fs(ctx, "skin", 4)
    # a cuff so it reads as a hand, not a blob
    rrect(ctx, tip_x - fw * 0.5, h * 0.8, w * 0.55, h * 0.18, 10)
    fs(ctx, "red", 5)
    rrect(ctx, tip_x - fw * 0.5, h * 0.8, w * 0.55, h * 0.07, 6)
    fs(ctx, "snow", 4)
    # fingernail
    rrect(ctx, tip_x - fw * 0.28, 8, fw * 0.56, fw * 0.5, 5)
    fill(ctx, "white", 0.6)


def ring(ctx, w, h, rnd):
    r = min(w, h) / 2 - 10
    circle(ctx, w / 2, h / 2, r)
    d.stroke(ctx, d.OUTLINE, 14)
    circle(ctx, w / 2, h / 2, r)
    d.stroke(ctx, "gold", 9)
    circle(ctx, w / 2, h / 2, r)
    d.stroke(ctx, "yellow", 3)
    for i in range(4):
        a = i * math.pi / 2 + math.pi / 4
        d.star_path(ctx, w / 2 + r * math.cos(a), h / 2 + r * math.sin(a), 12)
        fs(ctx, "white", 3)


def arrow(ctx, w, h, rnd):
    """A fat arrow pointing down; its tip is the bottom centre (its anchor's foot)."""
    cx = w / 2
    pts = [
        (cx - w * 0.2, 4), (cx + w * 0.2, 4), (cx + w * 0.2, h * 0.5), (w - 5, h * 0.5), (cx, h - 2),
        (5, h * 0.5), (cx - w * 0.2, h * 0.5),
    ]
    poly(ctx, pts)
    fs(ctx, d.vgrad(0, h, "yellow", "orange"), 5)
    rrect(ctx, cx - w * 0.1, 12, w * 0.08, h * 0.38, 4)
    fill(ctx, "white", 0.5)


TABLE = {
    "Btn_setting.png": entry(100, 100, icon_button, icon="gear", color="blue"),
    "Btn_Menu.png": entry(100, 100, icon_button, icon="home", color="orange"),
    "Btn_sound_on.png": entry(100, 100, icon_button, icon="sound_on", color="green"),
    "Btn_sound_off.png": entry(100, 100, icon_button, icon="sound_off", color="grey"),
    "Tv_PopupBG.png": entry(700, 520, popup_bg),
    # yes at (812, 544) and no at (812, 384): 160 apart, so 120 tall buttons
    "UP_ExitYes.png": entry(180, 120, pill_button, color="green", icon="check"),
    "UP_ExitNo.png": entry(180, 120, pill_button, color="red", icon="cross"),
    "Up_TextExitPopup.png": entry(900, 120, exit_text),
    "Hand_Indication.png": entry(150, 190, hint_hand),
    "Round_indication.png": entry(150, 150, ring),
    "arrow.png": entry(90, 120, arrow),
}
