# The board pictures in Resources/data/share/image/game, all for 28 px cells in 5 x 5 blocks with
# no block shift: cells and their animations, selections, the block ground, clue panel grounds and
# sticks, highlight bars, the board frame, error and lock marks, the in-level controls (tool
# switch, hint count, reset selection), hint and coin flights, the win sparkle and particles.
# Called by tools/make_art.py (python3-cairo, python3-numpy).
import math

import cairo

import icons
from manifest import GAME
from style import (GOLD, GOLD_EDGE, GRID_BLOCK, GRID_THIN, INK, MARGIN_BOTTOM, MARGIN_SIDE, MARGIN_TOP, MUTED, PAPER,
                   PAPER_DARK, PRIMARY, SECONDARY, WARNING, WHITE, Picture, border_of,
                   button_frames, card, clear, darker, drop_shadow, fill, glow, grid, lighter, nine_pieces, nine_size,
                   rounded_rect, star_path, stroke, strip, text, vertical_gradient, with_alpha)

CELL = 28
BLOCK = 5
EAR = 160
HINT_PICTURES = 10
ERROR_GRID = (4, 2)


def ease_out_back(t, overshoot=1.9):
    t -= 1
    return 1 + t * t * ((overshoot + 1) * t + overshoot)


def paint_filled(ctx, x, y, scale=1.0, alpha=1.0):
    """A filled cell on the cell whose upper-left corner is (x, y): an ink square inset 2 px."""
    side = (CELL - 4) * scale
    cx, cy = x + CELL / 2, y + CELL / 2
    rounded_rect(ctx, cx - side / 2, cy - side / 2, side, side, 3 * scale)
    fill(ctx, with_alpha(INK, alpha))
    # A faint sheen at the top, as ink that has just dried.
    if scale > 0.8:
        rounded_rect(ctx, cx - side / 2 + 2, cy - side / 2 + 1.5, side - 4, 1.2, 0.6)
        fill(ctx, with_alpha(WHITE, 0.10 * alpha))


def paint_cross(ctx, x, y, progress=1.0, scale=1.0):
    """A crossed cell on the cell at (x, y): two strokes of 60% ink, drawn in as progress grows.
    The board shows a wrong move this way too: a cell opened wrongly shows what it really is."""
    cx, cy = x + CELL / 2, y + CELL / 2
    h = 7.0 * scale
    colour = with_alpha(INK, 0.6)
    first = min(1.0, progress * 2)
    second = max(0.0, progress * 2 - 1)
    ctx.move_to(cx - h, cy - h)
    ctx.line_to(cx - h + 2 * h * first, cy - h + 2 * h * first)
    stroke(ctx, colour, 2.6)
    if second > 0:
        ctx.move_to(cx + h, cy - h)
        ctx.line_to(cx + h - 2 * h * second, cy - h + 2 * h * second)
        stroke(ctx, colour, 2.6)


def paint_selection(ctx, x, y, colour):
    """The mark a drag lays on the cell at (x, y): the tool's colour at 45%."""
    rounded_rect(ctx, x + 0.5, y + 0.5, CELL - 1, CELL - 1, 3)
    fill(ctx, with_alpha(colour, 0.45))
    rounded_rect(ctx, x + 1.5, y + 1.5, CELL - 3, CELL - 3, 2.5)
    stroke(ctx, with_alpha(colour, 0.7), 1.5)


def filled_cell(scale=1.0, alpha=1.0):
    pic = Picture(CELL, CELL)
    paint_filled(pic.ctx, 0, 0, scale, alpha)
    return pic


def crossed_cell(progress=1.0, scale=1.0):
    pic = Picture(CELL, CELL)
    paint_cross(pic.ctx, 0, 0, progress, scale)
    return pic


