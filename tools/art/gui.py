# The GUI pictures in Resources/data/share/image/gui: buttons, check box, sliders,
# progress bar, page dots, panels, stars, hearts, coins, pack and level tiles, trophies, shop
# items, list and line boxes, tutorial marks, the logo, letterbox and fade textures.
# Called by tools/make_art.py (python3-cairo, python3-numpy).
import math

import cairo

import icons
from manifest import GUI
from style import (GOLD, GOLD_EDGE, GRID_BLOCK, GRID_THIN, HEART, INK, MARGIN_BOTTOM, MARGIN_SIDE, MARGIN_TOP,
                   MUTED, PAPER, PAPER_DARK, PRIMARY, PRIMARY_HOVER, PRIMARY_PRESSED, SECONDARY, TINTS, WARNING, WHITE,
                   Picture, border_of, button_frames, card, darker, desaturated, drop_shadow, fill, fill_preserve, glow_ring,
                   heart_path,
                   lighter, mix, nine_pieces, nine_size, rounded_rect, star_path, stroke, strip, vertical_gradient,
                   with_alpha)

BUTTON_COLOURS = {
    "primary": (PRIMARY, PRIMARY_HOVER, PRIMARY_PRESSED),
    "secondary": (SECONDARY, None, None),
    "warning": (WARNING, None, None),
    "gold": (darker(GOLD, 0.06), None, None),
    "heart": (HEART, None, None),
}

# Which face each icon button wears.
ICON_BUTTONS = {
    "play": "primary", "next": "primary", "ok": "primary", "yes": "primary", "buy": "primary", "new": "primary",
    "replay": "secondary", "options": "secondary", "exit": "secondary", "back": "secondary", "packs": "secondary",
    "trophies": "secondary", "tutorial": "secondary", "list": "secondary", "close": "secondary",
    "cancel": "secondary", "no": "secondary", "pause": "secondary", "hint": "secondary", "reset": "secondary",
    "help": "secondary", "info": "secondary", "sound": "secondary", "music": "secondary",
    "delete": "warning", "shop": "gold", "offerwall": "gold", "heart": "heart",
}


def button_face(radius):
    def paint(pic, x, y, w, h, colour, shadow):
        card(pic, x, y, w, h, radius, colour, shadow=shadow)
    return paint


def glyph_face(radius, glyph, scale=0.54):
    def paint(pic, x, y, w, h, colour, shadow):
        card(pic, x, y, w, h, radius, colour, shadow=shadow)
        s = min(w, h) * scale
        icons.GLYPHS[glyph](pic.ctx, x + w / 2, y + h / 2, s, WHITE)
    return paint


def round_face(glyph):
    def paint(pic, x, y, w, h, colour, shadow):
        circle = lambda c: (c.new_sub_path(), c.arc(x + w / 2, y + h / 2, min(w, h) / 2, 0, 2 * math.pi))
        if shadow:
            drop_shadow(pic, circle)
        circle(pic.ctx)
        fill(pic.ctx, border_of(colour))
        pic.ctx.new_sub_path()
        pic.ctx.arc(x + w / 2, y + h / 2, min(w, h) / 2 - 2, 0, 2 * math.pi)
        fill(pic.ctx, colour)
        icons.GLYPHS[glyph](pic.ctx, x + w / 2, y + h / 2, min(w, h) * 0.62, WHITE)
    return paint


def five(m, name, width, height, paint, colours, note):
    fill_colour, hover, pressed = colours
    frames = button_frames(width, height, paint, fill_colour, hover, pressed)
    m.add(GUI, name, strip(frames), kind="strip", columns=5, frames=5, note=note)


def make_buttons(m):
    for colour in ("primary", "secondary"):
        five(m, f"btn_{colour}.png", 220, 64, button_face(10), BUTTON_COLOURS[colour],
             f"caption button, {colour} colour; body 208 x 52 from (6, 4); caption label centred 2 px above the frame centre")
        five(m, f"btn_{colour}_small.png", 160, 56, button_face(10), BUTTON_COLOURS[colour],
             f"small caption button, {colour} colour; body 148 x 44 from (6, 4)")
    five(m, "btn_warning.png", 220, 64, button_face(10), BUTTON_COLOURS["warning"],
         "caption button for destructive answers (delete a player)")
    for glyph, colour in ICON_BUTTONS.items():
        five(m, f"btn_{glyph}.png", 64, 64, glyph_face(10, glyph), BUTTON_COLOURS[colour],
             f"icon button \"{glyph}\", {colour}; body 52 x 52 from (6, 4)")
    for name, glyph in (("prev", "chevron_left"), ("next", "chevron_right")):
        five(m, f"page_{name}.png", 48, 48, round_face(glyph), BUTTON_COLOURS["secondary"],
             f"PAGE_NUMBER {'previous' if name == 'prev' else 'next'} arrow; circle of 36 from (6, 4); disabled frame at the first/last page")


