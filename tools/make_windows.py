#!/usr/bin/python3
# Makes the window descriptions of the title and its greeting, the players window and its name
# entry and questions, the menu background, sidebar and bars, the windows over a level and the
# questions they ask: Resources/data/share/main/windows/<name in lower case>.xml, one window each,
# laid out on the art of tools/art/manifest.tsv in the style of tools/README.md. Label texts are
# string keys of tools/strings/*.tsv. GUI places are relative to the window's place (the middle of
# the 1024 x 768 screen unless the window says otherwise).
# Standard library only. Remake with: /usr/bin/python3 tools/make_windows.py
# Check that the committed files are up to date: /usr/bin/python3 tools/make_windows.py --check
import os
import sys
from xml.sax.saxutils import quoteattr

import generated

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
FOLDER = os.path.join(ROOT, "Resources/data/share/main/windows")
GUI = "data/share/image/gui "
BACK = "data/share/image/back "

INK = "FF2F3A4A"
WHITE = "FFFFFFFF"
SECONDARY = "FF5C6B80"
PRIMARY = "FF2A9D8F"
WARNING = "FFE76F51"
GOLD_EDGE = "FFC98A1B"

# Controls the windows act on keep their ids below 100; pictures and captions use 100 and up.

# WLABEL alignment codes (hot spots): upper left 0 ... centre 4 ... lower right 8.
CENTRE = 4
MIDDLE_LEFT = 3
MIDDLE_RIGHT = 5

# The large dialogs stand 10 px below the screen's middle, so that they clear the menu screens'
# heading, with their own heading on one line; the confirmation dialogs' headings have theirs.
# Places on a dialog are the dialog's own: its middle is 0 0.
LARGE_Y = 10
HEADING_Y = -235
CONFIRM_HEADING_Y = -96
# The dialog cards: the nine pieces of "panel" stretched to these sizes.
CONFIRM_SIZE = (560, 300)
LARGE_SIZE = (760, 560)

# The dim laid over the screen behind a dialog while it is open.
DIM = ('<background START_COLOR="0 255 255 255" END_COLOR="120 255 255 255" SIZE="1024 768">'
       + GUI + 'fade_black.png</background>')


def attributes(pairs):
    return "".join(f" {key}={quoteattr(str(value))}" for key, value in pairs if value is not None)


def label(id_, text, x, y, font="med", colour=INK, hot=CENTRE, visible=None):
    return (f'<WLABEL{attributes([("ID", id_), ("FONT", f"data/share/font {font}.xml"), ("FONT_TEXTURE", f"data/share/font {font}.png"), ("TEXT", text), ("HOT_SPOT", hot), ("FONT_COLOR", colour), ("VISIBLE", visible)])}>'
            f'<POSITION>{x} {y}</POSITION></WLABEL>')


def image(id_, texture, x, y, frames=None, visible=None, inside=()):
    animation = f'<ANIMATION grid="{frames} 1" frames="{frames}"/>' if frames else ""
    context = f"<CONTEXT>{''.join(inside)}</CONTEXT>" if inside else ""
    return (f'<IMAGE{attributes([("ID", id_), ("TEXTURE", GUI + texture), ("VISIBLE", visible)])}>'
            f'<POSITION>{x} {y}</POSITION>{animation}{context}</IMAGE>')


def panel(id_, piece_set, x, y, width, height, inside=()):
    # A panel answers the pointer itself: what lies on it goes inside it, so that it is asked first.
    pieces = ["ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"]
    textures = [(f"TX_{row + 1}_{column + 1}", f"{GUI}{piece_set}_{pieces[row * 3 + column]}.png")
                for row in range(3) for column in range(3)]
    context = f"<CONTEXT>{''.join(inside)}</CONTEXT>" if inside else ""
    return (f'<PANEL9{attributes([("ID", id_)] + textures)}><SIZE>{width} {height}</SIZE>'
            f'<POSITION>{x} {y}</POSITION>{context}</PANEL9>')


def dialog(size, y, inside):
    return panel(100, "panel", 0, y, size[0], size[1], inside)


