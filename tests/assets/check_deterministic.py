"""Generating the assets again gives byte-identical files (pictures are left to their own
package's checks, since they take the longest to draw). A PNG the asset build recompressed
is compared with what the generator wrote, which PNG_CACHE's index names by its hash.

    check_deterministic.py SOURCE_DIR ASSETS_DIR [PNG_CACHE]
"""

import filecmp
import hashlib
import json
import os
import subprocess
import sys
import tempfile

GROUPS = "sounds,particles,skeletons,fonts,data"


def recompressed_from(cache):
    index = os.path.join(cache, "index.json")
    if not os.path.exists(index):
        return {}
    with open(index) as f:
        return json.load(f)


def digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    source, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, "-B", os.path.join(source, "assets", "generate.py"), "--out", fresh,
                        "--only", GROUPS, "--jobs", str(os.cpu_count() or 1)], check=True)
        with open(os.path.join(fresh, "manifest.json")) as f:
            files = json.load(f)["files"]
        _, mismatch, errors = filecmp.cmpfiles(fresh, assets, files, shallow=False)
        drawn = recompressed_from(sys.argv[3]) if len(sys.argv) > 3 else {}
        mismatch = [name for name in mismatch if drawn.get(name) != digest(os.path.join(fresh, name))]
    if mismatch or errors:
        sys.exit(f"differ from {assets}: {mismatch + errors}")
    print(f"{len(files)} files identical")


if __name__ == "__main__":
    main()
