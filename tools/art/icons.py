# Line glyphs for the icon buttons and badges, drawn in code: each draw_<name>(ctx, cx, cy, s,
# colour) draws its glyph centred on (cx, cy) inside an s x s box, strokes 2.5 px or thicker with
# round caps. Imported by tools/make_art.py through the art modules.
import math

import cairo

from style import fill, heart_path, rounded_rect, star_path, stroke


def _lw(s):
    return max(2.5, s * 0.1)


def mirrored(draw, ctx, cx, cy, s, c):
    # The icon facing the other way.
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(-1, 1)
    draw(ctx, 0, 0, s, c)
    ctx.restore()


def draw_play(ctx, cx, cy, s, c):
    h = s * 0.42
    ctx.move_to(cx - h * 0.7, cy - h)
    ctx.line_to(cx + h * 0.95, cy)
    ctx.line_to(cx - h * 0.7, cy + h)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*c)
    ctx.fill_preserve()
    stroke(ctx, c, _lw(s) * 0.9)


def draw_options(ctx, cx, cy, s, c):
    # A gear: eight teeth round a ring.
    outer, inner, hole = s * 0.46, s * 0.33, s * 0.14
    teeth = 8
    ctx.new_sub_path()
    for i in range(teeth * 2):
        a0 = (i / (teeth * 2)) * 2 * math.pi
        a1 = ((i + 1) / (teeth * 2)) * 2 * math.pi
        r = outer if i % 2 == 0 else inner
        ctx.arc(cx, cy, r, a0 + 0.06, a1 - 0.06)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(cx, cy, hole, 2 * math.pi, 0)
    ctx.close_path()
    fill(ctx, c)


def draw_exit(ctx, cx, cy, s, c):
    # The power sign: an open ring and a bar.
    r = s * 0.36
    ctx.arc(cx, cy + s * 0.04, r, -math.pi / 2 + 0.75, -math.pi / 2 - 0.75 + 2 * math.pi)
    stroke(ctx, c, _lw(s))
    ctx.move_to(cx, cy - s * 0.44)
    ctx.line_to(cx, cy - s * 0.04)
    stroke(ctx, c, _lw(s))


def draw_back(ctx, cx, cy, s, c):
    h = s * 0.36
    ctx.move_to(cx + h, cy)
    ctx.line_to(cx - h, cy)
    stroke(ctx, c, _lw(s))
    ctx.move_to(cx - h + s * 0.3, cy - s * 0.3)
    ctx.line_to(cx - h, cy)
    ctx.line_to(cx - h + s * 0.3, cy + s * 0.3)
    stroke(ctx, c, _lw(s))


def draw_next(ctx, cx, cy, s, c):
    mirrored(draw_back, ctx, cx, cy, s, c)


def draw_chevron_left(ctx, cx, cy, s, c):
    h = s * 0.3
    ctx.move_to(cx + h * 0.55, cy - h)
    ctx.line_to(cx - h * 0.55, cy)
    ctx.line_to(cx + h * 0.55, cy + h)
    stroke(ctx, c, _lw(s) * 1.1)


def draw_chevron_right(ctx, cx, cy, s, c):
    mirrored(draw_chevron_left, ctx, cx, cy, s, c)


def draw_packs(ctx, cx, cy, s, c):
    # Three stacked cards, the front one filled.
    w, h = s * 0.5, s * 0.4
    lw = _lw(s) * 0.85
    for i in range(3):
        x = cx - w / 2 + (1 - i) * s * 0.12
        y = cy - h / 2 - (1 - i) * s * 0.12
        rounded_rect(ctx, x, y, w, h, s * 0.07)
        if i < 2:
            stroke(ctx, c, lw)
        else:
            fill(ctx, c)


def draw_trophies(ctx, cx, cy, s, c):
    lw = _lw(s)
    top, w = cy - s * 0.38, s * 0.5
    ctx.move_to(cx - w / 2, top)
    ctx.line_to(cx + w / 2, top)
    ctx.curve_to(cx + w / 2, top + s * 0.42, cx + s * 0.1, top + s * 0.48, cx, top + s * 0.48)
    ctx.curve_to(cx - s * 0.1, top + s * 0.48, cx - w / 2, top + s * 0.42, cx - w / 2, top)
    ctx.close_path()
    fill(ctx, c)
    for side in (-1, 1):
        ctx.new_sub_path()
        if side > 0:
            ctx.arc(cx + w * 0.5, top + s * 0.13, s * 0.12, -math.pi / 2, math.pi / 2)
        else:
            ctx.arc_negative(cx - w * 0.5, top + s * 0.13, s * 0.12, -math.pi / 2, math.pi / 2)
        stroke(ctx, c, lw * 0.8)
    ctx.move_to(cx, top + s * 0.48)
    ctx.line_to(cx, top + s * 0.64)
    stroke(ctx, c, lw)
    rounded_rect(ctx, cx - s * 0.2, top + s * 0.64, s * 0.4, s * 0.12, s * 0.03)
    fill(ctx, c)


