#!/usr/bin/env python3
# Makes the pictures of the window and paged-grid tests in tests/fixtures/gui/windows/:
#   strip5.png  200x40 RGBA, a button strip of five 40x40 frames, opaque: red, green, blue,
#               yellow, grey (normal, hovered, pressed, unused, disabled);
#   white.png   8x8 opaque white, stretched and tinted by window backgrounds.
# Remake with: python3 tools/make_window_fixtures.py
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "gui", "windows")

FRAMES = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (128, 128, 128)]


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "strip5.png"), "wb") as f:
        f.write(png(200, 40, lambda x, y: FRAMES[x // 40] + (255,)))
    with open(os.path.join(OUT, "white.png"), "wb") as f:
        f.write(png(8, 8, lambda x, y: (255, 255, 255, 255)))


if __name__ == "__main__":
    main()
