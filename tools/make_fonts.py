#!/usr/bin/python3
# Makes the game's bitmap fonts: for each font one page of white glyphs on transparency (PNG)
# and its description in the XML form of the BMFont format (info, common, pages, chars,
# kernings), rasterised from DejaVu Sans (Debian fonts-dejavu-core) with Pillow
# (python3-pil, built with libraqm for the kerning pairs).
#   Resources/data/share/font/fonts.xml    the font list: "small" (16 px), "med" (22 px), "big" (bold
#                                          34 px, titles), "clue" (bold 18 px, ASCII, clue numbers)
#   Resources/data/share/font/<name>.xml   description, <name>.png its page
#     covering ASCII, Latin-1, Cyrillic and the usual typographic punctuation;
#   Resources/data/share/font/LICENSE-DejaVu.txt  DejaVu's licence, as the TrueType files carry it
#   tests/fixtures/graphics/fixture_font.xml and .png, a small ASCII-only font for the tests.
# DejaVu's licence (that of Bitstream Vera and Arev) asks that it go with every copy and modified
# version, and that derived fonts take another name: the face is called "Nonogram Sans".
# Remake with: /usr/bin/python3 tools/make_fonts.py
import os
import struct

from PIL import Image, ImageDraw, ImageFont, features

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
FACE = "Nonogram Sans"
PAGE_WIDTH = 512
PADDING = 2

ASCII = list(range(32, 127))
LATIN1 = list(range(0xA0, 0x100))
CYRILLIC = list(range(0x400, 0x460))
PUNCTUATION = [0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
               0x20AC, 0x2116, 0x2122]
# Kerning pairs are looked for among these (letters, digits and the common punctuation).
KERNED = [c for c in ASCII if chr(c).isalnum() or chr(c) in ".,:;'\"-"] + [c for c in CYRILLIC if chr(c).isalpha()]

FONTS = [
    # name, TrueType file, pixel size, characters, output folder
    ("small", "DejaVuSans.ttf", 16, ASCII + LATIN1 + CYRILLIC + PUNCTUATION, "Resources/data/share/font"),
    ("med", "DejaVuSans.ttf", 22, ASCII + LATIN1 + CYRILLIC + PUNCTUATION, "Resources/data/share/font"),
    ("big", "DejaVuSans-Bold.ttf", 34, ASCII + LATIN1 + CYRILLIC + PUNCTUATION, "Resources/data/share/font"),
    # Clue numbers on the board: bold so they read at a glance; only digits and signs are drawn with it.
    ("clue", "DejaVuSans-Bold.ttf", 18, ASCII, "Resources/data/share/font"),
    ("fixture_font", "DejaVuSans.ttf", 16, ASCII, "tests/fixtures/graphics"),
]


def glyph_picture(font, character):
    left, top, right, bottom = font.getbbox(character)
    if right <= left or bottom <= top:
        return None, 0, 0
    picture = Image.new("L", (right - left, bottom - top), 0)
    ImageDraw.Draw(picture).text((-left, -top), character, font=font, fill=255)
    # Pillow's box starts at the pen; the glyph keeps only its inked part.
    ink = picture.getbbox()
    if ink is None:
        return None, 0, 0
    return picture.crop(ink), left + ink[0], top + ink[1]


def kerning_pairs(font, ids):
    pairs = []
    kerned = [c for c in KERNED if c in ids]
    for first in kerned:
        for second in kerned:
            text = chr(first) + chr(second)
            amount = round(font.getlength(text) - font.getlength(text, features=["-kern"]))
            if amount != 0:
                pairs.append((first, second, amount))
    return pairs


