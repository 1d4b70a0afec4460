# The game's look in code: palette, shapes (rounded boxes with one soft shadow and one highlight),
# the five-frame button painter, and the PNG output every art generator shares. Pictures are drawn
# with pycairo (Debian python3-cairo); shadows are blurred and files written with numpy
# (python3-numpy). Imported by tools/make_art.py; the style itself is written down in tools/README.md.
import math
import os
import struct
import zlib

import cairo
import numpy as np

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RESOURCES = os.path.join(ROOT, "Resources")


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


PAPER = hex_colour("F7F2E8")
PAPER_DARK = hex_colour("EDE4D3")
INK = hex_colour("2F3A4A")
GRID_THIN = hex_colour("C9BFAE")
GRID_BLOCK = hex_colour("8E8372")
MUTED = hex_colour("B3AA9B")
PRIMARY = hex_colour("2A9D8F")
PRIMARY_HOVER = hex_colour("33B3A3")
PRIMARY_PRESSED = hex_colour("23867A")
SECONDARY = hex_colour("5C6B80")
WARNING = hex_colour("E76F51")
GOLD = hex_colour("F2B33D")
GOLD_EDGE = hex_colour("C98A1B")
HEART = hex_colour("E04F5F")
WHITE = (1.0, 1.0, 1.0, 1.0)

# Chapter tints: the packs and the tutorial each get one (paper mixed with a hue).
TINTS = {
    "sage": hex_colour("8FB08A"),
    "sky": hex_colour("7FA7CC"),
    "rose": hex_colour("D98A94"),
    "sand": hex_colour("D9B26F"),
    "lilac": hex_colour("A695CC"),
}

RADIUS_PANEL, RADIUS_BUTTON, RADIUS_TILE = 14, 10, 6
SHADOW_OFFSET, SHADOW_BLUR, SHADOW_ALPHA = 3, 6, 0.18
# Room a framed shape keeps round it for its shadow: left/right, top, bottom.
MARGIN_SIDE, MARGIN_TOP, MARGIN_BOTTOM = 6, 4, 8


def mix(a, b, t):
    return tuple(a[i] * (1 - t) + b[i] * t for i in range(3)) + (a[3],)


def lighter(c, t):
    return mix(c, WHITE, t)


def darker(c, t):
    return mix(c, (0.0, 0.0, 0.0, 1.0), t)


def with_alpha(c, a):
    return c[:3] + (a,)


def border_of(fill):
    # "One step darker than the fill".
    return darker(fill, 0.16)


