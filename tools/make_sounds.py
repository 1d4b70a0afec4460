#!/usr/bin/python3
# Makes the game's sound effects and the sound list:
#   Resources/data/share/sound/<name>.ogg       one effect per name the game plays (group "sounds")
#   Resources/data/share/main/other/sound.xml   the groups "music" (the tracks of make_music.py)
#                                               and "sounds" (these effects)
# Every effect is synthesised with sox from short noise bursts rung through narrow band-pass
# filters (the modes of a struck piece of wood, glass or metal) and plain tones, mixed, loudness
# normalised and encoded with oggenc.
# Needs sox and vorbis-tools. Remake with: /usr/bin/python3 tools/make_sounds.py
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio_tools  # noqa: E402
from make_music import TRACKS  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOUND_FOLDER = "Resources/data/share/sound"
SOUND_XML = "Resources/data/share/main/other/sound.xml"
LUFS = -14.0
CEILING = -1.0  # dBFS; short clicks reach it before they reach the loudness


def note(name):
    # "A4" is 440 Hz; sharps as "C#5".
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]] + (1 if "#" in name else 0)
    octave = int(name[-1])
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


# A layer is (start in seconds, gain in dB, sox generator and effects); an effect lists its layers,
# its length and what happens to the mix.
def strike(modes, burst=0.002, noise="whitenoise"):
    # A short burst of noise rung through one band-pass per mode (frequency, bandwidth in Hz,
    # gain in dB): each mode then dies away exponentially, faster for a wider band.
    return [("hit", burst, noise, modes)]


def tone(kind, frequency, length, attack, release, *effects):
    return [("tone", kind, frequency, length, attack, release, effects)]


def wood(frequency):
    # A small block of hard wood: a low mode and two inharmonic upper ones, all short.
    return strike([(frequency, 22, 0), (frequency * 2.61, 40, -7), (frequency * 4.33, 70, -16)])


def glass(frequency, ring=3.0):
    # A bell-like ring: near-harmonic partials that die away slowly, the upper ones sooner.
    return strike([(frequency, ring, 0), (frequency * 2.0, ring * 1.6, -8), (frequency * 3.01, ring * 2.4, -14),
                   (frequency * 4.2, ring * 3.5, -20)])


EFFECTS = {
    # Cells: soft wooden clicks, the filled cell a little lower than the cross.
    "fulltileclick": dict(length=0.12, layers=[(0.0, 0, wood(430))], post=["lowpass", "5000"]),
    "emptytileclick": dict(length=0.11, layers=[(0.0, 0, wood(610))], post=["lowpass", "6000"]),
    # A wrong cell: a muted thud, a low falling tone under a dull knock.
    "errorclick": dict(length=0.26, layers=[
        (0.0, 0, tone("sine", "150-70", 0.24, 0.004, 0.2)),
        (0.0, -6, strike([(180, 45, 0), (410, 90, -8)], burst=0.004, noise="brownnoise"))],
        post=["lowpass", "900"]),
    # A button: a light tick.
    "btnclick": dict(length=0.07, layers=[(0.0, 0, strike([(1900, 90, 0), (3700, 160, -9)], burst=0.001))],
                     post=["highpass", "400"]),
    # Buying: a coin's ding, a short step up to a ringing note.
    "buyclick": dict(length=0.38, layers=[
        (0.0, -4, glass(note("B6"), ring=40)),
        (0.055, 0, glass(note("E7"), ring=9))], post=["highpass", "300"]),
    # A hint flies off: a quick bright sweep with a sparkle at its end.
    "hint": dict(length=0.36, layers=[
        (0.0, -8, tone("sine", "700-1800", 0.22, 0.02, 0.18)),
        (0.16, 0, glass(note("A6"), ring=12)),
        (0.2, -5, glass(note("E7"), ring=14))], post=[]),
    # Stars: each a bright three-note rise, each star starting higher than the one before.
    "star_one": dict(length=0.4, layers=[
        (0.0, -2, glass(note("C6"), 10)), (0.06, -1, glass(note("E6"), 9)), (0.12, 0, glass(note("G6"), 7))], post=[]),
    "star_two": dict(length=0.4, layers=[
        (0.0, -2, glass(note("E6"), 10)), (0.06, -1, glass(note("G6"), 9)), (0.12, 0, glass(note("C7"), 7))], post=[]),
    "star_three": dict(length=0.4, layers=[
        (0.0, -2, glass(note("G6"), 10)), (0.06, -1, glass(note("C7"), 9)), (0.12, 0, glass(note("E7"), 7))], post=[]),
    # A level opens: a soft rising breath of paper with a low wooden knock.
    "levelshow": dict(length=0.4, layers=[
        (0.0, -3, [("noise", "pinknoise", 0.38, 0.2, 0.16, ["bandpass", "1800", "1.2q", "lowpass", "4000"])]),
        (0.2, -6, wood(300))], post=[]),
    # A solved level: a short chime, a rising arpeggio that rings out.
    "levelwin": dict(length=1.6, layers=[
        (0.0, -2, glass(note("C5"), 2.2)), (0.09, -2, glass(note("E5"), 2.2)),
        (0.18, -1, glass(note("G5"), 2.0)), (0.27, 0, glass(note("C6"), 1.8)),
        (0.27, -10, glass(note("E6"), 2.5))], post=["reverb", "30", "50", "60", "reverb", "-w"]),
    # A lost level: a falling two-note phrase, soft and low.
    "levelloose": dict(length=0.62, layers=[
        (0.0, 0, tone("triangle", note("E4"), 0.26, 0.01, 0.2, "lowpass", "1500")),
        (0.22, 0, tone("triangle", note("B3"), 0.38, 0.01, 0.34, "lowpass", "1200"))], post=[]),
    # A purchase went through: two coin rings and a sparkle above them.
    "success_purchase_open": dict(length=0.7, layers=[
        (0.0, -2, glass(note("E6"), 6)), (0.1, 0, glass(note("B6"), 5)), (0.2, -6, glass(note("E7"), 6))],
        post=["reverb", "20", "50", "40", "reverb", "-w"]),
}


