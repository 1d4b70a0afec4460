#!/usr/bin/python3
# Checks that the music plays without clicks: for each track of the group "music" in sound.xml
# (or each Ogg file given), decoded as the game hears it,
#   - the mean of each channel (an offset, which turns every start and stop into a click) is
#     under 0.005 of full scale;
#   - the step from the last sample to the first (the track joining its own end) and the steps from
#     silence to the first sample and from the last sample to silence (the playlist starts each
#     track after a pause and stops it at its end) are under 0.01 of full scale in each channel.
# Needs oggdec (Debian vorbis-tools) and the standard library. Run with:
#   /usr/bin/python3 tools/check_music.py Resources        (the shipped music)
#   /usr/bin/python3 tools/check_music.py track.ogg ...    (given files)
# Prints one line per fault and ends with 1 on any.
import array
import os
import subprocess
import sys
import tempfile
import wave
import xml.etree.ElementTree as ElementTree

SOUNDS = "data/share/main/other/sound.xml"
MAX_MEAN = 0.005
MAX_STEP = 0.01
FULL_SCALE = 32768.0


def music_files(root):
    # The tracks of the group "music"; their paths are resource names "<group folder> <file>".
    tree = ElementTree.parse(os.path.join(root, SOUNDS))
    files = []
    for group in tree.getroot().iter("group"):
        if group.get("name") != "music":
            continue
        for track in group:
            folder, _, name = track.get("path", "").partition(" ")
            files.append(os.path.join(root, folder, name))
    return files


def decode(path):
    # The 16-bit samples of each channel.
    with tempfile.TemporaryDirectory() as work:
        decoded = os.path.join(work, "decoded.wav")
        subprocess.run(["oggdec", "--quiet", "-o", decoded, path], check=True)
        with wave.open(decoded, "rb") as sound:
            channels = sound.getnchannels()
            samples = array.array("h", sound.readframes(sound.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    return [samples[channel::channels] for channel in range(channels)]


def measure(path):
    # Per channel: the mean, the step at the loop seam, the first and the last sample (full scale 1).
    figures = []
    for samples in decode(path):
        if not samples:
            continue
        figures.append({"mean": sum(samples) / len(samples) / FULL_SCALE,
                        "seam": abs(samples[-1] - samples[0]) / FULL_SCALE,
                        "first": abs(samples[0]) / FULL_SCALE,
                        "last": abs(samples[-1]) / FULL_SCALE})
    return figures


def faults_of(path):
    figures = measure(path)
    if not figures:
        return [f"{path}: no samples"]
    faults = []
    for channel, figure in enumerate(figures):
        where = f"{path}: channel {channel}"
        if abs(figure["mean"]) >= MAX_MEAN:
            faults.append(f"{where}: mean {figure['mean']:+.4f}, an offset (at most {MAX_MEAN} allowed)")
        for key, what in (("seam", "the step from the last sample to the first"),
                          ("first", "the step from silence to the first sample"),
                          ("last", "the step from the last sample to silence")):
            if figure[key] >= MAX_STEP:
                faults.append(f"{where}: {what} is {figure[key]:.4f} (under {MAX_STEP} allowed)")
    return faults


def main(arguments):
    if not arguments:
        print("usage: check_music.py RESOURCES | FILE.ogg ...", file=sys.stderr)
        return 2
    files = music_files(arguments[0]) if os.path.isdir(arguments[0]) else arguments
    faults = []
    for path in files:
        if not os.path.isfile(path):
            faults.append(f"{path}: no such file")
            continue
        faults += faults_of(path)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
