#!/usr/bin/python3
"""Generates every asset the game loads, flat into one folder, plus manifest.json.

    assets/generate.py --out build/assets [--jobs N] [--only sounds,particles]

Each group is a package beside this script exposing names() (pictures: picture_names())
and generate(out_dir, jobs). Output is deterministic: the same sources give the same bytes.
"""

import argparse
import json
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GROUPS = ["pictures", "sounds", "particles", "skeletons", "fonts", "data"]
MANIFEST = "manifest.json"


def load_group(name):
    if not os.path.exists(os.path.join(HERE, name, "__init__.py")):
        return None
    return __import__(name)


def group_names(name, module):
    return list(module.picture_names() if name == "pictures" else module.names())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(HERE, "..", "build", "assets"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--only", default=",".join(GROUPS), help="comma-separated groups to generate")
    args = parser.parse_args()
    only = args.only.split(",")
    unknown = set(only) - set(GROUPS)
    if unknown:
        parser.error(f"unknown groups: {', '.join(sorted(unknown))}")
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    sys.path.insert(0, HERE)

    owner = {}
    for name in [g for g in GROUPS if g in only]:
        module = load_group(name)
        if module is None:
            print(f"assets: skipping {name}: assets/{name} is not there yet", flush=True)
            continue
        started = time.monotonic()
        module.generate(out, args.jobs)
        files = group_names(name, module)
        for f in files:
            if f in owner:
                sys.exit(f"assets: {f} is written by both {owner[f]} and {name}")
            if not os.path.isfile(os.path.join(out, f)):
                sys.exit(f"assets: {name} did not write {f}")
            owner[f] = name
        print(f"assets: {name}: {len(files)} files in {time.monotonic() - started:.1f} s", flush=True)

    manifest_path = os.path.join(out, MANIFEST)
    groups = {}
    if os.path.exists(manifest_path):
        with open(manifest_path) as f:
            groups = json.load(f).get("groups", {})
    for name in GROUPS:
        files = sorted(f for f, g in owner.items() if g == name)
        if name in only:
            # Files an earlier run wrote that the group no longer writes would linger unnoticed.
            for stale in set(groups.get(name, [])) - set(files):
                if os.path.isfile(os.path.join(out, stale)):
                    os.remove(os.path.join(out, stale))
            groups[name] = files
    groups = {name: groups[name] for name in GROUPS if groups.get(name)}
    with open(manifest_path, "w") as f:
        json.dump({"files": sorted(f for files in groups.values() for f in files), "groups": groups}, f, indent=1)
        f.write("\n")

if __name__ == "__main__":
    main()
