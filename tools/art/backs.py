# The full-screen pictures, 1024 x 768: backgrounds for the title, the menus, help, each pack
# chapter and the tutorial (Resources/data/share/image/back), the splash and the loading screen's
# back plate (Resources/data/share/image/splash). Paper in a soft vertical gradient with a faint
# grid, a vignette, and for each chapter a faint motif of grid cells in a corner.
# The loading screen's pictures (the splash, its back plate, its logo) have sides that are powers
# of two, the screen in their middle: so has the 2 x 2 texture it fills the screen with behind the
# splash, and a software renderer (Mesa's llvmpipe) builds the pixel shader of the start's first
# frame once instead of once for each shape of picture, some 25 ms each on a busy machine.
# Called by tools/make_art.py (python3-cairo, python3-numpy).
import cairo

import gui
from manifest import BACK, SPLASH
from style import INK, PAPER, PAPER_DARK, TINTS, WHITE, Picture, darker, fill, lighter, mix, rounded_rect, text, with_alpha

W, H = 1024, 768
LOADING_SIDE = 1024
LOADING_LOGO = (1024, 256)

# Motifs: little nonogram pictures, one per chapter, drawn faintly in ink cells.
MOTIFS = {
    "sage": ["....XX..", "...XXXX.", "..XXXXX.", ".XXXXXX.", ".XXXXX..", "..XXX...", ".X......", "X......."],
    "sky": ["...XXX..", "..XXXXX.", ".XXXXXXX", "XXXXXXXX", "........", "..X..X..", ".X..X...", "........"],
    "rose": [".XX..XX.", "XXXXXXXX", "XXXXXXXX", "XXXXXXXX", ".XXXXXX.", "..XXXX..", "...XX...", "........"],
    "sand": ["...XX...", ".X.XX.X.", "..XXXX..", "XXXXXXXX", "..XXXX..", ".X.XX.X.", "...XX...", "........"],
    "lilac": ["..XXXX..", ".X....X.", ".X....X.", "..X..X..", "...XX...", "...XX...", "........", "...XX..."],
}


def paper(tint=None, strength=0.0, grid=32):
    pic = Picture(W, H)
    ctx = pic.ctx
    top = mix(PAPER, tint, strength) if tint else PAPER
    bottom = mix(PAPER_DARK, tint, strength * 1.2) if tint else PAPER_DARK
    g = cairo.LinearGradient(0, 0, 0, H)
    g.add_color_stop_rgba(0, *lighter(top, 0.3))
    g.add_color_stop_rgba(0.55, *top)
    g.add_color_stop_rgba(1, *bottom)
    ctx.set_source(g)
    ctx.paint()
    line = darker(bottom, 0.1)
    ctx.set_line_width(1)
    for x in range(grid // 2, W, grid):
        ctx.move_to(x + 0.5, 0)
        ctx.line_to(x + 0.5, H)
    for y in range(grid // 2, H, grid):
        ctx.move_to(0, y + 0.5)
        ctx.line_to(W, y + 0.5)
    ctx.set_source_rgba(*with_alpha(line, 0.16))
    ctx.stroke()
    for x in range(grid // 2, W, grid * 5):
        ctx.move_to(x + 0.5, 0)
        ctx.line_to(x + 0.5, H)
    for y in range(grid // 2, H, grid * 5):
        ctx.move_to(0, y + 0.5)
        ctx.line_to(W, y + 0.5)
    ctx.set_source_rgba(*with_alpha(line, 0.14))
    ctx.stroke()
    v = cairo.RadialGradient(W / 2, H * 0.45, H * 0.35, W / 2, H * 0.45, H * 0.95)
    v.add_color_stop_rgba(0, *with_alpha(INK, 0.0))
    v.add_color_stop_rgba(1, *with_alpha(INK, 0.10))
    ctx.set_source(v)
    ctx.paint()
    return pic


def motif(pic, rows, x0, y0, cell, colour, alpha, grid=32):
    ctx = pic.ctx
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == "X":
                rounded_rect(ctx, x0 + c * cell + 2, y0 + r * cell + 2, cell - 3, cell - 3, 4)
                fill(ctx, with_alpha(colour, alpha))


def chapter(tint_name):
    tint = TINTS[tint_name]
    pic = paper(tint, 0.22)
    # Aligned to the faint grid, in the lower right corner, out of the board's way.
    motif(pic, MOTIFS[tint_name], 16 + 32 * 23, 16 + 32 * 15, 32, darker(tint, 0.25), 0.09)
    motif(pic, MOTIFS[tint_name], 16 + 32 * 1, 16 + 32 * 1, 16, darker(tint, 0.25), 0.08)
    return pic


def centred(picture, width, height):
    """The picture in the middle of a transparent one of the given size."""
    out = Picture(width, height)
    out.paint_picture(picture, (width - picture.width) // 2, (height - picture.height) // 2)
    return out


def make(m):
    title = paper(None, 0.0)
    ctx = title.ctx
    # Corner fragments of a solved board, as if the page were a puzzle book's.
    for rows, x, y in ((["XX.X", "X..X", ".XXX"], 16, 16), (["X.XX", "XXX.", "..XX", "X..X"], 16 + 32 * 27, 16 + 32 * 19)):
        motif(title, rows, x, y, 32, INK, 0.07)
    glow_centre = cairo.RadialGradient(W / 2, H * 0.42, 20, W / 2, H * 0.42, 420)
    glow_centre.add_color_stop_rgba(0, *with_alpha(WHITE, 0.55))
    glow_centre.add_color_stop_rgba(1, *with_alpha(WHITE, 0.0))
    ctx.set_source(glow_centre)
    ctx.paint()
    m.add(BACK, "back_title.png", title, kind="back", note="title screen")
    menu = paper(None, 0.0)
    m.add(BACK, "back_menu.png", menu, kind="back", note="menus: packs, levels, trophies, players, shop (the \"Back\" window)")
    help_ = paper(TINTS["sky"], 0.08, grid=24)
    m.add(BACK, "back_help.png", help_, kind="back", note="help pages and credits")
    for tint_name in ("sage", "sky", "rose", "sand"):
        m.add(BACK, f"back_pack_{tint_name}.png", chapter(tint_name), kind="back",
              note=f"levels of a {tint_name} chapter pack (pack property \"background\")")
    m.add(BACK, "back_tutorial.png", chapter("lilac"), kind="back", note="tutorial levels (lilac)")

    plate = paper(None, 0.0)
    m.add(SPLASH, "loading_back.png", centred(plate, LOADING_SIDE, LOADING_SIDE), kind="back",
          note="loading screen back plate (screen_loading.xml background), the screen in its middle rows")
    splash = paper(None, 0.0)
    logo = gui.logo("NONOGRAM", 16, 12)
    splash.paint_picture(logo, (W - logo.width) // 2, 270)
    text(splash.ctx, "picture logic puzzles", W / 2, 270 + logo.height + 40, 22, with_alpha(INK, 0.75), bold=False)
    m.add(SPLASH, "splash1.png", centred(splash, LOADING_SIDE, LOADING_SIDE), kind="back",
          note="splash shown at start (read from disk by the loading screen), the screen in its middle rows")
    m.add(SPLASH, "loading_logo.png", centred(logo, *LOADING_LOGO),
          note="the logo of gui logo.png in the middle, for the loading screen")