def button(id_, texture, x, y, caption=None, caption_id=None, font="med"):
    # The caption rides on the button (a child is drawn after its parent), 2 px above its middle.
    context = f"<CONTEXT>{label(caption_id, caption, 0, -2, font, WHITE)}</CONTEXT>" if caption is not None else ""
    return f'<BUTTON5 ID="{id_}" TEXTURE="{GUI}{texture}"><POSITION>{x} {y}</POSITION>{context}</BUTTON5>'


def sounds(*ids):
    items = "".join(f'<item id="{i}" sound="btnclick"/>' for i in ids)
    return f"<sounds>{items}</sounds>"


def window(type_, name, note, gui, *, layer, open_="SH_MOVE_DOWN", close="SH_MOVE_UP", time=0.3, modal=False,
           position=None, background=None, clicks=(), settings=None):
    place = [("_typePos", "POS_FRACTIONS"), ("_position", position)] if position else []
    head = attributes([("_type", type_), ("_name", name), ("_typeOpen", open_), ("_typeClose", close),
                       ("_timeShow", time if open_ != "SH_MOMENTAL" else None),
                       ("_timeHide", time if close != "SH_MOMENTAL" else None),
                       ("_modal", "1" if modal else None), ("_layer", layer)] + place)
    body = ["\t<GUI>"] + [f"\t\t{widget}" for widget in gui] + ["\t</GUI>"]
    if background:
        body.insert(0, f"\t{background}")
    if clicks:
        body.append(f"\t{sounds(*clicks)}")
    if settings:
        body.append(f"\t{settings}")
    comment = "\n     ".join(note)
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            f"<!-- Made by tools/make_windows.py. {comment} -->\n"
            f"<window{head}>\n" + "\n".join(body) + "\n</window>\n")


def params(pairs):
    return "".join(f'<param key="{key}" value="{value}"/>' for key, value in pairs)


# ---- questions ----------------------------------------------------------------------------------

def question(name, text, note, yes="btn_txt_yes", no="btn_txt_no", type_="G_WINDOW_CONFIRM", yes_face="btn_primary_small.png",
             no_face="btn_secondary_small.png", text_y=-45, spread=95, settings=None):
    gui = [dialog(CONFIRM_SIZE, 0, [label(2, text, 0, text_y),
                                    button(3, yes_face, -spread, 85, yes, 101),
                                    button(4, no_face, spread, 85, no, 102)])]
    return window(type_, name, [note], gui, layer=50, modal=True, background=DIM, clicks=(3, 4), settings=settings)


QUESTIONS = [
    ("Confirm_Exit", "confirm_txt_exit", "Asked by the title's exit: yes ends the game."),
    ("Confirm_Restart_Level", "confirm_txt_restart_level", "The level menu's restart; yes costs a heart."),
    ("Confirm_Restart_Level_Tutor", "confirm_txt_restart_level_tutor", "The level menu's restart in a lesson of the tutorial."),
    ("Confirm_Close_Lvl", "confirm_txt_close_lvl", "The level menu's way to the levels; yes costs a heart."),
    ("Confirm_Close_Lvl_Tutor", "confirm_txt_close_lvl_tutor", "The level menu's way out of a lesson of the tutorial."),
    ("Confirm_Restart_In_Finish", "confirm_txt_restart_in_finish", "The finish window's replay of a solved level."),
    ("Confirm_Restart_Finish", "confirm_txt_restart_finish", "After a lost level: yes plays it again, no leaves it."),
    ("confirm_restart_health_is_empty", "confirm_txt_restart_health_is_empty",
     "After a lost level with no heart left: yes leaves for the shop where the edition sells, no leaves."),
]


def delete_question():
    # The name of the player concerned is drawn by the window itself in the middle of the dialog.
    return question("Players_Confirm_Del", "players_txt_delete_question",
                    "The players window's delete; the window draws the player's name in its middle.",
                    yes="players_txt_delete", no="btn_txt_cancel", type_="GG_WINDOW_CONFIRM_EX",
                    yes_face="btn_warning.png", no_face="btn_secondary.png", text_y=-85, spread=122,
                    settings=f'<settings font_extra_text="big" font_extra_color="{INK}"/>')


