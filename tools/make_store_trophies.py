#!/usr/bin/env python3
# Makes the files of the game's rewards and sales under Resources/data/share/main/other/:
#   trophies.xml      the trophies: texts (string keys), pictures, coin bonus, one condition each;
#                     one pack trophy per ordinary pack folder (Resources/pack*)
#   store.xml         the shop's articles with their tiers, prices, pictures and product names
#   inapp.xml         the in-app products those articles name (no "app_key": the build's
#                     default key is used)
#   leaderboards.xml  the platform ids of the leaderboards "Score" and "Stars"
#   shop_pages.xml    the grid of the window "Shop": one item per article
#   trophy_pages.xml  the grid of the window "Trophy": one item per trophy, in the trophies' order
# from the tables below. The string keys live in tools/strings/*.tsv; the pictures are made by
# tools/make_art.py.
# Command: python3 tools/make_store_trophies.py           (standard library only)
#          python3 tools/make_store_trophies.py --check   (fails when Resources/ differs)
import os
import sys
from xml.sax.saxutils import quoteattr

import generated

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RESOURCES = os.path.join(ROOT, "Resources")
OTHER = os.path.join(RESOURCES, "data", "share", "main", "other")
GUI = "data/share/image/gui "
CLOSED = GUI + "trophy_closed.png"

# The thresholds the trophies' descriptions name (tools/strings/*.tsv).
IN_A_ROW = 5          # levels in a row without hints, and without mistakes
QUICK_SECONDS = 60    # a level solved in less time
THREE_STAR_LEVELS = (10, 30, 60)  # levels with three stars (30, 90 and 180 of their stars)
COINS = (500, 1000, 3000)
TEMPLATE_HEARTS = 5   # the player template's "life": one more is the bought heart

# Each trophy: key (between "achievements_txt_" and "_name"/"_desc"), picture, bonus coins and
# its condition (value type, operator, value). Conditions carry no name: the game reports its
# values without one. Order: the order the trophies are kept in.
FIXED_BEFORE_PACKS = [
    ("training01", "trophy_training.png", 50, ("bool", "==", "1")),
]
PACK_BONUS = {"pack1": 100, "pack2": 150, "pack3": 200, "pack4": 300}
FIXED_AFTER_PACKS = [
    ("hints01_no", "trophy_nohints.png", 100, ("uint", ">=", str(IN_A_ROW))),
    ("noerrors01", "trophy_noerrors.png", 100, ("uint", ">=", str(IN_A_ROW))),
    ("hints01", "trophy_hints.png", 20, ("uint", ">=", "1")),
    # "level_time_min" starts at 9999: only a comparison, never a ratio, fits it.
    ("intime01", "trophy_intime.png", 100, ("float", "<", str(QUICK_SECONDS))),
    ("lives01_buy", "trophy_lives.png", 50, ("int", ">=", str(TEMPLATE_HEARTS + 1))),
    ("stars01", "trophy_stars.png", 100, ("uint", ">=", str(THREE_STAR_LEVELS[0]))),
    ("stars02", "trophy_stars.png", 200, ("uint", ">=", str(THREE_STAR_LEVELS[1]))),
    ("stars03", "trophy_stars.png", 400, ("uint", ">=", str(THREE_STAR_LEVELS[2]))),
    ("currency01", "trophy_currency.png", 50, ("uint", ">=", str(COINS[0]))),
    ("currency02", "trophy_currency.png", 100, ("uint", ">=", str(COINS[1]))),
    ("currency03", "trophy_currency.png", 200, ("uint", ">=", str(COINS[2]))),
    ("alltrophies", "trophy_all.png", 1000, ("bool", "==", "1")),
]

# The shop's articles: type (the counter each sets, and its string key), picture, in-app
# product, endless, and the tiers as (value, price): the first is the article itself, the
# others its sub-items, offered in turn while the player owns fewer than their value.
# The counters start where the player template puts them: hint_start 3, error 5, life 5.
# "refill_hint" is endless: its counter only lasts a shop visit. "life_refill" keeps the counter
# (value -1) and refills the hearts.
ARTICLES = [
    ("hint_start", "shop_hint.png", "", False, [(4, 150), (5, 300), (6, 600)]),
    ("refill_hint", "shop_hint_refill.png", "", True, [(1, 50)]),
    ("error", "shop_error.png", "error_more", False, [(6, 200), (7, 400), (8, 800)]),
    ("life", "shop_life.png", "life_more", False, [(6, 300), (7, 600)]),
    ("life_refill", "shop_life_refill.png", "life_refill", True, [(-1, 100)]),
]