def make_checkbox(m):
    size = 40
    x, y, w = 5, 3, 30

    def box(fill_colour, border, shift=0, shadow=True):
        pic = Picture(size, size)
        card(pic, x, y + shift, w, w, 6, fill_colour, border=border, shadow=shadow)
        return pic

    mark = Picture(size, size)
    ctx = mark.ctx
    ctx.move_to(x + 7.5, y + 15.5)
    ctx.line_to(x + 13, y + 21)
    ctx.line_to(x + 23, y + 9)
    stroke(ctx, PRIMARY, 4.2)
    frames = [box(PAPER, GRID_BLOCK), box(lighter(PAPER, 0.5), PRIMARY), box(PAPER_DARK, PRIMARY_PRESSED, 1, False),
              mark, box(PAPER, GRID_BLOCK)]
    m.add(GUI, "checkbox.png", strip(frames), kind="strip", columns=5, frames=5,
          note="CHECKBOX: box, hover, pressed, check mark (drawn over the box when checked), unused; box 30 x 30 from (5, 3)")


def track_profile(width, height, colour, groove=10):
    """A horizontal piece of slider track: a rounded groove of the given colour."""
    pic = Picture(width, height)
    ctx = pic.ctx
    top = (height - groove) / 2
    rounded_rect(ctx, -groove, top, width + 2 * groove, groove, groove / 2)
    fill(ctx, border_of(colour))
    rounded_rect(ctx, -groove, top + 1.5, width + 2 * groove, groove - 3, (groove - 3) / 2)
    fill(ctx, colour)
    ctx.rectangle(0, top + 1.5, width, 1.5)
    ctx.set_source_rgba(*with_alpha(INK, 0.10))
    ctx.fill()
    return pic


def pill_track(width, height, colour, groove):
    pic = Picture(width, height)
    ctx = pic.ctx
    top = (height - groove) / 2
    rounded_rect(ctx, 1, top, width - 2, groove, groove / 2)
    fill(ctx, border_of(colour))
    rounded_rect(ctx, 2.5, top + 1.5, width - 5, groove - 3, (groove - 3) / 2)
    fill(ctx, colour)
    ctx.save()
    rounded_rect(ctx, 2.5, top + 1.5, width - 5, groove - 3, (groove - 3) / 2)
    ctx.clip()
    ctx.rectangle(0, top + 1.5, width, 1.5)
    ctx.set_source_rgba(*with_alpha(INK, 0.10))
    ctx.fill()
    ctx.restore()
    return pic


def knob(size, accent):
    pic = Picture(size, size)
    r = size / 2 - 4
    circle = lambda c: (c.new_sub_path(), c.arc(size / 2, size / 2 - 1, r, 0, 2 * math.pi))
    drop_shadow(pic, circle, offset=2, blur=4, alpha=0.25)
    circle(pic.ctx)
    fill(pic.ctx, border_of(accent))
    pic.ctx.new_sub_path()
    pic.ctx.arc(size / 2, size / 2 - 1, r - 2, 0, 2 * math.pi)
    vertical_gradient(pic.ctx, 0, size, WHITE, PAPER)
    pic.ctx.fill()
    pic.ctx.new_sub_path()
    pic.ctx.arc(size / 2, size / 2 - 1, r * 0.32, 0, 2 * math.pi)
    fill(pic.ctx, accent)
    return pic


def make_sliders(m):
    half = 260
    bar = Picture(2 * half, 24)
    bar.paint_picture(pill_track(half, 24, PAPER_DARK, 12), 0, 0)
    bar.paint_picture(pill_track(half, 24, PRIMARY, 12), half, 0)
    m.add(GUI, "slider_bar.png", bar, kind="strip", columns=2, frames=2,
          note="SIMPLESLIDER PROGRESS: left half the empty track, right half the filled track; 260 x 24 on screen")
    m.add(GUI, "slider_knob.png", knob(32, PRIMARY), note="SIMPLESLIDER RUNNER")

    s = 32
    frames = []

    def round_button(glyph, colour, shift=0, shadow=True):
        pic = Picture(s, s)
        circle = lambda c: (c.new_sub_path(), c.arc(s / 2, s / 2 - 1 + shift, 12, 0, 2 * math.pi))
        if shadow:
            drop_shadow(pic, circle, offset=2, blur=4)
        circle(pic.ctx)
        fill(pic.ctx, border_of(colour))
        pic.ctx.new_sub_path()
        pic.ctx.arc(s / 2, s / 2 - 1 + shift, 10.5, 0, 2 * math.pi)
        fill(pic.ctx, colour)
        h = 5
        pic.ctx.move_to(s / 2 - h, s / 2 - 1 + shift)
        pic.ctx.line_to(s / 2 + h, s / 2 - 1 + shift)
        if glyph == "plus":
            pic.ctx.move_to(s / 2, s / 2 - 1 - h + shift)
            pic.ctx.line_to(s / 2, s / 2 - 1 + h + shift)
        stroke(pic.ctx, WHITE, 2.5)
        return pic

    for glyph in ("minus", "plus"):
        frames += [round_button(glyph, SECONDARY), round_button(glyph, lighter(SECONDARY, 0.08)),
                   round_button(glyph, darker(SECONDARY, 0.1), 1, False)]
    frames += [knob(s, PRIMARY), knob(s, PRIMARY_HOVER), knob(s, PRIMARY_PRESSED)]
    groove = 12
    body = track_profile(s, s, PAPER_DARK, groove)
    fill_piece = track_profile(s, s, PRIMARY, groove)

    # The start cap: the groove's rounded end, running on into the body at the right edge.
    start = Picture(s, s)
    top = (s - groove) / 2
    rounded_rect(start.ctx, 8, top, s - 8 + groove, groove, groove / 2)
    fill(start.ctx, border_of(PAPER_DARK))
    rounded_rect(start.ctx, 9.5, top + 1.5, s - 8 + groove - 3, groove - 3, (groove - 3) / 2)
    fill(start.ctx, PAPER_DARK)
    start.ctx.rectangle(14, top + 1.5, s, 1.5)
    fill(start.ctx, with_alpha(INK, 0.10))
    end = Picture(s, s)
    end.ctx.translate(s, 0)
    end.ctx.scale(-1, 1)
    end.paint_picture(start)
    frames += [start, rotated(body), end, rotated(fill_piece)]
    m.add(GUI, "slider13.png", strip(frames), kind="strip", columns=13, frames=13,
          note="SLIDER13: minus 0-2, plus 3-5, thumb 6-8 (normal, hover, pressed), start cap 9, body 10, end cap 11, fill 12; body and fill are vertical stripes (the slider turns them)")


