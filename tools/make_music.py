#!/usr/bin/python3
# Makes the game's music, the tracks of the group "music" in sound.xml:
#   Resources/data/share/sound/<track>.ogg
# Each track is composed here as MIDI (python3-mido): a chord progression under a pad, a piano
# that breaks the chords, a melody drawn from the chords with a fixed seed so that it does not
# repeat for the whole track, a bass and light percussion. fluidsynth renders it with the General
# MIDI sound font (fluid-soundfont-gm); sox takes out the offset (a high-pass), cuts one loop and
# normalises it; oggenc encodes it. The loop is rendered three times in a row and the middle one
# kept, so the notes that ring over the loop point are in the track's start; it is cut where both
# channels are near silence and its start cross-fades from what follows its end, so the track
# starts, stops and joins its own end without a click (tools/check_music.py, also a ctest).
# Needs python3-mido, fluidsynth, fluid-soundfont-gm, sox and vorbis-tools.
# Remake with: /usr/bin/python3 tools/make_music.py   (then tools/make_sounds.py for sound.xml)
import array
import os
import random
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import audio_tools  # noqa: E402
import check_music  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOUND_FOLDER = "Resources/data/share/sound"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"
TICKS = 480  # per beat
LUFS = -20.0  # music sits under the effects
CEILING = -1.5
HIGH_PASS = 20  # Hz: below the lowest bass note (E1, 41 Hz); takes out the sound font's offset
QUIET_SEARCH = 0.05  # seconds before the bar line searched for the loop's cut
CROSS_FADE = 0.1  # seconds

# General MIDI programs (0-based) and the percussion channel.
PIANO, WARM_PAD, STRINGS, ACOUSTIC_BASS, CELESTA = 0, 89, 49, 32, 8
DRUMS = 9
KICK, SIDE_STICK, CLOSED_HAT, SHAKER, RIDE_BELL = 36, 37, 42, 70, 53

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch(name):
    # "C4" is MIDI 60; sharps and flats as "F#3", "Bb2".
    value = NOTE_NAMES[name[0]] + name.count("#") - name.count("b")
    return value + 12 * (int(name[-1]) + 1)


def chord(root, kind):
    # Pitch classes of a chord over its root: the tones a melody may rest on.
    intervals = {"maj": (0, 4, 7), "min": (0, 3, 7), "maj7": (0, 4, 7, 11), "min7": (0, 3, 7, 10),
                 "dom7": (0, 4, 7, 10), "sus2": (0, 2, 7), "add9": (0, 4, 7, 14)}[kind]
    return [pitch(root) + step for step in intervals]


# A track: its tempo, metre, key scale (pitch classes), progression (one chord a bar) and how
# its parts play. Each progression runs twice with different melodies, so the tune does not repeat.
PIECES = {
    "music1": dict(
        title="Morning paper", tempo=84, beats=4, seed=1801,
        scale=[0, 2, 4, 5, 7, 9, 10],  # F major
        progression=[("F3", "maj7"), ("A2", "min7"), ("Bb2", "maj7"), ("C3", "sus2"),
                     ("D3", "min7"), ("Bb2", "maj7"), ("G2", "min7"), ("C3", "dom7"),
                     ("F3", "add9"), ("D3", "min7"), ("Bb2", "maj7"), ("A2", "min7"),
                     ("G2", "min7"), ("Bb2", "maj7"), ("C3", "sus2"), ("C3", "dom7")],
        repeats=2, melody_range=(pitch("A4"), pitch("F5") + 2), style="arpeggio"),
    "music2": dict(
        title="Evening ink", tempo=90, beats=3, seed=2707,
        scale=[0, 2, 4, 5, 7, 9, 11],  # C major, leaning on A minor
        progression=[("A2", "min7"), ("F2", "maj7"), ("C3", "add9"), ("G2", "sus2"),
                     ("A2", "min7"), ("D3", "min7"), ("F2", "maj7"), ("E2", "min7"),
                     ("F2", "maj7"), ("G2", "sus2"), ("E2", "min7"), ("A2", "min7"),
                     ("D3", "min7"), ("G2", "sus2"), ("C3", "maj7"), ("E2", "min7"),
                     ("F2", "maj7"), ("D3", "min7"), ("G2", "sus2"), ("A2", "min7"),
                     ("F2", "maj7"), ("C3", "add9"), ("D3", "min7"), ("E2", "min7")],
        repeats=2, melody_range=(pitch("E4"), pitch("E5") + 2), style="waltz"),
}
TRACKS = sorted(PIECES)


class Part:
    # The notes of one instrument as (start tick, length in ticks, pitch, velocity).
    def __init__(self, channel, program, volume, pan=64):
        self.channel, self.program, self.volume, self.pan = channel, program, volume, pan
        self.notes = []

    def add(self, start, length, note, velocity):
        self.notes.append((int(start), max(1, int(length)), note, max(1, min(127, int(velocity)))))