# The in-app products: the game's name (what the purchase gives, by its prefix) and the type.
PRODUCTS = [
    ("life_refill", "Consumable"),
    ("life_more", "Consumable"),
    ("error_more", "Consumable"),
    ("second_chance", "Consumable"),
]
PRODUCT_PREFIX = "nonogram."

LEADERBOARDS = [("Score", "nonogram.score"), ("Stars", "nonogram.stars")]

# Articles sold only while a level is loaded: hints refilled in the menus would be thrown away
# with the next level.
GAMEPLAY_ONLY = {"refill_hint"}

FONT_SMALL = 'FONT="data/share/font small.xml" FONT_TEXTURE="data/share/font small.png"'
FONT_MED = 'FONT="data/share/font med.xml" FONT_TEXTURE="data/share/font med.png"'
INK = "FF2F3A4A"
SECONDARY = "FF5C6B80"
GOLD_DEEP = "FF8A5A00"
INSET = " ".join(f'TX_{row}_{column}="{GUI}panel_inset_{piece}.png"'
                 for (row, column), piece in zip([(r, c) for r in (1, 2, 3) for c in (1, 2, 3)],
                                                 ["ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"]))

# Shop items: one column in the large dialog, below its title; a line is as wide as the longest
# Russian texts need. Ids: 1 buy, 2 name, 3 annotation, 4 price, 5 picture, 6 the marker of an
# article the store does not have (hidden); 10 and up decoration.
SHOP_ITEM = (696, 84)
SHOP_GRID = 'cols="1" rows="5" interval_x="0" interval_y="8" turn_type="SLIDE_HORIZONTAL" pos="0 40"'

# Trophy items: one column of six a page. Ids: 0 closed picture, 1 open picture (hidden until
# won), 2 name, 3 description, 4 bonus; 10 and up decoration. No other widget has the id 0.
TROPHY_ITEM = (640, 80)
TROPHY_GRID = ('cols="1" rows="6" interval_x="0" interval_y="8" turn_type="SLIDE_HORIZONTAL" '
               'pos="0 16"')


def attributes(pairs):
    return " ".join(f"{key}={quoteattr(str(value))}" for key, value in pairs)


def pack_folders():
    return sorted(name for name in os.listdir(RESOURCES)
                  if name.startswith("pack") and os.path.isdir(os.path.join(RESOURCES, name)))


def trophy_table():
    packs = pack_folders()
    missing = [pack for pack in packs if pack not in PACK_BONUS]
    if missing:
        raise SystemExit(f"no bonus for the pack trophy of {', '.join(missing)}: add it to PACK_BONUS")
    table = list(FIXED_BEFORE_PACKS)
    table += [(pack, "trophy_pack.png", PACK_BONUS[pack], ("float", ">=", "1")) for pack in packs]
    return table + FIXED_AFTER_PACKS


def trophies():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_store_trophies.py -->", "<trophies>"]
    for key, picture, bonus, (value_type, operator, value) in trophy_table():
        head = attributes([("name", f"achievements_txt_{key}_name"), ("gc_id", key),
                           ("desc", f"achievements_txt_{key}_desc"), ("image_open", GUI + picture),
                           ("image_close", CLOSED), ("bonus", bonus)])
        condition = attributes([("value_type", value_type), ("value", value), ("operator", operator)])
        lines += [f"\t<trophy {head}>", f"\t\t<condition><c {condition} /></condition>", "\t</trophy>"]
    lines.append("</trophies>")
    return lines


def store():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_store_trophies.py -->", "<store>"]
    for kind, picture, product, endless, tiers in ARTICLES:
        def item(value, price):
            pairs = [("name", kind), ("price", price), ("annotation", f"shop_txt_{kind}"),
                     ("image", GUI + picture), ("value", value)]
            if product:
                pairs.append(("InAppKey", product))
            if endless:
                pairs.append(("endless", "true"))
            return "<item " + attributes(pairs)
        (value, price), more = tiers[0], tiers[1:]
        if not more:
            lines.append(f"\t{item(value, price)} />")
            continue
        lines.append(f"\t{item(value, price)}>")
        lines += [f"\t\t{item(v, p)} />" for v, p in more]
        lines.append("\t</item>")
    lines.append("</store>")
    return lines


def inapp():
    named = {product for _, _, product, _, _ in ARTICLES if product}
    listed = {name for name, _ in PRODUCTS}
    if named - listed:
        raise SystemExit(f"store articles name products that are not listed: {sorted(named - listed)}")
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_store_trophies.py -->", "<inapp>"]
    for name, kind in PRODUCTS:
        lines.append("\t<item " + attributes([("name", name), ("product_id", PRODUCT_PREFIX + name),
                                               ("type", kind)]) + " />")
    lines.append("</inapp>")
    return lines


