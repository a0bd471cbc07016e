"""The app's icons for the browser's home screen (the web app manifest).

The Christmas house's snowman under a starry night sky, at the sizes browsers
ask for. A "maskable" icon may be cut to any shape down to a circle of 80 % of
its width, so its sky fills the whole square and the snowman stays in that
circle; the plain icons are rounded squares with the snowman filling more.
"""

from . import draw as d
from .draw import rrect
from .navigation import house_snowman, night_sky
from .table import entry

# The snowman picture's own box (the Christmas house draws it at 110 x 165).
SNOWMAN = (110, 165)


def app_icon(ctx, w, h, rnd, maskable=False):
    if maskable:
        night_sky(ctx, rnd, w, h, stars=int(w / 12))
    else:
        rrect(ctx, 0, 0, w, h, w * 0.18)
        ctx.clip()
        night_sky(ctx, rnd, w, h, stars=int(w / 16))
    d.snow_ground(ctx, rnd, 0, w, h * 0.8, h * 0.2)
    # The snowman's height: 60 % of the icon inside a maskable one's safe circle.
    tall = h * (0.6 if maskable else 0.74)
    k = tall / SNOWMAN[1]
    ctx.save()
    ctx.translate(w / 2 - SNOWMAN[0] * k / 2, h * (0.84 if maskable else 0.9) - tall)
    ctx.scale(k, k)
    house_snowman(ctx, *SNOWMAN, rnd)
    ctx.restore()


TABLE = {
    "FrostFable_icon_192.png": entry(192, 192, app_icon),
    "FrostFable_icon_512.png": entry(512, 512, app_icon),
    "FrostFable_icon_maskable_512.png": entry(512, 512, app_icon, maskable=True),
}
