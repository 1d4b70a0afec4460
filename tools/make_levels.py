#!/usr/bin/env python3
# Makes the level packs under Resources/ from the nonogram pictures drawn below as text grids
# ('#' filled, '.' empty), one title per picture:
#   Resources/<pack>/NN.xml             one level file per picture, in play order
#   Resources/<pack>/main/pack.xml      the pack tile (GUI) and the pack's properties
#   Resources/<pack>/main/pages.xml     the level grid: one tile per level file
#   Resources/<pack>/image/picture.png  the pack's mini picture (one of its levels) for its tile
# for the tutorial pack tutorial1 and the packs pack1 .. pack4. Every picture is checked before
# anything is written: its size, that it is not empty or full, that it and its clue panels fit
# the level screen, and that line logic solves it uniquely (tools/line_solver.py).
# Command: python3 tools/make_levels.py            (standard library only)
#          python3 tools/make_levels.py --check    (fails when Resources/ differs from what it makes)
import argparse
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
from line_solver import clue, is_line_solvable  # noqa: E402
from png_writer import png  # noqa: E402

RESOURCES = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "Resources")

# One cell size for every level: the clue panels' first shift along a line ("shift_first" of the
# numbers resource) is half of it, so the clue numbers sit over the cells' centres.
CELL = 28
BLOCK = 5
# The level screen at 1024 x 768: coins and hearts in a bar along the top, the controls in a
# column on the right, the clue panels ("left_ear"/"up_ear" size of the ambient resource) above
# and left of the board. The board and its panels are centred in what is left, which puts every
# board's centre on the same point.
SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
TOP_BAR = 72
CONTROLS_LEFT = 864
MARGIN = 8
CLUE_PANEL = 160
CLUE_INTERVAL = 18  # "interval" of the numbers resource: clues in a line lie this far apart
BOARD_CENTRE = ((MARGIN + CONTROLS_LEFT - MARGIN) // 2 + CLUE_PANEL // 2,
                (TOP_BAR + MARGIN + SCREEN_HEIGHT - MARGIN) // 2 + CLUE_PANEL // 2)
FILLED, EMPTY = 100, 101

GAME = "data/share/image/game"
GUI = "data/share/image/gui"
BACK = "data/share/image/back"
FONT = "data/share/font"
INK = (0x2F, 0x3A, 0x4A, 255)

# Level tiles: 4 x 3 per page, two pages for a pack of 20; positions from the tile's centre.
LEVEL_TILE = 112
LEVEL_GRID = {"cols": 4, "rows": 3, "interval_x": 28, "interval_y": 24, "pos": (0, 8)}
# Pack tiles, shown 2 x 2 per page by the packs window and one a page by the tutorial packs window.
PACK_TILE = (240, 210)
PICTURE_WINDOW = 96


class Pack:
    def __init__(self, folder, tint, background, stars_needed, price, cover, pictures):
        self.folder = folder
        self.tint = tint                  # the chapter's colour: the tile picture
        self.background = background      # behind the board while its levels are played
        self.stars_needed = stars_needed  # "condition_to_pass"
        self.price = price
        self.cover = cover                # the title of the level shown on the pack's tile
        self.pictures = pictures          # (title, text grid) in play order
        self.tutorial = folder.startswith("tutorial")

    @property
    def title_key(self):
        # The string key of the pack's name on its tile.
        return f"pack_txt_{self.folder}_name"


def parse_picture(text):
    return [[1 if ch == "#" else 0 for ch in row.strip()] for row in text.strip().splitlines()]


def check_picture(pack, number, title, text):
    # The reasons the picture cannot ship, empty when it can.
    where = f"{pack.folder} {number:02d} \"{title}\""
    rows = [row.strip() for row in text.strip().splitlines()]
    if any(set(row) - {"#", "."} for row in rows):
        return [f"{where}: only '#' and '.' may be used"]
    if len({len(row) for row in rows}) != 1:
        return [f"{where}: rows of different lengths"]
    picture = parse_picture(text)
    columns, lines = len(picture[0]), len(picture)
    problems = []
    if columns % BLOCK or lines % BLOCK:
        problems.append(f"{where}: {columns} x {lines} is not made of whole {BLOCK} x {BLOCK} blocks")
    filled = sum(map(sum, picture))
    if filled == 0 or filled == columns * lines:
        problems.append(f"{where}: empty or full")
    left, top, right, bottom = board_rectangle(columns, lines)
    if left - CLUE_PANEL < MARGIN or right > CONTROLS_LEFT - MARGIN or top - CLUE_PANEL < TOP_BAR + MARGIN \
            or bottom > SCREEN_HEIGHT - MARGIN:
        problems.append(f"{where}: the board and its clue panels do not fit the screen")
    longest = max(len(clue(line)) for line in picture + [list(c) for c in zip(*picture)])
    if CELL // 2 + (longest - 1) * CLUE_INTERVAL + CLUE_INTERVAL // 2 > CLUE_PANEL:
        problems.append(f"{where}: {longest} clues in a line do not fit the clue panel")
    if not is_line_solvable(picture):
        problems.append(f"{where}: not solved uniquely by line logic")
    return problems


def board_rectangle(columns, lines):
    width, height = columns * CELL, lines * CELL
    x, y = BOARD_CENTRE
    return x - width // 2, y - height // 2, x + width // 2, y + height // 2


def bonuses(pack, picture):
    # Bonus coins hide in filled cells; none in the tutorial, whose steps name the cells to open.
    if pack.tutorial:
        return 0
    return min(max(1, len(picture) * len(picture[0]) // 50), sum(map(sum, picture)))


def level_file(pack, title, picture):
    columns, lines = len(picture[0]), len(picture)
    block = BLOCK * CELL
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           f"<level title={quoteattr(title)}>",
           f'  <settings elSize="{CELL} {CELL}" grid="{columns} {lines}" block="{BLOCK} {BLOCK}" shiftBlock="0 0" '
           f'position="{BOARD_CENTRE[0]} {BOARD_CENTRE[1]}" bonuses="{bonuses(pack, picture)}">',
           f'    <block TEXTURE="{GAME} block5.png"><SIZE>{block} {block}</SIZE></block>',
           f'    <selection_yes TEXTURE="{GAME} selection_yes.png"><SIZE>{CELL} {CELL}</SIZE></selection_yes>',
           f'    <selection_no TEXTURE="{GAME} selection_no.png"><SIZE>{CELL} {CELL}</SIZE></selection_no>',
           "  </settings>",
           "  <gElements>"]
    for row in picture:
        out.append("    " + "".join(f'<c type="{FILLED if value else EMPTY}"/>' for value in row))
    out += ["  </gElements>", "</level>", ""]
    return "\n".join(out)


def label(ident, font, x, y, text="", colour="FF2F3A4A", visible=True):
    text_attribute = f" TEXT={quoteattr(text)}" if text else ""
    hidden = ' VISIBLE="false"' if not visible else ""
    return (f'<WLABEL ID="{ident}" FONT="{FONT} {font}.xml" FONT_TEXTURE="{FONT} {font}.png" HOT_SPOT="4" '
            f'FONT_COLOR="{colour}"{text_attribute}{hidden}><POSITION>{x} {y}</POSITION></WLABEL>')


def image(ident, texture, size, x=0, y=0, visible=True, extra="", children=""):
    hidden = ' VISIBLE="false"' if not visible else ""
    inner = f"<SIZE>{size[0]} {size[1]}</SIZE><POSITION>{x} {y}</POSITION>{extra}"
    if children:
        inner += f"<CONTEXT>{children}</CONTEXT>"
    return f'<IMAGE ID="{ident}" TEXTURE="{texture}"{hidden}>{inner}</IMAGE>'


def params(pairs, indent):
    return "\n".join(f'{indent}<param key="{key}" value={quoteattr(str(value))}/>' for key, value in pairs)


# Pack tile ids: 1 open (the chapter's button strip, its picture, name and stars), 2 closed (with
# a lock and the stars it needs), 3 the glow on the last open pack before a closed one; 4 the
# score label, 5 the stars-needed label. The packs screen shows the open or the closed face of
# each ordinary pack; a tutorial pack is always open and its screen leaves the tile as it is, so
# its score label invites instead of counting.
def pack_file(pack):
    w, h = PACK_TILE
    if pack.tutorial:
        score = [label(4, "med", 0, 64, "tutorial_txt_start_here", "FF23867A")]
    else:
        score = [image(20, f"{GUI} star_full.png", (24, 24), -40, 62), label(4, "med", 8, 62, "0/0")]
    open_children = "".join([
        image(10, f"{pack.folder}/image picture.png", (PICTURE_WINDOW, PICTURE_WINDOW), 0, -46),
        label(11, "med", 0, 30, pack.title_key),
        *score,
    ])
    # The closed face starts hidden with every part of it: a tile is drawn part by part.
    closed_children = "".join([
        image(12, f"{GUI} lock_big.png", (64, 64), 0, -46, visible=False),
        label(13, "med", 0, 30, pack.title_key, visible=False),
        image(21, f"{GUI} star_full.png", (24, 24), -40, 62, visible=False),
        label(5, "med", 8, 62, "0", visible=False),
    ])
    gui = [
        f"    {image(3, f'{GUI} pack_tile_glow.png', (w + 32, h + 32), visible=False)}",
        f'    <BUTTON5 ID="1" TEXTURE="{GUI} pack_tile_{pack.tint}.png"><SIZE>{w} {h}</SIZE>'
        f"<CONTEXT>{open_children}</CONTEXT></BUTTON5>",
        f"    {image(2, f'{GUI} pack_tile_closed.png', (w, h), visible=False, children=closed_children)}",
    ]
    properties = [("is_open", "false"), ("is_lock", "false"), ("inapp", ""), ("price", pack.price),
                  ("condition_to_pass", pack.stars_needed), ("background", pack.background),
                  ("title", pack.title_key), ("gui_open", 1), ("gui_close", 2), ("gui_active", 3),
                  ("gui_score", 4), ("gui_required", 5)]
    return "\n".join(['<?xml version="1.0" encoding="utf-8"?>', f'<pack size="{w} {h}">', "  <GUI>", *gui,
                      "  </GUI>", "  <property>", params(properties, "    "), "  </property>", "</pack>", ""])


# Level tile ids: 1 open (a button with the number 4, the completed mark 5 and the stars 6, 7, 8),
# 2 closed, 3 the glow on the level to play next.
def pages_file(pack):
    s = LEVEL_TILE
    g = LEVEL_GRID
    grid_width = g["cols"] * s + (g["cols"] - 1) * g["interval_x"]
    grid_height = g["rows"] * s + (g["rows"] - 1) * g["interval_y"]
    x0 = SCREEN_WIDTH // 2 + g["pos"][0] - grid_width // 2
    y0 = SCREEN_HEIGHT // 2 + g["pos"][1] - grid_height // 2
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           f'<pages cols="{g["cols"]}" rows="{g["rows"]}" interval_x="{g["interval_x"]}" '
           f'interval_y="{g["interval_y"]}" turn_type="SLIDE_HORIZONTAL" turn_speed="1500" '
           f'turn_offset="{SCREEN_WIDTH} {SCREEN_HEIGHT}" pos="{g["pos"][0]} {g["pos"][1]}" '
           f'slide_rect="{x0} {y0} {x0 + grid_width} {y0 + grid_height}">']
    for number, (title, _) in enumerate(pack.pictures, start=1):
        stars = "".join(image(6 + k, f"{GUI} star_pair.png", (28, 28), -26 + 26 * k, 27,
                              extra="<TEXEL>0 0 0.5 1</TEXEL>") for k in range(3))
        open_children = label(4, "big", 0, -12) + image(5, f"{GUI} level_tile_done.png", (s, s), visible=False) + stars
        out += [f'  <level size="{s} {s}">',
                "    <GUI>",
                f"      {image(3, f'{GUI} level_tile_active.png', (s + 24, s + 24), visible=False)}",
                f'      <BUTTON5 ID="1" TEXTURE="{GUI} level_tile.png"><SIZE>{s} {s}</SIZE>'
                f"<CONTEXT>{open_children}</CONTEXT></BUTTON5>",
                f"      {image(2, f'{GUI} level_tile_closed.png', (s, s), visible=False)}",
                "    </GUI>",
                "    <property>",
                params([("title", title), ("gui_open", 1), ("gui_close", 2), ("gui_active", 3), ("gui_number", 4),
                        ("gui_completed", 5), ("gui_star", 6)], "      "),
                "    </property>",
                "  </level>"]
    out += ["</pages>", ""]
    return "\n".join(out)


def mini_picture(picture):
    # The cover level as ink cells with a hairline between them, centred in the tile's window.
    columns, lines = len(picture[0]), len(picture)
    pitch = (PICTURE_WINDOW - 8) // max(columns, lines)
    gap = max(1, pitch // 8)
    left = (PICTURE_WINDOW - pitch * columns) // 2
    top = (PICTURE_WINDOW - pitch * lines) // 2

    def pixel(x, y):
        c, r = (x - left) // pitch, (y - top) // pitch
        inside = 0 <= c < columns and 0 <= r < lines and x >= left and y >= top
        if inside and picture[r][c] and (x - left) % pitch < pitch - gap and (y - top) % pitch < pitch - gap:
            return INK
        return (0, 0, 0, 0)

    return png(PICTURE_WINDOW, PICTURE_WINDOW, pixel)


def pack_outputs(pack):
    # Every file of the pack: resource path -> bytes.
    files = {}
    for number, (title, text) in enumerate(pack.pictures, start=1):
        files[f"{pack.folder}/{number:02d}.xml"] = level_file(pack, title, parse_picture(text)).encode()
    files[f"{pack.folder}/main/pack.xml"] = pack_file(pack).encode()
    files[f"{pack.folder}/main/pages.xml"] = pages_file(pack).encode()
    cover = dict(pack.pictures)[pack.cover]
    files[f"{pack.folder}/image/picture.png"] = mini_picture(parse_picture(cover))
    return files


def resource_paths(files):
    # {name under Resources/ with "/": content} keyed by the files' paths instead.
    return {os.path.join(RESOURCES, *name.split("/")): content for name, content in files.items()}


def stale_levels(pack, files):
    # Files at the top of the pack folder that no picture makes: the game would take them for levels.
    folder = os.path.join(RESOURCES, pack.folder)
    if not os.path.isdir(folder):
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(folder)
                  if os.path.isfile(os.path.join(folder, name)) and f"{pack.folder}/{name}" not in files)


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the level packs under Resources/.")
    parser.add_argument("--check", action="store_true", help="only compare Resources/ with what would be written")
    arguments = parser.parse_args(argv)
    problems = []
    for pack in PACKS:
        if "." in pack.folder or (pack.tutorial and "_" in pack.folder):
            problems.append(f"{pack.folder}: a pack folder name holds no '.' (and a tutorial's no '_')")
        for number, (title, text) in enumerate(pack.pictures, start=1):
            problems += check_picture(pack, number, title, text)
    titles = [title for pack in PACKS for title, _ in pack.pictures]
    problems += [f"the title \"{t}\" is used twice" for t in sorted({t for t in titles if titles.count(t) > 1})]
    if problems:
        print("\n".join(problems))
        return 1
    differences = []
    for pack in PACKS:
        files = pack_outputs(pack)
        differences += generated.update(resource_paths(files), arguments.check)
        differences += generated.remove(stale_levels(pack, files), arguments.check)
    if arguments.check and differences:
        print("Resources/ differs from tools/make_levels.py (run it to remake):\n  " + "\n  ".join(differences))
        return 1
    return 0


# ---- the pictures -------------------------------------------------------------------------------

# tutorial1, "First steps": 5 x 5, open from the start.
TUTORIAL1_PICTURES = [
    ("Steps", """
    #....
    ##...
    ###..
    ####.
    #####
    """),
    ("Arrow", """
    ..#..
    .###.
    #####
    ..#..
    ..#..
    """),
    ("House", """
    ..#..
    .###.
    #####
    .#.#.
    .###.
    """),
    ("Boat", """
    ..#..
    ..##.
    ..#..
    #####
    .###.
    """),
]

# pack1, "Garden": 5 x 5.
PACK1_PICTURES = [
    ("Sprout", """
    ##.##
    .#.#.
    ..#..
    ..#..
    #####
    """),
    ("Tulip", """
    #.#.#
    #####
    #####
    .###.
    ..#..
    """),
    ("Heart", """
    .#.#.
    #####
    #####
    .###.
    ..#..
    """),
    ("Tree", """
    .###.
    #####
    #####
    ..#..
    .###.
    """),
    ("Mushroom", """
    .###.
    #####
    ..#..
    ..#..
    .###.
    """),
    ("Flower", """
    .#.#.
    #####
    .###.
    ..#..
    .##..
    """),
    ("Apple", """
    ...#.
    .###.
    #####
    #####
    .###.
    """),
    ("Pear", """
    ..#..
    .###.
    .###.
    #####
    .###.
    """),
    ("Carrot", """
    .#.#.
    ..#..
    .###.
    .###.
    ..#..
    """),
    ("Leaf", """
    ..###
    .####
    #####
    ####.
    #....
    """),
    ("Cherries", """
    ..##.
    .#..#
    ##.##
    ##.##
    .....
    """),
    ("Bucket", """
    .###.
    #...#
    #####
    #####
    .###.
    """),
    ("Fence", """
    .#.#.
    #####
    .#.#.
    #####
    .#.#.
    """),
    ("Spade", """
    .###.
    ..#..
    ..#..
    .###.
    .###.
    """),
    ("Rake", """
    #.#.#
    #####
    ..#..
    ..#..
    ..#..
    """),
    ("Strawberry", """
    .###.
    #####
    #.#.#
    .###.
    ..#..
    """),
    ("Birdhouse", """
    ..#..
    .###.
    #####
    ##.##
    #####
    """),
    ("Acorn", """
    ..#..
    #####
    #####
    .###.
    ..#..
    """),
    ("Cactus", """
    ..#..
    #.#.#
    #####
    ..#..
    .###.
    """),
    ("Ladybird", """
    ..#..
    .#.#.
    #####
    ##.##
    .###.
    """),
]

# pack2, "Sky and sea": 10 x 10.
PACK2_PICTURES = [
    ("Sun", """
    ....##....
    .##.##.##.
    .#......#.
    ...####...
    #.######.#
    #.######.#
    ...####...
    .#......#.
    .##.##.##.
    ....##....
    """),
    ("Rain cloud", """
    ....###...
    ..#######.
    .#########
    ##########
    ##########
    .########.
    ..........
    .#..#..#..
    .#..#..#..
    ..........
    """),
    ("Moon", """
    ...#####..
    ..####....
    .####.....
    .###......
    .###......
    .###......
    .###......
    .####.....
    ..####....
    ...#####..
    """),
    ("Star", """
    ....##....
    ....##....
    ...####...
    ...####...
    ##########
    .########.
    ..######..
    ..######..
    .###..###.
    .##....##.
    """),
    ("Kite", """
    ....#.....
    ...###....
    ..#####...
    .#######..
    ..#####...
    ...###....
    ....#.....
    .....#....
    ....#.....
    .....#....
    """),
    ("Balloon", """
    ...####...
    .########.
    ##########
    ##########
    ##########
    .########.
    ..######..
    ...#..#...
    ...####...
    ...####...
    """),
    ("Plane", """
    ....##....
    ....##....
    ...####...
    .########.
    ##########
    ....##....
    ....##....
    ..######..
    ...####...
    ..........
    """),
    ("Rocket", """
    ....##....
    ...####...
    ..######..
    ..##..##..
    ..##..##..
    ..######..
    ..######..
    .########.
    ##########
    ##.#..#.##
    """),
    ("Bird", """
    ...###....
    ..#####...
    .##.####..
    ########..
    ..######..
    ...#####..
    ....####..
    .....#.#..
    ##########
    ..........
    """),
    ("Snowflake", """
    ....##....
    .#..##..#.
    .##.##.##.
    ...####...
    ##########
    ##########
    ...####...
    .##.##.##.
    .#..##..#.
    ....##....
    """),
    ("Lightning", """
    .....####.
    ....####..
    ...####...
    ..####....
    .#######..
    ....####..
    ...####...
    ..####....
    .###......
    .#........
    """),
    ("Fish", """
    ..........
    ..........
    ..####...#
    .######.##
    #.########
    ##########
    .######.##
    ..####...#
    ..........
    ..........
    """),
    ("Whale", """
    ..#.#.....
    ...#...#.#
    ...#....#.
    .#####..#.
    #########.
    ##.######.
    #########.
    .#######..
    .######...
    ..........
    """),
    ("Crab", """
    ##......##
    #.#....#.#
    .#......#.
    ..######..
    .########.
    ##.####.##
    ..######..
    .##.##.##.
    #..#..#..#
    ..........
    """),
    ("Jellyfish", """
    ...####...
    .########.
    ##########
    ##.####.##
    ##########
    .#.#..#.#.
    .#.#..#.#.
    #..#..#..#
    #.#....#.#
    ..........
    """),
    ("Octopus", """
    ...####...
    ..######..
    .#.####.#.
    .########.
    ..######..
    .########.
    #.#.##.#.#
    #.#.##.#.#
    ..#.##.#..
    .#..#..#..
    """),
    ("Anchor", """
    ....##....
    ...#..#...
    ....##....
    ..######..
    ....##....
    ....##....
    ##..##..##
    .##.##.##.
    ..######..
    ...####...
    """),
    ("Sailboat", """
    ....#.....
    ....##....
    ....###...
    ....####..
    ....#####.
    ....#.....
    ##########
    .########.
    ..######..
    ..........
    """),
    ("Lighthouse", """
    ....##....
    ...####...
    ...#..#...
    ...####...
    ....##....
    ...####...
    ...####...
    ..######..
    ..######..
    ##########
    """),
    ("Umbrella", """
    ....##....
    ..######..
    .########.
    ##########
    #.#.##.#.#
    ....##....
    ....##....
    ....##....
    .#..##....
    ..###.....
    """),
]

# pack3, "Home": 15 x 10 and 10 x 15.
PACK3_PICTURES = [
    ("Cup", """
    ....#..#.......
    .....#..#......
    .###########...
    .#############.
    .###########..#
    .###########..#
    .#############.
    ..#########....
    ...#######.....
    .###########...
    """),
    ("Teapot", """
    ......###......
    ....#######....
    #..#########...
    ##.###########.
    .############.#
    ..###########.#
    ...##########..
    ...#########...
    ....#######....
    ..###########..
    """),
    ("Key", """
    ...............
    .####..........
    ######.........
    ##..###########
    ##..###########
    ######...##.##.
    .####....##.##.
    .........#...#.
    ...............
    ...............
    """),
    ("Lamp", """
    ...######.
    ..########
    ..########
    .#########
    .#########
    ....##....
    ....##....
    ....##....
    ....##....
    ....##....
    ....##....
    ...####...
    ..######..
    ..######..
    ..........
    """),
    ("Sofa", """
    ...............
    ..###########..
    ..###########..
    ..###########..
    ###.........###
    ###############
    ###############
    ###############
    .#...........#.
    .#...........#.
    """),
    ("Bottle", """
    ...####...
    ...####...
    ....##....
    ....##....
    ...####...
    ..######..
    .########.
    .#......#.
    .#.####.#.
    .#.####.#.
    .#......#.
    .########.
    .########.
    .########.
    ..######..
    """),
    ("Bed", """
    ...............
    ##.............
    ##.............
    ##.###.........
    ##.###.#######.
    ###############
    ###############
    ###############
    ##...........##
    ##...........##
    """),
    ("Candle", """
    ....#.....
    ...###....
    ...###....
    ....#.....
    ....#.....
    ..######..
    ..######..
    ..######..
    ..######..
    ..######..
    ..######..
    ..######..
    .########.
    ##########
    ..........
    """),
    ("Television", """
    .......#.......
    ......###......
    .......#.......
    ###############
    #...........###
    #...........#.#
    #...........###
    #...........#.#
    ###############
    .##.........##.
    """),
    ("Chair", """
    .########.
    .#......#.
    .#.####.#.
    .#......#.
    .#.####.#.
    .#......#.
    .#......#.
    ##########
    ##########
    .#......#.
    .#......#.
    .#......#.
    .#......#.
    .#......#.
    ##......##
    """),
    ("Sunglasses", """
    ...............
    #.............#
    #.............#
    ###############
    #####.....#####
    #####.....#####
    #####.....#####
    .###.......###.
    ...............
    ...............
    """),
    ("Light bulb", """
    ...####...
    .########.
    ##.#######
    #.########
    ##########
    ##########
    .########.
    ..######..
    ...#..#...
    ...####...
    ...#..#...
    ...####...
    ....##....
    ..........
    ..........
    """),
    ("Scissors", """
    .###...........
    ##.##.......###
    ##.###....###..
    .#######.##....
    ......####.....
    .#######.##....
    ##.###....###..
    ##.##.......###
    .###...........
    ...............
    """),
    ("Vase", """
    ..#.#.#...
    ..#####...
    ..#####...
    ...###....
    ....#..###
    ....#.##..
    ....##....
    ..######..
    ...####...
    ..######..
    .########.
    .########.
    .########.
    ..######..
    ...####...
    """),
    ("Book", """
    ...............
    .#####...#####.
    #.....#.#.....#
    #.###..#..###.#
    #......#......#
    #.####.#.####.#
    #......#......#
    #.####.#.####.#
    #......#......#
    #######.#######
    """),
    ("Door", """
    ..######..
    .########.
    .##....##.
    .#......#.
    .#......#.
    .#......#.
    .#......#.
    .#......#.
    .#....#.#.
    .#....#.#.
    .#......#.
    .#......#.
    .#......#.
    .#......#.
    ##########
    """),
    ("Envelope", """
    ...............
    ###############
    ###.........###
    #.##.......##.#
    #..##.....##..#
    #...##...##...#
    #....##.##....#
    #.....###.....#
    #.............#
    ###############
    """),
    ("Guitar", """
    ....###...
    ....###...
    ....##....
    ....##....
    ....##....
    ....##....
    ...####...
    ..######..
    ..######..
    ...####...
    ..######..
    .###..###.
    .###..###.
    .########.
    ..######..
    """),
    ("Camera", """
    .....#####.....
    .##.#######....
    ###############
    ######...######
    #####.....#####
    #####.....#####
    #####.....#####
    ######...######
    ###############
    ...............
    """),
    ("Bathtub", """
    .##............
    #..#...........
    #..............
    #..............
    ###############
    .#############.
    .#############.
    ..###########..
    ...#.......#...
    ...............
    """),
]

# pack4, "Animals": 15 x 15.
PACK4_PICTURES = [
    ("Cat", """
    ...............
    ..#.....#......
    ..##...##......
    ..#######......
    .##.###.##.....
    .#########.....
    ..###.###......
    ...#####.......
    ..#######......
    .#########.....
    .#########...#.
    .##########..#.
    .##########.##.
    .############..
    ..##.#####.....
    """),
    ("Dog", """
    ...............
    ..##...........
    .####..........
    ##.###.........
    ######........#
    ..####.......##
    ...###########.
    ...###########.
    ...###########.
    ...##########..
    ...##.....##...
    ...##.....##...
    ...##.....##...
    ..###....###...
    ...............
    """),
    ("Rabbit", """
    ...##.....##...
    ..####...####..
    ..#..#...#..#..
    ..#..#...#..#..
    ..#..#...#..#..
    ..####...####..
    ..###########..
    .#############.
    .###.#####.###.
    .#############.
    .######.######.
    ..####...####..
    ...#########...
    .....#####.....
    ...............
    """),
    ("Owl", """
    ...............
    ..##.......##..
    ..###########..
    .#############.
    .##...###...##.
    .#..#.###.#..#.
    .##...###...##.
    .######.######.
    .######.######.
    ..###########..
    ..##.#####.##..
    ..###########..
    ...#########...
    ....#######....
    ....#.#.#.#....
    """),
    ("Elephant", """
    ...............
    ....#######....
    ..###########..
    .####.########.
    .#############.
    ##############.
    ###.##########.
    ##..##########.
    ##..##########.
    #...##########.
    #...##########.
    ....###....###.
    ....###....###.
    ....###....###.
    ...............
    """),
    ("Turtle", """
    ......###......
    ......###......
    ..##..###..##..
    ..###########..
    ...#########...
    ..###.###.###..
    ..##.#####.##..
    ..#####.#####..
    ..##.#####.##..
    ..###.###.###..
    ...#########...
    ..###########..
    ..##...#...##..
    .......#.......
    ...............
    """),
    ("Duck", """
    ...............
    .....####......
    ....######.....
    ....##.###.....
    ..########.....
    .###.#####.....
    ......####.....
    .....######...#
    ....###########
    ...###########.
    ...###########.
    ...##########..
    ....########...
    .....######....
    ...............
    """),
    ("Penguin", """
    .....#####.....
    ....#######....
    ....##.#.##....
    ....#######....
    ....###.###....
    ...#########...
    ..###.....###..
    .###.......###.
    .###.......###.
    .###.......###.
    .###.......###.
    ..###.....###..
    ...#########...
    ...###...###...
    ..####...####..
    """),
    ("Giraffe", """
    ..##...........
    .####..........
    ###.#..........
    .####..........
    ..###..........
    ..###..........
    ..###..........
    ..####.........
    ..##########...
    ..###.####.##..
    ...##########..
    ...##.....##...
    ...##.....##...
    ...##.....##...
    ...##.....##...
    """),
    ("Pig", """
    ...............
    ..##.......##..
    ..###.....###..
    ..###########..
    .#############.
    .##.#######.##.
    .#############.
    .####.....####.
    .###.##.##.###.
    .####.....####.
    ..###########..
    ...#########...
    ...............
    ...............
    ...............
    """),
    ("Mouse", """
    ...............
    ..###..........
    .#####.........
    .#####.........
    ..####.........
    ...#######.....
    ..#########....
    .##.#########..
    ###########.##.
    ..#########...#
    ...#.....#....#
    .............#.
    ...............
    ...............
    ...............
    """),
    ("Fox", """
    #.............#
    ##...........##
    ###.........###
    ####.......####
    ###############
    ###############
    ##.#########.##
    #...#.###.#...#
    ##...#####...##
    .#############.
    ..###########..
    ...#########...
    ....#######....
    .....#####.....
    ......###......
    """),
    ("Bear", """
    ...............
    .###.......###.
    #####.....#####
    ###############
    .#############.
    .#############.
    .###.#####.###.
    .#############.
    .#####...#####.
    .####.....####.
    .####..#..####.
    ..####...####..
    ...#########...
    .....#####.....
    ...............
    """),
    ("Frog", """
    ...............
    ..###.....###..
    .#####...#####.
    .##.##...##.##.
    .#############.
    ###############
    ##...........##
    ###############
    .#############.
    ..###########..
    .##.#######.##.
    ##..##...##..##
    #...##...##...#
    ...............
    ...............
    """),
    ("Hedgehog", """
    ...............
    ...............
    ...............
    ......#.#.#.#..
    ....#.#####.#..
    .....########.#
    ...############
    ..#############
    .##.###########
    ###############
    #.#############
    ..###########..
    ...##......##..
    ...............
    ...............
    """),
    ("Squirrel", """
    .........####..
    ........######.
    .##.....#######
    ####....###.###
    #.##....##...##
    ####....##.....
    .####..###.....
    ..########.....
    ..#########....
    ..#########....
    .##########....
    ..########.....
    ..##.####......
    .###.#####.....
    ...............
    """),
    ("Hen", """
    ..##...........
    .####..........
    ..###..........
    .##.#..........
    #####.......#..
    ..###......###.
    ..####....####.
    ..############.
    ..############.
    ...##########..
    ....########...
    .....######....
    ......#..#.....
    ......#..#.....
    .....##.##.....
    """),
    ("Swan", """
    ...##..........
    ..####.........
    ###.##.........
    ....##.........
    ....##.........
    ....##.........
    ....##....##...
    ....##...####..
    ....###.######.
    ....###########
    ....##########.
    .....########..
    ......######...
    ...............
    ###############
    """),
    ("Butterfly", """
    ...............
    ....##...##....
    ......#.#......
    .####..#..####.
    ######.#.######
    ###..#.#.#..###
    ######.#.######
    .#####.#.#####.
    ...###.#.###...
    ..####.#.####..
    .##.##.#.##.##.
    .#####.#.#####.
    ..###..#..###..
    .......#.......
    ...............
    """),
    ("Camel", """
    ...............
    .##............
    ###....##...##.
    .##...####.####
    ..#..##########
    ..############.
    ...###########.
    ....##########.
    ....#.#....#.#.
    ....#.#....#.#.
    ....#.#....#.#.
    ...##.##..##.##
    ...............
    ...............
    ...............
    """),
]

PACKS = [
    Pack("tutorial1", "lilac", f"{BACK} back_tutorial.png", 0, 0, "House", TUTORIAL1_PICTURES),
    Pack("pack1", "sage", f"{BACK} back_pack_sage.png", 0, 0, "Tulip", PACK1_PICTURES),
    Pack("pack2", "sky", f"{BACK} back_pack_sky.png", 30, 150, "Sailboat", PACK2_PICTURES),
    Pack("pack3", "rose", f"{BACK} back_pack_rose.png", 75, 250, "Teapot", PACK3_PICTURES),
    Pack("pack4", "sand", f"{BACK} back_pack_sand.png", 120, 350, "Cat", PACK4_PICTURES),
]

if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
