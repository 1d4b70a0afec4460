#!/usr/bin/env bash
# Checks a player's build from a clean clone of the committed tree: scripts/build-game.sh (what
# scripts/play.sh builds) must build the game's program and nothing of the tests, benchmarks,
# fuzzers or tools. The packages are taken as installed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

git clone --quiet --local "$root" "$work/clone"
cd "$work/clone"
program=$(scripts/build-game.sh build/play 2>"$work/build.log") || { cat "$work/build.log" >&2; exit 1; }

failed=0
if compgen -G "game/app/*.cpp" >/dev/null; then expected=build/play/nonogram; else expected=build/play/examples/qor_sample_app; fi
if [ "$program" != "$PWD/$expected" ] || [ ! -x "$program" ]; then
  echo "play build: expected the program $expected, got '$program'" >&2
  failed=1
fi
# Every file the build made is in ninja's log; none may belong to a test, benchmark, fuzzer or tool.
extra=$(awk 'NR > 1 { print $4 }' build/play/.ninja_log | sort -u |
  grep -E '(^|/)(tests|benchmarks|tools)/|(^|/)tests_|Benchmark|gtest|gmock|fuzz_|qorlzo' || true)
if [ -n "$extra" ]; then
  echo "play build: built what a player does not need:" >&2
  echo "$extra" >&2
  failed=1
fi
# Nor may the build know such targets at all.
targets=$(ninja -C build/play -t targets all | cut -d: -f1 |
  grep -E '^(tests_|qor_test_support|fuzz_|qorlzo)|Benchmark' || true)
if [ -n "$targets" ]; then
  echo "play build: configured targets a player does not need:" >&2
  echo "$targets" >&2
  failed=1
fi
[ "$failed" -eq 0 ] && echo "play build: $(basename "$program") alone, $(awk 'NR > 1' build/play/.ninja_log | wc -l) files built"
exit "$failed"
