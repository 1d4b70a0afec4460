# The helpers the sound and music generators share: running sox, measuring loudness and peaks,
# normalising and encoding to Ogg Vorbis. Needs sox (Debian sox) and oggenc (vorbis-tools); the
# generators import it from this folder.
import array
import math
import re
import subprocess

RATE = 44100


def run(*command):
    subprocess.run([str(part) for part in command], check=True)


def sox(*arguments):
    # -R: no dither noise from the random generator, so the output is the same on every run.
    run("sox", "-R", "-D", *arguments)


def channel_levels(path, *effects):
    # Per channel, sox "stats" gives the peak and RMS levels in dBFS; a fully silent channel gives "-inf".
    result = subprocess.run(["sox", "-R", "-D", str(path), "-n", *effects, "stats"],
                            check=True, capture_output=True, text=True)
    peaks, rms = [], []
    for line in result.stderr.splitlines():
        values = line.split()
        if line.startswith("Pk lev dB"):
            peaks = [float(v) for v in values[3:]]
        elif line.startswith("RMS lev dB"):
            rms = [float(v) for v in values[3:]]
    # With several channels stats prints "Overall" first and then one column per channel.
    if len(peaks) > 1:
        peaks, rms = peaks[1:], rms[1:]
    return peaks, rms


def k_weighting():
    # The two biquads of the loudness meter's K filter (a 4 dB shelf above 1.5 kHz, a 38 Hz high
    # pass), worked out for our sample rate from their analogue prototypes.
    def shelf():
        gain, q, centre = 4.0, 1 / math.sqrt(2), 1681.97
        k = math.tan(math.pi * centre / RATE)
        vh = 10 ** (gain / 20)
        vb = vh ** 0.4996667741545416
        a0 = 1 + k / q + k * k
        return ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)

    def high_pass():
        q, centre = 0.5003270373238773, 38.13547087602444
        k = math.tan(math.pi * centre / RATE)
        a0 = 1 + k / q + k * k
        return (1.0, -2.0, 1.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0)

    return [["biquad", *[f"{c:.12f}" for c in shelf()]], ["biquad", *[f"{c:.12f}" for c in high_pass()]]]


def loudness(path):
    # Loudness in LUFS over the whole sound (K-weighted mean square, channels summed). Effects are
    # shorter than the meter's 400 ms blocks and music has no silent stretches, so no gating.
    effects = [word for stage in k_weighting() for word in stage]
    _, rms = channel_levels(path, *effects)
    power = sum(10 ** (level / 10) for level in rms if level != float("-inf"))
    return -0.691 + 10 * math.log10(power) if power > 0 else float("-inf")


def peak(path):
    peaks, _ = channel_levels(path)
    return max(peaks)


def normalise(source, target, lufs, ceiling):
    # Brings the sound to the given loudness, or lower when its peak would pass the ceiling (dBFS).
    gain = min(lufs - loudness(source), ceiling - peak(source))
    sox(source, "-b", "16", target, "gain", f"{gain:.3f}")


def duration(path):
    result = subprocess.run(["soxi", "-D", str(path)], check=True, capture_output=True, text=True)
    return float(result.stdout)


def encode(source, target, quality):
    # A fixed serial number keeps the output the same from run to run.
    run("oggenc", "--quiet", "--quality", quality, "--serial", "1", "-o", target, source)


def describe(path):
    return f"{duration(path):6.3f} s  {loudness(path):6.1f} LUFS  peak {peak(path):5.1f} dBFS"


def check_name(name):
    if not re.fullmatch(r"[a-z0-9_]+", name):
        raise SystemExit(f"{name}: sound names are lower case letters, digits and underscores")


def high_pass(source, target, frequency):
    # Takes out the offset and the rumble below the music (a two-pole filter) and keeps the
    # samples as 32-bit floats, so the cutting and joining after it add no rounding.
    sox(source, "-e", "floating-point", "-b", "32", target, "highpass", frequency)


def read_frames(path, start, count):
    # `count` frames from frame `start` of a stereo sound as floats (full scale 1), interleaved.
    raw = subprocess.run(["sox", "-R", "-D", str(path), "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "2", "-",
                          "trim", f"{start}s", f"{count}s"], check=True, capture_output=True).stdout
    return array.array("f", raw)  # sox writes raw samples in the machine's order


def write_frames(frames, path):
    # Interleaved stereo floats as a 32-bit float WAV file.
    subprocess.run(["sox", "-R", "-D", "-t", "raw", "-r", str(RATE), "-c", "2", "-e", "floating-point", "-b", "32", "-",
                    "-e", "floating-point", "-b", "32", str(path)], input=frames.tobytes(), check=True)
