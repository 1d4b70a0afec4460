#!/usr/bin/env python3
"""The real game in a real X server, played through xdotool as a person plays it.

A first start names a player, opens Packs, pack 1 and its level 1, solves it by clicking the
cells of the level file's picture, sees the finish window, goes back to the levels and to the
title, and quits through the exit question. players.xml must then hold the player with level 1
won and level 2 open, and a second start must greet that player and need no name.

    e2e.py GAME SOURCE_FOLDER OUTPUT_FOLDER

Screenshots of each step are kept as PNGs in OUTPUT_FOLDER. Ends with 77 (skipped) when Xvfb,
xdotool or ImageMagick is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

SKIPPED = 77
WIDTH, HEIGHT = 1024, 768
CENTRE_X, CENTRE_Y = WIDTH // 2, HEIGHT // 2
NORMAL_EXIT = 148
SETTLE_SECONDS = 0.45
HOLD_SECONDS = 0.1

# Colours as drawn, read from the screenshots of a run.
PRIMARY = (0x2A, 0x9D, 0x8F)
SECONDARY = (0x5C, 0x6B, 0x80)
PAPER = (0xF7, 0xF2, 0xE8)
INK = (0x2F, 0x3A, 0x4A)
GOLD = (0xF6, 0xCB, 0x7A)
MEDAL = (0xF4, 0xBD, 0x56)
PACK_GREEN = (0xDA, 0xE1, 0xD1)
LOCK = (0xB3, 0xAA, 0x9B)
LEVELS_GROUND = (0xF5, 0xEF, 0xE6)
PACKS_GROUND = (0xF2, 0xF0, 0xE7)
TITLE_GROUND = (0xFA, 0xF7, 0xF1)

# Screen places, from the window descriptions (offsets from the middle of the screen unless the
# window says otherwise) and the pages files; probes sit on a button's face beside its label.
TITLE_PLAY = (CENTRE_X, CENTRE_Y + 80)
TITLE_PLAY_FACE = (CENTRE_X - 72, CENTRE_Y + 66)
TITLE_EXIT = (CENTRE_X, CENTRE_Y + 240)
TITLE_EXIT_FACE = (CENTRE_X - 72, CENTRE_Y + 226)
QUESTION_YES = (CENTRE_X - 95, CENTRE_Y + 85)  # the OK of the name entry, the Yes of a question
QUESTION_YES_FACE = (CENTRE_X - 112, CENTRE_Y + 85)
QUESTION_NO_FACE = (CENTRE_X + 108, CENTRE_Y + 76)
DIALOG_PAPER = (300, 300)
SIDEBAR_X = round(0.055 * WIDTH)  # six buttons 76 apart round the middle: no offerwall without advertising
SIDEBAR_PACKS = (SIDEBAR_X, CENTRE_Y - 190)
SIDEBAR_PACKS_FACE = (SIDEBAR_X - 16, CENTRE_Y - 206)
SIDEBAR_BACK = (SIDEBAR_X, CENTRE_Y + 190)
SIDEBAR_BACK_FACE = (SIDEBAR_X - 16, CENTRE_Y + 174)
PACK_ONE = (372, 295)  # 2 x 2 tiles of 240 x 210, 40 and 24 apart, around (0, 30)
PACK_ONE_PICTURE = (337, 215)
PACK_ONE_GROUND = (290, 230)
LEVEL_ONE = (302, 254)  # 4 x 3 tiles of 112, 28 and 24 apart, around (0, 8)
LEVEL_ONE_NUMBER = (302, 243)
LEVEL_ONE_STAR = (276, 282)
LEVEL_TWO_NUMBER = (442, 243)
LEVEL_TWO_FACE = (442, 256)
# Ground of one screen where the others have a tile: the screen before has faded out.
LEVELS_GAP = (560, 322)
PACKS_GAP = (442, 410)
TITLE_GAP = (700, 300)
TUTORIAL_NO = (CENTRE_X + 95, CENTRE_Y + 85)
START_CARD_START = (CENTRE_X, CENTRE_Y + 85)
START_CARD_FACE = (CENTRE_X - 62, CENTRE_Y + 85)
TROPHY_CLOSE = (CENTRE_X + 33, CENTRE_Y + 81)
TROPHY_MEDAL = (330, 390)
FINISH_NEXT_FACE = (CENTRE_X - 42, CENTRE_Y + 232)
FINISH_LEVELS = (CENTRE_X + 230, CENTRE_Y + 232)
FINISH_LEVELS_FACE = (CENTRE_X + 214, CENTRE_Y + 218)
FINISH_STAR = (CENTRE_X, CENTRE_Y - 136)  # the first star won, the middle one
GREETING_BAND = (100, 290, 924, 326)


class Failure(Exception):
    pass


def missing_tools():
    return [tool for tool in ("Xvfb", "xdotool", "import", "convert") if shutil.which(tool) is None]


class Screen:
    """The X server, the screenshots and the pointer and keys."""

    def __init__(self, output):
        self.output = output
        self.count = 0
        self.started = time.monotonic()
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as display:
            number = display.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.display = ":" + number
        self.pixels = b""

    def close(self):
        self.server.terminate()
        self.server.wait()

    def run(self, *arguments, timeout=20):
        environment = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(arguments, env=environment, check=True, timeout=timeout,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE).stdout

    def grab(self):
        self.pixels = self.run("import", "-window", "root", "-depth", "8", "rgb:-")
        if len(self.pixels) != WIDTH * HEIGHT * 3:
            raise Failure(f"a screenshot of {len(self.pixels)} bytes")

    def keep(self, name):
        """Writes the last screenshot as NN_name.png."""
        self.count += 1
        path = os.path.join(self.output, f"{self.count:02d}_{name}.png")
        subprocess.run(["convert", "-size", f"{WIDTH}x{HEIGHT}", "-depth", "8", "rgb:-", path],
                       input=self.pixels, check=True)

    def pixel(self, x, y):
        at = (y * WIDTH + x) * 3
        return tuple(self.pixels[at:at + 3])

    def near(self, x, y, colour, tolerance=24):
        return all(abs(a - b) <= tolerance for a, b in zip(self.pixel(x, y), colour))

    def ink_columns(self, box, colour, tolerance=40):
        left, top, right, bottom = box
        columns = [x for x in range(left, right) if any(self.near(x, y, colour, tolerance) for y in range(top, bottom))]
        return (columns[0], columns[-1]) if columns else (0, -1)

    def settled(self, probes, since):
        """Follows the probes over the screenshots: since is when they began to match, or None.
        A screen counts as shown once its probes have matched for longer than a window takes to
        fade or slide in: a window may match while its opening ends, and ignores clicks until then."""
        if not all(self.near(x, y, colour, tolerance) for (x, y), colour, tolerance in probes):
            return None, False
        if since is None:
            return time.monotonic(), False
        return since, time.monotonic() - since >= SETTLE_SECONDS

    def wait_for(self, what, probes, interludes=(), timeout=15):
        """Grabs the screen until the probes settle; the last screenshot is kept either way. An
        interlude (name, probes, place) is a window that may come first: it is clicked away."""
        deadline = time.monotonic() + timeout
        since = None
        interlude_since = [None] * len(interludes)
        while True:
            self.grab()
            for index, (name, interlude_probes, place) in enumerate(interludes):
                interlude_since[index], shown = self.settled(interlude_probes, interlude_since[index])
                if shown:
                    self.keep(name)
                    self.log(name)
                    self.click(place)
                    interlude_since[index] = None
            since, shown = self.settled(probes, since)
            if shown:
                self.keep(what)
                self.log(what)
                return
            if time.monotonic() > deadline:
                self.keep(what + "_not_seen")
                raise Failure(f"{what}: not on the screen after {timeout} s")
            time.sleep(0.05)

    def log(self, what):
        print(f"{time.monotonic() - self.started:5.1f} s  {what}", flush=True)

    def click(self, place):
        """The game sees the pointer arrive, then the button down and up in later update steps:
        a press and release within one step count as no click."""
        x, y = place
        self.run("xdotool", "mousemove", str(x), str(y), "sleep", str(HOLD_SECONDS),
                 "mousedown", "1", "sleep", str(HOLD_SECONDS), "mouseup", "1")

    def keys(self, *names):
        self.run("xdotool", "key", "--delay", "30", *names)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "50", text)


class Game:
    """One run of the game, started in the source folder (which holds Resources)."""

    def __init__(self, program, folder, screen, data_home, log):
        environment = dict(os.environ, DISPLAY=screen.display, XDG_DATA_HOME=data_home, SDL_VIDEODRIVER="x11",
                           ALSOFT_DRIVERS="null", LP_NUM_THREADS="2")
        self.process = subprocess.Popen([program], cwd=folder, env=environment, stdout=log, stderr=log)
        screen.run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Nonogram$", timeout=20)

    def wait(self, timeout=15):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure(f"the game was still running {timeout} s after the exit question was answered")


def read_picture(level_file):
    """The screen places of the cells of the level's picture, from its grid, cell size and middle."""
    root = ElementTree.parse(level_file).getroot()
    settings = root.find("settings")
    columns, rows = (int(n) for n in settings.get("grid").split())
    cell_width, cell_height = (int(n) for n in settings.get("elSize").split())
    middle_x, middle_y = (int(n) for n in settings.get("position").split())
    cells = root.find("gElements").findall("c")
    if len(cells) != columns * rows:
        raise Failure(f"{level_file}: {len(cells)} cells for a grid of {columns} x {rows}")
    filled = []
    for index, cell in enumerate(cells):
        if cell.get("type") == "100":
            column, row = index % columns, index // columns
            filled.append((round(middle_x + (column - (columns - 1) / 2) * cell_width),
                           round(middle_y + (row - (rows - 1) / 2) * cell_height)))
    return filled