def render_layer(layer, length, work, index):
    kind = layer[0]
    path = os.path.join(work, f"layer{index}.wav")
    # The generator runs at the output's rate, so nothing is resampled.
    base = ["-r", audio_tools.RATE, "-c", "1", "-n", "-b", "32"]
    if kind == "hit":
        _, burst, noise, modes = layer
        parts = []
        for number, (frequency, width, gain) in enumerate(modes):
            part = os.path.join(work, f"layer{index}_{number}.wav")
            # Two band-passes in a row make each mode's ring cleaner; the burst's padding is the ring.
            audio_tools.sox(*base, part, "synth", burst, noise, "pad", 0, length, "bandpass", f"{frequency:.2f}",
                            f"{width}h", "bandpass", f"{frequency:.2f}", f"{width}h", "gain", "-n", gain)
            parts.append(part)
        if len(parts) == 1:
            return parts[0]
        audio_tools.sox("-m", *parts, path)
    elif kind == "tone":
        _, wave, frequency, tone_length, attack, release, effects = layer
        frequency = frequency if isinstance(frequency, str) else f"{frequency:.2f}"
        audio_tools.sox(*base, path, "synth", tone_length, wave, frequency, "fade", "q", attack, tone_length,
                        release, *effects)
    else:
        _, noise, noise_length, attack, release, effects = layer
        audio_tools.sox(*base, path, "synth", noise_length, noise, "fade", "q", attack, noise_length, release, *effects)
    return path


def make_effect(name, length, layers, post, work):
    audio_tools.check_name(name)
    parts = []
    for start, gain, description in layers:
        for layer in description:
            rendered = render_layer(layer, length, work, len(parts))
            placed = os.path.join(work, f"placed{len(parts)}.wav")
            tail = length - start - audio_tools.duration(rendered)
            fit = ["pad", start, f"{tail:.5f}"] if tail > 0 else ["pad", start, "trim", 0, length]
            audio_tools.sox(rendered, placed, "gain", "-n", gain, *fit)
            parts.append(placed)
    mix = os.path.join(work, name + "_mix.wav")
    # Headroom first: filters and reverb may overshoot the mix's peak.
    audio_tools.sox(*(["-m"] if len(parts) > 1 else []), *parts, mix, "gain", "-6", *post)
    # The mix is cut to its length with a short fade, so no effect ends in a click.
    shaped = os.path.join(work, name + "_shaped.wav")
    audio_tools.sox(mix, "-c", "1", shaped, "trim", 0, length, "fade", "q", 0, length, min(0.03, length / 3),
                    "gain", "-n", -6)
    final = os.path.join(work, name + ".wav")
    audio_tools.normalise(shaped, final, LUFS, CEILING)
    audio_tools.encode(final, os.path.join(ROOT, SOUND_FOLDER, name + ".ogg"), 4)
    print(f"{name:22} {audio_tools.describe(final)}")


def make_sound_xml():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Made by tools/make_sounds.py: music streams, effects are decoded whole before they play. -->",
             "<sound>", '  <group name="music">']
    for track in TRACKS:
        lines.append(f'    <track name="{track}" path="data/share/sound {track}.ogg"/>')
    lines += ["  </group>", '  <group name="sounds">']
    for name in sorted(EFFECTS):
        lines.append(f'    <fx name="{name}" path="data/share/sound {name}.ogg" streamed="1"/>')
    lines += ["  </group>", "</sound>"]
    with open(os.path.join(ROOT, SOUND_XML), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, SOUND_FOLDER), exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for effect_name, effect in EFFECTS.items():
            make_effect(effect_name, effect["length"], effect["layers"], effect["post"], work)
    make_sound_xml()
