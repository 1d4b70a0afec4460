#!/usr/bin/python3
# Makes the game's software mouse pointer: Resources/data/share/main/other/cursor.png (a 32 x 32
# white arrow with a 1 px deep ink outline on a transparent ground, its tip at
# the upper-left pixel) and Resources/data/share/main/other/gCursor.xml, the description that
# names it. Drawn with pycairo (python3-cairo) in the style of tools/README.md; tools/make_art.py
# calls it too, to list the picture in the manifest.
# Command: /usr/bin/python3 tools/make_cursor.py   (from anywhere)
import math
import os
import sys

import cairo

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "art"))

from manifest import OTHER  # noqa: E402
from style import RESOURCES, WHITE, Picture, hex_colour, write_png  # noqa: E402

SIZE = 32
OUTLINE = hex_colour("1B222D")  # the ink, one step deeper, so the tip reads on any ground


# The arrow's outline, clockwise from the tip; the tail leans right at 0.4 px per pixel down.
ARROW = [(0.0, 0.0), (15.2, 15.6), (8.96, 16.9), (12.44, 25.6), (7.38, 27.2), (4.9, 21.0), (0.0, 23.0)]
OUTLINE_WIDTH = 1.0


def inset(points, d):
    # Every edge moved d inwards; each corner where two moved edges meet.
    n = len(points)
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length, (x1 - x0) / length
        lines.append(((x0 + nx * d, y0 + ny * d), (x1 - x0, y1 - y0)))
    corners = []
    for i in range(n):
        (p, r), (q, s) = lines[i - 1], lines[i]
        cross = r[0] * s[1] - r[1] * s[0]
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / cross
        corners.append((p[0] + t * r[0], p[1] + t * r[1]))
    return corners


def polygon(ctx, points):
    ctx.move_to(*points[0])
    for p in points[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def draw():
    # No shadow: the 1 px outline stays crisp wherever the pointer lands.
    pic = Picture(SIZE, SIZE)
    ctx = pic.ctx
    polygon(ctx, ARROW)
    ctx.set_source_rgba(*OUTLINE)
    ctx.fill_preserve()
    ctx.set_line_width(0.8)
    ctx.set_line_join(cairo.LINE_JOIN_MITER)
    ctx.stroke()
    polygon(ctx, inset(ARROW, OUTLINE_WIDTH))
    ctx.set_source_rgba(*WHITE)
    ctx.fill()
    return pic


def make(m):
    m.add(OTHER, "cursor.png", draw(), note="the software mouse pointer (gCursor.xml), tip at (0, 0)")


def main():
    out = os.path.join(RESOURCES, "data", "share", "main", "other")
    write_png(draw(), os.path.join(out, "cursor.png"))
    with open(os.path.join(out, "gCursor.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<cursor>\n\t<file>data/share/main/other cursor.png</file>\n</cursor>\n')


if __name__ == "__main__":
    main()
