"""The more-games panel of the title screen.

Rows are 764 x 150: the title label sits at y 118 and the icon (120 x 120) at
(75, 80) inside a row, the play button at (row width - 100, 55). The backdrop
is 960 x 720 so the list (at (130, 90), 530 high) and the close button at
(937, 683) stand on it.
"""

from . import draw as d
from .draw import fill, fill_stroke as fs, rrect
from .overlay import icon_button
from .table import entry
from .things import draw_thing

APP_ICONS = ["snowman", "sled", "gingerbread man", "penguin", "ice skate", "cookie"]
APP_COLOURS = ["sky", "red", "orange", "blue", "purple", "green"]


def night_card(ctx, w, h):
    """The night-blue card with an icy rim that the title's panels stand on."""
    rrect(ctx, 6, 6, w - 12, h - 12, 40)
    fs(ctx, d.vgrad(0, h, "#2f5fae", "navy"), 8)
    rrect(ctx, 22, 22, w - 44, h - 44, 30)
    d.stroke(ctx, "ice", 5)


def backdrop(ctx, w, h, rnd):
    night_card(ctx, w, h)
    for _ in range(30):
        d.snowflake(ctx, rnd.uniform(30, w - 30), rnd.uniform(30, h - 30), rnd.uniform(5, 10), "white", alpha=0.25)
    d.text(ctx, "More Games", w / 2, 44, 52, "gold", d.OUTLINE, 8)


def row(ctx, w, h, rnd):
    rrect(ctx, 4, 4, w - 8, h - 8, 30)
    fs(ctx, d.vgrad(0, h, "#fffaf0", "#f5e3bd"), 5)
    rrect(ctx, 14, 14, 122, 122, 24)
    fill(ctx, "white", 0.8)


def app_icon(ctx, w, h, rnd, thing, color):
    rrect(ctx, 4, 4, w - 8, h - 8, 26)
    fs(ctx, d.vgrad(0, h, d.shade(color, 1.4), color), 5)
    draw_thing(ctx, thing, w / 2, h / 2, w * 0.72)


def play(ctx, w, h, rnd):
    d.button_base(ctx, w, h, "green", r=h * 0.42)
    d.fit_text(ctx, "PLAY", w / 2, h * 0.45, w * 0.7, h * 0.5, fill_c="white")


TABLE = {
    "NT_MA_BG.png": entry(960, 720, backdrop),
    "NT_MA_Panel.png": entry(764, 150, row),
    "NT_MA_close.png": entry(80, 80, icon_button, icon="cross", color="red"),
    "NT_MA_play.png": entry(140, 70, play),
}
for _n, (_thing, _col) in enumerate(zip(APP_ICONS, APP_COLOURS), start=1):
    TABLE[f"NT_MA_Icon_{_n}.png"] = entry(120, 120, app_icon, thing=_thing, color=_col)
