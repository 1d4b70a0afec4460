#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything and runs every test twice: a normal build
# and one under AddressSanitizer and UndefinedBehaviorSanitizer (any report fails the run).
# Then checks a player's build from a clean clone, fuzzes every reader of player and content files
# (tools/fuzz/targets.txt) and runs the benchmarks once, printing their figures. Any compiler
# warning fails the builds.
#
#   scripts/test.sh --quick   one normal build and its tests, nothing installed, no fuzzing, no
#                             benchmarks: the edit-build-test loop
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
case "${1:-}" in
  --quick) quick=true ;;
  "") ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=2 MESA_SHADER_CACHE_DISABLE=true
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0
# The leak scan does not follow the thread-local blocks it would learn of through __tls_get_addr:
# with the GL libraries loaded, g++ 12's runtime finds a bogus one there and its tracer crashes
# (signal 11) after the tests have passed.
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0

summary=$(mktemp)
stages=$(mktemp)
trap 'rm -f "$summary" "$stages"' EXIT

# Each stage's wall time goes to the closing lines, so a slow run shows where its time went.
stage_started=$SECONDS
stage_name=""
stage() {
  [ -n "$stage_name" ] && printf '%6ds  %s\n' $((SECONDS - stage_started)) "$stage_name" >> "$stages"
  stage_name=$1
  stage_started=$SECONDS
  [ -n "$stage_name" ] && echo "== $stage_name ($(date -u +%H:%M:%S))"
  return 0
}

# The names of the tests in a CTest log that failed and then passed on their second try.
passed_on_a_retry() {
  awk '/Test +#[0-9]+: / {
         name = $0
         sub(/^.*Test +#[0-9]+: /, "", name)
         sub(/ \.+.*$/, "", name)
         if ($0 ~ /\*\*\*/) failed[name] = 1
         else if ($0 ~ / Passed / && name in failed) print name
       }' "$1"
}

run_suite() {
  local build=$1
  shift
  cmake -S . -B "$build" -G Ninja -DQOR_WERROR=ON "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  # Tests that compare game time with the wall clock run alone, after the others. The parallel run
  # gives each test one try, but for those labelled "retry" (tests/CMakeLists.txt): the sound
  # captures can be upset by a fully loaded machine, so a test of theirs that fails gets one more
  # try, alone in its process, and is named below when only that try passed; a real fault fails twice.
  # A test still running after five minutes has hung: it fails with its name instead of stalling the run.
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -E 'RealTime' -LE retry --timeout 300 | tee -a "$summary"
  local log status=0
  log=$(mktemp)
  ctest --test-dir "$build" --output-on-failure -j "$jobs" -E 'RealTime' -L retry --repeat until-pass:2 --timeout 300 |
    tee -a "$summary" "$log" || status=$?
  local retried
  retried=$(passed_on_a_retry "$log")
  rm -f "$log"
  if [ -n "$retried" ]; then
    echo "Passed only on a retry:"
    echo "$retried" | sed 's/^/  /'
  fi
  [ "$status" -eq 0 ] || exit "$status"
  ctest --test-dir "$build" --output-on-failure -R 'RealTime' --timeout 300 | tee -a "$summary"
}

if $quick; then
  stage "normal build, without the benchmarks"
  run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_BENCHMARKS=OFF
else
  stage "packages"
  scripts/setup.sh
  stage "normal build"
  run_suite build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_BENCHMARKS=ON
  stage "sanitizer build"
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DQOR_SANITIZE=ON -DQOR_BENCHMARKS=OFF

  stage "a player's build from a clean clone"
  scripts/check-play-build.sh

  stage "fuzzing the readers of untrusted files, 20 s each, side by side"
  tools/fuzz/run.sh 20

  stage "benchmarks"
  for benchmark in build/release/benchmarks/*Benchmark; do
    [ -x "$benchmark" ] && timeout 600 "$benchmark"
  done
fi
stage ""
cat "$stages"

# One closing line for the builds, from CTest's own counts.
awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
     END { printf "%d passed, %d failed\n", total - failed, failed }' "$summary"
