#!/usr/bin/env python3
# Makes the step windows of the tutorial pack: Resources/tutorial1/tutorial/<level stem>/stepNN.xml,
# one window description ("TWindow_TutorialStep") per step, from the lessons written below for the
# pictures of tools/make_levels.py. A step shows its text in a panel above the board, opens the
# cells it asks for (the others stay blocked) and lights them up, and waits for its condition:
# the asked-for cells opened correctly, an action of the player, or its button. The game lists a
# level's step files in byte order and keeps the names without '_' in every edition, so the files
# are named stepNN.xml. Every lesson is checked against its picture before anything is written.
# Command: python3 tools/make_tutorial.py            (standard library only)
#          python3 tools/make_tutorial.py --check    (fails when Resources/ differs from what it makes)
import argparse
import os
import sys
from xml.sax.saxutils import quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import generated  # noqa: E402
from make_levels import PACKS, RESOURCES, parse_picture, resource_paths  # noqa: E402

PACK = "tutorial1"
GUI = "data/share/image/gui"
FONT = "data/share/font"
# The level screen's free band above a 5 x 5 board and its clue panels: the panel lies in it.
PANEL = {"x": 0, "y": -222, "w": 680, "h": 124}
NEXT_BUTTON = 1
START_BUTTON = 2
ERROR_IMAGE = 9
# The error picture covers the board (5 x 5 cells of 28 px centred at 512, 500) and flashes.
BOARD = {"x": 0, "y": 116, "w": 148, "h": 148}
ERROR_FLASH = [("error_time", "0.25"), ("error_color_start", "00FFFFFF"), ("error_color_end", "FFFFFFFF"),
               ("error_id", ERROR_IMAGE)]


class Step:
    """text: the string key; fill and cross: the cells (column, row) this step asks to open with
    the square or the cross tool; actions: the finishing actions; button: "next" or "start_game";
    unblock_all: every cell can be opened; hint: the hint button can be used; stacked: the step
    waits behind the windows queued before it (the level's finish window waits behind it)."""

    def __init__(self, text, fill=(), cross=(), actions=(), button=None, unblock_all=False, hint=False,
                 stacked=False):
        self.text = text
        self.fill = list(fill)
        self.cross = list(cross)
        self.actions = list(actions)
        self.button = button
        self.unblock_all = unblock_all
        self.hint = hint
        self.stacked = stacked

    @property
    def cells(self):
        return self.fill + self.cross


def row(r, columns):
    return [(c, r) for c in columns]


def column(c, rows):
    return [(c, r) for r in rows]


LESSONS = {
    # "Steps": rows and columns of one block each, read from their numbers.
    "01": [
        Step("tut_txt_welcome", button="next"),
        Step("tut_txt_numbers", button="next"),
        Step("tut_txt_full_row", fill=row(4, range(5))),
        Step("tut_txt_columns", fill=column(0, range(4))),
        Step("tut_txt_drag", fill=row(3, range(1, 4))),
        Step("tut_txt_finish", actions=["level_did_complete"], unblock_all=True),
        Step("tut_txt_level_done", button="next", stacked=True),
    ],
    # "Arrow": crossing out the cells a finished line leaves empty.
    "02": [
        Step("tut_txt_cross", button="next"),
        Step("tut_txt_middle_row", fill=row(2, range(5))),
        Step("tut_txt_middle_column", fill=column(2, [0, 1, 3, 4])),
        Step("tut_txt_cross_rest", cross=row(3, [0, 1, 3, 4]) + row(4, [0, 1, 3, 4])),
        Step("tut_txt_finish", actions=["level_did_complete"], unblock_all=True),
        Step("tut_txt_level_done", button="next", stacked=True),
    ],
    # "House": the overlap of a block's places, the gap between blocks, mistakes and the hint.
    "03": [
        Step("tut_txt_overlap", fill=column(1, [1, 2, 3]) + column(3, [1, 2, 3])),
        Step("tut_txt_gap", cross=[(2, 3)]),
        Step("tut_txt_mistake", button="next"),
        Step("tut_txt_hint", actions=["use_hint"], unblock_all=True, hint=True),
        # After the hint: no action but the level's end, so the hinted cell is never taken back.
        Step("tut_txt_finish", actions=["level_did_complete"], unblock_all=True),
        Step("tut_txt_level_done", button="next", stacked=True),
    ],
    # "Boat": on one's own, then the real puzzles.
    "04": [
        Step("tut_txt_alone", actions=["level_did_complete"], unblock_all=True),
        Step("tut_txt_done", button="start_game", stacked=True),
    ],
}


