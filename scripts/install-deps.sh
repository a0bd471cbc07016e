#!/usr/bin/env bash
# Installs the Debian packages FrostFable needs to build, test and play.
set -euo pipefail
packages=(
  build-essential cmake pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-mixer-dev libgles-dev libegl-dev libgl1-mesa-dri
  libstb-dev nlohmann-json3-dev libpugixml-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libsfml-dev
  python3 python3-cairo librsvg2-bin espeak-ng lame sox
  fonts-comic-neue fonts-eurofurence fonts-quicksand
  xvfb xauth default-jdk-headless
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