def name_entry():
    gui = [dialog(CONFIRM_SIZE, 0, [
        label(101, "editbox_txt_title", 0, CONFIRM_HEADING_Y),
        '<LINEBOX ID="2" TEXTURE="' + GUI + 'linebox.png" FONT="data/share/font med.xml" '
        'FONT_TEXTURE="data/share/font med.png" MAXLEN="20" FONT_COLOR="255 47 58 74">'
        '<INPUT_AREA>16 10 16 10</INPUT_AREA><POSITION>0 -35</POSITION></LINEBOX>',
        label(5, "editbox_txt_error", 0, 14, "small", WARNING),
        button(3, "btn_primary_small.png", -95, 85, "btn_txt_ok", 102),
        button(4, "btn_secondary_small.png", 95, 85, "btn_txt_cancel", 103)])]
    return window("G_WINDOW_EDITBOX", "Players_EditBox",
                  ["The name of a new player: OK only for a name no player has yet."], gui, layer=50, modal=True,
                  background=DIM, clicks=(3, 4), settings=f'<settings text_color="{INK}" text_color_error="{WARNING}"/>')


# ---- title, greeting, players -----------------------------------------------------------------------

def title():
    gui = [image(100, "logo.png", 0, -185),
           button(1, "btn_primary.png", 0, 80, "title_txt_play", 101),
           button(2, "btn_secondary.png", 0, 160, "title_txt_options", 102),
           button(3, "btn_secondary.png", 0, 240, "title_txt_exit", 103)]
    return window("GG_WINDOW_TITLE", "Title", ["The main menu: play, options and exit; its greeting is \"Title_Top\"."], gui,
                  layer=10, open_="SH_MOMENTAL", close="SH_FADE", background=f'<background SIZE="1024 768">{BACK}back_title.png</background>',
                  clicks=(1, 2, 3))


def greeting():
    # Object 1 only marks the place: the window draws the greeting and the link itself.
    gui = [label(1, "", 0, -95, "big")]
    settings = (f'<settings text_color_highlight="{PRIMARY}" shift="0 0">'
                f'<font_med fntName="med" fntColor="{SECONDARY}" fntHotSpot="HS_MU"/>'
                f'<font_big fntName="big" fntColor="{INK}" fntHotSpot="HS_MU"/></settings>')
    return window("GG_WINDOW_TITLE_TOP", "Title_Top",
                  ["The greeting over the title with the player's name and the link to the players window."], gui,
                  layer=12, open_="SH_MOMENTAL", close="SH_MOMENTAL", settings=settings)


def players():
    gui = [dialog(LARGE_SIZE, LARGE_Y, [
        label(101, "players_txt_title", 0, HEADING_Y, "big"),
        '<LISTBOX ID="4" LIST_TEXTURE="' + GUI + 'list_select.png" PANEL_TEXTURE="' + GUI + 'list_panel.png" '
        'SLIDER12_TEXTURE="' + GUI + 'slider13.png" FONT="data/share/font med.xml" FONT_TEXTURE="data/share/font med.png" '
        'VISIBLE_COUNT="6" MAX_ROW="6" LEFT_MARGIN="24" UPPER_MARGIN="0" FONT_COLOR="255 47 58 74" '
        'FONT_SELECTED_COLOR="255 27 34 45"><POSITION>-140 -20</POSITION></LISTBOX>',
        button(5, "btn_primary.png", 215, -80, "players_txt_new", 102),
        button(6, "btn_warning.png", 215, 0, "players_txt_delete", 103),
        button(8, "btn_primary.png", 0, 190, "players_txt_play", 104)])]
    return window("GG_WINDOW_PLAYERS", "Players",
                  ["The players: a list of their names, a new one, delete the selected one, play as the selected one."],
                  gui, layer=40, modal=True, background=DIM, clicks=(5, 6, 8))


# ---- the menu screens' background, sidebar and bars -------------------------------------------------------

def back():
    return window("G_WINDOW_SIMPLE", "Back", ["The paper behind the menu screens."], [], layer=0, open_="SH_MOMENTAL",
                  close="SH_MOMENTAL", background=f'<background SIZE="1024 768">{BACK}back_menu.png</background>')