def pairs(cells):
    return "|".join(f"{c} {r}" for c, r in cells)


def message(value, delay=0.0):
    timing = f' delay="{delay}"' if delay else ""
    return f"\t\t<m value={quoteattr(value)}{timing}/>"


def caption_button(ident, texture, key, x, y):
    return [f'\t\t<BUTTON5 ID="{ident}" TEXTURE="{GUI} {texture}"><POSITION>{x} {y}</POSITION></BUTTON5>',
            f'\t\t<WLABEL ID="{10 + ident}" FONT="{FONT} med.xml" FONT_TEXTURE="{FONT} med.png" TEXT="{key}" '
            f'HOT_SPOT="4" FONT_COLOR="FFFFFFFF"><POSITION>{x} {y - 2}</POSITION></WLABEL>']


def step_file(stem, number, step):
    p = PANEL
    pieces = {"1_1": "ul", "1_2": "up", "1_3": "ur", "2_1": "lt", "2_2": "mid", "2_3": "rt", "3_1": "dl", "3_2": "dn",
              "3_3": "dr"}
    textures = " ".join(f'TX_{k}="{GUI} panel_tip_{v}.png"' for k, v in pieces.items())
    # Beside a button the text is centred in the room the button leaves on the panel. The button's
    # body ends 30 px inside the panel's right side; "start" is the wide button, as its caption
    # needs in every language.
    right = p["x"] + p["w"] // 2 - 38
    button_half = 104 if step.button == "start_game" else 74
    text_x = (p["x"] - p["w"] // 2 + 16 + right - 2 * button_half - 16) // 2 if step.button else p["x"]
    gui = [f'\t\t<PANEL9 ID="20" {textures}><POSITION>{p["x"]} {p["y"]}</POSITION><SIZE>{p["w"]} {p["h"]}</SIZE></PANEL9>',
           f'\t\t<WLABEL ID="21" FONT="{FONT} small.xml" FONT_TEXTURE="{FONT} small.png" TEXT="{step.text}" HOT_SPOT="4" '
           f'FONT_COLOR="FF2F3A4A"><POSITION>{text_x} {p["y"] - 2}</POSITION></WLABEL>',
           f'\t\t<IMAGE ID="{ERROR_IMAGE}" TEXTURE="{GUI} tut_error_flash.png"><SIZE>{BOARD["w"]} {BOARD["h"]}</SIZE>'
           f'<POSITION>{BOARD["x"]} {BOARD["y"]}</POSITION></IMAGE>']
    if step.button == "next":
        gui += caption_button(NEXT_BUTTON, "btn_primary_small.png", "tut_txt_next", right - button_half, p["y"])
    elif step.button == "start_game":
        gui += caption_button(START_BUTTON, "btn_primary.png", "tut_txt_start_game", right - button_half, p["y"])

    start = [message("gameplay::control::store::is_block::true"),
             message(f"gameplay::control::hint::is_block::{'false' if step.hint else 'true'}")]
    end = []
    if step.unblock_all:
        start.append(message("gameplay::process::is_block::false"))
    elif step.cells:
        cells = pairs(step.cells)
        start.append(message(f"gameplay::process::block::{cells}::false"))
        # Once the panel is in, the asked-for cells light up again and again until the step closes.
        start.append(message(f"gameplay::process::effect_start::cell::cell::{cells}::0::0::1.2::end_level", delay=0.4))
        end.append(message("gameplay::process::effect_end"))

    finish = []
    if step.cells:
        finish.append(f'\t\t<elements value="{pairs(step.cells)}"/>')
    finish += [f"\t\t<action value={quoteattr(a)}/>" for a in step.actions]

    settings = list(ERROR_FLASH) + [("is_in_stack", 1 if step.stacked else 0)]
    if step.button == "next":
        settings.append(("button_next", NEXT_BUTTON))
    elif step.button == "start_game":
        settings.append(("button_start_game", START_BUTTON))

    out = ['<?xml version="1.0" encoding="utf-8"?>',
           f"<!-- Tutorial level {stem}, step {number}: written by tools/make_tutorial.py. -->",
           f'<window _type="TWindow_TutorialStep" _name="tut_{stem}_{number}" _typeOpen="SH_FADE" _typeClose="SH_FADE" '
           '_timeShow="0.25" _timeHide="0.2" _layer="32">',
           "\t<GUI>", *gui, "\t</GUI>",
           "\t<messages_start>", *start, "\t</messages_start>"]
    if end:
        out += ["\t<messages_end>", *end, "\t</messages_end>"]
    if finish:
        out += ["\t<finish>", *finish, "\t</finish>"]
    out += ["\t<settings>", *(f'\t\t<param key="{k}" value="{v}"/>' for k, v in settings), "\t</settings>",
            "</window>", ""]
    return "\n".join(out)


def check(pictures):
    """The reasons the lessons cannot ship, empty when they can."""
    problems = []
    stems = [f"{n:02d}" for n in range(1, len(pictures) + 1)]
    if sorted(LESSONS) != stems:
        problems.append(f"lessons for {sorted(LESSONS)}, levels {stems}")
    for stem, steps in LESSONS.items():
        if "_" in stem or stem not in stems:
            continue
        picture = parse_picture(pictures[int(stem) - 1][1])
        opened = set()
        for number, step in enumerate(steps, start=1):
            where = f"{PACK} {stem} step {number}"
            if not (step.cells or step.actions or step.button):
                problems.append(f"{where}: waits for nothing")
            if step.cells and step.actions:
                problems.append(f"{where}: asks for cells and actions at once")
            for tool, cells, wanted in (("square", step.fill, 1), ("cross", step.cross, 0)):
                for c, r in cells:
                    if not (0 <= r < len(picture) and 0 <= c < len(picture[0])):
                        problems.append(f"{where}: cell {c} {r} is outside the board")
                    elif picture[r][c] != wanted:
                        problems.append(f"{where}: cell {c} {r} cannot be opened with the {tool} tool")
                    elif (c, r) in opened:
                        problems.append(f"{where}: cell {c} {r} is already open")
            opened.update(step.cells)
            if number > 1 and "use_hint" in steps[number - 2].actions and set(step.actions) - {"level_did_complete"}:
                problems.append(f"{where}: follows a hint step with other actions than the level's end")
        if not steps[-1].stacked or not steps[-1].button:
            problems.append(f"{PACK} {stem}: the last step has no button or does not wait for the queue")
    last = LESSONS[stems[-1]][-1] if stems[-1] in LESSONS else None
    if last is not None and last.button != "start_game":
        problems.append(f"{PACK}: the last lesson does not end with the start of the game")
    return problems


def outputs():
    files = {}
    for stem, steps in LESSONS.items():
        for number, step in enumerate(steps, start=1):
            files[f"{PACK}/tutorial/{stem}/step{number:02d}.xml"] = step_file(stem, number, step).encode()
    return files


def stale_files(files):
    folder = os.path.join(RESOURCES, PACK, "tutorial")
    found = []
    for base, _, names in os.walk(folder):
        for name in names:
            relative = os.path.relpath(os.path.join(base, name), RESOURCES).replace(os.sep, "/")
            if relative not in files:
                found.append(os.path.join(base, name))
    return sorted(found)


def main(argv):
    parser = argparse.ArgumentParser(description="Writes the tutorial's step windows under Resources/.")
    parser.add_argument("--check", action="store_true", help="only compare Resources/ with what would be written")
    arguments = parser.parse_args(argv)
    pack = next(p for p in PACKS if p.folder == PACK)
    problems = check(pack.pictures)
    if problems:
        print("\n".join(problems))
        return 1
    files = outputs()
    differences = generated.update(resource_paths(files), arguments.check)
    differences += generated.remove(stale_files(files), arguments.check)
    if arguments.check and differences:
        print("Resources/ differs from tools/make_tutorial.py (run it to remake):\n  " + "\n  ".join(differences))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