def level_record(player, name):
    for level in player.find("levels"):
        if level.get("name") == name:
            return {param.get("key"): param.get("value") for param in level}
    raise Failure(f"players.xml has no record of {name}")


def check_saved(data_home, name, played):
    path = os.path.join(data_home, "DuskQOR", "Nonogram", "players.xml")
    root = ElementTree.parse(path).getroot()
    if root.get("current") != name:
        raise Failure(f"players.xml: current player {root.get('current')!r}, not {name!r}")
    players = [player for player in root.findall("player") if player.get("name") == name]
    if len(players) != 1:
        raise Failure(f"players.xml holds {len(players)} players named {name!r}")
    if not played:
        return
    first, second = level_record(players[0], "pack1.01"), level_record(players[0], "pack1.02")
    if int(first.get("stars", 0)) < 1:
        raise Failure(f"level 1 is not won: {first}")
    if first.get("is_open") != "1" or second.get("is_open") != "1":
        raise Failure(f"levels 1 and 2 are not open: {first}, {second}")


def probe(place, colour, tolerance=24):
    return place, colour, tolerance


TITLE = [probe(TITLE_PLAY_FACE, PRIMARY), probe(TITLE_EXIT_FACE, SECONDARY), probe(TITLE_GAP, TITLE_GROUND, 6)]
MENU = [probe(SIDEBAR_PACKS_FACE, SECONDARY), probe(SIDEBAR_BACK_FACE, SECONDARY), probe((CENTRE_X, CENTRE_Y), PAPER, 12)]
QUESTION = [probe(DIALOG_PAPER, PAPER, 12), probe(QUESTION_YES_FACE, PRIMARY), probe(QUESTION_NO_FACE, SECONDARY)]
NAME_ENTRY = [probe(DIALOG_PAPER, PAPER, 12), probe(QUESTION_YES_FACE, PRIMARY)]
PACKS = [probe(PACK_ONE_PICTURE, INK), probe(PACK_ONE_GROUND, PACK_GREEN, 12), probe(PACKS_GAP, PACKS_GROUND, 6)] + MENU
LEVELS_SHOWN = [probe(LEVELS_GAP, LEVELS_GROUND, 3)] + MENU
LEVELS = [probe(LEVEL_ONE_NUMBER, INK), probe(LEVEL_TWO_FACE, LOCK, 12)] + LEVELS_SHOWN
LEVELS_AFTER_THE_WIN = [probe(LEVEL_TWO_NUMBER, INK), probe(LEVEL_TWO_FACE, PAPER, 12), probe(LEVEL_ONE_STAR, GOLD)] + LEVELS_SHOWN
START_CARD = [probe(START_CARD_FACE, PRIMARY), probe(DIALOG_PAPER, PAPER, 12), probe(QUESTION_NO_FACE, PAPER, 12)]
TROPHY = [probe(TROPHY_CLOSE, PRIMARY), probe(TROPHY_MEDAL, MEDAL)]
FINISH = [probe(FINISH_NEXT_FACE, PRIMARY), probe(FINISH_LEVELS_FACE, SECONDARY), probe(FINISH_STAR, GOLD)]


