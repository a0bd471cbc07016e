"""The parental gate's pictures: the question card, its answer buttons and its close button.

The card is 680 x 460 about the screen's centre: its title band is at the top, the
question (at design y 470) and the four 130 x 100 answer buttons (150 apart at y 290)
stand on its cream face, and the 90 x 90 close button sits on its top right corner at
(830, 592). It is drawn like the more-games backdrop, the buttons like the game's others.
"""

from . import draw as d
from .draw import fill_stroke as fs, rrect
from .more_games import night_card
from .overlay import icon_button
from .table import entry


def card(ctx, w, h, rnd):
    night_card(ctx, w, h)
    for _ in range(14):
        d.snowflake(ctx, rnd.uniform(40, w - 40), rnd.uniform(30, 70), rnd.uniform(4, 8), "white", alpha=0.3)
    d.text(ctx, "For grown-ups", w / 2, 50, 44, "gold", d.OUTLINE, 8)
    rrect(ctx, 34, 90, w - 68, h - 122, 26)
    fs(ctx, d.vgrad(90, h - 32, "#fffaf0", "#f5e3bd"), 5)
    d.fit_text(ctx, "The right answer opens a page outside the game.", w / 2, h - 62, w - 120, 24,
               fill_c=d.OUTLINE, stroke_c=None)


def answer(ctx, w, h, rnd):
    d.button_base(ctx, w, h, "blue", r=h * 0.36)


TABLE = {
    "PG_Panel.png": entry(680, 460, card),
    "PG_Answer.png": entry(130, 100, answer),
    "PG_Close.png": entry(90, 90, icon_button, icon="cross", color="red"),
}
