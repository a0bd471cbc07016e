#!/usr/bin/env bash
# Peak resident memory of the game against a bare SDL2 + GL ES 2 program on
# the same driver, for two builds in one run:
#
#   bench/screens/memory.sh OLD_BUILD NEW_BUILD ASSETS
#
# The card with the colouring pushed over it, coloured with a stroke a
# second for a minute of game time (the desktop program, headless); the
# tour of every screen at its busy moment in one process
# (ff_screen_frames_bench, each screen started once for its fixed count of
# frames; the minimum time below only holds for an older build whose
# benchmark ran for one); the bare program (ff_bare_gl, built with the new
# build). Figures are the peak resident size (/usr/bin/time's %M).
set -euo pipefail
old=$(realpath "$1"); new=$(realpath "$2"); assets=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strokes=$(realpath "$(dirname "$0")/strokes.txt")
peak() { /usr/bin/time -f %M -o "$work/peak" "$@" > /dev/null 2>&1; echo $(($(cat "$work/peak") / 1024)); }
bare=$(peak "$new/bin/ff_bare_gl")
echo "bare SDL2 + GLES2 program: $bare MB"
for build in "$old" "$new"; do
  mkdir -p "$work/w"
  card=$(peak "$build/bin/frostfable" --headless --seed 3 --scene Christmas_Card_Tintora \
    --script "$strokes" --until 60 --writable "$work/w/" --assets "$assets")
  tour=$(FF_ASSETS=$assets LP_NUM_THREADS=1 peak "$build/bin/ff_screen_frames_bench" \
    --benchmark_min_time=0.2)
  echo "$build: card and colouring $card MB (+$((card - bare))), tour of every screen $tour MB (+$((tour - bare)))"
done
