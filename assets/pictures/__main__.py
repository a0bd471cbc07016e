"""python3 -m assets.pictures OUT_DIR [JOBS]: writes every picture into OUT_DIR."""

import os
import sys
import time

from . import generate, picture_names

if len(sys.argv) < 2:
    sys.exit("usage: python3 -m assets.pictures OUT_DIR [JOBS]")
jobs = int(sys.argv[2]) if len(sys.argv) > 2 else (os.cpu_count() or 2)
start = time.monotonic()
generate(sys.argv[1], jobs)
print(f"{len(picture_names())} pictures in {time.monotonic() - start:.1f} s with {jobs} workers")
