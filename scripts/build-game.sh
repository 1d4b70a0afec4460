#!/usr/bin/env bash
# Builds what a player needs and nothing else: a Release build without tests, benchmarks, fuzzers
# or tools, of the play target only (the game, or the engine's sample application while there is
# no game). Prints the path of the program to start; the build's own output goes to stderr.
#
#   scripts/build-game.sh [build folder, default build/play]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/play}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOR_TESTS=OFF -DQOR_BENCHMARKS=OFF \
  -DQOR_FUZZERS=OFF -DQOR_TOOLS=OFF >/dev/null
cmake --build "$build" --target play -j "$(nproc)" >&2
cat "$build/play-program"
