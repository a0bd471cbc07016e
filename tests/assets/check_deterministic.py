"""Generating the assets again gives byte-identical files (pictures are left to their own
package's checks, since they take the longest to draw).

    check_deterministic.py SOURCE_DIR ASSETS_DIR
"""

import filecmp
import json
import os
import subprocess
import sys
import tempfile

GROUPS = "sounds,particles,skeletons,fonts,data"


def main():
    source, assets = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as fresh:
        subprocess.run([sys.executable, "-B", os.path.join(source, "assets", "generate.py"), "--out", fresh,
                        "--only", GROUPS, "--jobs", str(os.cpu_count() or 1)], check=True)
        with open(os.path.join(fresh, "manifest.json")) as f:
            files = json.load(f)["files"]
        _, mismatch, errors = filecmp.cmpfiles(fresh, assets, files, shallow=False)
    if mismatch or errors:
        sys.exit(f"differ from {assets}: {mismatch + errors}")
    print(f"{len(files)} files identical")


if __name__ == "__main__":
    main()
