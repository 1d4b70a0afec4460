# The help pages' pictures in Resources/data/share/image/help: small nonograms in the board's own
# look that show what each help text says: what the clues mean, blocks and gaps, filling and
# crossing out, a finished picture, the controls of a level and the tricks that solve lines.
# Cells, crosses, selections, the tool switch and the hint's light are drawn by the board's own
# painters (art/game.py), so a page shows what a level shows; the hint button, error panel,
# hearts, coins and stars are the pictures made before this module runs, the pointer the
# game's own.
# The pictures carry digits and signs only, no words: the page texts say the rest in each
# language. Called by tools/make_art.py (python3-cairo, python3-numpy).
import math
import os

import cairo

import make_cursor
from game import CELL, paint_cross, paint_filled, paint_selection, tool_switch, twinkle
from manifest import GAME, GUI, HELP
from style import (GOLD, GOLD_EDGE, GRID_BLOCK, GRID_THIN, INK, MUTED, PAPER, PAPER_DARK, PRIMARY, RESOURCES,
                   WHITE, Picture, darker, drop_shadow, fill, lighter, rounded_rect, star_path, stroke, text,
                   with_alpha)

W, H = 560, 250
CLUE_STEP = 18
CLUE_SIZE = 16

HOUSE = ["..#..", ".###.", "#####", ".#.#.", ".###."]


def clues(line):
    """The block lengths of a line of '#' and other cells; [0] for a line without a block."""
    blocks = [len(run) for run in "".join("#" if ch == "#" else " " for ch in line).split()]
    return blocks or [0]


def columns(rows):
    return ["".join(row[c] for row in rows) for c in range(len(rows[0]))]


# ---- the board's pieces --------------------------------------------------------------------------

def ground(pic):
    """The inset the picture lies in: darker paper with a soft inner edge."""
    ctx = pic.ctx
    rounded_rect(ctx, 2, 2, W - 4, H - 4, 12)
    fill(ctx, with_alpha(PAPER_DARK, 0.85))
    rounded_rect(ctx, 2.5, 2.5, W - 5, H - 5, 12)
    stroke(ctx, darker(PAPER_DARK, 0.08), 1)


def cell(ctx, x, y, state):
    c = CELL / 2
    if state in "#G":
        paint_filled(ctx, x, y)
    if state == "~":  # a block's place that is possible, not yet sure
        rounded_rect(ctx, x + 3, y + 3, CELL - 6, CELL - 6, 3)
        fill(ctx, with_alpha(INK, 0.28))
    if state == "x":
        paint_cross(ctx, x, y)
    if state == "s":  # under a selection with the "square" tool
        paint_selection(ctx, x, y, PRIMARY)
    if state == "g":  # a gap between blocks
        ctx.arc(x + c, y + c, 4, 0, 2 * math.pi)
        fill(ctx, with_alpha(PRIMARY, 0.8))
    if state == "G":  # a cell a hint opened, the hint's light still on it
        light = twinkle(32, 0)
        ctx.set_source_surface(light.surface, x + c - 16, y + c - 16)
        ctx.paint()


def grid(ctx, x, y, rows):
    """Cells by their states ('#' filled, 'x' crossed, '.' empty and the marks of cell()) on the
    board's ground, in the board's order: thin lines between cells, the cells, then a heavy line
    every five and round the edge."""
    n_rows, n_cols = len(rows), len(rows[0])
    ctx.rectangle(x, y, n_cols * CELL, n_rows * CELL)
    fill(ctx, lighter(PAPER, 0.4))
    for c in range(1, n_cols):
        if c % 5:
            ctx.move_to(x + c * CELL + 0.5, y)
            ctx.line_to(x + c * CELL + 0.5, y + n_rows * CELL)
    for r in range(1, n_rows):
        if r % 5:
            ctx.move_to(x, y + r * CELL + 0.5)
            ctx.line_to(x + n_cols * CELL, y + r * CELL + 0.5)
    stroke(ctx, GRID_THIN, 1, cap=cairo.LINE_CAP_BUTT)
    for r, row in enumerate(rows):
        for c, state in enumerate(row):
            cell(ctx, x + c * CELL, y + r * CELL, state)
    for c in range(0, n_cols + 1, 5):
        ctx.move_to(x + c * CELL, y)
        ctx.line_to(x + c * CELL, y + n_rows * CELL)
    for r in range(0, n_rows + 1, 5):
        ctx.move_to(x, y + r * CELL)
        ctx.line_to(x + n_cols * CELL, y + r * CELL)
    ctx.rectangle(x, y, n_cols * CELL, n_rows * CELL)
    stroke(ctx, GRID_BLOCK, 2, cap=cairo.LINE_CAP_SQUARE)