def draw_tutorial(ctx, cx, cy, s, c):
    # An open book.
    lw = _lw(s) * 0.9
    w, h = s * 0.38, s * 0.5
    for side in (-1, 1):
        ctx.move_to(cx, cy - h / 2 + s * 0.05)
        ctx.curve_to(cx + side * w * 0.4, cy - h / 2 - s * 0.03, cx + side * w * 0.8, cy - h / 2 - s * 0.03,
                     cx + side * w, cy - h / 2)
        ctx.line_to(cx + side * w, cy + h / 2)
        ctx.curve_to(cx + side * w * 0.8, cy + h / 2 - s * 0.03, cx + side * w * 0.4, cy + h / 2 - s * 0.03,
                     cx, cy + h / 2 + s * 0.05)
        ctx.close_path()
        stroke(ctx, c, lw)
    ctx.move_to(cx, cy - h / 2 + s * 0.05)
    ctx.line_to(cx, cy + h / 2 + s * 0.05)
    stroke(ctx, c, lw)


def draw_shop(ctx, cx, cy, s, c):
    # A shopping bag with its handle.
    lw = _lw(s)
    w, h = s * 0.62, s * 0.48
    top = cy - s * 0.12
    ctx.move_to(cx - w / 2, top)
    ctx.line_to(cx + w / 2, top)
    ctx.line_to(cx + w / 2 - s * 0.04, top + h)
    ctx.line_to(cx - w / 2 + s * 0.04, top + h)
    ctx.close_path()
    fill(ctx, c)
    ctx.new_sub_path()
    ctx.arc(cx, top, s * 0.17, math.pi, 2 * math.pi)
    stroke(ctx, c, lw)


def draw_offerwall(ctx, cx, cy, s, c):
    # A gift box with a bow.
    lw = _lw(s) * 0.85
    w = s * 0.66
    rounded_rect(ctx, cx - w / 2, cy - s * 0.1, w, s * 0.46, s * 0.05)
    stroke(ctx, c, lw)
    rounded_rect(ctx, cx - w / 2 - s * 0.04, cy - s * 0.24, w + s * 0.08, s * 0.16, s * 0.04)
    fill(ctx, c)
    ctx.move_to(cx, cy - s * 0.1)
    ctx.line_to(cx, cy + s * 0.36)
    stroke(ctx, c, lw)
    for side in (-1, 1):
        ctx.move_to(cx, cy - s * 0.25)
        ctx.curve_to(cx + side * s * 0.05, cy - s * 0.46, cx + side * s * 0.3, cy - s * 0.46, cx + side * s * 0.06,
                     cy - s * 0.25)
        stroke(ctx, c, lw * 0.9)


def draw_replay(ctx, cx, cy, s, c):
    # A ring arrow going round clockwise, its head at the top.
    lw = _lw(s)
    r = s * 0.3
    a0, a1 = -math.pi / 2 + 0.2, -math.pi / 2 + 0.2 + 1.62 * math.pi
    ctx.new_sub_path()
    ctx.arc(cx, cy + s * 0.03, r, a0, a1)
    stroke(ctx, c, lw)
    ex, ey = cx + r * math.cos(a1), cy + s * 0.03 + r * math.sin(a1)
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = math.cos(a1), math.sin(a1)
    head = s * 0.17
    ctx.move_to(ex + tx * head, ey + ty * head)
    ctx.line_to(ex + nx * head * 0.9 - tx * head * 0.2, ey + ny * head * 0.9 - ty * head * 0.2)
    ctx.line_to(ex - nx * head * 0.9 - tx * head * 0.2, ey - ny * head * 0.9 - ty * head * 0.2)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*c)
    ctx.fill_preserve()
    stroke(ctx, c, lw * 0.5)


