#!/usr/bin/env bash
# Builds the libFuzzer targets of tools/fuzz/targets.txt with clang under AddressSanitizer and
# UBSan, seeds each with the shipped content and the test fixtures its line names (the zip-pack
# and packed-file readers with packs and packed files made here) and runs them side by side, each
# for the given time. A target that finds a fault leaves the input under build/fuzz/findings/ and
# fails the run; every target's output is in build/fuzz/logs/, and what it learnt stays in
# build/fuzz/corpus/ for the next run.
#
#   tools/fuzz/run.sh [seconds per target, default 20] [target ...]
#   QOR_FUZZ_JOBS=n   targets run at once (default: half the cores, at least 1)
#   QOR_BUILD_JOBS=n  compile jobs (default: all the cores)
#   QOR_FUZZ_KEEP_GOING=1  a target goes on after a finding (libFuzzer's fork mode), so that one
#                     run collects them all; the run still fails when any was found
set -euo pipefail
seconds=${1:-20}
shift || true
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz
list=$root/tools/fuzz/targets.txt
jobs=${QOR_FUZZ_JOBS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(grep -oE '^fuzz_[a-z0-9_]+' "$list")
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=ON \
  -DQOR_FUZZERS=ON -DQOR_TOOLS=ON -DQOR_TESTS=OFF -DQOR_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "${QOR_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}" qorlzo | grep -E 'error|warning|FAILED' || true
for target in "${targets[@]}"; do
  [ -x "$build/tools/$target" ] || { echo "$target was not built" >&2; exit 1; }
done

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
# The targets' temporary folders go with the seeds, also those of a target that died.
export TMPDIR=$seeds/tmp
mkdir -p "$TMPDIR"
mkdir -p "$build/logs" "$build/findings"
for target in "${targets[@]}"; do
  mkdir -p "$seeds/$target"
  patterns=()
  read -r -a patterns < <(grep -E "^$target( |$)" "$list" | cut -s -d' ' -f2-) || true
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2086  # the patterns are globs
    for file in $root/$pattern; do
      [ -f "$file" ] && cp "$file" "$seeds/$target/$(echo "${file#"$root"/}" | tr / _)"
    done
  done
done

# The packs and packed files of the archive readers.
mkdir -p "$seeds/content/sub"
printf '<a><b value="1"/></a>\n' > "$seeds/content/doc.xml"
head -c 3000 /dev/zero > "$seeds/content/sub/zeros.bin"
if [ -d "$seeds/fuzz_zip_pack" ]; then
  (cd "$seeds/content" && zip -q -0 "$seeds/fuzz_zip_pack/stored.zip" doc.xml && zip -q -r "$seeds/fuzz_zip_pack/deflated.zip" . &&
    zip -q -P fuzzing "$seeds/fuzz_zip_pack/encrypted.zip" doc.xml && zip -q -r -fz "$seeds/fuzz_zip_pack/zip64.zip" .)
fi
if [ -d "$seeds/fuzz_packed_file" ]; then
  "$build/tools/qorlzo" "$seeds/content/doc.xml" "$seeds/fuzz_packed_file/doc.lzo"
  "$build/tools/qorlzo" -1 "$seeds/content/sub/zeros.bin" "$seeds/fuzz_packed_file/zeros.lzo"
  cp "$seeds/content/doc.xml" "$seeds/fuzz_packed_file/plain.xml"
fi
if [ -d "$seeds/fuzz_player" ]; then
  printf '\x03\x00\x00\x00Ann\x00\x00\x00\x3f\x00\x00\x80\x3f\x01\x00\x01\x00\x00\x00\x04\x00\x00\x00life\x05\x00\x00\x00' \
    > "$seeds/fuzz_player/binary"
fi

# The element and attribute names of the seeds make each target's dictionary, with the tokens of
# xml.dict: the readers compare names inside pugixml, where the fuzzer cannot see the comparisons.
for target in "${targets[@]}"; do
  grep -ohaE '<[A-Za-z_][A-Za-z0-9_:.-]*|[A-Za-z_][A-Za-z0-9_:.-]*="' "$seeds/$target"/* 2>/dev/null |
    sort -u | head -400 | sed -e 's/\\/\\\\/g' -e 's/"/\\"/g' -e 's/^/"/' -e 's/$/"/' > "$seeds/$target.dict" || true
  grep -v '^#' "$root/tools/fuzz/xml.dict" >> "$seeds/$target.dict"
done

# One target: its corpus, grown from the seeds, which stay as they are. The loaders
# report every bad input on standard error, which is closed; libFuzzer keeps its own. An input
# still running after 10 s has hung and is a finding; a merely slow one is the machine's load
# (a busy disk under the savers' sync), so libFuzzer keeps no slow units.
run_one() {
  local target=$1 corpus=$build/corpus/$1 going=()
  mkdir -p "$corpus"
  rm -f "$build/findings/$target-"*
  [ "${QOR_FUZZ_KEEP_GOING:-0}" = 1 ] && going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1)
  if "$build/tools/$target" "${going[@]}" -max_total_time="$seconds" -timeout=10 -report_slow_units=60 -rss_limit_mb=1536 -close_fd_mask=3 \
       -print_final_stats=1 -artifact_prefix="$build/findings/$target-" -dict="$seeds/$target.dict" "$corpus" "$seeds/$target" \
       > "$build/logs/$target.log" 2>&1; then
    if compgen -G "$build/findings/$target-*" >/dev/null; then
      echo "$target: FOUND $(ls "$build/findings/$target-"* | wc -l) inputs, see $build/findings" >&2
      return 1
    fi
    echo "$target: $(grep -oE '^Done [0-9]+ runs' "$build/logs/$target.log" | grep -oE '[0-9]+') runs, nothing found"
  else
    echo "$target: FAILED, see $build/logs/$target.log" >&2
    grep -E '^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)' "$build/logs/$target.log" | head -8 >&2
    return 1
  fi
}
export -f run_one
export build seeds seconds
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one {}'
