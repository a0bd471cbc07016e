#!/usr/bin/env bash
# Screenshots of every real screen at three moments (1.0 s, 3.0 s, 4.5 s,
# the busy touches of each screen in between), for comparing two builds:
#
#   bench/screens/screenshots.sh OLD/bin/frostfable build/assets /tmp/old
#   bench/screens/screenshots.sh build/bin/frostfable build/assets /tmp/new
#   /usr/bin/python3 bench/screens/compare.py /tmp/old /tmp/new
set -euo pipefail
bin=$(realpath "$1"); assets=$(realpath "$2"); out=$3
mkdir -p "$out"
while read -r scene level touches; do
  name=$scene$([ "$level" != 0 ] && echo "_$level" || true)
  dir=$out/$name
  mkdir -p "$dir/w"
  {
    echo "1.0 screenshot a.png"
    if [ -n "$touches" ]; then echo "$touches" | tr ';' '\n'; fi
    echo "3.0 screenshot b.png"
    echo "4.5 screenshot c.png"
    echo "4.5 dump d.json"
  } | sort -n -s -k1,1 > "$dir/s.txt"
  level_arg=()
  [ "$level" != 0 ] && level_arg=(--level "$level")
  (cd "$dir" && "$bin" --headless --scene "$scene" "${level_arg[@]}" --until 4.6 --script s.txt \
    --writable w/ --seed 3 --assets "$assets" > out.txt 2>&1)
done <<'SCREENS'
Main_Screen 0 3.2 tap 528 165
Level_Screen 0
Christmas_Level_Screen 0
HiddenLevelScreen 0
Christmas_Bedroom_Clean 0 2.5 tap 60 708
Christmas_BedroomCleanDecoreView 0 2.5 tap 952 541
RoomClean 0 2.5 tap 60 708
Room_Decoration 0 2.5 tap 952 541
Christmas_GiftView 0 2.5 drag 218 253 550 200 0.5;3.6 tap 555 300
Christmas_SnowManDecoreView 0 2.5 tap 952 541
Christmas_SnowTreeDecoreView 0 2.5 tap 952 541
Christmas_CardView 0 2.5 tap 60 708
Christmas_Card_Tintora 0 2.5 drag 400 400 600 450 0.5
HiddenObject 1 2.5 tap 60 708
HiddenObject 2
HiddenObject 3
SCREENS