def draw_list(ctx, cx, cy, s, c):
    lw = _lw(s)
    for i in (-1, 0, 1):
        y = cy + i * s * 0.25
        ctx.new_sub_path()
        ctx.arc(cx - s * 0.3, y, lw * 0.7, 0, 2 * math.pi)
        fill(ctx, c)
        ctx.move_to(cx - s * 0.12, y)
        ctx.line_to(cx + s * 0.38, y)
        stroke(ctx, c, lw)


def draw_close(ctx, cx, cy, s, c):
    h = s * 0.28
    ctx.move_to(cx - h, cy - h)
    ctx.line_to(cx + h, cy + h)
    ctx.move_to(cx + h, cy - h)
    ctx.line_to(cx - h, cy + h)
    stroke(ctx, c, _lw(s) * 1.1)


def draw_cancel(ctx, cx, cy, s, c):
    # A curved arrow turning back: undo what was changed.
    lw = _lw(s)
    ctx.move_to(cx - s * 0.3, cy - s * 0.08)
    ctx.line_to(cx + s * 0.12, cy - s * 0.08)
    ctx.curve_to(cx + s * 0.45, cy - s * 0.08, cx + s * 0.45, cy + s * 0.34, cx + s * 0.12, cy + s * 0.34)
    ctx.line_to(cx - s * 0.12, cy + s * 0.34)
    stroke(ctx, c, lw)
    ctx.move_to(cx - s * 0.12, cy - s * 0.3)
    ctx.line_to(cx - s * 0.34, cy - s * 0.08)
    ctx.line_to(cx - s * 0.12, cy + s * 0.14)
    stroke(ctx, c, lw)


def draw_buy(ctx, cx, cy, s, c):
    # A basket with a plus.
    lw = _lw(s)
    ctx.move_to(cx - s * 0.42, cy - s * 0.26)
    ctx.line_to(cx - s * 0.3, cy - s * 0.26)
    ctx.line_to(cx - s * 0.2, cy + s * 0.18)
    ctx.line_to(cx + s * 0.3, cy + s * 0.18)
    ctx.line_to(cx + s * 0.38, cy - s * 0.14)
    ctx.line_to(cx - s * 0.27, cy - s * 0.14)
    stroke(ctx, c, lw * 0.9)
    for x in (-0.14, 0.24):
        ctx.new_sub_path()
        ctx.arc(cx + x * s, cy + s * 0.33, lw * 0.75, 0, 2 * math.pi)
        fill(ctx, c)


def draw_new(ctx, cx, cy, s, c):
    h = s * 0.32
    ctx.move_to(cx - h, cy)
    ctx.line_to(cx + h, cy)
    ctx.move_to(cx, cy - h)
    ctx.line_to(cx, cy + h)
    stroke(ctx, c, _lw(s) * 1.15)


def draw_delete(ctx, cx, cy, s, c):
    # A bin.
    lw = _lw(s) * 0.9
    w = s * 0.5
    ctx.move_to(cx - w / 2 - s * 0.08, cy - s * 0.24)
    ctx.line_to(cx + w / 2 + s * 0.08, cy - s * 0.24)
    stroke(ctx, c, lw)
    ctx.move_to(cx - s * 0.1, cy - s * 0.3)
    ctx.line_to(cx + s * 0.1, cy - s * 0.3)
    stroke(ctx, c, lw)
    ctx.move_to(cx - w / 2, cy - s * 0.16)
    ctx.line_to(cx - w / 2 + s * 0.05, cy + s * 0.38)
    ctx.line_to(cx + w / 2 - s * 0.05, cy + s * 0.38)
    ctx.line_to(cx + w / 2, cy - s * 0.16)
    stroke(ctx, c, lw)
    for x in (-0.1, 0.1):
        ctx.move_to(cx + x * s, cy - s * 0.06)
        ctx.line_to(cx + x * s, cy + s * 0.27)
        stroke(ctx, c, lw * 0.8)


def draw_ok(ctx, cx, cy, s, c):
    ctx.move_to(cx - s * 0.3, cy + s * 0.02)
    ctx.line_to(cx - s * 0.08, cy + s * 0.25)
    ctx.line_to(cx + s * 0.32, cy - s * 0.22)
    stroke(ctx, c, _lw(s) * 1.2)


draw_yes = draw_ok
draw_no = draw_close


def draw_pause(ctx, cx, cy, s, c):
    for x in (-0.13, 0.13):
        rounded_rect(ctx, cx + x * s - s * 0.07, cy - s * 0.28, s * 0.14, s * 0.56, s * 0.04)
        fill(ctx, c)