def make_cells(m):
    steps = 6
    fills = [filled_cell(0.6 + 0.4 * ease_out_back((i + 1) / steps) if i < steps - 1 else 1.0,
                         min(1.0, 0.55 + 0.15 * (i + 1))) for i in range(steps)]
    m.add(GAME, "cell_fill.png", strip(fills), kind="anim", columns=6, frames=6,
          note="effect \"square\": a cell inked, 60% to 100% with a little overshoot; loop=\"0\", about 24 fps")
    crosses = [crossed_cell((i + 1) / steps, 0.8 + 0.2 * ease_out_back((i + 1) / steps, 1.4)) for i in range(steps - 1)]
    crosses.append(crossed_cell(1.0))
    m.add(GAME, "cell_cross.png", strip(crosses), kind="anim", columns=6, frames=6,
          note="effect \"cross\": the two strokes drawn in; loop=\"0\", about 24 fps")
    m.add(GAME, "cell_filled.png", filled_cell(), note="a filled cell, still (= last frame of cell_fill)")
    m.add(GAME, "cell_crossed.png", crossed_cell(), note="a crossed cell, still (= last frame of cell_cross)")
    for name, colour, note in (("selection_yes.png", PRIMARY, "\"square\" tool"),
                               ("selection_no.png", WARNING, "\"cross\" tool")):
        pic = Picture(CELL, CELL)
        paint_selection(pic.ctx, 0, 0, colour)
        m.add(GAME, name, pic, note=f"selection mark under the {note}, 45%")


def make_block(m):
    size = CELL * BLOCK
    pic = Picture(size, size)
    ctx = pic.ctx
    ctx.rectangle(0, 0, size, size)
    fill(ctx, lighter(PAPER, 0.35))
    ctx.set_line_width(1)
    for i in range(1, BLOCK):
        ctx.move_to(i * CELL + 0.5, 0)
        ctx.line_to(i * CELL + 0.5, size)
        ctx.move_to(0, i * CELL + 0.5)
        ctx.line_to(size, i * CELL + 0.5)
    ctx.set_source_rgba(*GRID_THIN)
    ctx.stroke()
    # Block edges: half of the heavy line on each side, so neighbouring blocks make one 2 px line.
    ctx.rectangle(0.5, 0.5, size - 1, size - 1)
    ctx.set_source_rgba(*GRID_BLOCK)
    ctx.stroke()
    m.add(GAME, "block5.png", pic, note="level \"block\" ground for 5 x 5 blocks of 28 px cells: SIZE 140 140, shiftBlock 0 0")


def make_ears(m):
    # As tall as the panel (ear size 160): paper that fades out at the far end, the board's end
    # at the bottom of the picture.
    def ground(width, colours):
        pic = Picture(width, EAR)
        for i, colour in enumerate(colours):
            g = cairo.LinearGradient(0, 0, 0, EAR)
            g.add_color_stop_rgba(0, *with_alpha(colour, 0.0))
            g.add_color_stop_rgba(0.35, *with_alpha(colour, 0.8))
            g.add_color_stop_rgba(1, *with_alpha(colour, 0.8))
            pic.ctx.rectangle(i * CELL, 0, CELL if len(colours) > 1 else width, EAR)
            pic.ctx.set_source(g)
            pic.ctx.fill()
        return pic
    m.add(GAME, "ear_bg.png", ground(2 * CELL, [PAPER_DARK, darker(PAPER_DARK, 0.045)]),
          note="clue panel background (hot spot lower-left, sized board length x 160): alternate 28 px lines, "
               "fading out away from the board; tiles along the board")
    m.add(GAME, "ear_bg_plain.png", ground(8, [PAPER_DARK]), note="clue panel background, plain, fading out away from the board")
    for name, width, colour, alpha in (("stick.png", 2, GRID_THIN, 1.0), ("stick_block.png", 2, GRID_BLOCK, 1.0)):
        pic = Picture(width, EAR)
        ctx = pic.ctx
        g = cairo.LinearGradient(0, 0, 0, EAR)
        g.add_color_stop_rgba(0, *with_alpha(colour, 0.0))
        g.add_color_stop_rgba(0.45, *with_alpha(colour, alpha))
        g.add_color_stop_rgba(1, *with_alpha(colour, alpha))
        ctx.rectangle(0, 0, width, EAR)
        ctx.set_source(g)
        ctx.fill()
        m.add(GAME, name, pic, note=f"clue panel {'block ' if 'block' in name else ''}stick: a line {EAR} long "
              "from the board edge outwards, fading at its far end (ear size 160)")
    for name, w, h in (("hl_h.png", 8, CELL), ("hl_v.png", CELL, 8)):
        pic = Picture(w, h)
        pic.ctx.rectangle(0, 0, w, h)
        fill(pic.ctx, with_alpha(PRIMARY, 0.10))
        if w == 8:
            pic.ctx.rectangle(0, 0, w, 1)
            pic.ctx.rectangle(0, h - 1, w, 1)
        else:
            pic.ctx.rectangle(0, 0, 1, h)
            pic.ctx.rectangle(w - 1, 0, 1, h)
        fill(pic.ctx, with_alpha(PRIMARY, 0.22))
        m.add(GAME, name, pic, note=f"{'row' if w == 8 else 'column'} highlight bar, tiles along the board (ambient highlight "
              f"{'horisontal' if w == 8 else 'vertical'})")


