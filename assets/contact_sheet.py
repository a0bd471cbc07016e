"""python3 assets/contact_sheet.py PICTURE_DIR SHEET_DIR: contact sheets of every picture.

Each sheet is a grid of thumbnails on a checkerboard (so transparency shows) with the
file name under each; pictures are grouped by name prefix so an area reads together.
"""

import math
import pathlib
import sys

try:
    import cairo
except ImportError:
    sys.path.append("/usr/lib/python3/dist-packages")
    import cairo

CELL_W, CELL_H, THUMB = 200, 190, 160
COLS, ROWS = 8, 6


def _checker(ctx, x, y, w, h):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.86, 0.88, 0.92)
    ctx.fill()
    ctx.set_source_rgb(0.76, 0.79, 0.85)
    step = 10
    for j in range(int(h // step) + 1):
        for i in range(int(w // step) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * step, y + j * step, min(step, w - i * step), min(step, h - j * step))
    ctx.fill()


def _label(ctx, s, cx, y, max_w):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    size = 11
    ctx.set_font_size(size)
    while ctx.text_extents(s).width > max_w and size > 6:
        size -= 0.5
        ctx.set_font_size(size)
    ext = ctx.text_extents(s)
    ctx.move_to(cx - ext.width / 2 - ext.x_bearing, y)
    ctx.set_source_rgb(0.1, 0.1, 0.1)
    ctx.show_text(s)


def make_sheets(pic_dir, sheet_dir):
    pic_dir, sheet_dir = pathlib.Path(pic_dir), pathlib.Path(sheet_dir)
    sheet_dir.mkdir(parents=True, exist_ok=True)
    files = sorted(pic_dir.glob("*.png"))
    per = COLS * ROWS
    pages = math.ceil(len(files) / per)
    for page in range(pages):
        chunk = files[page * per : (page + 1) * per]
        surface = cairo.ImageSurface(cairo.FORMAT_RGB24, COLS * CELL_W, ROWS * CELL_H)
        ctx = cairo.Context(surface)
        ctx.set_source_rgb(1, 1, 1)
        ctx.paint()
        for k, f in enumerate(chunk):
            x, y = (k % COLS) * CELL_W, (k // COLS) * CELL_H
            _checker(ctx, x + 20, y + 6, THUMB, THUMB)
            img = cairo.ImageSurface.create_from_png(str(f))
            w, h = img.get_width(), img.get_height()
            s = min(THUMB / w, THUMB / h, 1.0)
            ctx.save()
            ctx.translate(x + 20 + (THUMB - w * s) / 2, y + 6 + (THUMB - h * s) / 2)
            ctx.scale(s, s)
            ctx.set_source_surface(img, 0, 0)
            ctx.paint()
            ctx.restore()
            _label(ctx, f"{f.name} {w}x{h}", x + CELL_W / 2, y + THUMB + 22, CELL_W - 6)
        surface.write_to_png(str(sheet_dir / f"sheet_{page + 1:02d}.png"))
    return pages


def make_one(pic_dir, out, names, max_h=300):
    """One picture of chosen files side by side (big ones shrunk), for close looks."""
    pathlib.Path(out).parent.mkdir(parents=True, exist_ok=True)
    imgs = [cairo.ImageSurface.create_from_png(str(pathlib.Path(pic_dir) / n)) for n in names]
    scales = [min(1.0, max_h / i.get_height()) for i in imgs]
    w = int(sum(i.get_width() * s + 10 for i, s in zip(imgs, scales))) + 10
    h = int(max(i.get_height() * s for i, s in zip(imgs, scales))) + 20
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    ctx = cairo.Context(surface)
    _checker(ctx, 0, 0, w, h)
    x = 10
    for img, scale in zip(imgs, scales):
        ctx.save()
        ctx.translate(x, 10)
        ctx.scale(scale, scale)
        ctx.set_source_surface(img, 0, 0)
        ctx.paint()
        ctx.restore()
        x += img.get_width() * scale + 10
    surface.write_to_png(str(out))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: contact_sheet.py PICTURE_DIR SHEET_DIR [NAME...]")
    if len(sys.argv) > 3:
        make_one(sys.argv[1], pathlib.Path(sys.argv[2]) / "closeup.png", sys.argv[3:])
    else:
        print(f"{make_sheets(sys.argv[1], sys.argv[2])} sheets written")