def row_clue(ctx, right, cy, numbers, colour=INK):
    for i, n in enumerate(reversed(numbers)):
        text(ctx, str(n), right - 10 - i * CLUE_STEP, cy, CLUE_SIZE, colour)


def column_clue(ctx, cx, bottom, numbers, colour=INK):
    for i, n in enumerate(reversed(numbers)):
        text(ctx, str(n), cx, bottom - 11 - i * CLUE_STEP, CLUE_SIZE, colour)


def board(ctx, x, y, solution, states=None, row_colours=None):
    """A nonogram with the clues of the solution beside (x is the grid's left, y its top)."""
    states = states or ["." * len(solution[0])] * len(solution)
    for r, row in enumerate(solution):
        colour = (row_colours or {}).get(r, INK)
        row_clue(ctx, x - 2, y + r * CELL + CELL / 2, clues(row), colour)
    for c, column in enumerate(columns(solution)):
        column_clue(ctx, x + c * CELL + CELL / 2, y - 2, clues(column))
    grid(ctx, x, y, states)


def line(ctx, x, y, numbers, states, colour=INK):
    row_clue(ctx, x - 2, y + CELL / 2, numbers, colour)
    grid(ctx, x, y, [states])


def tick(ctx, cx, cy, size=14, colour=PRIMARY):
    ctx.move_to(cx - size * 0.45, cy)
    ctx.line_to(cx - size * 0.1, cy + size * 0.35)
    ctx.line_to(cx + size * 0.5, cy - size * 0.4)
    stroke(ctx, colour, 3)


def arrow(ctx, x0, y, x1, colour=MUTED):
    ctx.move_to(x0, y)
    ctx.line_to(x1 - 6, y)
    stroke(ctx, colour, 4)
    ctx.move_to(x1, y)
    ctx.line_to(x1 - 14, y - 10)
    ctx.line_to(x1 - 14, y + 10)
    ctx.close_path()
    fill(ctx, colour)


def down(ctx, cx, y0, y1, colour=MUTED):
    ctx.move_to(cx, y0)
    ctx.line_to(cx, y1 - 6)
    stroke(ctx, colour, 4)
    ctx.move_to(cx, y1)
    ctx.line_to(cx - 10, y1 - 14)
    ctx.line_to(cx + 10, y1 - 14)
    ctx.close_path()
    fill(ctx, colour)


def bracket(ctx, x0, x1, y, number):
    ctx.move_to(x0 + 3, y)
    ctx.line_to(x0 + 3, y + 6)
    ctx.line_to(x1 - 3, y + 6)
    ctx.line_to(x1 - 3, y)
    stroke(ctx, PRIMARY, 2)
    text(ctx, str(number), (x0 + x1) / 2, y + 18, 14, PRIMARY)


def mini(ctx, x, y, rows, size):
    """The finished picture, small and in ink only."""
    for r, row in enumerate(rows):
        for c, state in enumerate(row):
            if state == "#":
                rounded_rect(ctx, x + c * size + 1, y + r * size + 1, size - 2, size - 2, 2)
                fill(ctx, INK)


def sparkle(ctx, cx, cy, r):
    star_path(ctx, cx, cy, r, inner_ratio=0.35)
    fill(ctx, GOLD)


def shipped(folder, name):
    """A picture the art made before this module, to show the game's own controls."""
    return cairo.ImageSurface.create_from_png(os.path.join(RESOURCES, *folder.split("/"), name))