def name_player(screen, name):
    screen.wait_for("title", TITLE)
    welcome = screen.ink_columns(GREETING_BAND, INK)
    screen.click(TITLE_PLAY)
    screen.wait_for("name_entry", NAME_ENTRY)
    screen.keys(*["BackSpace"] * 6)
    screen.type(name)
    screen.grab()
    screen.keep("name_typed")
    screen.click(QUESTION_YES)
    screen.wait_for("menu", MENU)
    return welcome


def play_level_one(screen, source):
    screen.click(SIDEBAR_PACKS)
    screen.wait_for("packs", PACKS)
    screen.click(PACK_ONE)
    screen.wait_for("levels", LEVELS)
    screen.click(LEVEL_ONE)
    # A player who has not passed the tutorial is offered it first.
    screen.wait_for("start_card", START_CARD, interludes=[("tutorial_offer", QUESTION, TUTORIAL_NO)])
    screen.click(START_CARD_START)
    cells = read_picture(os.path.join(source, "Resources", "pack1", "01.xml"))
    screen.wait_for("board", [probe(START_CARD_FACE, PAPER, 16), probe(cells[0], PAPER, 16)])
    for cell in cells:
        screen.click(cell)
    screen.grab()
    screen.keep("solved")
    screen.log("solved")
    # A quick win earns a trophy, announced before the finish window.
    screen.wait_for("finish", FINISH, interludes=[("trophy", TROPHY, TROPHY_CLOSE)], timeout=20)
    screen.click(FINISH_LEVELS)
    screen.wait_for("levels_after_the_win", LEVELS_AFTER_THE_WIN)
    screen.click(SIDEBAR_BACK)
    screen.wait_for("packs_again", PACKS)