def melody_for(piece, random_source, bars):
    # One note a beat or two half beats; chord tones on the first beat of a bar, scale steps
    # between, phrases of four bars that rise and fall back, a long note at each phrase's end.
    low, high = piece["melody_range"]
    beats = piece["beats"]
    scale = [note for note in range(low, high + 1) if note % 12 in piece["scale"]]
    notes = []
    current = scale[len(scale) // 2]
    for bar, (root, kind) in enumerate(bars):
        tones = {note % 12 for note in chord(root, kind)}
        phrase_bar = bar % 4
        start = bar * beats * TICKS
        if phrase_bar == 3:
            # The phrase rests on a chord tone near where the melody is.
            target = min((n for n in scale if n % 12 in tones), key=lambda n: abs(n - current))
            notes.append((start, TICKS * (beats - 1), target, 70))
            current = target
            continue
        beat = 0.0
        while beat < beats:
            length = random_source.choice([1.0, 1.0, 0.5, 1.5] if beat + 1.5 <= beats else [1.0, 0.5])
            length = min(length, beats - beat)
            if beat == 0.0:
                candidates = [n for n in scale if n % 12 in tones and abs(n - current) <= 5] or \
                             [min((n for n in scale if n % 12 in tones), key=lambda n: abs(n - current))]
                current = random_source.choice(candidates)
            else:
                # Mostly steps; the first half of a phrase leans upward, the second downward.
                lean = 1 if phrase_bar < 2 else -1
                step = random_source.choice([lean, lean, -lean, 2 * lean, 0])
                index = max(0, min(len(scale) - 1, scale.index(current) + step))
                current = scale[index]
            if random_source.random() < 0.12 and beat > 0:
                beat += length  # a breath
                continue
            accent = 78 if beat == 0 else 64
            notes.append((start + beat * TICKS, length * TICKS * 0.95, current, accent + random_source.randint(-6, 6)))
            beat += length
    return notes


def compose(piece):
    random_source = random.Random(piece["seed"])
    beats = piece["beats"]
    bar_ticks = beats * TICKS
    bars = piece["progression"] * piece["repeats"]
    pad = Part(1, WARM_PAD, 52, 40)
    strings = Part(2, STRINGS, 44, 88)
    piano = Part(0, PIANO, 90, 64)
    lead = Part(3, PIANO, 127, 70)
    bass = Part(4, ACOUSTIC_BASS, 74, 64)
    drums = Part(DRUMS, 0, 92, 64)
    last = len(bars) - 1
    for bar, (root, kind) in enumerate(bars):
        start = bar * bar_ticks
        notes = chord(root, kind)
        # The pad holds the chord an octave up; strings double its upper tones in the second half.
        for note in notes:
            pad.add(start, bar_ticks, note + 12, 54)
        if bar >= len(piece["progression"]) // 2:
            for note in notes[1:]:
                strings.add(start, bar_ticks, note + 12, 40)
        # The loop's last bar thins out, so little rings over the loop point.
        if bar == last:
            bass.add(start, bar_ticks * 0.8, notes[0] - 12, 60)
            piano.add(start, TICKS * 2, notes[0] + 12, 44)
            continue
        bass.add(start, TICKS * (2 if beats == 4 else 3) * 0.95, notes[0] - 12, 72)
        if beats == 4:
            bass.add(start + 2 * TICKS, TICKS * 1.9, notes[0] - 12 + 7, 60)
        if piece["style"] == "arpeggio":
            pattern = [0, 1, 2, 3, 2, 1, 2, 3] if len(notes) > 3 else [0, 1, 2, 1, 2, 1, 0, 1]
            for step, index in enumerate(pattern):
                piano.add(start + step * TICKS / 2, TICKS * 0.9, notes[index % len(notes)] + 12,
                          44 + (8 if step % 2 == 0 else 0) + random_source.randint(-4, 4))
        else:
            piano.add(start, TICKS * 0.95, notes[0], 52)
            for beat in (1, 2):
                for note in notes[1:]:
                    piano.add(start + beat * TICKS, TICKS * 0.8, note + 12, 36 + random_source.randint(-3, 3))
        # Light percussion: a shaker on the half beats, a soft kick and side stick, a ride bell now and then.
        for half in range(beats * 2):
            drums.add(start + half * TICKS / 2, TICKS / 4, SHAKER, (38 if half % 2 == 0 else 26) + random_source.randint(-4, 4))
        drums.add(start, TICKS / 2, KICK, 46)
        drums.add(start + (2 if beats == 4 else 1) * TICKS, TICKS / 2, SIDE_STICK, 30)
        if bar % 4 == 3:
            drums.add(start + (beats - 1) * TICKS, TICKS, RIDE_BELL, 28)
    # The melody starts in the second bar and sits out the loop's last bar.
    for start, length, note, velocity in melody_for(piece, random_source, bars[1:-1]):
        lead.add(start + bar_ticks, length, note, velocity)
    return [piano, pad, strings, lead, bass, drums], len(bars) * bar_ticks


def write_midi(parts, loop_ticks, copies, tempo, beats, path):
    import mido

    midi = mido.MidiFile(ticks_per_beat=TICKS)
    conductor = mido.MidiTrack()
    conductor.append(mido.MetaMessage("set_tempo", tempo=mido.bpm2tempo(tempo)))
    conductor.append(mido.MetaMessage("time_signature", numerator=beats, denominator=4))
    midi.tracks.append(conductor)
    for part in parts:
        track = mido.MidiTrack()
        if part.channel != DRUMS:
            track.append(mido.Message("program_change", channel=part.channel, program=part.program))
        track.append(mido.Message("control_change", channel=part.channel, control=7, value=part.volume))
        track.append(mido.Message("control_change", channel=part.channel, control=10, value=part.pan))
        track.append(mido.Message("control_change", channel=part.channel, control=91, value=70))
        events = []
        for copy in range(copies):
            for start, length, note, velocity in part.notes:
                at = start + copy * loop_ticks
                events.append((at + length, 0, note, 0))
                events.append((at, 1, note, velocity))
        now = 0
        for at, is_on, note, velocity in sorted(events):
            kind = "note_on" if is_on else "note_off"
            track.append(mido.Message(kind, channel=part.channel, note=note, velocity=velocity, time=at - now))
            now = at
        # Silence after the last copy lets everything ring out.
        track.append(mido.MetaMessage("end_of_track", time=copies * loop_ticks + 4 * TICKS * beats - now))
        midi.tracks.append(track)
    midi.save(path)


def quiet_cut(frames):
    # The frame of a stretch (interleaved stereo) where it and the frame before it are nearest
    # silence in both channels: a track that starts and ends there starts and stops without a click.
    def loudness_at(frame):
        return max(abs(value) for value in frames[2 * frame - 2:2 * frame + 2])
    return min(range(1, len(frames) // 2), key=loudness_at)


def cut_loop(filtered, loop_samples, target):
    # The middle copy, moved back to a quiet frame up to QUIET_SEARCH before its bar line (so the
    # downbeat stays whole). Its first CROSS_FADE fades from the third copy's start, which
    # follows the loop's last frame in the render, into its own: the copies are not the same
    # sample for sample, and so the track joins its own end as smoothly as the render runs on.
    search = int(QUIET_SEARCH * audio_tools.RATE)
    # The loop's last frame and the third copy's frame that follows it, which becomes its first.
    end = 2 * loop_samples - search + quiet_cut(audio_tools.read_frames(filtered, 2 * loop_samples - search, search + 1))
    start = end - loop_samples
    fade = int(CROSS_FADE * audio_tools.RATE)
    own = audio_tools.read_frames(filtered, start, fade)
    following = audio_tools.read_frames(filtered, end, fade)
    head = array.array("f", (following[i] + (own[i] - following[i]) * (i // 2) / fade for i in range(2 * fade)))
    head_file = target + ".head.wav"
    body_file = target + ".body.wav"
    audio_tools.write_frames(head, head_file)
    audio_tools.sox(filtered, body_file, "trim", f"{start + fade}s", f"{loop_samples - fade}s")
    audio_tools.sox(head_file, body_file, target)


def make_track(name, piece, work):
    audio_tools.check_name(name)
    parts, loop_ticks = compose(piece)
    midi = os.path.join(work, name + ".mid")
    write_midi(parts, loop_ticks, 3, piece["tempo"], piece["beats"], midi)
    rendered = os.path.join(work, name + "_rendered.wav")
    audio_tools.run("fluidsynth", "-n", "-i", "-q", "-r", audio_tools.RATE, "-g", "0.6", "-F", rendered,
                    SOUND_FONT, midi)
    # The filter runs over the whole render, so its settling lies in the first copy, not in the loop.
    filtered = os.path.join(work, name + "_filtered.wav")
    audio_tools.high_pass(rendered, filtered, HIGH_PASS)
    # The tempos give a whole number of samples a beat, so the loop is a whole number of samples.
    samples_per_beat = audio_tools.RATE * 60 // piece["tempo"]
    assert samples_per_beat * piece["tempo"] == audio_tools.RATE * 60, "pick a tempo that divides 2646000"
    loop_samples = loop_ticks // TICKS * samples_per_beat
    loop = os.path.join(work, name + "_loop.wav")
    cut_loop(filtered, loop_samples, loop)
    final = os.path.join(work, name + ".wav")
    audio_tools.normalise(loop, final, LUFS, CEILING)
    encoded = os.path.join(ROOT, SOUND_FOLDER, name + ".ogg")
    audio_tools.encode(final, encoded, 4)
    faults = check_music.faults_of(encoded)
    if faults:
        raise SystemExit("\n".join(faults))
    worst = max(max(figure["seam"], figure["first"], figure["last"]) for figure in check_music.measure(encoded))
    print(f"{name:8} {piece['title']:14} {audio_tools.describe(final)}  largest edge step {worst:.4f}")


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, SOUND_FOLDER), exist_ok=True)
    with tempfile.TemporaryDirectory() as work_folder:
        for track_name in TRACKS:
            make_track(track_name, PIECES[track_name], work_folder)