def draw_hint(ctx, cx, cy, s, c):
    # A light bulb.
    lw = _lw(s) * 0.9
    r = s * 0.24
    by = cy - s * 0.08
    ctx.arc(cx, by, r, math.pi * 0.78, math.pi * 2.22)
    ctx.line_to(cx + s * 0.1, cy + s * 0.22)
    ctx.line_to(cx - s * 0.1, cy + s * 0.22)
    ctx.close_path()
    stroke(ctx, c, lw)
    for y in (0.3, 0.39):
        ctx.move_to(cx - s * 0.09, cy + y * s)
        ctx.line_to(cx + s * 0.09, cy + y * s)
        stroke(ctx, c, lw * 0.9)
    ctx.move_to(cx - s * 0.06, by + s * 0.02)
    ctx.line_to(cx, by + s * 0.12)
    ctx.line_to(cx + s * 0.06, by + s * 0.02)
    stroke(ctx, c, lw * 0.7)


def draw_reset(ctx, cx, cy, s, c):
    # An eraser lying at a slant.
    lw = _lw(s) * 0.9
    ctx.save()
    ctx.translate(cx, cy - s * 0.04)
    ctx.rotate(-math.pi / 4)
    rounded_rect(ctx, -s * 0.34, -s * 0.15, s * 0.68, s * 0.3, s * 0.06)
    stroke(ctx, c, lw)
    rounded_rect(ctx, -s * 0.34, -s * 0.15, s * 0.28, s * 0.3, s * 0.06)
    fill(ctx, c)
    ctx.restore()
    ctx.move_to(cx - s * 0.12, cy + s * 0.36)
    ctx.line_to(cx + s * 0.38, cy + s * 0.36)
    stroke(ctx, c, lw * 0.8)


def draw_help(ctx, cx, cy, s, c):
    lw = _lw(s) * 1.05
    ctx.arc(cx, cy - s * 0.14, s * 0.17, math.pi * 1.05, math.pi * 2.35)
    ctx.curve_to(cx + s * 0.05, cy + s * 0.0, cx, cy + s * 0.04, cx, cy + s * 0.14)
    stroke(ctx, c, lw)
    ctx.new_sub_path()
    ctx.arc(cx, cy + s * 0.32, lw * 0.7, 0, 2 * math.pi)
    fill(ctx, c)


def draw_info(ctx, cx, cy, s, c):
    lw = _lw(s) * 1.1
    ctx.new_sub_path()
    ctx.arc(cx, cy - s * 0.28, lw * 0.7, 0, 2 * math.pi)
    fill(ctx, c)
    ctx.move_to(cx - s * 0.07, cy - s * 0.08)
    ctx.line_to(cx, cy - s * 0.08)
    ctx.line_to(cx, cy + s * 0.3)
    stroke(ctx, c, lw)


def draw_sound(ctx, cx, cy, s, c):
    lw = _lw(s) * 0.9
    ctx.move_to(cx - s * 0.36, cy - s * 0.1)
    ctx.line_to(cx - s * 0.2, cy - s * 0.1)
    ctx.line_to(cx, cy - s * 0.28)
    ctx.line_to(cx, cy + s * 0.28)
    ctx.line_to(cx - s * 0.2, cy + s * 0.1)
    ctx.line_to(cx - s * 0.36, cy + s * 0.1)
    ctx.close_path()
    fill(ctx, c)
    for r in (0.16, 0.3):
        ctx.new_sub_path()
        ctx.arc(cx + s * 0.04, cy, r * s, -0.8, 0.8)
        stroke(ctx, c, lw)


def draw_music(ctx, cx, cy, s, c):
    lw = _lw(s)
    for x in (-0.2, 0.22):
        ctx.save()
        ctx.translate(cx + x * s, cy + s * 0.24 - (0.06 if x > 0 else 0) * s)
        ctx.scale(1.25, 1)
        ctx.arc(0, 0, s * 0.1, 0, 2 * math.pi)
        ctx.restore()
        fill(ctx, c)
    ctx.move_to(cx - s * 0.08, cy + s * 0.24)
    ctx.line_to(cx - s * 0.08, cy - s * 0.3)
    ctx.line_to(cx + s * 0.34, cy - s * 0.38)
    ctx.line_to(cx + s * 0.34, cy + s * 0.18)
    stroke(ctx, c, lw * 0.9, join=cairo.LINE_JOIN_MITER)