class Picture:
    """A transparent ARGB canvas of width x height logical pixels."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, width, height)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_antialias(cairo.ANTIALIAS_BEST)

    def paint_picture(self, other, x=0, y=0, alpha=1.0):
        self.ctx.save()
        self.ctx.set_source_surface(other.surface, x, y)
        self.ctx.paint_with_alpha(alpha)
        self.ctx.restore()

    def sub(self, x, y, w, h):
        part = Picture(w, h)
        part.paint_picture(self, -x, -y)
        return part

    def pixels(self):
        # Straight-alpha RGBA bytes, rows from the top.
        self.surface.flush()
        stride = self.surface.get_stride()
        data = np.frombuffer(self.surface.get_data(), dtype=np.uint8).reshape(self.height, stride // 4, 4)
        bgra = data[:, : self.width, :].astype(np.float64)
        alpha = bgra[:, :, 3:4]
        safe = np.where(alpha > 0, alpha, 1)
        rgb = np.clip(np.round(bgra[:, :, [2, 1, 0]] * 255.0 / safe), 0, 255)
        return np.concatenate([rgb, alpha], axis=2).astype(np.uint8)

    def set_pixels(self, rgba):
        # From straight RGBA bytes back into the premultiplied surface.
        self.surface.flush()
        stride = self.surface.get_stride()
        data = np.frombuffer(self.surface.get_data(), dtype=np.uint8).reshape(self.height, stride // 4, 4)
        a = rgba[:, :, 3:4].astype(np.float64) / 255.0
        data[:, : self.width, 0:3] = np.round(rgba[:, :, [2, 1, 0]] * a).astype(np.uint8)
        data[:, : self.width, 3] = rgba[:, :, 3]
        self.surface.mark_dirty()


# ---- paths -------------------------------------------------------------------------------------

def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def star_path(ctx, cx, cy, outer, inner_ratio=0.48, roundness=0.0):
    points = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else outer * inner_ratio
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    ctx.new_sub_path()
    if roundness <= 0:
        ctx.move_to(*points[0])
        for p in points[1:]:
            ctx.line_to(*p)
    else:
        # Each corner cut back along both its sides and joined by a curve through the corner.
        n = len(points)
        for i in range(n):
            p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
            a = (p1[0] + (p0[0] - p1[0]) * roundness, p1[1] + (p0[1] - p1[1]) * roundness)
            b = (p1[0] + (p2[0] - p1[0]) * roundness, p1[1] + (p2[1] - p1[1]) * roundness)
            if i == 0:
                ctx.move_to(*a)
            else:
                ctx.line_to(*a)
            ctx.curve_to(p1[0], p1[1], p1[0], p1[1], *b)
    ctx.close_path()


def heart_path(ctx, cx, cy, size):
    s = size / 2
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.92)
    ctx.curve_to(cx - s * 0.25, cy + s * 0.66, cx - s, cy + s * 0.18, cx - s, cy - s * 0.3)
    ctx.curve_to(cx - s, cy - s * 0.78, cx - s * 0.55, cy - s * 0.98, cx - s * 0.48, cy - s * 0.98)
    ctx.curve_to(cx - s * 0.2, cy - s * 0.98, cx - s * 0.04, cy - s * 0.78, cx, cy - s * 0.52)
    ctx.curve_to(cx + s * 0.04, cy - s * 0.78, cx + s * 0.2, cy - s * 0.98, cx + s * 0.48, cy - s * 0.98)
    ctx.curve_to(cx + s * 0.55, cy - s * 0.98, cx + s, cy - s * 0.78, cx + s, cy - s * 0.3)
    ctx.curve_to(cx + s, cy + s * 0.18, cx + s * 0.25, cy + s * 0.66, cx, cy + s * 0.92)
    ctx.close_path()


def fill(ctx, colour):
    ctx.set_source_rgba(*colour)
    ctx.fill()


def fill_preserve(ctx, colour):
    ctx.set_source_rgba(*colour)
    ctx.fill_preserve()


def stroke(ctx, colour, width, cap=cairo.LINE_CAP_ROUND, join=cairo.LINE_JOIN_ROUND):
    ctx.set_source_rgba(*colour)
    ctx.set_line_width(width)
    ctx.set_line_cap(cap)
    ctx.set_line_join(join)
    ctx.stroke()


def vertical_gradient(ctx, y0, y1, top, bottom):
    g = cairo.LinearGradient(0, y0, 0, y1)
    g.add_color_stop_rgba(0, *top)
    g.add_color_stop_rgba(1, *bottom)
    ctx.set_source(g)


def text(ctx, value, cx, cy, size, colour, bold=True, family="DejaVu Sans"):
    # Centred on (cx, cy) by the ink box of the text.
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, w, h, _, _ = ctx.text_extents(value)
    ctx.move_to(cx - w / 2 - xb, cy - h / 2 - yb)
    ctx.text_path(value)
    ctx.set_source_rgba(*colour)
    ctx.fill()


# ---- soft depth --------------------------------------------------------------------------------

def _blur_axis(a, sigma, axis):
    radius = max(1, int(math.ceil(sigma * 3)))
    xs = np.arange(-radius, radius + 1)
    kernel = np.exp(-(xs ** 2) / (2 * sigma * sigma))
    kernel /= kernel.sum()
    pad = [(0, 0), (0, 0)]
    pad[axis] = (radius, radius)
    padded = np.pad(a, pad)
    out = np.zeros_like(a)
    n = a.shape[axis]
    for i, k in enumerate(kernel):
        out += k * (padded[i:i + n, :] if axis == 0 else padded[:, i:i + n])
    return out


def blurred_mask(picture, blur):
    """The alpha of picture blurred: 'blur' is the shadow's blur length (about two sigma)."""
    alpha = picture.pixels()[:, :, 3].astype(np.float64) / 255.0
    sigma = max(0.5, blur / 2.0)
    return _blur_axis(_blur_axis(alpha, sigma, 0), sigma, 1)


