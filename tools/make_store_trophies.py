#!/usr/bin/env python3
# Makes the files of the game's rewards and sales under Resources/data/share/main/other/:
#   trophies.xml      the trophies: texts (string keys), pictures, coin bonus, one condition each;
#                     one pack trophy per ordinary pack folder (Resources/pack*)
#   store.xml         the shop's articles with their tiers, prices, pictures and product names
#   inapp.xml         the in-app products those articles name (no "app_key": the build's
#                     default key is used)
#   leaderboards.xml  the platform ids of the leaderboards "Score" and "Stars"
# from the tables below. The string keys live in tools/strings/*.tsv; the pictures are made by
# tools/make_art.py.
# Command: python3 tools/make_store_trophies.py           (standard library only)
#          python3 tools/make_store_trophies.py --check   (fails when Resources/ differs)
import os
import sys
from xml.sax.saxutils import quoteattr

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


def attributes(pairs):
    return " ".join(f"{key}={quoteattr(str(value))}" for key, value in pairs)


def pack_folders():
    return sorted(name for name in os.listdir(RESOURCES)
                  if name.startswith("pack") and os.path.isdir(os.path.join(RESOURCES, name)))


def trophies():
    packs = pack_folders()
    missing = [pack for pack in packs if pack not in PACK_BONUS]
    if missing:
        raise SystemExit(f"no bonus for the pack trophy of {', '.join(missing)}: add it to PACK_BONUS")
    table = list(FIXED_BEFORE_PACKS)
    table += [(pack, "trophy_pack.png", PACK_BONUS[pack], ("float", ">=", "1")) for pack in packs]
    table += FIXED_AFTER_PACKS
    lines = ['<?xml version="1.0" encoding="utf-8"?>',
             "<!-- Made by tools/make_store_trophies.py -->", "<trophies>"]
    for key, picture, bonus, (value_type, operator, value) in table:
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


def main(check):
    files = {"trophies.xml": trophies(), "store.xml": store(), "inapp.xml": inapp(),
             "leaderboards.xml": leaderboards()}
    stale = []
    for name, lines in files.items():
        path = os.path.join(OTHER, name)
        text = "\n".join(lines) + "\n"
        if check:
            try:
                with open(path, encoding="utf-8") as current:
                    if current.read() != text:
                        stale.append(path)
            except FileNotFoundError:
                stale.append(path)
            continue
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        print(os.path.relpath(path, ROOT))
    if stale:
        raise SystemExit("out of date, run tools/make_store_trophies.py: " + ", ".join(stale))


if __name__ == "__main__":
    main("--check" in sys.argv[1:])