def sidebar():
    # Top to bottom: packs, tutorial, trophies, shop, offerwall, options, back.
    order = [(2, "packs"), (8, "tutorial"), (3, "trophies"), (6, "shop"), (9, "offerwall"), (4, "options"), (5, "back")]
    gui = [panel(100, "panel", 0, 0, 92, 560,
                 [button(id_, f"btn_{glyph}.png", 0, -228 + 76 * i) for i, (id_, glyph) in enumerate(order)])]
    return window("WindowSidebar", "Sidebar", ["The column beside the menu screens."], gui, layer=20,
                  open_="SH_MOVE_RIGHT", close="SH_MOVE_LEFT", position="0.055 0.5", clicks=[i for i, _ in order])


def money_bar():
    gui = [panel(100, "panel", 0, 0, 280, 64,
                 [image(101, "star_full.png", -100, 0), label(1, "", -74, 0, "med", INK, MIDDLE_LEFT),
                  image(102, "coin.png", 24, 0), label(2, "", 50, 0, "med", INK, MIDDLE_LEFT)])]
    return window("GG_WINDOW_SUNIME", "Sumie", ["The stars won in the packs and the player's coins."], gui, layer=20,
                  open_="SH_MOVE_DOWN", close="SH_MOVE_UP", position="0.624 0.07")


def health_bar():
    # Any click on the bar explains how hearts come back. The state ("Full" or the time left) has
    # room for the longest of the languages.
    gui = [panel(100, "panel", 0, 0, 252, 64,
                 [button(3, "btn_heart.png", -86, 0),
                  label(1, "", -46, 0, "med", INK, MIDDLE_LEFT),
                  label(2, "heart_txt_full", 46, 0, "med", SECONDARY)])]
    return window("GG_WINDOW_HEALTH", "Heart", ["The player's hearts and the time until the next one is back."], gui,
                  layer=20, open_="SH_MOVE_DOWN", close="SH_MOVE_UP", position="0.870 0.07", clicks=(3,))


def heart_feedback():
    # Under the hearts and below the menu screens' heading and its line, which it leaves to be read.
    gui = [panel(100, "panel_tip", 0, 0, 552, 150,
                 [image(101, "heart_big.png", -206, 0), label(102, "heart_txt_feedback", 64, 0, "small")])]
    return window("G_WINDOW_SIMPLE", "FeedBack_Heart",
                  ["How hearts come back: opened by a click on the hearts, it closes as soon as it is open."], gui,
                  layer=25, open_="SH_FADE", close="SH_FADE", time=1.2, position="0.715 0.29")


# ---- over a level -------------------------------------------------------------------------------------------

def level_start():
    tips = [(str(i), f"tip_txt_{i}") for i in range(11)]
    gui = [dialog(CONFIRM_SIZE, 0, [label(2, "gp_start_txt_level", 0, CONFIRM_HEADING_Y, "big"),
                                    label(3, "", 0, -10, "small"),
                                    button(1, "btn_primary.png", 0, 85, "gp_start_txt_start", 101)])]
    # The tip is picked modulo one less than the tips: the last one repeats the first.
    return window("TWindow_GameStart", "GP_Start", ["The card over a new level: its number and a tip."], gui,
                  layer=30, modal=True, open_="SH_FADE", close="SH_FADE", time=0.25, background=DIM, clicks=(1,),
                  settings=f"<settings>{params(tips)}</settings>")


def level_menu():
    entries = [(1, "btn_primary.png", "gp_menu_txt_resume"), (2, "btn_secondary.png", "gp_menu_txt_restart"),
               (3, "btn_secondary.png", "gp_menu_txt_levels"), (4, "btn_secondary.png", "gp_menu_txt_options"),
               (5, "btn_secondary.png", "gp_menu_txt_shop")]
    gui = [panel(100, "panel", 0, 0, 340, 530,
                 [label(101, "gp_menu_txt_title", 0, -205, "big")] +
                 [button(id_, face, 0, -120 + 78 * i, caption, 110 + id_) for i, (id_, face, caption) in enumerate(entries)])]
    return window("TWindow_GameMenu", "GP_Menu", ["The menu over a paused level."], gui, layer=30, modal=True,
                  background=DIM, clicks=(1, 2, 3, 4, 5))