def make_font(name, file_name, size, ids, folder):
    font = ImageFont.truetype(DEJAVU + file_name, size)
    ascent, descent = font.getmetrics()
    glyphs = []
    x = y = PADDING
    shelf = 0
    for code in ids:
        picture, left, top = glyph_picture(font, chr(code))
        width, height = picture.size if picture else (0, 0)
        if x + width + PADDING > PAGE_WIDTH:
            x, y, shelf = PADDING, y + shelf + PADDING, 0
        glyphs.append((code, x, y, width, height, left, top, round(font.getlength(chr(code))), picture))
        x += width + PADDING
        shelf = max(shelf, height)
    page_height = 64
    while page_height < y + shelf + PADDING:
        page_height *= 2

    page = Image.new("L", (PAGE_WIDTH, page_height), 0)
    for code, gx, gy, width, height, left, top, advance, picture in glyphs:
        if picture:
            page.paste(picture, (gx, gy))
    white = Image.new("L", page.size, 255)
    Image.merge("RGBA", (white, white, white, page)).save(os.path.join(ROOT, folder, name + ".png"), optimize=True)

    # The engine moves only the kerned glyph, not the ones after it, so in running text a pair
    # leaves a gap behind it: the game's fonts carry no pairs; the tests' font keeps them.
    pairs = [] if folder.startswith("Resources/") else kerning_pairs(font, set(ids))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<font>",
             f'  <info face="{FACE}" size="{size}" bold="{int("Bold" in file_name)}" italic="0" charset="" '
             'unicode="1" stretchH="100" smooth="1" aa="1" padding="0,0,0,0" spacing="2,2"/>',
             f'  <common lineHeight="{ascent + descent}" base="{ascent}" scaleW="{PAGE_WIDTH}" '
             f'scaleH="{page_height}" pages="1" packed="0"/>',
             f'  <pages><page id="0" file="{name}.png"/></pages>',
             f'  <chars count="{len(glyphs)}">']
    for code, gx, gy, width, height, left, top, advance, picture in glyphs:
        lines.append(f'    <char id="{code}" x="{gx}" y="{gy}" width="{width}" height="{height}" '
                     f'xoffset="{left}" yoffset="{top}" xadvance="{advance}" page="0" chnl="15"/>')
    lines.append("  </chars>")
    lines.append(f'  <kernings count="{len(pairs)}">')
    for first, second, amount in pairs:
        lines.append(f'    <kerning first="{first}" second="{second}" amount="{amount}"/>')
    lines.append("  </kernings>")
    lines.append("</font>")
    with open(os.path.join(ROOT, folder, name + ".xml"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def make_font_list():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<fonts>"]
    for name, _, _, _, folder in FONTS:
        if folder.startswith("Resources/"):
            lines.append(f'  <font name="{name}" texture="data/share/font {name}.png" xml="data/share/font {name}.xml"/>')
    lines.append("</fonts>")
    with open(os.path.join(ROOT, "Resources/data/share/font/fonts.xml"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def font_name(file_name, name_id):
    # An entry of the font's naming table (13 the licence, 4 the full name, 5 the version) in its
    # Windows Unicode form.
    with open(DEJAVU + file_name, "rb") as font:
        data = font.read()
    tables = struct.unpack(">H", data[4:6])[0]
    for index in range(tables):
        tag, _, offset, _ = struct.unpack(">4sIII", data[12 + 16 * index:28 + 16 * index])
        if tag == b"name":
            break
    else:
        raise SystemExit(f"{file_name}: no naming table")
    _, count, strings = struct.unpack(">HHH", data[offset:offset + 6])
    for index in range(count):
        platform, encoding, _, name, length, at = struct.unpack(">6H", data[offset + 6 + 12 * index:offset + 18 + 12 * index])
        if (platform, encoding, name) == (3, 1, name_id):
            return data[offset + strings + at:offset + strings + at + length].decode("utf-16-be")
    raise SystemExit(f"{file_name}: no name {name_id}")


def make_licence():
    files = sorted({entry[1] for entry in FONTS})
    texts = {font_name(file_name, 13) for file_name in files}
    if len(texts) != 1:
        raise SystemExit(f"{', '.join(files)} carry different licences: ship each")
    sources = ", ".join(f"{font_name(file_name, 4)} ({font_name(file_name, 5)})" for file_name in files)
    lines = [f"The bitmap fonts of this folder (the face \"{FACE}\") are rasterised from {sources}.",
             "The DejaVu fonts' licence, as those fonts carry it:", "", texts.pop().rstrip()]
    with open(os.path.join(ROOT, "Resources/data/share/font/LICENSE-DejaVu.txt"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


if not features.check("raqm"):
    raise SystemExit("Pillow without libraqm cannot measure kerning; install python3-pil from Debian")
for entry in FONTS:
    os.makedirs(os.path.join(ROOT, entry[4]), exist_ok=True)
    make_font(*entry)
make_font_list()
make_licence()
