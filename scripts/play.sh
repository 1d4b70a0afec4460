#!/usr/bin/env bash
# Sets up what a fresh Debian 12 machine lacks to build and run the game, builds the game alone
# and starts it with the arguments given. The game opens a window, so it needs a display: without
# one (no DISPLAY or WAYLAND_DISPLAY, and no SDL_VIDEODRIVER chosen) it says so and exits with 1.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${SDL_VIDEODRIVER:-}" ]]; then
  echo "scripts/play.sh: there is no display to show the game on (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
  echo "Start it from a desktop session, or build it alone with scripts/build-game.sh." >&2
  exit 1
fi
scripts/setup.sh --game
program=$(scripts/build-game.sh)
# The game reads its Resources folder from the folder it starts in: the repository's.
exec "$program" "$@"
