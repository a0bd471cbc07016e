#!/usr/bin/env bash
# Fuzzes each reader, all at once (as many at a time as there are cores, or
# FF_JOBS):
#   scripts/fuzz.sh [SECONDS_EACH] [BUILD_DIR]
# Without BUILD_DIR it builds the libFuzzer targets with clang in build-fuzz/
# (with the assets of FF_ASSETS_DIR when set); the test command passes its
# sanitizer build, which has them too.
# Each fuzzer starts from the real files the game reads (the generated assets
# of build/, or those of BUILD_DIR when there are none), the seeds in fuzz/seeds/
# and every crash ever found (fuzz/crashes/, kept as regression inputs), with
# inputs allowed as large as the largest of them. New crashes land in
# BUILD_DIR/crashes/; add each to fuzz/crashes/NAME/ with its fix. Exits
# non-zero when any fuzzer fails; its figures are in BUILD_DIR/fuzz-logs/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
out=${2:-build-fuzz}
if [ $# -lt 2 ]; then
  CC=clang CXX=clang++ cmake -S . -B "$out" -DFF_FUZZ=ON -DFF_BUILD_TESTS=OFF \
    -DFF_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    ${FF_ASSETS_DIR:+-DFF_ASSETS_DIR="$FF_ASSETS_DIR"}
fi
cores=${FF_JOBS:-$(nproc)}
# The generated assets: build/'s, or those BUILD_DIR uses (made when missing).
assets=build/assets
if [ ! -f "$assets/manifest.json" ]; then
  cmake --build "$out" -j "$cores" --target ff_assets
  assets=$(sed -n 's/^FF_ASSETS_OUT:INTERNAL=//p' "$out/CMakeCache.txt")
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
names=()
for src in fuzz/*_fuzz.cpp; do names+=("$(basename "$src" .cpp)"); done
if [ $# -lt 2 ]; then cmake --build "$out" -j "$cores" --target "${names[@]}"; fi

mkdir -p "$out/crashes" "$out/fuzz-logs"
fuzz_one() {
  local name=$1 corpus=$out/corpus/$1 kind=${1%_fuzz}
  mkdir -p "$corpus"
  for dir in fuzz/seeds/$kind fuzz/crashes/$kind; do
    if [ -d "$dir" ]; then cp -n "$dir"/* "$corpus"/; fi
  done
  seed_files "$name" 2>/dev/null | while read -r f; do cp -n "$f" "$corpus"/; done || true
  local largest max_len
  largest=$(find "$corpus" -type f -printf '%s\n' | sort -n | tail -1)
  max_len=$(( ${largest:-0} > 131072 ? largest : 131072 ))
  local status=0
  "$out/bin/$name" -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=4096 \
    -print_final_stats=1 -artifact_prefix="$out/crashes/$name-" "$corpus" \
    > "$out/fuzz-logs/$name.log" 2>&1 || status=$?
  echo "$status" > "$out/fuzz-logs/$name.status"
}

rm -f "$out"/fuzz-logs/*.status
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$cores" ]; do wait -n || true; done
  fuzz_one "$name" &
done
wait
failed=()
for name in "${names[@]}"; do
  if [ "$(cat "$out/fuzz-logs/$name.status" 2>/dev/null)" != 0 ]; then failed+=("$name"); fi
  log=$out/fuzz-logs/$name.log
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
  echo "$name: ${runs:-?} runs, ${cov:-no coverage line}"
done
if [ ${#failed[@]} -gt 0 ]; then
  for name in "${failed[@]}"; do
    echo "== $name failed; the end of $out/fuzz-logs/$name.log:"
    tail -40 "$out/fuzz-logs/$name.log"
  done
  exit 1
fi