def rotated(pic):
    # Turned a quarter clockwise: the top row becomes the right column.
    out = Picture(pic.height, pic.width)
    out.ctx.translate(pic.height, 0)
    out.ctx.rotate(math.pi / 2)
    out.ctx.set_source_surface(pic.surface, 0, 0)
    out.ctx.paint()
    return out


def make_progress(m):
    half = 320
    bar = Picture(2 * half, 22)
    bar.paint_picture(pill_track(half, 22, PAPER_DARK, 16), 0, 0)
    full = pill_track(half, 22, PRIMARY, 16)
    ctx = full.ctx
    ctx.save()
    rounded_rect(ctx, 2.5, 4.5, half - 5, 13, 6.5)
    ctx.clip()
    for x in range(-20, half + 20, 16):
        ctx.move_to(x, 18)
        ctx.line_to(x + 10, 4)
        ctx.line_to(x + 16, 4)
        ctx.line_to(x + 6, 18)
        ctx.close_path()
    ctx.set_source_rgba(1, 1, 1, 0.12)
    ctx.fill()
    ctx.restore()
    bar.paint_picture(full, half, 0)
    m.add(GUI, "progress_bar.png", bar, kind="strip", columns=2, frames=2,
          note="PROGRESS_BAR: left half empty, right half filled; 320 x 22 on screen")


def make_dots(m):
    pic = Picture(40, 20)
    ctx = pic.ctx
    drop_shadow(pic, lambda c: (c.new_sub_path(), c.arc(10, 10, 6, 0, 2 * math.pi)), offset=1, blur=3, alpha=0.2)
    ctx.new_sub_path()
    ctx.arc(10, 10, 6, 0, 2 * math.pi)
    fill(ctx, PRIMARY)
    ctx.new_sub_path()
    ctx.arc(10, 10, 2.2, 0, 2 * math.pi)
    fill(ctx, with_alpha(WHITE, 0.8))
    ctx.new_sub_path()
    ctx.arc(30, 10, 4.5, 0, 2 * math.pi)
    fill(ctx, MUTED)
    m.add(GUI, "page_dots.png", pic, kind="strip", columns=2, frames=2,
          note="PAGE_NUMBER FILE: left the current page's dot, right the others'")


# ---- panels ------------------------------------------------------------------------------------

def nine(m, name, corner, paint_full, note):
    """Draws the whole panel once at a size where its middle is plain, then cuts it into its nine
    pieces."""
    size = nine_size(corner)
    full = Picture(size, size)
    paint_full(full, size)
    for piece, picture in nine_pieces(full, corner).items():
        m.add(GUI, f"{name}_{piece}.png", picture, kind="nine", nine=(name, piece, corner),
              note=note if piece == "ul" else "")


def make_panels(m):
    def dialog(pic, size):
        card(pic, 10, 8, size - 20, size - 20, 14, PAPER, border=darker(PAPER_DARK, 0.06))
    nine(m, "panel", 32, dialog, "dialog panel (PANEL9 TX_1_1..TX_3_3 = ul up ur / lt mid rt / dl dn dr), stretched "
         "to every dialog (confirmations 560 x 300, large dialogs 760 x 560), the level menu, the sidebar and the bars; "
         "its visible edge lies 10 px inside the left and right, 8 px inside the top, 12 px inside the bottom")

    def tip(pic, size):
        card(pic, 8, 6, size - 16, size - 16, 12, lighter(PAPER, 0.45), border=PRIMARY)
    nine(m, "panel_tip", 24, tip, "tutorial and tip panel: white paper with a teal border; edge 8 px inside "
         "(6 at the top, 10 at the bottom)")

    def inset(pic, size):
        ctx = pic.ctx
        rounded_rect(ctx, 2, 2, size - 4, size - 4, 10)
        fill(ctx, darker(PAPER_DARK, 0.05))
        rounded_rect(ctx, 3.5, 3.5, size - 7, size - 7, 8.5)
        fill(ctx, PAPER_DARK)
        ctx.save()
        rounded_rect(ctx, 3.5, 3.5, size - 7, size - 7, 8.5)
        ctx.clip()
        ctx.set_line_width(3)
        rounded_rect(ctx, 2.5, 1.5, size - 5, size - 3, 9)
        ctx.set_source_rgba(*with_alpha(INK, 0.10))
        ctx.stroke()
        ctx.restore()
    nine(m, "panel_inset", 16, inset, "inset well for lists, text and the error panel: darker paper, sunk by an "
         "inner shadow; edge 2 px inside")



