#!/usr/bin/env python3
# Makes the pictures of the gameplay test levels in tests/fixtures/gameplay/: block.png (a 150 x
# 150 block ground), selection_yes.png and selection_no.png (30 x 30 translucent cell marks),
# square.png and cross.png (4-frame strips of 30 x 30 that ink a cell or cross it out, the last
# frame complete) and clue_mark.png (a 4-frame strip of 20 x 20 that strikes a clue through).
# Drawn from simple shapes in solid colours, so tests can read exact colours back.
# Command: python3 tools/make_gameplay_fixtures.py   (from the repository root; standard library only)
import os

from png_writer import png

OUT = os.path.join("tests", "fixtures", "gameplay")
CELL = 30
INK = (32, 48, 96, 255)        # a filled cell
CROSS = (200, 40, 40, 255)     # an empty cell's cross
YES = (255, 220, 0, 160)       # selection under the "square" tool
NO = (255, 60, 60, 160)        # selection under the "cross" tool
GROUND = (235, 230, 215, 255)  # block ground
GRID = (180, 170, 150, 255)
STRIKE = (90, 90, 90, 255)
CLEAR = (0, 0, 0, 0)


def strip(frames, size, frame_pixel):
    # Frames side by side; frame_pixel(frame, x, y) within one frame.
    return size * frames, size, lambda x, y: frame_pixel(x // size, x % size, y)


def square_frame(frame, x, y):
    # Ink grows from the middle; the last frame covers the cell but for a 2-pixel margin.
    half = (frame + 1) * (CELL // 2 - 2) / 4
    inside = abs(x + 0.5 - CELL / 2) <= half and abs(y + 0.5 - CELL / 2) <= half
    return INK if inside else CLEAR


def cross_frame(frame, x, y):
    # Both diagonals, 3 pixels thick, drawn out from the middle.
    reach = (frame + 1) * (CELL // 2 - 3) / 4
    dx, dy = x + 0.5 - CELL / 2, y + 0.5 - CELL / 2
    on_line = abs(dx - dy) <= 2 or abs(dx + dy) <= 2
    return CROSS if on_line and max(abs(dx), abs(dy)) <= reach else CLEAR


def selection(colour):
    def pixel(x, y):
        edge = min(x, y, CELL - 1 - x, CELL - 1 - y)
        return colour if edge < 3 else (colour[0], colour[1], colour[2], colour[3] // 3)

    return pixel


def block(x, y):
    return GRID if x % CELL in (0, CELL - 1) or y % CELL in (0, CELL - 1) else GROUND


def clue_mark_frame(frame, x, y):
    # A stroke from the lower left towards the upper right, longer with every frame.
    length = (frame + 1) * 20 / 4
    return STRIKE if abs((19 - y) - x) <= 1 and x < length else CLEAR


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "block.png": (150, 150, block),
        "selection_yes.png": (CELL, CELL, selection(YES)),
        "selection_no.png": (CELL, CELL, selection(NO)),
        "square.png": strip(4, CELL, square_frame),
        "cross.png": strip(4, CELL, cross_frame),
        "clue_mark.png": strip(4, 20, clue_mark_frame),
    }
    for name, (width, height, pixel) in pictures.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(width, height, pixel))


if __name__ == "__main__":
    main()
