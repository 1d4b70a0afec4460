#!/usr/bin/env python3
# Makes the pictures of the gameplay test levels in tests/fixtures/gameplay/: block.png (a 150 x
# 150 block ground), selection_yes.png and selection_no.png (30 x 30 translucent cell marks),
# square.png and cross.png (4-frame strips of 30 x 30 that ink a cell or cross it out, the last
# frame complete) and clue_mark.png (a 4-frame strip of 20 x 20 that strikes a clue through);
# for the board decorations frame_corner.png, frame_edge_h.png and frame_edge_v.png (frame
# pieces), panel.png (a clue panel tile), sticks.png (the stick and the block stick side by side),
# highlight.png (a translucent bar tile), error_mark.png (a 3-frame strip), error_lock.png; for
# the controls hint_strip.png (five pictures, one colour per hint count), hint_glow.png,
# pause_button.png and store_button.png (five-frame button strips), reset_button.png (white, so
# its vertex colours show), switch_panel.png and switch_knob.png (the tool switch), coin.png (a
# 4-frame strip) and particle.png.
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
FRAME_CORNER = (120, 70, 20, 255)
FRAME_EDGE = (150, 100, 40, 255)
PANEL = (210, 225, 240, 255)
STICK = (150, 150, 200, 255)
STICK_BLOCK = (40, 40, 120, 255)
HIGHLIGHT = (255, 200, 0, 128)
ERROR_MARK = (230, 30, 30, 255)
ERROR_LOCK = (90, 90, 90, 255)
HINT_COUNTS = [(60, 60, 60, 255), (0, 160, 0, 255), (0, 0, 200, 255), (200, 0, 200, 255), (0, 200, 200, 255)]
HINT_GLOW = (255, 255, 200, 255)
PAUSE = [(90, 90, 160, 255), (120, 120, 200, 255), (60, 60, 120, 255), (0, 0, 0, 255), (128, 128, 128, 255)]
STORE = [(200, 150, 0, 255), (230, 180, 30, 255), (170, 120, 0, 255), (0, 0, 0, 255), (128, 128, 128, 255)]
WHITE = (255, 255, 255, 255)
SWITCH_PANEL = (180, 180, 180, 255)
SWITCH_KNOB = (40, 40, 40, 255)
COIN = (240, 190, 40, 255)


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


def solid(colour):
    return lambda x, y: colour


def strip_of(colours, size):
    # One solid frame per colour, side by side.
    return size * len(colours), size, lambda x, y: colours[x // size]


def error_mark_frame(frame, x, y):
    # A dot that grows; the last frame fills its 16 x 16 square.
    half = (frame + 1) * 8 / 3
    return ERROR_MARK if abs(x + 0.5 - 8) <= half and abs(y + 0.5 - 8) <= half else CLEAR


def sticks(x, y):
    # The stick in columns 0-1, the block stick in columns 4-7, nothing between.
    return STICK if x < 2 else STICK_BLOCK if x >= 4 else CLEAR


def main():
    os.makedirs(OUT, exist_ok=True)
    pictures = {
        "block.png": (150, 150, block),
        "selection_yes.png": (CELL, CELL, selection(YES)),
        "selection_no.png": (CELL, CELL, selection(NO)),
        "square.png": strip(4, CELL, square_frame),
        "cross.png": strip(4, CELL, cross_frame),
        "clue_mark.png": strip(4, 20, clue_mark_frame),
        "frame_corner.png": (12, 12, solid(FRAME_CORNER)),
        "frame_edge_h.png": (4, 12, solid(FRAME_EDGE)),
        "frame_edge_v.png": (12, 4, solid(FRAME_EDGE)),
        "panel.png": (8, 8, solid(PANEL)),
        "sticks.png": (8, 8, sticks),
        "highlight.png": (4, 4, solid(HIGHLIGHT)),
        "error_mark.png": strip(3, 16, error_mark_frame),
        "error_lock.png": (16, 16, solid(ERROR_LOCK)),
        "hint_strip.png": strip_of(HINT_COUNTS, 32),
        "hint_glow.png": (48, 48, solid(HINT_GLOW)),
        "pause_button.png": strip_of(PAUSE, 32),
        "store_button.png": strip_of(STORE, 32),
        "reset_button.png": (32, 32, solid(WHITE)),
        "switch_panel.png": (64, 32, solid(SWITCH_PANEL)),
        "switch_knob.png": (28, 28, solid(SWITCH_KNOB)),
        "coin.png": strip(4, 16, lambda frame, x, y: COIN),
        "particle.png": (8, 8, solid(WHITE)),
    }
    for name, (width, height, pixel) in pictures.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(png(width, height, pixel))


if __name__ == "__main__":
    main()