def leaderboards():
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_store_trophies.py -->", "<leaderboards>"]
    for name, board in LEADERBOARDS:
        lines.append("\t<board " + attributes([("name", name), ("leaderboard_id", board)]) + " />")
    lines.append("</leaderboards>")
    return lines


def label(widget_id, font, text, hot_spot, colour, x, y):
    return (f'<WLABEL ID="{widget_id}" {font} TEXT={quoteattr(text)} HOT_SPOT="{hot_spot}" '
            f'FONT_COLOR="{colour}"><POSITION>{x} {y}</POSITION></WLABEL>')


def image(widget_id, picture, x, y, extra="", size=None, context=""):
    inner = f"<POSITION>{x} {y}</POSITION>" + (f"<SIZE>{size[0]} {size[1]}</SIZE>" if size else "")
    if context:
        inner += f"<CONTEXT>{context}</CONTEXT>"
    return f'<IMAGE ID="{widget_id}" TEXTURE="{GUI}{picture}"{extra}>{inner}</IMAGE>'


def panel(size, widgets):
    # The widgets lie in the panel, so that they take the pointer before it does.
    lines = [f'\t\t\t<PANEL9 ID="10" {INSET}>', f"\t\t\t\t<SIZE>{size[0] - 4} {size[1] - 4}</SIZE>",
             "\t\t\t\t<CONTEXT>"]
    lines += [f"\t\t\t\t\t{widget}" for widget in widgets]
    return lines + ["\t\t\t\t</CONTEXT>", "\t\t\t</PANEL9>"]


def shop_pages():
    width, height = SHOP_ITEM
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_store_trophies.py -->", f"<pages {SHOP_GRID}>"]
    for kind, picture, _, _, _ in ARTICLES:
        only = "1" if kind in GAMEPLAY_ONLY else "0"
        lines.append(f'\t<item type="{kind}" gameplayonly="{only}" size="{width} {height}">')
        lines.append("\t\t<GUI>")
        lines += panel(SHOP_ITEM, [
            image(5, picture, -304, 0, size=(68, 68)),
            # The marker says so where the price stood (its label lies in it: shown and hidden with it).
            image(6, "shop_unavailable.png", -304, 0, ' VISIBLE="0"', size=(68, 68),
                  context=label(12, FONT_MED, "shop_txt_sold_out", 3, SECONDARY, 488, 0)),
            label(2, FONT_MED, kind, 3, INK, -256, -20),
            label(3, FONT_SMALL, f"shop_txt_{kind}", 3, SECONDARY, -256, 14),
            label(4, FONT_MED, "", 3, GOLD_DEEP, 202, 0),
            # The coin before the price goes with the button: an article that cannot be sold has
            # neither.
            f'<BUTTON5 ID="1" TEXTURE="{GUI}btn_buy.png"><POSITION>304 2</POSITION>'
            f'<CONTEXT>{image(11, "coin_small.png", -120, -2)}</CONTEXT></BUTTON5>',
        ])
        lines += ["\t\t</GUI>", "\t</item>"]
    lines.append("</pages>")
    return lines


def trophy_pages():
    width, height = TROPHY_ITEM
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_store_trophies.py -->", f"<pages {TROPHY_GRID}>"]
    for key, picture, _, _ in trophy_table():
        lines.append(f'\t<item size="{width} {height}">')
        lines.append("\t\t<GUI>")
        lines += panel(TROPHY_ITEM, [
            image(0, "trophy_closed.png", -276, 0, size=(68, 68)),
            image(1, picture, -276, 0, ' VISIBLE="0"', size=(68, 68)),
            label(2, FONT_MED, f"achievements_txt_{key}_name", 3, INK, -228, -14),
            label(3, FONT_SMALL, f"achievements_txt_{key}_desc", 3, SECONDARY, -228, 16),
            image(11, "coin_small.png", 236, 0),
            label(4, FONT_MED, "", 3, GOLD_DEEP, 254, 0),
        ])
        lines += ["\t\t</GUI>",
                  f'\t\t<property><param key="trophy" value="achievements_txt_{key}_name" /></property>',
                  "\t</item>"]
    lines.append("</pages>")
    return lines


def main(check):
    files = {"trophies.xml": trophies(), "store.xml": store(), "inapp.xml": inapp(),
             "leaderboards.xml": leaderboards(), "shop_pages.xml": shop_pages(),
             "trophy_pages.xml": trophy_pages()}
    stale = []
    for name, lines in files.items():
        path = os.path.join(OTHER, name)
        text = "\n".join(lines) + "\n"
        if check:
            if not generated.holds(path, text):
                stale.append(path)
            continue
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        print(os.path.relpath(path, ROOT))
    if stale:
        raise SystemExit("out of date, run tools/make_store_trophies.py: " + ", ".join(stale))


if __name__ == "__main__":
    main("--check" in sys.argv[1:])
