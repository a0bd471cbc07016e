#!/usr/bin/env bash
# Headless speed of the card colouring with strokes, as times real time:
# a minute of game time with a stroke a second (the desktop program,
# headless, start-up included), five runs of each build in turn, medians.
#
#   bench/screens/speed.sh OLD_BUILD NEW_BUILD ASSETS
set -euo pipefail
old=$(realpath "$1"); new=$(realpath "$2"); assets=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
strokes=$(realpath "$(dirname "$0")/strokes.txt")
run() {
  mkdir -p "$work/w"
  /usr/bin/time -f %e -o "$work/wall" "$1/bin/frostfable" --headless --seed 3 \
    --scene Christmas_Card_Tintora --script "$strokes" --until 60 --writable "$work/w/" \
    --assets "$assets" > /dev/null 2>&1
  cat "$work/wall"
}
declare -A walls
for _ in 1 2 3 4 5; do
  for build in "$old" "$new"; do walls[$build]+="$(run "$build") "; done
done
for build in "$old" "$new"; do
  median=$(echo "${walls[$build]}" | tr ' ' '\n' | grep . | sort -n | sed -n 3p)
  echo "$build: 60 s of colouring in $median s, $(echo "60 / $median" | bc)x real time"
done
