#!/usr/bin/env bash
# Installs the Debian packages FrostFable needs to build, test and play, and the
# npm packages of the browser tests.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev nlohmann-json3-dev libpugixml-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev
  python3 python3-cairo python3-fonttools librsvg2-bin optipng advancecomp zopfli espeak-ng lame sox
  fonts-comic-neue fonts-eurofurence fonts-quicksand
  xvfb xauth xdotool default-jdk-headless
  emscripten chromium
)
# Node.js runs emscripten's tools and the browser tests; a machine that
# already has one (with its npm) keeps it.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

# From the npm registry, each as pinned by its lock file: the browser tests'
# driver (puppeteer-core never downloads a browser: the tests use Debian's
# chromium) and Workbox's build tools, which list the files of the offline worker.
for dir in tests/web hosts/web/offline; do
  npm_dir="$(dirname "$0")/../$dir"
  if [ "$npm_dir/package-lock.json" -nt "$npm_dir/node_modules/.package-lock.json" ]; then
    npm ci --prefix "$npm_dir" --ignore-scripts --no-audit --no-fund
  fi
done