def make_frame(m):
    # The frame is laid out half its minimum size wider than the board, so each piece is 24 px
    # with the board's edge at 12 px: the inner half is left clear.
    corner = 24
    edge = 12
    size = nine_size(corner)
    full = Picture(size, size)
    ctx = full.ctx
    outer = lambda c: rounded_rect(c, 3, 3, size - 6, size - 6, 10)
    drop_shadow(full, outer, offset=2, blur=5, alpha=0.16)
    outer(ctx)
    ctx.rectangle(edge, edge, size - 2 * edge, size - 2 * edge)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill(ctx, lighter(PAPER, 0.2))
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    outer(ctx)
    stroke(ctx, darker(PAPER_DARK, 0.08), 1.2)
    clear(full, lambda c: c.rectangle(edge, edge, size - 2 * edge, size - 2 * edge))
    ctx.rectangle(edge - 1, edge - 1, size - 2 * edge + 2, size - 2 * edge + 2)
    stroke(ctx, GRID_BLOCK, 2, cap=cairo.LINE_CAP_BUTT, join=cairo.LINE_JOIN_MITER)
    for piece, picture in nine_pieces(full, corner).items():
        m.add(GAME, f"frame_{piece}.png", picture, kind="nine", nine=("frame", piece, corner),
              note="board frame (ambient \"border\" ul up ur lt mid rt dl dn dr); the board edge lies 12 px inside "
                   "each piece, the inner half is clear" if piece == "ul" else "")