# ---- stars, hearts, coins ----------------------------------------------------------------------

def star(pic, cx, cy, r, full, shadow=True):
    ctx = pic.ctx
    shape = lambda c: star_path(c, cx, cy, r, 0.5, roundness=0.12)
    if full:
        if shadow:
            drop_shadow(pic, shape, offset=max(1, r / 14), blur=max(2, r / 6), alpha=0.22)
        shape(ctx)
        vertical_gradient(ctx, cy - r, cy + r, lighter(GOLD, 0.25), GOLD)
        ctx.fill_preserve()
        stroke(ctx, GOLD_EDGE, max(1.5, r * 0.09))
        ctx.save()
        shape(ctx)
        ctx.clip()
        star_path(ctx, cx - r * 0.06, cy - r * 0.1, r * 0.62, 0.5, roundness=0.2)
        fill(ctx, with_alpha(WHITE, 0.22))
        ctx.restore()
    else:
        shape(ctx)
        fill_preserve(ctx, with_alpha(PAPER_DARK, 0.9))
        stroke(ctx, MUTED, max(1.5, r * 0.09))


def star_picture(size, full):
    pic = Picture(size, size)
    star(pic, size / 2, size / 2, size * 0.42, full)
    return pic


def make_stars(m):
    for name, size, note in (("star_pair.png", 28, "level tile stars: left half empty, right half awarded"),
                             ("star_pair_big.png", 72, "finish window stars: left half empty, right half awarded")):
        m.add(GUI, name, strip([star_picture(size, False), star_picture(size, True)]), kind="strip",
              columns=2, frames=2, note=note)
    m.add(GUI, "star_full.png", star_picture(40, True), note="star icon (bars, pack tiles)")
    m.add(GUI, "star_empty.png", star_picture(40, False), note="star not yet earned")
    half = Picture(40, 40)
    half.paint_picture(star_picture(40, False))
    right = star_picture(40, True)
    half.ctx.rectangle(20, 0, 20, 40)
    half.ctx.clip()
    half.ctx.set_source_surface(right.surface, 0, 0)
    half.ctx.paint()
    m.add(GUI, "star_half.png", half, note="the star split at its vertical axis: left empty outline, right filled")
    m.add(GUI, "stars_banner.png", banner(),
          note="finish window ribbon behind the level's name (the summary of every star count); band 300 x 40 "
               "centred 4 px above the picture's centre; it carries no stars, the stars won show below it")


def banner():
    w, h = 360, 64
    pic = Picture(w, h)
    ctx = pic.ctx
    ribbon_y, ribbon_h = 8, 40
    colour = PRIMARY
    # Tails behind the band, then the band.
    for side in (-1, 1):
        x = w / 2 + side * 150
        ctx.move_to(x, ribbon_y + 10)
        ctx.line_to(x + side * 28, ribbon_y + 10)
        ctx.line_to(x + side * 16, ribbon_y + 10 + ribbon_h / 2)
        ctx.line_to(x + side * 28, ribbon_y + 10 + ribbon_h)
        ctx.line_to(x, ribbon_y + 10 + ribbon_h)
        ctx.close_path()
        fill(ctx, darker(colour, 0.2))
    band = lambda c: rounded_rect(c, w / 2 - 150, ribbon_y, 300, ribbon_h, 6)
    drop_shadow(pic, band)
    band(ctx)
    vertical_gradient(ctx, ribbon_y, ribbon_y + ribbon_h, lighter(colour, 0.08), colour)
    ctx.fill()
    ctx.move_to(w / 2 - 140, ribbon_y + 5.5)
    ctx.line_to(w / 2 + 140, ribbon_y + 5.5)
    stroke(ctx, with_alpha(WHITE, 0.35), 1.2, cap=cairo.LINE_CAP_BUTT)
    return pic


def heart(size, full=True):
    pic = Picture(size, size)
    ctx = pic.ctx
    shape = lambda c: heart_path(c, size / 2, size / 2, size * 0.8)
    if full:
        drop_shadow(pic, shape, offset=max(1, size / 24), blur=max(2, size / 10), alpha=0.22)
        shape(ctx)
        vertical_gradient(ctx, 0, size, lighter(HEART, 0.15), HEART)
        ctx.fill_preserve()
        stroke(ctx, darker(HEART, 0.2), max(1.5, size * 0.045))
        ctx.new_sub_path()
        ctx.save()
        ctx.translate(size * 0.34, size * 0.32)
        ctx.rotate(-0.6)
        ctx.scale(1, 0.6)
        ctx.arc(0, 0, size * 0.09, 0, 2 * math.pi)
        ctx.restore()
        fill(ctx, with_alpha(WHITE, 0.55))
    else:
        shape(ctx)
        fill_preserve(ctx, with_alpha(PAPER_DARK, 0.9))
        stroke(ctx, MUTED, max(1.5, size * 0.045))
    return pic


