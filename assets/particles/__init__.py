"""Particle descriptions in the XML plist format particle editors write.

Each description names its texture in textureFileName (written beside it) and also embeds
it as textureImageData (base64 of a gzipped PNG), so a reader can use either.
"""

import base64
import gzip
import os
import plistlib

from . import textures
from .effects import EFFECTS


def names():
    return sorted([*EFFECTS, *textures.TEXTURES])


def _plist(desc, texture_png):
    data = {key: float(value) for key, value in desc.items() if key != "textureFileName"}
    data["textureFileName"] = desc["textureFileName"]
    # mtime 0 keeps the gzip bytes, and so the file, identical from run to run.
    data["textureImageData"] = base64.b64encode(gzip.compress(texture_png, mtime=0)).decode("ascii")
    return plistlib.dumps(data, fmt=plistlib.FMT_XML, sort_keys=True)


def generate(out_dir, jobs):
    del jobs  # a few kilobytes of work: not worth a process pool
    pngs = {name: textures.png_bytes(name) for name in textures.TEXTURES}
    for name, png in pngs.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(png)
    for name, desc in EFFECTS.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(_plist(desc, pngs[desc["textureFileName"]]))
    return names()
