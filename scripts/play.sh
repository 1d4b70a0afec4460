#!/usr/bin/env bash
# Sets up what a fresh Debian 12 machine lacks to build and run the game, builds the game alone
# and starts it with the arguments given.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --game
program=$(scripts/build-game.sh)
exec "$program" "$@"
