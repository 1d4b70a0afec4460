#!/usr/bin/env python3
# Makes the flat-coloured pictures of the GUI tests in tests/fixtures/gui: button and check-box
# strips, switch, panels, nine-slice pieces, slider strips, progress bar, page dots, list-box and
# line-box frames. Each frame is one solid colour, so a test can tell frames apart by one pixel.
# Remake with: python3 tools/make_gui_fixtures.py
import os
import zlib

from png_writer import png

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "gui")


def picture(name, width, height, pixel):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png(width, height, pixel, zlib.Z_DEFAULT_COMPRESSION))


def strip(name, frame_width, height, colours):
    picture(name, frame_width * len(colours), height, lambda x, y: colours[x // frame_width])


def solid(name, width, height, colour):
    picture(name, width, height, lambda x, y: colour)


RED, GREEN, BLUE = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255)
MAGENTA, GREY, CLEAR = (255, 0, 255, 255), (128, 128, 128, 255), (0, 0, 0, 0)

os.makedirs(OUT, exist_ok=True)
# Button: normal, hovered, pressed, (unused), disabled.
strip("button.png", 20, 10, [RED, GREEN, BLUE, MAGENTA, GREY])
# Check box: box, hovered, pressed, then the check mark (a white square on clear), unused.
picture("checkbox.png", 100, 20, lambda x, y: [(128, 0, 0, 255), (0, 128, 0, 255), (0, 0, 128, 255),
                                               (255, 255, 255, 255) if 6 <= x % 20 < 14 and 6 <= y < 14 else CLEAR,
                                               MAGENTA][x // 20])
solid("switch_panel.png", 40, 20, (255, 255, 0, 255))
solid("switch_knob.png", 10, 20, (0, 255, 255, 255))
solid("panel.png", 60, 40, (255, 128, 0, 255))
solid("nine_corner.png", 8, 8, (200, 0, 200, 255))
solid("nine_edge.png", 8, 8, (0, 200, 200, 255))
solid("nine_mid.png", 8, 8, (200, 200, 0, 255))
# Thirteen frames: minus 0-2, plus 3-5, thumb 6-8, start cap, body, end cap, fill.
strip("slider13.png", 10, 10, [(20 * i, 255 - 20 * i, 100, 255) for i in range(13)])
# Simple slider bar: empty left half, full right half; and its runner.
picture("simple_bar.png", 200, 10, lambda x, y: (60, 60, 60, 255) if x < 100 else (0, 255, 0, 255))
solid("runner.png", 10, 14, (255, 255, 255, 255))
# Progress bar: empty left half, full right half.
picture("progress.png", 200, 10, lambda x, y: (60, 60, 60, 255) if x < 100 else (0, 255, 0, 255))
# Page dots: the current page's dot on the left, the others' on the right.
picture("dots.png", 20, 10, lambda x, y: (255, 255, 255, 255) if x < 10 else (90, 90, 90, 255))
solid("list_panel.png", 120, 90, (230, 220, 180, 255))
solid("list_selection.png", 100, 20, (0, 0, 200, 255))
solid("linebox.png", 120, 30, (0, 80, 80, 255))
solid("image.png", 16, 16, (255, 128, 192, 255))
