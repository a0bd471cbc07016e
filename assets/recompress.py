#!/usr/bin/python3
"""Recompresses the generated PNGs losslessly with optipng, advpng and zopflipng:
smaller downloads, the same pixels when decoded.

    assets/recompress.py --out build/assets --cache build/assets-png-cache [--jobs N]

The PNGs are those of every group in manifest.json (pictures, skeleton pages,
particle textures). Each one's first bytes, as the generator wrote them, name
its entry in the cache: HASH.png keeps those bytes and HASH.RECIPE.png what
the tools made of them, so a PNG drawn again the same way costs a copy, not a
recompression, and a change of RECIPE recompresses everything once.
index.json in the cache names, for every PNG, the entry it came from (the test
that compares decoded pixels reads it).
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
import zlib
from concurrent.futures import ThreadPoolExecutor

# Each tool wins on pictures where the others lose: optipng -o2 picks
# filters and colour type for zlib's deflate, advpng deflates its result again
# with 7-Zip's encoder, zopflipng picks its own filters and colour type and
# deflates with Zopfli, once (more iterations shrink the pictures by a few
# tenths of a percent for twice the time). Each candidate is made from the
# generator's file or from an earlier candidate; a tool that edits its file in
# place works on a copy.
RECIPE = "opti2-adv2-zopfli1"
CANDIDATES = [
    ("optipng", None, ["optipng", "-quiet", "-o2", "-strip", "all", "-out", "{out}", "{in}"]),
    ("advpng", "optipng", ["advpng", "--quiet", "-z", "-2", "{out}"]),
    ("zopflipng", None, ["zopflipng", "-y", "--iterations=1", "{in}", "{out}"]),
]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def downloaded_size(path):
    """The browser's package is served gzip-compressed, so a picture's size
    deflated once more is what it costs to download (a picture of long flat
    runs leaves repetition in its PNG stream that the second deflate takes);
    the file's own size decides between equals."""
    with open(path, "rb") as f:
        data = f.read()
    return len(zlib.compress(data, 9)), len(data)


def small_path(cache, original):
    return os.path.join(cache, f"{original}.{RECIPE}.png")


def recompress(cache, original):
    small = small_path(cache, original)
    if os.path.exists(small):
        return
    kept = os.path.join(cache, original + ".png")
    made = {}
    for name, source, tool in CANDIDATES:
        source = made.get(source, kept)
        out = os.path.join(cache, f"{original}.{name}.png")
        if os.path.exists(out):
            os.remove(out)
        if "{in}" not in tool:
            shutil.copyfile(source, out)
        subprocess.run([arg.format(**{"in": source, "out": out}) for arg in tool], check=True,
                       stdout=subprocess.DEVNULL)
        # A tool that cannot shrink the file may write nothing.
        if os.path.exists(out):
            made[name] = out
    candidates = [kept] + list(made.values())
    best = min(candidates, key=downloaded_size)
    shutil.copyfile(best, small + ".part")
    os.replace(small + ".part", small)
    for path in made.values():
        os.remove(path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    os.makedirs(args.cache, exist_ok=True)
    with open(os.path.join(args.out, "manifest.json")) as f:
        groups = json.load(f)["groups"]
    pngs = sorted(n for names in groups.values() for n in names if n.endswith(".png"))
    index_path = os.path.join(args.cache, "index.json")
    old_index = {}
    if os.path.exists(index_path):
        with open(index_path) as f:
            old_index = json.load(f)

    index = {}
    for name in pngs:
        path = os.path.join(args.out, name)
        now = digest(path)
        before = old_index.get(name)
        # Already recompressed by an earlier run that the generator did not follow.
        if before and os.path.exists(small_path(args.cache, before)) and \
                digest(small_path(args.cache, before)) == now:
            index[name] = before
            continue
        kept = os.path.join(args.cache, now + ".png")
        if not os.path.exists(kept):
            shutil.copyfile(path, kept)
        index[name] = now
    # The largest first, so that the workers finish together.
    originals = sorted(set(index.values()),
                       key=lambda o: -os.path.getsize(os.path.join(args.cache, o + ".png")))
    with ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        list(pool.map(lambda original: recompress(args.cache, original), originals))

    drawn = shipped = 0
    for name, original in index.items():
        small = small_path(args.cache, original)
        drawn += downloaded_size(os.path.join(args.cache, original + ".png"))[0]
        shipped += downloaded_size(small)[0]
        shutil.copyfile(small, os.path.join(args.out, name))
    with open(index_path, "w") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")
    print(f"assets: {len(index)} PNGs recompressed, {(drawn - shipped) / 1e6:.2f} MB smaller deflated",
          flush=True)


if __name__ == "__main__":
    sys.exit(main())