def paste(ctx, surface, x, y, frame=0, frames=1, scale=1.0, rows=1):
    # One frame of a strip of rows of "frames" pictures.
    fw, fh = surface.get_width() / frames, surface.get_height() / rows
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale, scale)
    ctx.rectangle(0, 0, fw, fh)
    ctx.clip()
    ctx.set_source_surface(surface, -(frame % frames) * fw, -(frame // frames) * fh)
    ctx.paint()
    ctx.restore()


def cursor(ctx, x, y):
    """The game's own pointer with its tip at (x, y)."""
    paste(ctx, make_cursor.draw().surface, x, y)


# ---- the pages -------------------------------------------------------------------------------

def page():
    pic = Picture(W, H)
    ground(pic)
    return pic


def intro():
    # The help's first page: a solved picture with its clues.
    pic = page()
    states = [row.replace(".", "x") for row in HOUSE]
    board(pic.ctx, 200, 80, HOUSE, states)
    for cx, cy, r in ((392, 96, 10), (420, 130, 6), (150, 200, 7)):
        sparkle(pic.ctx, cx, cy, r)
    return pic


def solving_clues():
    # The numbers beside the rows and above the columns, and the picture they hide.
    pic = page()
    ctx = pic.ctx
    board(ctx, 110, 80, HOUSE)
    arrow(ctx, 290, 150, 360)
    ctx.save()
    drop_shadow(pic, lambda c: rounded_rect(c, 382, 92, 116, 116, 10))
    rounded_rect(ctx, 382, 92, 116, 116, 10)
    fill(ctx, lighter(PAPER, 0.5))
    ctx.restore()
    mini(ctx, 390, 100, HOUSE, 20)
    return pic


def solving_blocks():
    # "3 1": a block of three, a block of one, in that order, with at least one cell between.
    pic = page()
    ctx = pic.ctx
    x = 170
    line(ctx, x, 44, [3, 1], "###g#...")
    bracket(ctx, x, x + 3 * CELL, 44 + CELL + 4, 3)
    bracket(ctx, x + 4 * CELL, x + 5 * CELL, 44 + CELL + 4, 1)
    line(ctx, x, 150, [3, 1], ".###gg#.")
    bracket(ctx, x + CELL, x + 4 * CELL, 150 + CELL + 4, 3)
    bracket(ctx, x + 6 * CELL, x + 7 * CELL, 150 + CELL + 4, 1)
    return pic


def solving_marks():
    # A row and a column that are sure are filled; the cells that must stay empty are crossed.
    # Beside, the tool switch with each of its two tools in hand.
    pic = page()
    ctx = pic.ctx
    states = ["xx#xx", "..#..", "#####", "..x..", "..#.."]
    board(ctx, 110, 80, HOUSE, states)
    paste(ctx, tool_switch(True).surface, 360, 82)
    paste(ctx, tool_switch(False).surface, 360, 152)
    return pic


def solving_done():
    # Every line matches its numbers: the picture is complete.
    pic = page()
    ctx = pic.ctx
    states = [row.replace(".", "x") for row in HOUSE]
    board(ctx, 110, 80, HOUSE, states)
    for r in range(5):
        tick(ctx, 110 + 5 * CELL + 18, 80 + r * CELL + CELL / 2)
    for c in range(5):
        tick(ctx, 110 + c * CELL + CELL / 2, 80 + 5 * CELL + 16)
    arrow(ctx, 300, 150, 360)
    mini(ctx, 390, 100, HOUSE, 20)
    for cx, cy, r in ((504, 96, 10), (386, 206, 7), (510, 190, 6)):
        sparkle(ctx, cx, cy, r)
    return pic


def gameplay_cells():
    # A click fills a cell, a drag marks a whole run; the switch picks squares or crosses.
    pic = page()
    ctx = pic.ctx
    states = ["..#..", ".sss.", ".....", ".....", "....."]
    board(ctx, 110, 80, HOUSE, states)
    cursor(ctx, 110 + 3 * CELL + 14, 80 + CELL + 14)
    paste(ctx, tool_switch(True).surface, 370, 82)
    paste(ctx, tool_switch(False).surface, 370, 152)
    return pic


def gameplay_mistakes():
    # A cell filled where the picture has none opens as what it is, a cross; the error panel
    # counts the mistake.
    pic = page()
    ctx = pic.ctx
    states = ["x.#..", ".###.", ".....", ".....", "....."]
    board(ctx, 110, 80, HOUSE, states)
    cursor(ctx, 110 + 20, 80 + 20)
    panel = shipped(GAME, "err_panel_bg.png")
    paste(ctx, panel, 340, 120)
    mark = shipped(GAME, "err_mark.png")
    paste(ctx, mark, 340 + 22 - 14, 120 + 21 - 14, frame=4, frames=5)
    return pic


def gameplay_hints():
    # The hint button sends a light to a right cell and opens it.
    pic = page()
    ctx = pic.ctx
    states = ["..#..", ".#G#.", ".....", ".....", "....."]
    board(ctx, 110, 80, HOUSE, states)
    button = shipped(GAME, "hint_count.png")
    paste(ctx, button, 420, 60, frame=3, frames=5, rows=button.get_height() // (button.get_width() // 5))
    start, end = (430, 92), (110 + 2 * CELL + 14, 80 + CELL + 14)
    for i in range(1, 9):
        t = i / 9
        x = start[0] + (end[0] - start[0]) * t
        y = start[1] + (end[1] - start[1]) * t - math.sin(t * math.pi) * 60
        ctx.arc(x, y, 2 + 3 * t, 0, 2 * math.pi)
        fill(ctx, with_alpha(GOLD, 0.35 + 0.6 * t))
    return pic


def gameplay_hearts():
    # Hearts: a level lost or left costs one; each comes back after a while.
    pic = page()
    ctx = pic.ctx
    full, empty = shipped(GUI, "heart.png"), shipped(GUI, "heart_empty.png")
    for i in range(5):
        paste(ctx, full if i < 3 else empty, 110 + i * 56, 70, scale=1.2)
    arrow(ctx, 390, 96, 440)
    paste(ctx, full, 452, 70, scale=1.2)
    rounded_rect(ctx, 150, 150, 260, 56, 12)
    fill(ctx, lighter(PAPER, 0.4))
    ctx.arc(190, 178, 16, 0, 2 * math.pi)
    stroke(ctx, INK, 3)
    ctx.move_to(190, 168)
    ctx.line_to(190, 178)
    ctx.line_to(198, 184)
    stroke(ctx, INK, 3)
    text(ctx, "29:59", 300, 178, 26, INK)
    return pic


def gameplay_rewards():
    # A solved level gives coins and up to three stars; stars open the next packs.
    pic = page()
    ctx = pic.ctx
    coin = shipped(GUI, "coin.png")
    paste(ctx, coin, 80, 60, scale=1.4)
    text(ctx, "+22", 170, 88, 28, GOLD_EDGE)
    star = shipped(GUI, "star_full.png")
    for i in range(3):
        paste(ctx, star, 70 + i * 56, 140, scale=1.3)
    arrow(ctx, 260, 166, 330)
    lock = shipped(GUI, "lock_big.png")
    paste(ctx, lock, 360, 110, scale=1.3)
    text(ctx, "30", 500, 166, 28, INK)
    paste(ctx, shipped(GUI, "star_full.png"), 442, 146)
    return pic


def tips_sum():
    # 3 + 1 + the gap = 5: the whole line is known.
    pic = page()
    ctx = pic.ctx
    line(ctx, 210, 60, [3, 1], "###g#")
    for i, value in enumerate(["3", "+", "1", "+", "1", "=", "5"]):
        colour = PRIMARY if i == 4 else INK
        text(ctx, value, 160 + i * 40, 170, 30, colour)
    return pic


def tips_overlap():
    # A block of five in eight cells: pushed left and pushed right, it covers the middle both times.
    pic = page()
    ctx = pic.ctx
    x = 190
    line(ctx, x, 30, [5], "~~~~~...")
    line(ctx, x, 80, [5], "...~~~~~")
    ctx.rectangle(x + 3 * CELL - 2, 26, 2 * CELL + 4, 3 * CELL + 12)
    stroke(ctx, PRIMARY, 2)
    line(ctx, x, 176, [5], "...##...")
    down(ctx, x + 4 * CELL, 136, 168, PRIMARY)
    return pic


def tips_complete():
    # A zero, or a line whose blocks are all there: every other cell is crossed out.
    pic = page()
    ctx = pic.ctx
    line(ctx, 230, 40, [0], "xxxxx")
    line(ctx, 230, 110, [2, 2], "##x##")
    line(ctx, 230, 180, [1], "xx#xx")
    return pic


def tips_edges():
    # A cell filled next to the wall: the block must start there.
    pic = page()
    ctx = pic.ctx
    line(ctx, 120, 70, [3], "#....")
    arrow(ctx, 290, 84, 330)
    line(ctx, 390, 70, [3], "###xx")
    line(ctx, 120, 160, [2], "...#.")
    arrow(ctx, 290, 174, 330)
    line(ctx, 390, 160, [2], "xx~#~")
    return pic


PAGES = [
    ("help_intro.png", intro, "help hub: a solved picture with its clues"),
    ("help_solving_1.png", solving_clues, "How to solve 1: the clues beside rows and columns, and the picture they hide"),
    ("help_solving_2.png", solving_blocks, "How to solve 2: a clue \"3 1\" as blocks in order with a gap between"),
    ("help_solving_3.png", solving_marks, "How to solve 3: sure cells filled, cells that stay empty crossed; the two tools"),
    ("help_solving_4.png", solving_done, "How to solve 4: every line matches, the picture is complete"),
    ("help_gameplay_1.png", gameplay_cells, "How to play 1: a click, a drag and the tool switch"),
    ("help_gameplay_2.png", gameplay_mistakes, "How to play 2: a wrong cell and the error panel"),
    ("help_gameplay_3.png", gameplay_hints, "How to play 3: the hint button opening a right cell"),
    ("help_gameplay_4.png", gameplay_hearts, "How to play 4: hearts and the refill countdown"),
    ("help_gameplay_5.png", gameplay_rewards, "How to play 5: coins, stars and the stars a pack needs"),
    ("help_tips_1.png", tips_sum, "Tips 1: numbers and gaps that add up to the line's length"),
    ("help_tips_2.png", tips_overlap, "Tips 2: the overlap of a block pushed left and right"),
    ("help_tips_3.png", tips_complete, "Tips 3: a zero or a finished line crosses out the rest"),
    ("help_tips_4.png", tips_edges, "Tips 4: blocks next to the wall"),
]


def make(m):
    for name, paint, note in PAGES:
        m.add(HELP, name, paint(), note=f"{note}; {W} x {H} on the help page")