def make_errors(m):
    frames = []
    for i in range(5):
        t = (i + 1) / 5
        pic = Picture(CELL, CELL)
        ctx = pic.ctx
        r = 12 * (0.5 + 0.5 * ease_out_back(t, 2.2)) if i < 4 else 12
        ctx.new_sub_path()
        ctx.arc(CELL / 2, CELL / 2, r, 0, 2 * math.pi)
        fill(ctx, with_alpha(WARNING, min(1.0, 0.4 + t)))
        icons.draw_close(ctx, CELL / 2, CELL / 2, r * 1.25, WHITE)
        frames.append(pic)
    m.add(GAME, "err_mark.png", strip(frames), kind="anim", columns=5, frames=5,
          note="error mark popping in; loop=\"0\", about 15 fps")
    pic = Picture(CELL, CELL)
    pic.ctx.new_sub_path()
    pic.ctx.arc(CELL / 2, CELL / 2, 12, 0, 2 * math.pi)
    fill(pic.ctx, with_alpha(MUTED, 0.55))
    icons.draw_lock(pic.ctx, CELL / 2, CELL / 2, 17, WHITE)
    m.add(GAME, "err_lock.png", pic, note="lock mark: an error slot not owned")
    # As many slots as the most errors the shop sells, in the corner between the clue panels.
    columns, rows, step = ERROR_GRID[0], ERROR_GRID[1], CELL + 6
    w, h = 8 * 2 + columns * CELL + (columns - 1) * 6, 44 + (rows - 1) * step
    pic = Picture(w, h)
    card(pic, 1, 1, w - 2, h - 4, 12, PAPER_DARK, shadow=False, highlight=False, border=darker(PAPER_DARK, 0.08))
    for i in range(columns * rows):
        pic.ctx.new_sub_path()
        pic.ctx.arc(8 + CELL / 2 + i % columns * step, 21 + i // columns * step, 12, 0, 2 * math.pi)
        fill(pic.ctx, with_alpha(darker(PAPER_DARK, 0.1), 0.8))
    m.add(GAME, "err_panel_bg.png", pic, note=f"error panel ground for grid \"{columns} {rows}\", interval \"6 6\": the "
          f"slot of column c and row r centred at (22 + {step} c, 21 + {step} r) from its upper-left corner")


# The tool switch (a CHECKBOX_IOS, which turns on the press itself): a track with the two tools
# at its ends, each a board cell on a tile of its selection colour, and a paper knob half the
# track wide. Checked, the knob sits over the left end, so the "square" tool (checked) sits at
# the right end and the cross at the left: the end that shows is the tool in hand.
SWITCH_W, SWITCH_H = 128, 64
KNOB_W = SWITCH_W // 2


def switch_tile(ctx, cx, cy, colour, paint_mark):
    rounded_rect(ctx, cx - 20, cy - 20, 40, 40, 8)
    fill(ctx, border_of(colour))
    rounded_rect(ctx, cx - 18.5, cy - 18.5, 37, 37, 6.5)
    fill(ctx, colour)
    x, y = cx - CELL / 2, cy - CELL / 2
    rounded_rect(ctx, x, y, CELL, CELL, 3)
    fill(ctx, lighter(PAPER, 0.35))
    paint_mark(ctx, x, y)


def tool_switch_panel():
    pic = Picture(SWITCH_W, SWITCH_H)
    bw, bh = SWITCH_W - 2 * MARGIN_SIDE, SWITCH_H - MARGIN_TOP - MARGIN_BOTTOM
    card(pic, MARGIN_SIDE, MARGIN_TOP, bw, bh, 10, PAPER_DARK, border=darker(PAPER_DARK, 0.12))
    cy = MARGIN_TOP + bh / 2
    switch_tile(pic.ctx, KNOB_W / 2, cy, WARNING, paint_cross)
    switch_tile(pic.ctx, SWITCH_W - KNOB_W / 2, cy, PRIMARY, paint_filled)
    return pic


def tool_switch_knob():
    pic = Picture(KNOB_W, SWITCH_H)
    size = 48
    x, y = (KNOB_W - size) / 2, MARGIN_TOP + (SWITCH_H - MARGIN_TOP - MARGIN_BOTTOM - size) / 2
    drop_shadow(pic, lambda c: rounded_rect(c, x, y, size, size, 9), offset=2, blur=4, alpha=0.25)
    rounded_rect(pic.ctx, x, y, size, size, 9)
    fill(pic.ctx, GRID_BLOCK)
    rounded_rect(pic.ctx, x + 1.5, y + 1.5, size - 3, size - 3, 7.5)
    vertical_gradient(pic.ctx, y, y + size, WHITE, PAPER)
    pic.ctx.fill()
    for dx in (-6, 0, 6):
        pic.ctx.move_to(KNOB_W / 2 + dx, y + 16)
        pic.ctx.line_to(KNOB_W / 2 + dx, y + size - 16)
    stroke(pic.ctx, MUTED, 2)
    return pic


def tool_switch(square):
    """The switch as the level draws it with the "square" tool (checked) or the cross in hand."""
    pic = tool_switch_panel()
    pic.paint_picture(tool_switch_knob(), 0 if square else SWITCH_W - KNOB_W)
    return pic


def make_tool_switch(m):
    m.add(GAME, "tool_switch_panel.png", tool_switch_panel(),
          note="check_mode CHECKBOX_IOS (ID 0) TX_PANEL: the cross at the left end, the filled cell at the right; "
               "body 116 x 52 from (6, 4)")
    m.add(GAME, "tool_switch_knob.png", tool_switch_knob(),
          note="check_mode CHECKBOX_IOS TX_BTN: a paper knob of 48 px in a picture half the panel wide, "
               "covering the tool not in hand")


def make_controls(m):
    # The hint count: rows of five pictures, 0 to 9, enough for the most hints a level can hold.
    frames = []
    for count in range(HINT_PICTURES):
        def paint(pic, x, y, bw, bh, colour, shadow, count=count):
            card(pic, x, y, bw, bh, 10, colour, shadow=shadow)
            icons.draw_hint(pic.ctx, x + bw / 2 - 2, y + bh / 2, 30, WHITE)
            bx, by = x + bw - 8, y + 8
            pic.ctx.new_sub_path()
            pic.ctx.arc(bx, by, 10, 0, 2 * math.pi)
            fill(pic.ctx, WHITE if count else PAPER_DARK)
            pic.ctx.new_sub_path()
            pic.ctx.arc(bx, by, 10, 0, 2 * math.pi)
            stroke(pic.ctx, darker(GOLD, 0.2), 1.5)
            text(pic.ctx, str(count), bx, by, 12, INK if count else MUTED)
        frames.append(button_frames(64, 64, paint, darker(GOLD, 0.06))[0])
    m.add(GAME, "hint_count.png", grid(frames, 5), kind="strip", columns=5, rows=HINT_PICTURES // 5,
          frames=HINT_PICTURES, note="hint_button button_sprite (SIZE 64 64): the hint button showing 0 to "
          f"{HINT_PICTURES - 1} hints left, five a row")
    frames = []
    for i in range(4):
        pic = Picture(96, 96)
        a = 0.45 + 0.35 * math.sin(i / 4 * 2 * math.pi) ** 2
        glow(pic, lambda c: rounded_rect(c, 22, 20, 52, 52, 12), GOLD, 14 + 3 * i % 2, a)
        frames.append(pic)
    m.add(GAME, "hint_glow.png", strip(frames), kind="anim", columns=4, frames=4,
          note="hint_button \"hint\" glow behind the button, loop=\"1\", ping_pong, about 6 fps")
    pic = Picture(64, 64)
    card(pic, MARGIN_SIDE, MARGIN_TOP, 52, 52, 10, SECONDARY)
    icons.draw_reset(pic.ctx, 32, 30, 28, WHITE)
    m.add(GAME, "reset_sel.png", pic, note="reset_selection sprite (its colours are set by begin/mid/end_color)")


def twinkle(size, phase, colour=GOLD):
    pic = Picture(size, size)
    c = size / 2
    r = size * (0.34 + 0.08 * math.sin(phase * 2 * math.pi))
    glow(pic, lambda ctx: (ctx.new_sub_path(), ctx.arc(c, c, r * 0.55, 0, 2 * math.pi)), colour, size / 6, 0.8)
    star_path(pic.ctx, c, c, r, 0.45, roundness=0.1)
    fill(pic.ctx, lighter(colour, 0.45))
    star_path(pic.ctx, c, c, r * 0.5, 0.45, roundness=0.1)
    fill(pic.ctx, WHITE)
    return pic


def make_flights(m):
    m.add(GAME, "hint_fly.png", strip([twinkle(32, i / 4) for i in range(4)]), kind="anim", columns=4, frames=4,
          note="the hint's flight to its cell, loop=\"1\", about 12 fps")
    frames = []
    for i in range(8):
        pic = Picture(32, 32)
        ctx = pic.ctx
        squeeze = abs(math.cos(i / 8 * math.pi))
        w = max(2.5, 13 * squeeze)
        ctx.save()
        ctx.translate(16, 16)
        ctx.scale(w / 13, 1)
        ctx.new_sub_path()
        ctx.arc(0, 0, 13, 0, 2 * math.pi)
        fill(ctx, GOLD_EDGE)
        ctx.new_sub_path()
        ctx.arc(0, 0, 11.5, 0, 2 * math.pi)
        fill(ctx, lighter(GOLD, 0.15 + 0.2 * squeeze))
        rounded_rect(ctx, -3.5, -3.5, 7, 7, 2)
        fill(ctx, with_alpha(GOLD_EDGE, 0.8 * squeeze))
        ctx.restore()
        frames.append(pic)
    m.add(GAME, "coin_spin.png", strip(frames), kind="anim", columns=8, frames=8,
          note="effect \"money\": a coin turning, for the bonus flight; about 16 fps")
    frames = []
    for i in range(6):
        t = (i + 1) / 6
        pic = Picture(CELL, CELL)
        ctx = pic.ctx
        a = math.sin(t * math.pi)
        rounded_rect(ctx, 2, 2, CELL - 4, CELL - 4, 3)
        fill(ctx, with_alpha(GOLD, 0.45 * a))
        star_path(ctx, CELL / 2, CELL / 2, 5 + 7 * a, 0.35)
        fill(ctx, with_alpha(WHITE, a))
        frames.append(pic)
    m.add(GAME, "end_level.png", strip(frames), kind="anim", columns=6, frames=6,
          note="effect \"end_level\": a golden flash over each cell at the win; loop=\"0\", about 20 fps")
    frames = []
    for i in range(4):
        pic = Picture(24, 24)
        ctx = pic.ctx
        t = (i + 1) / 4
        ctx.move_to(4, 20)
        ctx.line_to(4 + 16 * t, 20 - 16 * t)
        stroke(ctx, with_alpha(INK, 0.55), 2)
        frames.append(pic)
    m.add(GAME, "clue_mark.png", strip(frames), kind="anim", columns=4, frames=4,
          note="numbers panel mark: a clue struck through; loop=\"0\", about 20 fps")


def make_particles(m):
    pic = Picture(16, 16)
    glow(pic, lambda c: (c.new_sub_path(), c.arc(8, 8, 2.5, 0, 2 * math.pi)), WHITE, 5, 1.0)
    pic.ctx.new_sub_path()
    pic.ctx.arc(8, 8, 2.5, 0, 2 * math.pi)
    fill(pic.ctx, WHITE)
    m.add(GAME, "particle_dot.png", pic, note="particle: a soft white dot (tinted by the particle colours)")
    pic = Picture(16, 16)
    ctx = pic.ctx
    ctx.move_to(8, 0.5)
    for a, b in ((9, 7), (15.5, 8), (9, 9), (8, 15.5), (7, 9), (0.5, 8), (7, 7)):
        ctx.line_to(a, b)
    ctx.close_path()
    fill(ctx, WHITE)
    m.add(GAME, "particle_spark.png", pic, note="particle: a white four-point spark")
    pic = Picture(16, 16)
    star_path(pic.ctx, 8, 8.5, 7, 0.45, roundness=0.1)
    fill(pic.ctx, WHITE)
    m.add(GAME, "particle_star.png", pic, note="particle: a small white star")


def make(m):
    make_cells(m)
    make_block(m)
    make_ears(m)
    make_frame(m)
    make_errors(m)
    make_tool_switch(m)
    make_controls(m)
    make_flights(m)
    make_particles(m)
