#!/usr/bin/env bash
# Fuzzes each reader for a bounded time: scripts/fuzz.sh [SECONDS_EACH]
# Each starts from the real files the game reads (the generated assets of
# build/, or of build-fuzz/ when there is none) and the seeds in fuzz/seeds/,
# with inputs allowed as large as the largest of them.
# Crashes are written to build-fuzz/crashes/; turn each into a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFF_FUZZ=ON -DFF_BUILD_TESTS=OFF -DFF_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
assets=build/assets
if [ ! -f "$assets/manifest.json" ]; then
  cmake --build build-fuzz -j "$(nproc)" --target ff_assets
  assets=build-fuzz/assets
fi
# The generated files each fuzzer starts from.
seed_files() {
  case "$1" in
    font_fuzz) ls "$assets"/*.ttf ;;
    picture_fuzz) ls -S "$assets"/*.png | sed -n '1,4p;$p' ;;  # the largest four and the smallest
    more_games_fuzz) ls "$assets"/more_games.json ;;
    particle_plist_fuzz) ls "$assets"/*.plist ;;
    skeleton_json_fuzz) ls "$assets"/Level_Screen_Christmas.json "$assets"/Christmas_Gift_Particle.json ;;
    skeleton_atlas_fuzz) ls "$assets"/*.atlas ;;
  esac
}
mkdir -p build-fuzz/crashes
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  cmake --build build-fuzz -j "$(nproc)" --target "$name"
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/${name%_fuzz}
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  seed_files "$name" 2>/dev/null | while read -r f; do cp -n "$f" "$corpus"/; done
  largest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -1)
  max_len=$(( ${largest:-0} > 131072 ? largest : 131072 ))
  build-fuzz/bin/"$name" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 \
    -artifact_prefix=build-fuzz/crashes/ "$corpus"
done
