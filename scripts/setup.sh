#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the content tools need.
# Safe to run again: it only calls apt when something on the list is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libstb-dev
  libopenal-dev libvorbis-dev
  libpugixml-dev zlib1g-dev libminizip-dev liblzo2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgl1-mesa-dri libegl-mesa0 libegl1
  clang libclang-rt-14-dev
  zip sox vorbis-tools fonts-dejavu-core python3 python3-pil libxml2-utils
)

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
