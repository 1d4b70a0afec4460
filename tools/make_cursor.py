#!/usr/bin/env python3
# Makes the game's software mouse pointer: Resources/data/share/main/other/cursor.png (a 32 x 32
# white arrow with a dark outline on a transparent ground, its tip at the upper-left pixel) and
# Resources/data/share/main/other/gCursor.xml, the description that names it.
# Command: python3 tools/make_cursor.py   (from the repository root; standard library only)
import os

from png_writer import png

SIZE = 32
OUT = os.path.join("Resources", "data", "share", "main", "other")


def inside(x, y):
    # An arrow: the triangle from the tip down the left edge, plus a short tail. Nothing lies
    # beyond the picture's edges, so the left edge gets its outline too.
    if x < 0 or y < 0:
        return False
    if y < 22 and x <= y * 0.62:
        return True
    return 11 <= y < 28 and 5 <= x < 9 and x >= (y - 11) * 0.35 + 4


def pixel(x, y):
    if inside(x, y):
        near_edge = any(not inside(x + dx, y + dy) for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)))
        return (20, 20, 28, 255) if near_edge else (255, 255, 255, 255)
    return (0, 0, 0, 0)


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "cursor.png"), "wb") as f:
        f.write(png(SIZE, SIZE, pixel))
    with open(os.path.join(OUT, "gCursor.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<cursor>\n\t<file>data/share/main/other cursor.png</file>\n</cursor>\n')


if __name__ == "__main__":
    main()
