#!/usr/bin/env bash
# Fuzzes each parser for a bounded time: scripts/fuzz.sh [SECONDS_EACH]
# Crashes are written to build-fuzz/crashes/; turn each into a regression test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DFF_FUZZ=ON -DFF_BUILD_TESTS=OFF -DFF_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
mkdir -p build-fuzz/crashes
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  cmake --build build-fuzz -j "$(nproc)" --target "$name"
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  seeds=fuzz/seeds/${name%_fuzz}
  [ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
  build-fuzz/bin/"$name" -max_total_time="$seconds" -artifact_prefix=build-fuzz/crashes/ "$corpus"
done
