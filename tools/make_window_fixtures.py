#!/usr/bin/env python3
# Makes the pictures of the window and paged-grid tests in tests/fixtures/gui/windows/:
#   strip5.png  200x40 RGBA, a button strip of five 40x40 frames, opaque: red, green, blue,
#               yellow, grey (normal, hovered, pressed, unused, disabled);
#   white.png   8x8 opaque white, stretched and tinted by window backgrounds.
# Remake with: python3 tools/make_window_fixtures.py
import os
import zlib

from png_writer import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "gui", "windows")

FRAMES = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (128, 128, 128)]


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "strip5.png"), "wb") as f:
        f.write(png(200, 40, lambda x, y: FRAMES[x // 40] + (255,), zlib.Z_DEFAULT_COMPRESSION))
    with open(os.path.join(OUT, "white.png"), "wb") as f:
        f.write(png(8, 8, lambda x, y: (255, 255, 255, 255), zlib.Z_DEFAULT_COMPRESSION))


if __name__ == "__main__":
    main()
