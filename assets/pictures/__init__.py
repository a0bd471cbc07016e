"""Every picture of the game, drawn with cairo.

picture_names() lists every picture file the game can ask for; generate() writes
them all as straight-alpha RGBA PNGs into one folder. Each area module holds a
TABLE of name -> Entry (size, drawing function, parameters); see README.md.
"""

import multiprocessing
import pathlib
import random

from . import (app_icon, card_gift, cleaning, decoration, hidden_object, more_games, navigation, overlay,
               parental_gate)
from .draw import new_canvas

_MODULES = (navigation, overlay, cleaning, decoration, card_gift, hidden_object, more_games, parental_gate,
            app_icon)


def _table():
    table = {}
    for module in _MODULES:
        for name, entry in module.TABLE.items():
            if name in table:
                raise ValueError(f"picture {name} is defined twice")
            table[name] = entry
    return table


TABLE = _table()


def picture_names():
    return sorted(TABLE)


def render(name):
    """Draws one picture and returns its cairo surface."""
    entry = TABLE[name]
    surface, ctx = new_canvas(entry.w, entry.h)
    # Seeded by the name so every run draws the same bytes.
    entry.fn(ctx, entry.w, entry.h, random.Random(name), **entry.params)
    surface.flush()
    return surface


def _write(job):
    name, out_dir = job
    render(name).write_to_png(str(pathlib.Path(out_dir) / name))
    return name


def generate(out_dir, jobs=2):
    out_dir = pathlib.Path(out_dir)
    out_dir.mkdir(parents=True, exist_ok=True)
    # Big pictures first so the workers finish together.
    names = sorted(TABLE, key=lambda n: -TABLE[n].w * TABLE[n].h)
    work = [(n, str(out_dir)) for n in names]
    if jobs <= 1:
        for job in work:
            _write(job)
        return
    with multiprocessing.get_context("fork").Pool(jobs) as pool:
        for _ in pool.imap_unordered(_write, work, chunksize=4):
            pass
