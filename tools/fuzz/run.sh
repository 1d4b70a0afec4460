#!/usr/bin/env bash
# Builds the libFuzzer targets of the zip-pack, packed-file and player readers with clang under
# AddressSanitizer and UBSan, seeds them with real packs (a ZIP64 one among them), packed files and
# players, and runs each one.
#
#   tools/fuzz/run.sh [seconds per target, default 30]
set -euo pipefail
seconds=${1:-30}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/fuzz

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DQOR_SANITIZE=ON -DQOR_FUZZERS=ON -DQOR_TOOLS=ON \
  -DQOR_TESTS=OFF -DQOR_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target fuzz_zip_pack fuzz_packed_file fuzz_player qorlzo

seeds=$(mktemp -d)
trap 'rm -rf "$seeds"' EXIT
mkdir -p "$seeds/content/sub" "$seeds/zip" "$seeds/packed" "$seeds/player"
printf '<a><b value="1"/></a>\n' > "$seeds/content/doc.xml"
head -c 3000 /dev/zero > "$seeds/content/sub/zeros.bin"
(cd "$seeds/content" && zip -q -0 "$seeds/zip/stored.zip" doc.xml && zip -q -r "$seeds/zip/deflated.zip" . &&
  zip -q -P fuzzing "$seeds/zip/encrypted.zip" doc.xml && zip -q -r -fz "$seeds/zip/zip64.zip" .)
"$build/tools/qorlzo" "$seeds/content/doc.xml" "$seeds/packed/doc.lzo"
"$build/tools/qorlzo" -1 "$seeds/content/sub/zeros.bin" "$seeds/packed/zeros.lzo"
cp "$seeds/content/doc.xml" "$seeds/packed/plain.xml"
cp "$root/tests/fixtures/services/odd_players.xml" "$seeds/player/players.xml"
printf '\x03\x00\x00\x00Ann\x00\x00\x00\x3f\x00\x00\x80\x3f\x01\x00\x01\x00\x00\x00\x04\x00\x00\x00life\x05\x00\x00\x00' > "$seeds/player/binary"

# The readers report every bad input on standard error; only the fuzzer's own lines matter here.
"$build/tools/fuzz_zip_pack" -max_total_time="$seconds" -max_len=4096 "$seeds/zip" 2> >(grep -v -E '^(error|warning): ' >&2)
"$build/tools/fuzz_packed_file" -max_total_time="$seconds" -max_len=4096 "$seeds/packed" 2> >(grep -v -E '^(error|warning): ' >&2)
"$build/tools/fuzz_player" -max_total_time="$seconds" -max_len=4096 "$seeds/player" 2> >(grep -v -E '^(error|warning): ' >&2)
