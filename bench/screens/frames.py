"""Frame time of every real screen at its busy moment on llvmpipe with one
thread (LP_NUM_THREADS=1), two builds side by side: each screen's
ff_screen_frames_bench runs for the old build and the new one in turn,
ROUNDS times, and the medians of the wall time of a frame are compared.

    /usr/bin/python3 bench/screens/frames.py OLD_BUILD NEW_BUILD ASSETS [ROUNDS]
"""
import csv
import io
import os
import re
import statistics
import subprocess
import sys

old, new, assets = sys.argv[1], sys.argv[2], os.path.realpath(sys.argv[3])
rounds = int(sys.argv[4]) if len(sys.argv) > 4 else 3
env = dict(os.environ, LP_NUM_THREADS="1", FF_ASSETS=assets)


def bench(build, *args):
    return subprocess.run([f"{build}/bin/ff_screen_frames_bench", *args], env=env, check=True,
                          capture_output=True, text=True).stdout


# Names end in how long each is run ("/min_time:1.000", "/iterations:300"),
# which may differ between the builds.
screens = [re.sub(r"/(min_time|iterations):.*", "", line)
           for line in bench(new, "--benchmark_list_tests").split()]
print(f"{'screen':40} {'old ms':>8} {'new ms':>8} {'new/old':>8}")
for screen in screens:
    times = {old: [], new: []}
    for _ in range(rounds):
        for build in (old, new):
            out = bench(build, f"--benchmark_filter=^{screen}/", "--benchmark_format=csv")
            rows = list(csv.DictReader(io.StringIO(out[out.index("name,"):])))
            times[build].append(float(rows[0]["real_time"]))
    a, b = statistics.median(times[old]), statistics.median(times[new])
    print(f"{screen:40} {a:8.2f} {b:8.2f} {b / a:8.2f}", flush=True)