def coin(size):
    pic = Picture(size, size)
    ctx = pic.ctx
    r = size * 0.42
    cx, cy = size / 2, size / 2
    disc = lambda c: (c.new_sub_path(), c.arc(cx, cy, r, 0, 2 * math.pi))
    drop_shadow(pic, disc, offset=max(1, size / 24), blur=max(2, size / 10), alpha=0.22)
    disc(ctx)
    fill(ctx, GOLD_EDGE)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.9, 0, 2 * math.pi)
    vertical_gradient(ctx, cy - r, cy + r, lighter(GOLD, 0.3), GOLD)
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r * 0.66, 0, 2 * math.pi)
    stroke(ctx, with_alpha(GOLD_EDGE, 0.7), max(1.2, size * 0.035))
    # A small grid cell stamped in the middle: the game's coin.
    q = r * 0.34
    rounded_rect(ctx, cx - q, cy - q, 2 * q, 2 * q, q * 0.3)
    fill(ctx, with_alpha(GOLD_EDGE, 0.85))
    ctx.new_sub_path()
    ctx.arc(cx - r * 0.3, cy - r * 0.5, r * 0.16, 0, 2 * math.pi)
    fill(ctx, with_alpha(WHITE, 0.45))
    return pic


def make_icons(m):
    m.add(GUI, "heart.png", heart(40), note="heart icon (health bar)")
    m.add(GUI, "heart_empty.png", heart(40, False), note="a heart still refilling")
    m.add(GUI, "heart_big.png", heart(96), note="heart for the hearts popup and the shop")
    m.add(GUI, "coin.png", coin(40), note="coin icon (money bar, prices)")
    m.add(GUI, "coin_small.png", coin(24), note="coin beside prices and bonuses")
    m.add(GUI, "coin_big.png", coin(96), note="coin for the shop and offerwall")
    for name, size, colour in (("lock.png", 40, MUTED), ("lock_big.png", 64, MUTED)):
        pic = Picture(size, size)
        drop_shadow(pic, lambda c: (c.new_sub_path(), c.arc(size / 2, size / 2, size * 0.44, 0, 2 * math.pi)),
                    offset=1, blur=3, alpha=0.2)
        pic.ctx.new_sub_path()
        pic.ctx.arc(size / 2, size / 2, size * 0.44, 0, 2 * math.pi)
        fill(pic.ctx, SECONDARY)
        icons.draw_lock(pic.ctx, size / 2, size / 2, size * 0.56, WHITE)
        m.add(GUI, name, pic, note="lock badge (closed packs and levels)")
    pic = Picture(32, 32)
    pic.ctx.new_sub_path()
    pic.ctx.arc(16, 16, 13, 0, 2 * math.pi)
    fill(pic.ctx, PRIMARY)
    icons.draw_ok(pic.ctx, 16, 16, 18, WHITE)
    m.add(GUI, "check_badge.png", pic, note="completed badge")


# ---- tiles -------------------------------------------------------------------------------------

def tinted(tint, t=0.32):
    return mix(PAPER, tint, t)


def pack_face(tint):
    def paint(pic, x, y, w, h, colour, shadow):
        ctx = pic.ctx
        card(pic, x, y, w, h, 6, colour, border=darker(PAPER_DARK, 0.08), shadow=shadow)
        ctx.save()
        rounded_rect(ctx, x + 2, y + 2, w - 4, h - 4, 4)
        ctx.clip()
        band = 118
        ctx.rectangle(x, y, w, band)
        fill(ctx, tinted(tint, 0.38 if colour == PAPER else 0.46))
        ctx.set_line_width(1)
        for gx in range(int(x) + 8, int(x + w), 14):
            ctx.move_to(gx + 0.5, y)
            ctx.line_to(gx + 0.5, y + band)
        for gy in range(int(y) + 6, int(y + band), 14):
            ctx.move_to(x, gy + 0.5)
            ctx.line_to(x + w, gy + 0.5)
        ctx.set_source_rgba(*with_alpha(WHITE, 0.35))
        ctx.stroke()
        ctx.rectangle(x, y + band, w, 1.5)
        fill(ctx, with_alpha(darker(tint, 0.2), 0.35))
        ctx.restore()
        # The window for the pack's picture.
        win = 96
        wx, wy = x + w / 2 - win / 2, y + 11
        drop_shadow(pic, lambda c: rounded_rect(c, wx, wy, win, win, 4), offset=1, blur=3, alpha=0.2)
        rounded_rect(ctx, wx, wy, win, win, 4)
        fill(ctx, lighter(PAPER, 0.5))
        rounded_rect(ctx, wx + 0.5, wy + 0.5, win - 1, win - 1, 4)
        stroke(ctx, with_alpha(darker(tint, 0.25), 0.6), 1)
    return paint


