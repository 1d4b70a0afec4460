#!/usr/bin/env bash
# Makes the Ogg Vorbis test sounds under tests/fixtures/platform/: sine tones of 1.5 s in mono and
# stereo at 22050, 44100 and 48000 Hz (tone_<channels>_<rate>.ogg), a 0.2 s click shorter than one
# streaming chunk (click_mono_44100.ogg) and a four-channel tone (tone_quad_44100.ogg); and the
# music check's pair under tests/fixtures/content/music/: a loop that starts, stops and joins
# itself cleanly (a 50 Hz tone of whole periods from silence, clean_loop.ogg) and one with an
# offset that ends on its crest (offset_and_step.ogg).
# Tones come from sox, the encoding from oggenc. Remake with: tools/make_sound_fixtures.sh
set -euo pipefail

fixtures="$(cd "$(dirname "$0")/.." && pwd)/tests/fixtures"
out="$fixtures/platform"
music="$fixtures/content/music"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$music"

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

# Music is encoded at quality 4, as the game's is; lower qualities blur a loop's edges.
loop() {  # name seconds effects...
    local name=$1 seconds=$2
    shift 2
    sox -R -D -n -r 44100 -c 2 -b 16 -e signed-integer -t wavpcm "$work/$name.wav" synth "$seconds" "$@"
    oggenc --quiet --quality 4 --serial 1 -o "$music/$name.ogg" "$work/$name.wav"
}
loop clean_loop 1 sine 50 vol 0.3
loop offset_and_step 0.9025 sine 100 vol 0.3 dcshift 0.05
