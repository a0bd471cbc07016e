#!/usr/bin/python3
"""Recompresses the generated pictures losslessly with optipng and advpng:
smaller files to download, the same pixels when decoded.

    assets/recompress.py --out build/assets --cache build/assets-png-cache [--jobs N]

The pictures are those of manifest.json's "pictures" group. Each picture's
first bytes, as the generator wrote them, name its entry in the cache:
HASH.png keeps those bytes and HASH.small.png what the tools made of them, so
a picture drawn again the same way costs a copy, not a recompression.
index.json in the cache names, for every picture, the entry it came from
(the test that compares decoded pixels reads it).
"""

import argparse
import hashlib
import json
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

# optipng -o2 picks the filters and colour type (nearly all that its slower
# levels find, in a fraction of their time); advpng then deflates the result
# again with 7-Zip's encoder, keeping it only when it is smaller.
TOOLS = [["optipng", "-quiet", "-o2", "-strip", "all"], ["advpng", "--quiet", "-z", "-2"]]


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def recompress(cache, original):
    small = os.path.join(cache, original + ".small.png")
    if os.path.exists(small):
        return
    work = os.path.join(cache, original + ".work.png")
    shutil.copyfile(os.path.join(cache, original + ".png"), work)
    for tool in TOOLS:
        subprocess.run(tool + [work], check=True)
    os.replace(work, small)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--cache", required=True)
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args()
    os.makedirs(args.cache, exist_ok=True)
    with open(os.path.join(args.out, "manifest.json")) as f:
        pictures = [n for n in json.load(f)["groups"].get("pictures", []) if n.endswith(".png")]
    index_path = os.path.join(args.cache, "index.json")
    old_index = {}
    if os.path.exists(index_path):
        with open(index_path) as f:
            old_index = json.load(f)

    index = {}
    for name in pictures:
        path = os.path.join(args.out, name)
        now = digest(path)
        before = old_index.get(name)
        # Already recompressed by an earlier run that the generator did not follow.
        if before and os.path.exists(os.path.join(args.cache, before + ".small.png")) and \
                digest(os.path.join(args.cache, before + ".small.png")) == now:
            index[name] = before
            continue
        kept = os.path.join(args.cache, now + ".png")
        if not os.path.exists(kept):
            shutil.copyfile(path, kept)
        index[name] = now
    with ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
        list(pool.map(lambda original: recompress(args.cache, original), sorted(set(index.values()))))

    saved = 0
    for name, original in index.items():
        path = os.path.join(args.out, name)
        small = os.path.join(args.cache, original + ".small.png")
        # The tools keep a file they cannot shrink as it was.
        saved += os.path.getsize(path) - os.path.getsize(small)
        shutil.copyfile(small, path)
    with open(index_path, "w") as f:
        json.dump(index, f, indent=1, sort_keys=True)
        f.write("\n")
    print(f"assets: pictures recompressed, {saved / 1e6:.2f} MB smaller", flush=True)


if __name__ == "__main__":
    sys.exit(main())