def make_tiles(m):
    w, h = 240, 210
    for tint_name, tint in TINTS.items():
        frames = button_frames(w, h, pack_face(tint), PAPER, lighter(PAPER, 0.35), PAPER_DARK)
        m.add(GUI, f"pack_tile_{tint_name}.png", strip(frames), kind="strip", columns=5, frames=5,
              note=f"pack tile, {tint_name} chapter (BUTTON5); body 228 x 198 from (6, 4); picture window 96 x 96 "
                   "centred at (0, -42); name label at (0, +36), star_full and score at (0, +68)")
    closed = desaturated(button_frames(w, h, pack_face(TINTS["sand"]), PAPER_DARK)[0], 0.85)
    m.add(GUI, "pack_tile_closed.png", closed, note="pack tile, closed (lay lock_big.png or a price over the window)")
    glow_pic = Picture(w + 32, h + 32)
    shape = lambda c: rounded_rect(c, 16 + MARGIN_SIDE - 2, 16 + MARGIN_TOP - 2, w - 2 * MARGIN_SIDE + 4,
                                   h - MARGIN_TOP - MARGIN_BOTTOM + 4, 9)
    glow_ring(glow_pic, shape, PRIMARY_HOVER, 10, 0.9, 3)
    m.add(GUI, "pack_tile_glow.png", glow_pic, note="active pack glow; centred on the tile")

    s = 112

    def level_face(pic, x, y, w, h, colour, shadow):
        card(pic, x, y, w, h, 6, colour, border=darker(PAPER_DARK, 0.1), shadow=shadow)
        ctx = pic.ctx
        ctx.move_to(x + 14, y + h - 30.5)
        ctx.line_to(x + w - 14, y + h - 30.5)
        stroke(ctx, with_alpha(GRID_THIN, 0.9), 1, cap=cairo.LINE_CAP_BUTT)

    frames = button_frames(s, s, level_face, PAPER, lighter(PAPER, 0.35), PAPER_DARK)
    m.add(GUI, "level_tile.png", strip(frames), kind="strip", columns=5, frames=5,
          note="level tile, open (BUTTON5); body 100 x 100 from (6, 4); number label at (0, -17), "
               "three star_pair stars at (-26, +32), (0, +32), (26, +32)")
    closed = Picture(s, s)
    card(closed, MARGIN_SIDE, MARGIN_TOP, s - 2 * MARGIN_SIDE, s - MARGIN_TOP - MARGIN_BOTTOM, 6,
         darker(PAPER_DARK, 0.04), border=darker(PAPER_DARK, 0.14))
    icons.draw_lock(closed.ctx, s / 2, s / 2 - 4, 34, MUTED)
    m.add(GUI, "level_tile_closed.png", closed, note="level tile, closed")
    active = Picture(s + 24, s + 24)
    shape = lambda c: rounded_rect(c, 12 + MARGIN_SIDE - 2, 12 + MARGIN_TOP - 2, s - 2 * MARGIN_SIDE + 4,
                                   s - MARGIN_TOP - MARGIN_BOTTOM + 4, 8)
    glow_ring(active, shape, PRIMARY_HOVER, 8, 0.9, 3)
    m.add(GUI, "level_tile_active.png", active, note="level tile, the one to play next: a glow laid under or over the tile, centred")
    done = Picture(s, s)
    rounded_rect(done.ctx, MARGIN_SIDE + 1, MARGIN_TOP + 1, s - 2 * MARGIN_SIDE - 2, s - MARGIN_TOP - MARGIN_BOTTOM - 2, 5)
    stroke(done.ctx, with_alpha(PRIMARY, 0.85), 2.5)
    bx, by = s - MARGIN_SIDE - 14, MARGIN_TOP + 12
    drop_shadow(done, lambda c: (c.new_sub_path(), c.arc(bx, by, 11, 0, 2 * math.pi)), offset=1, blur=3, alpha=0.25)
    done.ctx.new_sub_path()
    done.ctx.arc(bx, by, 11, 0, 2 * math.pi)
    fill(done.ctx, PRIMARY)
    icons.draw_ok(done.ctx, bx, by, 15, WHITE)
    m.add(GUI, "level_tile_done.png", done, note="level tile, completed: an overlay (teal edge and a tick) laid on level_tile.png")


# ---- trophies and shop -------------------------------------------------------------------------

TROPHIES = {
    "pack": "grid", "training": "tutorial", "nohints": "shield", "noerrors": "ok", "hints": "hint",
    "intime": "clock", "lives": "heart", "stars": "star", "currency": "coin", "all": "crown",
}


def medal(glyph, open_):
    size = 96
    pic = Picture(size, size)
    ctx = pic.ctx
    cx, cy, r = 48, 52, 32
    ribbon = PRIMARY if open_ else MUTED
    for side in (-1, 1):
        ctx.move_to(cx + side * 6, 8)
        ctx.line_to(cx + side * 24, 8)
        ctx.line_to(cx + side * 10, cy - 8)
        ctx.line_to(cx - side * 6, cy - 8)
        ctx.close_path()
        fill(ctx, darker(ribbon, 0.12) if side < 0 else ribbon)
    disc = lambda c: (c.new_sub_path(), c.arc(cx, cy, r, 0, 2 * math.pi))
    drop_shadow(pic, disc, offset=2, blur=5, alpha=0.25)
    face, edge = (GOLD, GOLD_EDGE) if open_ else (lighter(MUTED, 0.35), darker(MUTED, 0.15))
    disc(ctx)
    fill(ctx, edge)
    ctx.new_sub_path()
    ctx.arc(cx, cy, r - 3, 0, 2 * math.pi)
    vertical_gradient(ctx, cy - r, cy + r, lighter(face, 0.3), face)
    ctx.fill()
    ctx.new_sub_path()
    ctx.arc(cx, cy, r - 8, 0, 2 * math.pi)
    stroke(ctx, with_alpha(edge, 0.6), 1.5)
    icons.GLYPHS[glyph if open_ else "lock"](ctx, cx, cy, 32, darker(edge, 0.15) if open_ else WHITE)
    return pic


