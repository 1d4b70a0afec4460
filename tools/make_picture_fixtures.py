#!/usr/bin/env python3
# Makes the small pictures and descriptions of the on-screen picture tests in tests/fixtures/graphics/:
#   quadrants.png        16x16 RGBA, 8x8 blocks: red upper left, green upper right, blue lower
#                        left, white lower right, all opaque (sprites and nine-slice corners);
#   frames.png           32x16 RGBA, a grid of 4 columns by 2 rows of 8x8 frames, each one opaque
#                        colour (FRAME_COLOURS, row by row);
#   edge.png, mid.png    16x16 opaque yellow and magenta (nine-slice edges and middle);
#   spark.png            8x8 opaque white (particle point sprites);
#   corrupt.png          a PNG signature followed by bytes that are no image;
#   cursor_missing.xml   a cursor description naming a picture that does not exist;
#   cursor_corrupt.xml   a cursor description naming corrupt.png.
# Remake with: python3 tools/make_picture_fixtures.py   (standard library only)
import os

from png_writer import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "graphics")

RED, GREEN, BLUE, WHITE = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 255, 255)
YELLOW, MAGENTA = (255, 255, 0, 255), (255, 0, 255, 255)
FRAME_COLOURS = [(255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255), (255, 255, 0, 255),
                 (0, 255, 255, 255), (255, 0, 255, 255), (255, 255, 255, 255), (0, 0, 0, 255)]


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


os.makedirs(OUT, exist_ok=True)
write("quadrants.png", png(16, 16, lambda x, y: [RED, GREEN, BLUE, WHITE][(y // 8) * 2 + x // 8]))
write("frames.png", png(32, 16, lambda x, y: FRAME_COLOURS[(y // 8) * 4 + x // 8]))
write("edge.png", png(16, 16, lambda x, y: YELLOW))
write("mid.png", png(16, 16, lambda x, y: MAGENTA))
write("spark.png", png(8, 8, lambda x, y: WHITE))
write("corrupt.png", b"\x89PNG\r\n\x1a\n" + b"this is not an image" * 4)
write("cursor_missing.xml", b"<cursor>\n\t<file>graphics nothing.png</file>\n</cursor>\n")
write("cursor_corrupt.xml", b"<cursor>\n\t<file>graphics corrupt.png</file>\n</cursor>\n")