def reset_feedback():
    # Beside the reset-selection button, as the hearts' explanation stands below the hearts.
    gui = [panel(100, "panel_tip", 0, 0, 520, 100,
                 [image(101, "btn_reset.png", -196, 0, 5), label(102, "gp_feedback_txt_reset", 52, 0, "small")])]
    return window("G_WINDOW_SIMPLE", "GP_FeedBack_Reset",
                  ["The reset-selection button pressed with nothing selected: it closes as soon as it is open."],
                  gui, layer=25, open_="SH_FADE", close="SH_FADE", time=1.2, position="0.61 0.55")


def level_finish(name, heading, note):
    # The ribbon names the level; below it each star won appears over its empty place. The
    # summary images of the three star counts are the one ribbon, which carries no stars, so a
    # player sees only the stars won.
    places = [(-100, -134), (0, -146), (100, -134)]
    stars = [image(130 + i, "star_pair_big.png", x, y, 2, inside=[image(20 + i, "star_pair_big.png", 0, 0, 2)])
             for i, (x, y) in enumerate(places)]
    rows = [("gp_finish_txt_time", 4), ("gp_finish_txt_best_time", 8), ("gp_finish_txt_errors", 6),
            ("gp_finish_txt_hints", 5), ("gp_finish_txt_coins", 7), ("gp_finish_txt_money", 10)]
    table = []
    for i, (caption, value) in enumerate(rows):
        y = -42 + 34 * i
        table.append(label(140 + i, caption, -170, y, "med", SECONDARY, MIDDLE_LEFT))
        table.append(label(value, "", 170, y, "med", INK, MIDDLE_RIGHT))
    # The ribbon's band lies on the heading line, 4 px above the picture's middle.
    gui = [dialog(LARGE_SIZE, LARGE_Y,
                  [image(50 + i, "stars_banner.png", 0, HEADING_Y + 4, visible="0") for i in range(3)] +
                  [label(9, heading, 0, HEADING_Y - 2, "med", WHITE)] + stars + table +
                  [button(2, "btn_replay.png", -230, 222), button(3, "btn_list.png", 230, 222),
                   button(1, "btn_primary.png", 0, 222, "gp_finish_txt_next", 101)])]
    settings = params([("star_one", 20), ("star_two", 21), ("star_three", 22), ("star_image_1", 50), ("star_image_2", 51),
                       ("star_image_3", 52), ("star_time", "0.6"), ("star_amplitude", "0.35"), ("star_frequency", "3"),
                       ("star_decay", "4")])
    return window("TWindow_GameFinish", name, [note], gui, layer=30, modal=True, time=0.4, background=DIM,
                  clicks=(1, 2, 3), settings=f"<settings>{settings}</settings>")


def files():
    made = {f"{name.lower()}.xml": question(name, text, note) for name, text, note in QUESTIONS}
    made.update({
        "players_confirm_del.xml": delete_question(),
        "players_editbox.xml": name_entry(),
        "title.xml": title(),
        "title_top.xml": greeting(),
        "players.xml": players(),
        "back.xml": back(),
        "sidebar.xml": sidebar(),
        "sumie.xml": money_bar(),
        "heart.xml": health_bar(),
        "feedback_heart.xml": heart_feedback(),
        "gp_start.xml": level_start(),
        "gp_menu.xml": level_menu(),
        "gp_feedback_reset.xml": reset_feedback(),
        "gp_finish.xml": level_finish("GP_Finish", "gp_finish_txt_level", "A solved level: its stars, times, counts and the ways on."),
        "tutorial_finish.xml": level_finish("Tutorial_Finish", "tutorial_finish_txt_level",
                                            "A finished lesson of the tutorial, as the finish of a level."),
    })
    return made


def main(check):
    stale = []
    for file, text in files().items():
        path = os.path.join(FOLDER, file)
        if check:
            if not generated.holds(path, text):
                stale.append(file)
            continue
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
    if stale:
        print("not what tools/make_windows.py makes: " + ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main("--check" in sys.argv[1:]))