def back_to_title(screen, what):
    screen.click(SIDEBAR_BACK)
    screen.wait_for(what, TITLE)


def quit_game(screen, game, what):
    screen.click(TITLE_EXIT)
    screen.wait_for(what, QUESTION)
    screen.click(QUESTION_YES)
    status = game.wait()
    if status != NORMAL_EXIT:
        raise Failure(f"the game ended with {status}, not {NORMAL_EXIT}")


def resume(screen, welcome):
    screen.wait_for("title_resumed", TITLE)
    left, right = screen.ink_columns(GREETING_BAND, INK)
    if right - left <= welcome[1] - welcome[0]:
        raise Failure(f"the title does not greet the player by name: ink over {left}..{right}, the welcome's "
                      f"{welcome[0]}..{welcome[1]}")
    screen.click(TITLE_PLAY)
    screen.wait_for("menu_resumed", MENU)


def has_packs_screen(source):
    scenes = os.path.join(source, "Resources", "data", "share", "main", "other", "scenes.xml")
    return any(scene.get("file", "").endswith(" packs.xml") for scene in ElementTree.parse(scenes).getroot())


def main():
    if len(sys.argv) != 4:
        print(__doc__, file=sys.stderr)
        return 2
    program, source, output = sys.argv[1:]
    missing = missing_tools()
    if missing:
        print("skipped: the end-to-end test needs " + ", ".join(missing) + " (scripts/setup.sh installs them)")
        return SKIPPED
    play = has_packs_screen(source)
    if not play:
        print("this build has no packs screen: the level is not played")
    shutil.rmtree(output, ignore_errors=True)
    os.makedirs(output)
    started = time.monotonic()
    screen = Screen(output)
    data_home = tempfile.mkdtemp(prefix="qor-e2e-")
    games = []
    try:
        with open(os.path.join(output, "game.log"), "w") as log:
            games.append(Game(program, source, screen, data_home, log))
            welcome = name_player(screen, "Ann")
            if play:
                play_level_one(screen, source)
            back_to_title(screen, "title_again")
            quit_game(screen, games[-1], "exit_question")
            check_saved(data_home, "Ann", play)
            games.append(Game(program, source, screen, data_home, log))
            resume(screen, welcome)
            back_to_title(screen, "title_after_the_menu")
            quit_game(screen, games[-1], "exit_question_again")
            check_saved(data_home, "Ann", play)
    except (Failure, subprocess.SubprocessError, OSError, ElementTree.ParseError) as failure:
        print(f"FAILED: {failure} (screenshots and the game's output in {output})")
        return 1
    finally:
        for game in games:
            game.process.kill()
            game.process.wait()
        screen.close()
        shutil.rmtree(data_home, ignore_errors=True)
    print(f"passed in {time.monotonic() - started:.1f} s; screenshots in {output}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