def shop_item(glyph_fn, colour):
    size = 96
    pic = Picture(size, size)
    ctx = pic.ctx
    disc = lambda c: (c.new_sub_path(), c.arc(48, 46, 40, 0, 2 * math.pi))
    drop_shadow(pic, disc)
    disc(ctx)
    fill(ctx, tinted(colour, 0.25))
    ctx.new_sub_path()
    ctx.arc(48, 46, 40, 0, 2 * math.pi)
    stroke(ctx, with_alpha(colour, 0.5), 2)
    glyph_fn(pic)
    return pic


def plus_badge(pic, colour):
    ctx = pic.ctx
    ctx.new_sub_path()
    ctx.arc(74, 70, 13, 0, 2 * math.pi)
    fill(ctx, colour)
    ctx.new_sub_path()
    ctx.arc(74, 70, 13, 0, 2 * math.pi)
    stroke(ctx, WHITE, 2)
    icons.draw_new(ctx, 74, 70, 16, WHITE)


def make_trophies_and_shop(m):
    for name, glyph in TROPHIES.items():
        m.add(GUI, f"trophy_{name}.png", medal(glyph, True), note=f"trophy earned ({glyph} medal)")
    m.add(GUI, "trophy_closed.png", medal("lock", False), note="trophy not yet earned (shared)")

    def bulb(pic):
        icons.draw_hint(pic.ctx, 48, 46, 50, darker(GOLD, 0.25))

    def bulbs(pic):
        bulb(pic)
        plus_badge(pic, PRIMARY)

    def shield(pic):
        icons.draw_shield(pic.ctx, 48, 46, 52, SECONDARY)
        icons.draw_ok(pic.ctx, 48, 44, 24, WHITE)

    def hearts(pic):
        pic.paint_picture(heart(60), 18, 16)

    def hearts_refill(pic):
        hearts(pic)
        plus_badge(pic, PRIMARY)

    def coins(pic):
        pic.paint_picture(coin(44), 14, 30)
        pic.paint_picture(coin(44), 38, 30)
        pic.paint_picture(coin(48), 24, 12)

    for name, fn, colour, note in (("shop_hint.png", bulb, GOLD, "hints at level start"),
                                   ("shop_hint_refill.png", bulbs, GOLD, "refill the hints of this level"),
                                   ("shop_error.png", shield, SECONDARY, "more errors allowed"),
                                   ("shop_life.png", hearts, HEART, "more hearts"),
                                   ("shop_life_refill.png", hearts_refill, HEART, "hearts refilled"),
                                   ("shop_coins.png", coins, GOLD, "coins (offerwall, purchases)")):
        m.add(GUI, name, shop_item(fn, colour), note="shop item picture: " + note)
    veil = Picture(96, 96)
    veil.ctx.new_sub_path()
    veil.ctx.arc(48, 46, 41, 0, 2 * math.pi)
    fill(veil.ctx, with_alpha(PAPER, 0.72))
    veil.ctx.new_sub_path()
    veil.ctx.arc(48, 46, 22, 0, 2 * math.pi)
    stroke(veil.ctx, WARNING, 5)
    veil.ctx.move_to(48 - 15, 46 + 15)
    veil.ctx.line_to(48 + 15, 46 - 15)
    stroke(veil.ctx, WARNING, 5)
    m.add(GUI, "shop_unavailable.png", veil, note="\"not available\" marker laid over a shop item picture")


# ---- lists, tutorial, logo, letterbox ----------------------------------------------------------

def make_boxes(m):
    pic = Picture(360, 240)
    card(pic, 2, 2, 356, 236, 10, PAPER_DARK, shadow=False, highlight=False)
    m.add(GUI, "list_panel.png", pic, note="LISTBOX panel")
    pic = Picture(340, 32)
    rounded_rect(pic.ctx, 1, 1, 338, 30, 8)
    fill(pic.ctx, with_alpha(PRIMARY, 0.28))
    m.add(GUI, "list_select.png", pic, note="LISTBOX selection bar (translucent)")
    pic = Picture(360, 52)
    card(pic, 2, 2, 356, 46, 10, lighter(PAPER, 0.6), border=GRID_BLOCK, shadow=False, highlight=False)
    pic.ctx.rectangle(12, 6, 336, 2)
    fill(pic.ctx, with_alpha(INK, 0.06))
    m.add(GUI, "linebox.png", pic, note="LINEBOX field (player name)")