def drop_shadow(target, shape_fn, offset=SHADOW_OFFSET, blur=SHADOW_BLUR, alpha=SHADOW_ALPHA, colour=INK):
    """Paints the soft shadow of the shape that shape_fn(ctx) fills, under anything drawn later."""
    mask = Picture(target.width, target.height)
    mask.ctx.translate(0, offset)
    shape_fn(mask.ctx)
    mask.ctx.set_source_rgba(0, 0, 0, 1)
    mask.ctx.fill()
    soft = blurred_mask(mask, blur) * alpha
    shadow = np.zeros((target.height, target.width, 4), dtype=np.uint8)
    shadow[:, :, 0] = int(colour[0] * 255)
    shadow[:, :, 1] = int(colour[1] * 255)
    shadow[:, :, 2] = int(colour[2] * 255)
    shadow[:, :, 3] = np.clip(np.round(soft * 255), 0, 255).astype(np.uint8)
    layer = Picture(target.width, target.height)
    layer.set_pixels(shadow)
    target.paint_picture(layer)


def glow(target, shape_fn, colour, blur, alpha):
    drop_shadow(target, shape_fn, offset=0, blur=blur, alpha=alpha, colour=colour)


def glow_ring(target, shape_fn, colour, blur, alpha, width):
    """A glow round a shape's edge (a blurred thick line) and a line of the given width on the
    edge; the inside stays clear, so the ring can lie over or under what it surrounds."""
    mask = Picture(target.width, target.height)
    shape_fn(mask.ctx)
    stroke(mask.ctx, (0, 0, 0, 1), blur)
    soft = np.clip(blurred_mask(mask, blur) * alpha, 0, 1)
    layer = np.zeros((target.height, target.width, 4), dtype=np.uint8)
    for i in range(3):
        layer[:, :, i] = int(colour[i] * 255)
    layer[:, :, 3] = np.round(soft * 255).astype(np.uint8)
    picture = Picture(target.width, target.height)
    picture.set_pixels(layer)
    target.paint_picture(picture)
    clear(target, shape_fn)
    shape_fn(target.ctx)
    stroke(target.ctx, colour, width)


def clear(target, shape_fn):
    ctx = target.ctx
    ctx.save()
    shape_fn(ctx)
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.fill()
    ctx.restore()


def card(pic, x, y, w, h, r, fill_colour, border=None, shadow=True, highlight=True, border_width=2.0):
    """The house shape: one soft shadow, a fill, a 2 px border one step darker and a 1 px
    lighter line along the top inside edge."""
    ctx = pic.ctx
    if shadow:
        drop_shadow(pic, lambda c: rounded_rect(c, x, y, w, h, r))
    border = border if border is not None else border_of(fill_colour)
    rounded_rect(ctx, x, y, w, h, r)
    fill(ctx, border)
    b = border_width
    rounded_rect(ctx, x + b, y + b, w - 2 * b, h - 2 * b, max(1, r - b))
    fill(ctx, fill_colour)
    if highlight:
        ctx.save()
        rounded_rect(ctx, x + b, y + b, w - 2 * b, h - 2 * b, max(1, r - b))
        ctx.clip()
        rounded_rect(ctx, x + b, y + b + 1, w - 2 * b, h - 2 * b + 4, max(1, r - b))
        ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        rounded_rect(ctx, x + b - 2, y + b - 2, w - 2 * b + 4, h - 2 * b + 12, max(1, r - b))
        ctx.set_source_rgba(*with_alpha(lighter(fill_colour, 0.5), 0.9))
        ctx.fill()
        ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
        ctx.restore()


def desaturated(picture, alpha):
    rgba = picture.pixels().astype(np.float64)
    grey = rgba[:, :, 0] * 0.299 + rgba[:, :, 1] * 0.587 + rgba[:, :, 2] * 0.114
    grey = grey * 0.85 + 255 * 0.15
    out = np.stack([grey, grey, grey, rgba[:, :, 3] * alpha], axis=2)
    result = Picture(picture.width, picture.height)
    result.set_pixels(np.clip(np.round(out), 0, 255).astype(np.uint8))
    return result


# ---- nine-piece panels ------------------------------------------------------------------------
def nine_size(corner):
    # Big enough that the middle of a panel drawn whole is plain.
    return 2 * corner + 40


