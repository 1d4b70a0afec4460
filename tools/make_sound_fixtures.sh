#!/usr/bin/env bash
# Makes the Ogg Vorbis test sounds under tests/fixtures/platform/: sine tones of 1.5 s in mono and
# stereo at 22050, 44100 and 48000 Hz (tone_<channels>_<rate>.ogg), a 0.2 s click shorter than one
# streaming chunk (click_mono_44100.ogg) and a four-channel tone (tone_quad_44100.ogg).
# Tones come from sox, the encoding from oggenc. Remake with: tools/make_sound_fixtures.sh
set -euo pipefail

out="$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures/platform"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

tone() {  # name channels rate seconds
    local name=$1 channels=$2 rate=$3 seconds=$4
    sox -R -D -n -r "$rate" -c "$channels" -b 16 -e signed-integer -t wavpcm "$work/$name.wav" synth "$seconds" sine 440 vol 0.5
    # A fixed serial number keeps the output the same from run to run.
    oggenc --quiet --quality 0 --serial 1 -o "$out/$name.ogg" "$work/$name.wav"
}

for rate in 22050 44100 48000; do
    tone "tone_mono_$rate" 1 "$rate" 1.5
    tone "tone_stereo_$rate" 2 "$rate" 1.5
done
tone click_mono_44100 1 44100 0.2
tone tone_quad_44100 4 44100 0.5
