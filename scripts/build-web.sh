#!/usr/bin/env bash
# Builds FrostFable for the browser with Debian's emscripten:
#   scripts/build-web.sh [BUILD_DIR]          (default build-web)
# The page is then the folder BUILD_DIR/web; any static file server serves it:
#   cd build-web/web && python3 -m http.server 8000    # then open http://localhost:8000/
# FF_ASSETS_DIR=DIR reuses assets another build generated (build/assets);
# without it the assets are generated in BUILD_DIR. FF_WERROR=ON makes
# warnings errors, as the test command does.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
# emscripten's JavaScript tools use Debian's acorn, which a Node.js from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
assets=()
[ -n "${FF_ASSETS_DIR:-}" ] && assets=(-DFF_ASSETS_DIR="$(realpath "$FF_ASSETS_DIR")")
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DFF_BUILD_TESTS=OFF -DFF_BUILD_BENCH=OFF \
  -DFF_WERROR="${FF_WERROR:-OFF}" "${assets[@]}"
cmake --build "$out" -j "${FF_JOBS:-$(nproc)}" --target frostfable_web frostfable_web_page frostfable_web_offline