def nine_pieces(full, corner):
    """Cuts a panel drawn whole at nine_size(corner) into its nine pieces, ul up ur / lt mid rt /
    dl dn dr: corners corner x corner, edges 8 long (they tile), the middle 8 x 8."""
    size = full.width
    mid = size // 2
    boxes = {
        "ul": (0, 0, corner, corner), "up": (mid - 4, 0, 8, corner), "ur": (size - corner, 0, corner, corner),
        "lt": (0, mid - 4, corner, 8), "mid": (mid - 4, mid - 4, 8, 8), "rt": (size - corner, mid - 4, corner, 8),
        "dl": (0, size - corner, corner, corner), "dn": (mid - 4, size - corner, 8, corner),
        "dr": (size - corner, size - corner, corner, corner),
    }
    return {piece: full.sub(x, y, w, h) for piece, (x, y, w, h) in boxes.items()}


# ---- strips and grids --------------------------------------------------------------------------

def strip(frames):
    """Frames of equal size side by side."""
    w, h = frames[0].width, frames[0].height
    out = Picture(w * len(frames), h)
    for i, f in enumerate(frames):
        out.paint_picture(f, i * w, 0)
    return out


def grid(frames, columns):
    w, h = frames[0].width, frames[0].height
    rows = (len(frames) + columns - 1) // columns
    out = Picture(w * columns, h * rows)
    for i, f in enumerate(frames):
        out.paint_picture(f, (i % columns) * w, (i // columns) * h)
    return out


def button_frames(width, height, paint_body, fill_colour, hover_colour=None, pressed_colour=None):
    """The five frames of a button: normal, hover, pressed, unused (as normal), disabled.
    paint_body(pic, x, y, w, h, fill) draws the face of the button inside the given box."""
    hover_colour = hover_colour or lighter(fill_colour, 0.08)
    pressed_colour = pressed_colour or darker(fill_colour, 0.10)
    x, y = MARGIN_SIDE, MARGIN_TOP
    w, h = width - 2 * MARGIN_SIDE, height - MARGIN_TOP - MARGIN_BOTTOM

    def frame(colour, shift, shadow):
        pic = Picture(width, height)
        paint_body(pic, x, y + shift, w, h, colour, shadow)
        return pic

    normal = frame(fill_colour, 0, True)
    hover = frame(hover_colour, 0, True)
    pressed = frame(pressed_colour, 2, False)
    disabled = desaturated(normal, 0.45)
    return [normal, hover, pressed, frame(fill_colour, 0, True), disabled]


# ---- output ------------------------------------------------------------------------------------

def _bleed(rgba):
    # Fully transparent pixels next to drawn ones take their colour (alpha stays 0), so linear
    # filtering at an edge does not pull in black.
    out = rgba.copy()
    known = out[:, :, 3] > 0
    for _ in range(2):
        colours = np.pad(out[:, :, :3].astype(np.float64), ((1, 1), (1, 1), (0, 0)))
        have = np.pad(known, 1)
        acc = np.zeros(out.shape[:2] + (3,), dtype=np.float64)
        count = np.zeros(out.shape[:2], dtype=np.float64)
        for dy, dx in ((0, 1), (2, 1), (1, 0), (1, 2)):
            h = have[dy:dy + out.shape[0], dx:dx + out.shape[1]]
            acc += colours[dy:dy + out.shape[0], dx:dx + out.shape[1]] * h[:, :, None]
            count += h
        take = ~known & (count > 0)
        out[take, :3] = np.round(acc[take] / count[take][:, None]).astype(np.uint8)
        known = known | take
    return out


def png_bytes(rgba):
    height, width = rgba.shape[:2]
    raw = rgba.reshape(height, width * 4).astype(np.int16)
    best = None
    for kind in (0, 1, 2):
        if kind == 0:
            rows = raw
        elif kind == 1:
            rows = raw.copy()
            rows[:, 4:] = raw[:, 4:] - raw[:, :-4]
        else:
            rows = raw.copy()
            rows[1:, :] = raw[1:, :] - raw[:-1, :]
        body = np.concatenate([np.full((height, 1), kind, dtype=np.uint8), (rows & 0xFF).astype(np.uint8)], axis=1)
        data = zlib.compress(body.tobytes(), 9)
        if best is None or len(data) < len(best):
            best = data

    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", best) + chunk(b"IEND", b"")


def write_png(picture, path):
    rgba = _bleed(picture.pixels())
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png_bytes(rgba))
