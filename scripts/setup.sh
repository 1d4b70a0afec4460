#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing: with --game only those that building and
# running the game needs, otherwise also those of the tests, benchmarks, fuzzers and content tools.
# Safe to run again: it only calls apt when something on the list is missing.
#
#   scripts/setup.sh [--game]
set -euo pipefail

game_packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libstb-dev
  libopenal-dev libvorbis-dev
  libpugixml-dev zlib1g-dev libminizip-dev liblzo2-dev
  libgl1-mesa-dri libegl-mesa0 libegl1
)
developer_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  zip sox vorbis-tools fonts-dejavu-core python3 python3-pil libxml2-utils
  xvfb xdotool imagemagick x11-utils
)

case "${1:-}" in
  --game) packages=("${game_packages[@]}") ;;
  "") packages=("${game_packages[@]}" "${developer_packages[@]}") ;;
  *) echo "usage: $0 [--game]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${packages[@]}"
