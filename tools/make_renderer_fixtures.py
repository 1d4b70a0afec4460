#!/usr/bin/env python3
# Makes the small pictures of the renderer tests in tests/fixtures/platform/:
#   quadrants.png  4x4 RGBA, 2x2 blocks: red upper left, green upper right, blue lower left,
#                  white lower right, all opaque;
#   corrupt.png    a PNG signature followed by bytes that are no image.
# Remake with: python3 tools/make_renderer_fixtures.py
import os

from png_writer import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "platform")


def quadrant(x, y):
    return [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)][(y // 2) * 2 + x // 2]


os.makedirs(OUT, exist_ok=True)
with open(os.path.join(OUT, "quadrants.png"), "wb") as f:
    f.write(png(4, 4, quadrant))
with open(os.path.join(OUT, "corrupt.png"), "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\n" + b"not a picture at all" * 4)