def draw_lock(ctx, cx, cy, s, c):
    lw = _lw(s)
    ctx.new_sub_path()
    ctx.arc(cx, cy - s * 0.08, s * 0.17, math.pi, 2 * math.pi)
    ctx.line_to(cx + s * 0.17, cy + s * 0.02)
    ctx.move_to(cx - s * 0.17, cy + s * 0.02)
    ctx.line_to(cx - s * 0.17, cy - s * 0.08)
    stroke(ctx, c, lw)
    rounded_rect(ctx, cx - s * 0.3, cy - s * 0.02, s * 0.6, s * 0.44, s * 0.08)
    fill(ctx, c)


def draw_star(ctx, cx, cy, s, c):
    star_path(ctx, cx, cy + s * 0.03, s * 0.46, 0.5, roundness=0.12)
    fill(ctx, c)


def draw_heart(ctx, cx, cy, s, c):
    heart_path(ctx, cx, cy + s * 0.02, s * 0.8)
    fill(ctx, c)


def draw_coin(ctx, cx, cy, s, c):
    lw = _lw(s)
    ctx.new_sub_path()
    ctx.arc(cx, cy, s * 0.36, 0, 2 * math.pi)
    stroke(ctx, c, lw)
    rounded_rect(ctx, cx - s * 0.05, cy - s * 0.17, s * 0.1, s * 0.34, s * 0.04)
    fill(ctx, c)


def draw_clock(ctx, cx, cy, s, c):
    lw = _lw(s)
    ctx.new_sub_path()
    ctx.arc(cx, cy, s * 0.38, 0, 2 * math.pi)
    stroke(ctx, c, lw)
    ctx.move_to(cx, cy - s * 0.22)
    ctx.line_to(cx, cy)
    ctx.line_to(cx + s * 0.16, cy + s * 0.1)
    stroke(ctx, c, lw)


def draw_grid(ctx, cx, cy, s, c):
    # A little nonogram: a 3 x 3 grid with some cells filled.
    cell = s * 0.24
    gap = s * 0.05
    start = -1.5 * cell - gap
    for row, line in enumerate(("X.X", "XXX", ".X.")):
        for col, ch in enumerate(line):
            x = cx + start + col * (cell + gap)
            y = cy + start + row * (cell + gap)
            rounded_rect(ctx, x, y, cell, cell, cell * 0.2)
            if ch == "X":
                fill(ctx, c)
            else:
                stroke(ctx, c, max(1.5, s * 0.05))


def draw_crown(ctx, cx, cy, s, c):
    ctx.move_to(cx - s * 0.36, cy + s * 0.22)
    ctx.line_to(cx - s * 0.4, cy - s * 0.2)
    ctx.line_to(cx - s * 0.16, cy + s * 0.0)
    ctx.line_to(cx, cy - s * 0.32)
    ctx.line_to(cx + s * 0.16, cy + s * 0.0)
    ctx.line_to(cx + s * 0.4, cy - s * 0.2)
    ctx.line_to(cx + s * 0.36, cy + s * 0.22)
    ctx.close_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_source_rgba(*c)
    ctx.fill_preserve()
    stroke(ctx, c, _lw(s) * 0.6)
    rounded_rect(ctx, cx - s * 0.36, cy + s * 0.27, s * 0.72, s * 0.09, s * 0.03)
    fill(ctx, c)


def draw_shield(ctx, cx, cy, s, c):
    ctx.move_to(cx, cy - s * 0.4)
    ctx.curve_to(cx + s * 0.16, cy - s * 0.3, cx + s * 0.28, cy - s * 0.3, cx + s * 0.36, cy - s * 0.3)
    ctx.curve_to(cx + s * 0.36, cy + s * 0.06, cx + s * 0.24, cy + s * 0.28, cx, cy + s * 0.42)
    ctx.curve_to(cx - s * 0.24, cy + s * 0.28, cx - s * 0.36, cy + s * 0.06, cx - s * 0.36, cy - s * 0.3)
    ctx.curve_to(cx - s * 0.28, cy - s * 0.3, cx - s * 0.16, cy - s * 0.3, cx, cy - s * 0.4)
    ctx.close_path()
    fill(ctx, c)


GLYPHS = {name[5:]: fn for name, fn in globals().items() if name.startswith("draw_")}
