"""Skeletons: Spine 3.8 JSON, a libGDX text atlas and its page PNG for each skeleton."""

import hashlib
import os

from . import gift_sparkle, spine, village

SKELETONS = {"Level_Screen_Christmas": (village, 2048), "Christmas_Gift_Particle": (gift_sparkle, 512)}


def names():
    return sorted(f"{base}{ext}" for base in SKELETONS for ext in (".json", ".atlas", ".png"))


def generate(out_dir, jobs):
    del jobs  # two skeletons, drawn in well under a second each
    for base, (module, page_width) in SKELETONS.items():
        regions = module.regions()
        spine.write_atlas(out_dir, base, regions, page_width)
        sizes = {name: (s.get_width(), s.get_height()) for name, s in regions.items()}
        with open(os.path.join(out_dir, f"{base}.png"), "rb") as f:
            digest = hashlib.sha1(f.read()).hexdigest()[:16]
        with open(os.path.join(out_dir, f"{base}.json"), "w") as f:
            f.write(module.build(sizes).to_json(digest))
    return names()