def make_tutorial(m):
    pic = Picture(64, 64)
    shape = lambda c: arrow_path(c)
    drop_shadow(pic, shape, offset=2, blur=4, alpha=0.25)
    shape(pic.ctx)
    fill_preserve(pic.ctx, PRIMARY)
    stroke(pic.ctx, WHITE, 3)
    m.add(GUI, "tut_arrow.png", pic, note="tutorial pointer, pointing down (turn it with TRANSFORM for other directions)")
    pic = Picture(28, 28)
    rounded_rect(pic.ctx, 1, 1, 26, 26, 4)
    fill(pic.ctx, with_alpha(WARNING, 0.5))
    rounded_rect(pic.ctx, 1.5, 1.5, 25, 25, 4)
    stroke(pic.ctx, WARNING, 2)
    m.add(GUI, "tut_error_flash.png", pic, note="tutorial error flash over one 28 px cell")


def arrow_path(ctx):
    ctx.move_to(24, 6)
    ctx.line_to(40, 6)
    ctx.line_to(40, 30)
    ctx.line_to(54, 30)
    ctx.line_to(32, 56)
    ctx.line_to(10, 30)
    ctx.line_to(24, 30)
    ctx.close_path()


LETTERS = {
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", ".XXX."],
    "G": [".XXXX", "X....", "X.XXX", "X...X", ".XXX."],
    "R": ["XXXX.", "X...X", "XXXX.", "X..X.", "X...X"],
    "A": [".XXX.", "X...X", "XXXXX", "X...X", "X...X"],
    "M": ["X...X", "XX.XX", "X.X.X", "X...X", "X...X"],
}


def logo(word, cell, pad):
    rows = [""] * 5
    for i, ch in enumerate(word):
        for r in range(5):
            rows[r] += ("." if i else "") + LETTERS[ch][r]
    cols = len(rows[0])
    w, h = (cols + 2) * cell + 2 * pad, 7 * cell + 2 * pad
    pic = Picture(w, h)
    ctx = pic.ctx
    x0, y0 = pad + cell, pad + cell
    board = lambda c: rounded_rect(c, pad, pad, (cols + 2) * cell, 7 * cell, 10)
    drop_shadow(pic, board)
    board(ctx)
    fill(ctx, lighter(PAPER, 0.4))
    board(ctx)
    stroke(ctx, GRID_BLOCK, 2)
    ctx.set_line_width(1)
    for c in range(cols + 3):
        ctx.move_to(pad + c * cell + 0.5, pad + 3)
        ctx.line_to(pad + c * cell + 0.5, pad + 7 * cell - 3)
    for r in range(1, 7):
        ctx.move_to(pad + 3, pad + r * cell + 0.5)
        ctx.line_to(pad + (cols + 2) * cell - 3, pad + r * cell + 0.5)
    ctx.set_source_rgba(*with_alpha(GRID_THIN, 0.7))
    ctx.stroke()
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            x, y = x0 + c * cell, y0 + r * cell
            if ch == "X":
                rounded_rect(ctx, x + 2, y + 2, cell - 3, cell - 3, 3)
                fill(ctx, INK)
    return pic


def make_logo(m):
    m.add(GUI, "logo.png", logo("NONOGRAM", 16, 12),
          note="the game's name as filled grid cells (title and loading screen)")


def make_screen_pieces(m):
    tile = Picture(64, 64)
    tile.ctx.rectangle(0, 0, 64, 64)
    fill(tile.ctx, darker(PAPER_DARK, 0.18))
    for (x, y) in ((16, 16), (48, 48)):
        tile.ctx.new_sub_path()
        tile.ctx.arc(x, y, 1.6, 0, 2 * math.pi)
        fill(tile.ctx, with_alpha(darker(PAPER_DARK, 0.32), 1))
    m.add(GUI, "letterbox_tile.png", tile, note="letterbox bars (data.xml ear_tile), tiles both ways")
    line = Picture(4, 4)
    line.ctx.rectangle(0, 0, 4, 4)
    fill(line.ctx, GRID_BLOCK)
    m.add(GUI, "letterbox_line.png", line, note="letterbox edge line (data.xml ear_line), tiles both ways")
    # One colour: stretched to the screen by the windows that use it, a small picture gives the
    # same pixels as a screen-sized one.
    black = Picture(16, 16)
    black.ctx.set_source_rgba(0, 0, 0, 1)
    black.ctx.paint()
    m.add(GUI, "fade_black.png", black, note="Fade_Transition black, stretched to the screen")
    # Frames of 64 x 64 around the ring: the loading screen draws only pictures whose sides are
    # powers of two (tools/art/backs.py says why).
    frames = []
    for i in range(8):
        pic = Picture(64, 64)
        ctx = pic.ctx
        for k in range(8):
            a = -math.pi / 2 + k * math.pi / 4
            x, y = 32 + 15 * math.cos(a), 32 + 15 * math.sin(a)
            age = (i - k) % 8
            rounded_rect(ctx, x - 4.5, y - 4.5, 9, 9, 2)
            fill(ctx, with_alpha(INK, max(0.12, 1 - age * 0.16)))
        frames.append(pic)
    m.add(GUI, "loading_spinner.png", strip(frames), kind="anim", columns=8, frames=8,
          note="loading animation: ink cells chasing round a ring, loop")


def make(m):
    make_buttons(m)
    make_checkbox(m)
    make_sliders(m)
    make_progress(m)
    make_dots(m)
    make_panels(m)
    make_stars(m)
    make_icons(m)
    make_tiles(m)
    make_trophies_and_shop(m)
    make_boxes(m)
    make_tutorial(m)
    make_logo(m)
    make_screen_pieces(m)
