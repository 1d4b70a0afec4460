#!/usr/bin/env python3
# Makes the small pictures of the renderer tests in tests/fixtures/platform/:
#   quadrants.png  4x4 RGBA, 2x2 blocks: red upper left, green upper right, blue lower left,
#                  white lower right, all opaque;
#   corrupt.png    a PNG signature followed by bytes that are no image.
# Remake with: python3 tools/make_renderer_fixtures.py
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "platform")


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9))
            + chunk(b"IEND", b""))


def quadrant(x, y):
    return [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)][(y // 2) * 2 + x // 2]


os.makedirs(OUT, exist_ok=True)
with open(os.path.join(OUT, "quadrants.png"), "wb") as f:
    f.write(png(4, 4, quadrant))
with open(os.path.join(OUT, "corrupt.png"), "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + b"not a picture at all" * 4)
