#!/usr/bin/python3
# Checks that the game's content names only what exists, with the exact case of its file names:
#   every resource name ("<group folder> <file>") and Resources path any XML file holds, the pages
#   a BMFont file names, the fonts, sounds and string keys the XML files and the code name, the
#   window descriptions of the scene list, the level files of each pack, and the size of Resources;
#   that every window the code opens or looks up by name has a description, that every string key
#   the code builds at run time exists for each shipped pack, and that every count the shop sells
#   fits what shows it (the hint badge's pictures, the error panel's slots, the hearts label).
# Standard library only. Run with:
#   /usr/bin/python3 tools/check_content.py Resources [source folders whose lookups to check ...]
# Prints one line per fault (file, element@attribute, the missing name) and ends with 1 on any.
import os
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

MAX_RESOURCES_BYTES = 40 * 1024 * 1024
LANGUAGES = ["en", "ru"]
STRINGS = "data/{}/strings.xml"
FONTS = "data/share/font/fonts.xml"
SOUNDS = "data/share/main/other/sound.xml"
SCENES = "data/share/main/other/scenes.xml"
WINDOWS = "data/share/main/windows"
EDITIONS = "data/share/main/other/editions.xml"
GAME = "game.xml"
SPREADSHEET = "{urn:schemas-microsoft-com:office:spreadsheet}"

RESOURCE_NAME = re.compile(r"^([A-Za-z0-9_]+(?:/[A-Za-z0-9_.]+)*) ([^ /]+\.[A-Za-z0-9]+)$")
RESOURCE_PATH = re.compile(r"^(?:data|pack\w*|tutorial\w*)/[^ ]+\.[A-Za-z0-9]+$")
# Attributes whose value the loaders take for a resource name, whatever it looks like.
RESOURCE_ATTRIBUTES = re.compile(r"^(TEXTURE|FONT|FONT_TEXTURE|LIST_TEXTURE|PANEL_TEXTURE|SLIDER12_TEXTURE|"
                                 r"ROW_TEXTURE|TX_PANEL|TX_BTN|TX_\d_\d|PROGRESS|RUNNER|texture|image|"
                                 r"image_open|image_close)$")
# Where the loaders read a font by its fonts.xml name, a sound by its sound.xml name, a string key.
FONT_ATTRIBUTES = {"font", "fntName", "font_extra_text"}
SOUND_ATTRIBUTES = {("item", "sound")}
KEY_ATTRIBUTES = {("WLABEL", "TEXT"), ("trophy", "name"), ("trophy", "desc"), ("item", "annotation"),
                  ("text", "value")}
# A label's text that is a key, not a number or a placeholder the code replaces.
KEY_LIKE = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")

# How the code looks up a string, a sound and a sound group; keys it keeps aside follow the
# "<screen>_txt_<what>" form.
CODE_KEYS = [re.compile(r"\b(?:Lookup|GetText|Text)\(\"([^\"]+)\""),
             re.compile(r"\bLocalised\(\w+,\s*\"([^\"]+)\""),
             re.compile(r"\"([a-z0-9]+_txt_[a-z0-9_]+)\"")]
CODE_SOUNDS = re.compile(r"\b(?:PlaySound|PlayStar)\(\"([^\"]+)\"")
CODE_SOUND_GROUPS = re.compile(r"\b(?:FindGroup\(|SetGroupVolume\(\w+(?:\.\w+)*,\s*)\"([^\"]+)\"")

# How the code names a window: the calls of the window manager and of the screens' helpers that
# open, close, find, queue, ask or refresh a window by its name. Every text among their arguments
# is a window name, and so is every text of a named constant, a local or a loop over a list of
# texts that an argument names.
WINDOW_CALLS = re.compile(r"\b(?:FindLoaded|FindOpen|Open|OpenConfirm|Enqueue|CloseIfOpen|CloseWhenOpen|"
                          r"OpenWhenLoaded|OpenQuestion|RefreshLoaded|IsOpen|IsShown|CloseMenuScreensExcept|"
                          r"Ask\s*<[^<>;]*>)\s*\(")
# Windows the code opens only when the scene list has them, which this edition leaves out: the
# stars beside the money bar (the money bar shows them) and the second chance (sold through an
# in-app store).
OPTIONAL_WINDOWS = {"Stars", "Confirm_SecondChance", "Confirm_SecondChanceBuy"}
CODE_TEXT = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
# kName = "...", kName[] = {...} and the like: a named constant and the texts it holds (none for
# a number).
CODE_CONSTANT = re.compile(r"\b(k[A-Z]\w*)\s*(?:\[[^\]]*\]\s*)*=(?!=)\s*([^;]*);")
CONSTANT_USE = re.compile(r"(?:\b(\w+)::)?\b(k[A-Z]\w*)\b")
# A local holding one of some texts (not texts put together), and a loop over a list of texts; each
# up to the end of the function.
CODE_LOCAL = re.compile(r"\b(?:const\s+char\s*\*|std::string_view|std::string|auto\s*\*?)\s*(?:const\s+)?(\w+)\s*="
                        r"\s*([^;+]*);")
CODE_LOOP = re.compile(r"\bfor\s*\(\s*(?:const\s+)?[\w:<>]+\s*[*&]?\s*(?:const\s+)?(\w+)\s*:\s*"
                       r"(\{[^}]*\}|(?:\w+::)?k[A-Z]\w*)\s*\)")
LOCAL_USE = re.compile(r"(?<![\w.>:])([a-z_]\w*)\b")
# A key built at run time: a "<screen>_txt_" text, something, and the rest of the key.
BUILT_KEY = re.compile(r'"([a-z0-9]+_txt_[a-z0-9_]*)"\s*\+\s*([^;]+?)\s*\+\s*"([a-z0-9_]*)"')
# What a built key's middle can be: a pack's name ("name" is the pack's folder) for every pack of
# the ordinary group (the folders beginning "pack", Resources' own listing).
BUILT_KEY_PARTS = [(re.compile(r"\bpack\b"), lambda content: content.ordinary_packs())]

# The store's articles and the player template's counts that say how much a player can own, and
# what shows each: the hint badge (a strip of rows of five pictures, 0 first), the error panel
# (a grid of slots), the hearts label of the health bar.
HINT_REFILL = 4  # the hints a bought "refill_hint" gives a level (gcGameplay)
PICTURES_A_ROW = 5
HEALTH_BAR = "GG_WINDOW_HEALTH"
HEARTS_LABEL = "1"
COUNTDOWN_LABEL = "2"


class Content:
    def __init__(self, root):
        self.root = os.path.abspath(root)
        self.faults = []
        self.listings = {}
        self.documents = {}

    def fault(self, where, what):
        self.faults.append(f"{where}: {what}")

    def listing(self, folder):
        if folder not in self.listings:
            try:
                self.listings[folder] = set(os.listdir(os.path.join(self.root, folder)))
            except OSError:
                self.listings[folder] = set()
        return self.listings[folder]

    def exact(self, path):
        # The path below Resources, or for a path that differs only in case the name on disk, or None.
        folder = ""
        found = []
        for part in path.split("/"):
            names = self.listing(folder)
            if part not in names:
                same = [name for name in names if name.lower() == part.lower()]
                if not same:
                    return False, None
                found.append(same[0])
                folder = os.path.join(folder, same[0])
                continue
            found.append(part)
            folder = os.path.join(folder, part)
        return True, "/".join(found)

    def check_path(self, where, path, shown):
        exists, on_disk = self.exact(path)
        if not exists:
            self.fault(where, f'no file "{shown}"')
        elif on_disk != path:
            self.fault(where, f'no file "{shown}" (the file is "{on_disk}")')

    def document(self, path):
        if path not in self.documents:
            try:
                self.documents[path] = ElementTree.parse(os.path.join(self.root, path)).getroot()
            except (OSError, ElementTree.ParseError) as error:
                self.fault(path, f"not readable XML ({error})")
                self.documents[path] = None
        return self.documents[path]

    def xml_files(self):
        for folder, folders, files in os.walk(self.root):
            folders.sort()
            for name in sorted(files):
                if name.lower().endswith(".xml"):
                    yield os.path.relpath(os.path.join(folder, name), self.root).replace(os.sep, "/")

    def shipped(self, path):
        # The document of a file that exists with exactly that name, or None.
        return self.document(path) if path and self.exact(path)[1] == path else None

    def names(self, path, tag, attribute):
        root = self.shipped(path)
        if root is None:
            return None
        return {element.get(attribute) for element in root.iter(tag) if element.get(attribute)}

    def string_table(self, language):
        # Key to text.
        path = STRINGS.format(language)
        root = self.shipped(path)
        if root is None:
            self.fault(path, "no string table")
            return {}
        table = {}
        for row in root.iter(SPREADSHEET + "Row"):
            cells = row.findall(SPREADSHEET + "Cell/" + SPREADSHEET + "Data")
            if cells and cells[0].text:
                table[cells[0].text] = (cells[1].text or "") if len(cells) > 1 else ""
        return table

    def ordinary_packs(self):
        return [folder for folder in sorted(self.listing("")) if folder.startswith("pack") and
                os.path.isdir(os.path.join(self.root, folder))]

    def window_names(self):
        # The "_name" of every window description under Resources.
        names = set()
        for path in self.xml_files():
            root = self.document(path)
            if root is not None and root.tag == "window" and root.get("_name"):
                names.add(root.get("_name"))
        return names

    def edition(self):
        # The settings of the edition game.xml picks, with every key of the editions above it.
        settings = {}
        editions, game = self.shipped(EDITIONS), self.shipped(GAME)
        if editions is None:
            return settings
        wanted = next((param.get("value") for param in game.iter("param") if param.get("key") == "edition"),
                      None) if game is not None else None
        for edition in editions.iter("edition"):
            own = {param.get("key"): param.get("value", "") for param in edition.iter("param")}
            settings.update(own)
            if wanted is not None and own.get("type") == wanted:
                break
        return settings


def check_resource_name(content, where, attribute, value):
    value = value.strip()
    match = RESOURCE_NAME.match(value)
    if match:
        content.check_path(where, match.group(1) + "/" + match.group(2), value)
    elif RESOURCE_PATH.match(value):
        content.check_path(where, value, value)
    elif value and RESOURCE_ATTRIBUTES.match(attribute):
        content.fault(where, f'"{value}" is not a resource name ("<group folder> <file>")')


def check_names(content, path, element, keys, fonts, sounds):
    tag = element.tag
    for attribute, value in element.attrib.items():
        where = f"{path}: {tag}@{attribute}"
        check_resource_name(content, where, attribute, value)
        if attribute in FONT_ATTRIBUTES and fonts is not None and value not in fonts:
            content.fault(where, f'no font "{value}" in {FONTS}')
        if (tag, attribute) in SOUND_ATTRIBUTES and sounds is not None and value not in sounds:
            content.fault(where, f'no sound "{value}" in {SOUNDS}')
        if (tag, attribute) in KEY_ATTRIBUTES and KEY_LIKE.match(value):
            for language, table in keys.items():
                if value not in table:
                    content.fault(where, f'no key "{value}" in {STRINGS.format(language)}')
    if element.text and element.text.strip() and len(element) == 0:
        check_resource_name(content, f"{path}: {tag}", tag, element.text)


def check_font_pages(content, path, root):
    # A BMFont description names its page pictures beside itself.
    folder = os.path.dirname(path)
    for page in root.iter("page"):
        name = page.get("file", "")
        content.check_path(f"{path}: page@file", f"{folder}/{name}" if folder else name, name)


def check_windows(content):
    listed = set()
    root = content.shipped(SCENES)
    if root is None:
        content.fault(SCENES, "no scene list")
        return
    for scene in root.iter("scene"):
        match = RESOURCE_NAME.match(scene.get("file", ""))
        if match:
            listed.add(match.group(1) + "/" + match.group(2))
    seen = {}
    for name in sorted(content.listing(WINDOWS)):
        path = f"{WINDOWS}/{name}"
        if not name.endswith(".xml"):
            continue
        if path not in listed:
            content.fault(path, f"not in the scene list {SCENES}")
        window = content.document(path)
        if window is None:
            continue
        title = window.get("_name", "")
        if window.tag != "window" or not title:
            content.fault(f"{path}: window@_name", "no window name")
        elif title in seen:
            content.fault(f"{path}: window@_name", f'the window name "{title}" is also the name in {seen[title]}')
        else:
            seen[title] = path


def check_packs(content):
    editions = content.shipped(EDITIONS)
    pack_file = "pack.xml"
    if editions is not None:
        for param in editions.iter("param"):
            if param.get("key") == "pack_item" and param.get("value"):
                pack_file = param.get("value")
    for folder in sorted(content.listing("")):
        if not folder.startswith(("pack", "tutorial")) or not os.path.isdir(os.path.join(content.root, folder)):
            continue
        for name in (pack_file, "pages.xml"):
            content.check_path(f"{folder}: pack folder", f"{folder}/main/{name}", f"{folder}/main {name}")
        levels = sorted(name for name in content.listing(folder)
                        if os.path.isfile(os.path.join(content.root, folder, name)))
        pages_path = f"{folder}/main/pages.xml"
        pages = content.shipped(pages_path)
        if pages is not None:
            entries = len(pages.findall("level"))
            if entries != len(levels):
                content.fault(f"{pages_path}: level", f"{entries} levels listed but {len(levels)} level files "
                                                      f"in {folder}")
        for name in levels:
            level = content.document(f"{folder}/{name}") if name.endswith(".xml") else None
            if level is None or level.tag != "level":
                content.fault(f"{folder}/{name}", "not a level file")
        stems = {name.split(".")[0] for name in levels}
        for stem in sorted(content.listing(f"{folder}/tutorial")):
            if stem not in stems:
                content.fault(f"{folder}/tutorial/{stem}", f'no level "{stem}" in {folder} for these steps')


def without_comments(source):
    # The source with its comments blanked out, line breaks and texts kept.
    out, i, n = [], 0, len(source)
    while i < n:
        if source.startswith("//", i):
            j = source.find("\n", i)
            i = n if j < 0 else j
        elif source.startswith("/*", i):
            j = source.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", source[i:j]))
            i = j
        elif source[i] == '"':
            match = CODE_TEXT.match(source, i)
            j = match.end() if match else i + 1
            out.append(source[i:j])
            i = j
        else:
            out.append(source[i])
            i += 1
    return "".join(out)


def arguments(text, start):
    # The text from start up to the parenthesis that closes the one before start.
    depth, i = 1, start
    while i < len(text) and depth:
        match = CODE_TEXT.match(text, i) if text[i] == '"' else None
        if match:
            i = match.end()
            continue
        depth += 1 if text[i] in "([{" else -1 if text[i] in ")]}" else 0
        i += 1
    return text[start:i - 1]


class SourceFile:
    """One file of the code: its lines and where it names windows and builds keys."""

    def __init__(self, path, shown, constants):
        with open(path, encoding="utf-8") as source:
            self.text = without_comments(source.read())
        self.shown = shown
        self.unit = os.path.splitext(os.path.basename(path))[0]
        self.constants = constants
        self.locals = []
        function_ends = [m.start() for m in re.finditer(r"\n\}", self.text)] + [len(self.text)]
        for pattern in (CODE_LOCAL, CODE_LOOP):
            for match in pattern.finditer(self.text):
                end = next(at for at in function_ends if at >= match.start())
                self.locals.append((match.group(1), match.start(), end, match.group(2)))

    def line(self, offset):
        return self.text.count("\n", 0, offset) + 1

    def constant(self, owner, name):
        # The texts of a named constant: of the class named, else of this file's class (the
        # header and the sources of a class share its name up to an underscore).
        for unit in ([owner] if owner else [self.unit, self.unit.split("_")[0]]):
            if name in self.constants.get(unit, {}):
                return self.constants[unit][name]
        return None

    def texts(self, expression, offset, depth=0):
        """The texts an expression can stand for, and the constants it names that are not found."""
        found = CODE_TEXT.findall(expression)
        unknown = []
        for owner, name in CONSTANT_USE.findall(expression):
            values = self.constant(owner, name)
            if values is None:
                unknown.append(f"{owner}::{name}" if owner else name)
            else:
                found += values
        for name in set(LOCAL_USE.findall(re.sub(CODE_TEXT, "", expression))):
            for local, start, end, value in self.locals:
                if local == name and start < offset <= end and depth < 2:
                    more, missing = self.texts(value, start, depth + 1)
                    found += more
                    unknown += missing
        return found, unknown

    def window_names(self):
        # (line, window name or None, the constant not found) for every window named.
        for call in WINDOW_CALLS.finditer(self.text):
            found, unknown = self.texts(arguments(self.text, call.end()), call.start())
            for name in found:
                yield self.line(call.start()), name, None
            for name in unknown:
                yield self.line(call.start()), None, name

    def built_keys(self):
        for match in BUILT_KEY.finditer(self.text):
            yield self.line(match.start()), match.group(1), match.group(2).strip(), match.group(3)


def code_constants(files):
    # Class name (file name up to its extension) to constant name to its texts.
    constants = {}
    for path in files:
        with open(path, encoding="utf-8") as source:
            text = without_comments(source.read())
        unit = constants.setdefault(os.path.splitext(os.path.basename(path))[0], {})
        for match in CODE_CONSTANT.finditer(text):
            unit.setdefault(match.group(1), []).extend(CODE_TEXT.findall(match.group(2)))
    return constants


def source_files(folders):
    for source_root in folders:
        for folder, folders_below, files in os.walk(source_root):
            folders_below.sort()
            for name in sorted(files):
                if name.endswith((".cpp", ".h")):
                    path = os.path.join(folder, name)
                    yield path, os.path.relpath(path, os.path.dirname(os.path.abspath(source_root)))


def check_lookups(content, source, keys, sounds, groups):
    for number, line in enumerate(source.text.split("\n"), 1):
        where = f"{source.shown}:{number}"
        found = {key for pattern in CODE_KEYS for key in pattern.findall(line)}
        for key in sorted(found):
            for language, table in keys.items():
                if key not in table:
                    content.fault(where, f'no key "{key}" in {STRINGS.format(language)}')
        for sound in CODE_SOUNDS.findall(line):
            if sounds is not None and sound not in sounds:
                content.fault(where, f'no sound "{sound}" in {SOUNDS}')
        for group in CODE_SOUND_GROUPS.findall(line):
            if groups is not None and group not in groups:
                content.fault(where, f'no sound group "{group}" in {SOUNDS}')


def check_window_names(content, source, windows):
    for number, name, unknown in source.window_names():
        where = f"{source.shown}:{number}"
        if unknown:
            content.fault(where, f"the window name {unknown} is no text constant of its class")
        elif name not in windows and name not in OPTIONAL_WINDOWS:
            content.fault(where, f'no window "{name}" (no description under Resources has that _name)')


def check_built_keys(content, source, keys):
    for number, prefix, middle, suffix in source.built_keys():
        where = f"{source.shown}:{number}"
        parts = next((values(content) for pattern, values in BUILT_KEY_PARTS if pattern.search(middle)), None)
        if parts is None:
            content.fault(where, f'a key built from "{prefix}", {middle} and "{suffix}": the check cannot tell '
                                 f"what {middle} is")
            continue
        for part in parts:
            for language, table in keys.items():
                if prefix + part + suffix not in table:
                    content.fault(where, f'no key "{prefix + part + suffix}" in {STRINGS.format(language)}')


def check_code(content, folders, keys, sounds, groups):
    files = list(source_files(folders))
    constants = code_constants(path for path, _ in files)
    windows = content.window_names()
    for path, shown in files:
        source = SourceFile(path, shown, constants)
        check_lookups(content, source, keys, sounds, groups)
        check_window_names(content, source, windows)
        check_built_keys(content, source, keys)


def resource_path(name):
    # "<group folder> <file>" as a path below Resources; None for anything else.
    match = RESOURCE_NAME.match((name or "").strip())
    return match.group(1) + "/" + match.group(2) if match else None


def png_size(content, path):
    # Width and height from a PNG's header; None when the file is no PNG.
    try:
        with open(os.path.join(content.root, path), "rb") as picture:
            head = picture.read(24)
    except OSError:
        return None
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def number(text, default=None):
    try:
        return int(text)
    except (TypeError, ValueError):
        return default


def pair(text):
    values = [number(value) for value in (text or "").split()]
    return values if len(values) == 2 and None not in values else None


class Owned:
    """The most of each store counter a player can own: the player template's count and every tier
    the store sells, each with where it comes from."""

    def __init__(self, content, edition):
        self.counts = {}
        store_path = resource_path(edition.get("store"))
        store = content.shipped(store_path)
        for item in store.iter("item") if store is not None else []:
            self.add(item.get("name"), number(item.get("value"), -1), f'{store_path} "{item.get("name")}"')
        player_path = resource_path(edition.get("player"))
        player = content.shipped(player_path)
        if player is not None:
            for item in player.iter("item"):
                self.add(item.get("name"), number(item.get("count"), -1), f'{player_path} "{item.get("name")}"')
            for health in player.iter("health"):
                self.add("life", number(health.get("count"), -1), f"{player_path} health")

    def add(self, name, count, source):
        if count >= 0 and count > self.counts.get(name, (-1, ""))[0]:
            self.counts[name] = (count, source)

    def most(self, name):
        return self.counts.get(name, (0, ""))


def check_hint_badge(content, gameplay, owned):
    # Pictures 0, 1, ... in rows of five; the most hints a level holds is the most a player starts
    # with, the most a level gives while it is played ("max_hints") or a refill.
    button_path, settings_path = resource_path(gameplay.get("hint_button")), resource_path(gameplay.get("settings"))
    button, settings = content.shipped(button_path), content.shipped(settings_path)
    sprite = button.find("button_sprite") if button is not None else None
    if sprite is None:
        return
    candidates = [owned.most("hint_start"), (HINT_REFILL, 'a hint refill ("refill_hint")')]
    if settings is not None:
        candidates.append((number(settings.get("max_hints"), 0), f"{settings_path} max_hints"))
    most, source = max(candidates)
    texture = sprite.get("TEXTURE", "")
    size = png_size(content, resource_path(texture))
    if size is None:
        return
    picture = pair(sprite.findtext("SIZE"))
    rows = max(1, size[1] // picture[1]) if picture and picture[1] > 0 else 1
    if most > PICTURES_A_ROW * rows - 1:
        content.fault(f"{button_path}: button_sprite@TEXTURE",
                      f'{rows} row{"s" if rows > 1 else ""} of {PICTURES_A_ROW} pictures in "{texture}" show 0 to '
                      f"{PICTURES_A_ROW * rows - 1} hints, but a level can hold {most} ({source})")


def check_error_slots(content, gameplay, owned):
    ambient_path = resource_path(gameplay.get("ambient"))
    ambient = content.shipped(ambient_path)
    panel = ambient.find("error_panel") if ambient is not None else None
    grid = pair(panel.get("grid")) if panel is not None else None
    most, source = owned.most("error")
    if grid and most > grid[0] * grid[1]:
        content.fault(f"{ambient_path}: error_panel@grid",
                      f"{grid[0] * grid[1]} slots, but a player can be allowed {most} errors ({source})")


def font_advances(content, font):
    root = content.shipped(resource_path(font))
    return {number(char.get("id")): number(char.get("xadvance"), 0) for char in root.iter("char")} \
        if root is not None else {}


def label_extent(content, label, text):
    # Left and right of a label's text: its hot spot's column puts its position at the text's left
    # end, middle or right end.
    advances = font_advances(content, label.get("FONT"))
    width = sum(advances.get(ord(letter), 0) for letter in text)
    x = number((label.findtext("POSITION") or "0").split()[0], 0)
    left = x - width * (number(label.get("HOT_SPOT"), 0) % 3) / 2
    return left, left + width


def refill_time(seconds):
    # As the countdown shows it: minutes and seconds, hours in front from one hour on.
    hours, rest = divmod(max(0, seconds), 3600)
    return (f"{hours}:" if hours else "") + f"{rest // 60:02d}:{rest % 60:02d}"


def check_hearts_label(content, edition, owned, keys):
    # The hearts count stands left of the countdown, which shows the time to the next heart or the
    # text of its own key.
    most, source = owned.most("life")
    player = content.shipped(resource_path(edition.get("player")))
    refill = max([number(h.get("time_refill_heart"), 0) for h in player.iter("health")] or [0]) \
        if player is not None else 0
    for name in sorted(content.listing(WINDOWS)):
        path = f"{WINDOWS}/{name}"
        window = content.shipped(path) if name.endswith(".xml") else None
        if window is None or window.get("_type") != HEALTH_BAR:
            continue
        labels = {label.get("ID"): label for label in window.iter("WLABEL")}
        hearts, countdown = labels.get(HEARTS_LABEL), labels.get(COUNTDOWN_LABEL)
        if hearts is None or countdown is None:
            continue
        right = label_extent(content, hearts, str(most))[1]
        shown = [(refill_time(refill), "the refill time")]
        shown += [(table.get(countdown.get("TEXT", ""), ""), STRINGS.format(language)) for language, table in keys.items()]
        for text, origin in shown:
            left = label_extent(content, countdown, text)[0]
            if right > left:
                content.fault(f"{path}: WLABEL@ID {HEARTS_LABEL}",
                              f'{most} hearts ({source}) reach x {right:g}, over the countdown "{text}" '
                              f"({origin}) from x {left:g}")


def check_counts(content, keys):
    edition = content.edition()
    gameplay_root = content.shipped(resource_path(edition.get("gameplay")))
    gameplay = {param.get("key"): param.get("value") for param in gameplay_root.iter("param")} \
        if gameplay_root is not None else {}
    owned = Owned(content, edition)
    check_hint_badge(content, gameplay, owned)
    check_error_slots(content, gameplay, owned)
    check_hearts_label(content, edition, owned, keys)


def check_size(content):
    total = 0
    for folder, _, files in os.walk(content.root):
        total += sum(os.path.getsize(os.path.join(folder, name)) for name in files)
    if total >= MAX_RESOURCES_BYTES:
        content.fault("Resources", f"{total} bytes, at or over the {MAX_RESOURCES_BYTES} bytes allowed")


def check(root, source_folders):
    content = Content(root)
    keys = {language: content.string_table(language) for language in LANGUAGES}
    for language in LANGUAGES[1:]:
        for key in sorted(keys[LANGUAGES[0]].keys() - keys[language].keys()):
            content.fault(STRINGS.format(language), f'no key "{key}" (it is in {STRINGS.format(LANGUAGES[0])})')
        for key in sorted(keys[language].keys() - keys[LANGUAGES[0]].keys()):
            content.fault(STRINGS.format(LANGUAGES[0]), f'no key "{key}" (it is in {STRINGS.format(language)})')
    fonts = content.names(FONTS, "font", "name")
    if fonts is None:
        content.fault(FONTS, "no font list")
    sounds = content.names(SOUNDS, "track", "name")
    groups = content.names(SOUNDS, "group", "name")
    if sounds is None:
        content.fault(SOUNDS, "no sound list")
    else:
        sounds |= content.names(SOUNDS, "fx", "name")
    string_tables = {STRINGS.format(language) for language in LANGUAGES}
    for path in content.xml_files():
        if path in string_tables:
            continue
        root_element = content.document(path)
        if root_element is None:
            continue
        for element in root_element.iter():
            check_names(content, path, element, keys, fonts, sounds)
        if root_element.tag == "font":
            check_font_pages(content, path, root_element)
    check_windows(content)
    check_packs(content)
    check_code(content, source_folders, keys, sounds, groups)
    check_counts(content, keys)
    check_size(content)
    return content.faults


def main(arguments):
    if not arguments:
        print("usage: check_content.py RESOURCES [SOURCE_FOLDER ...]", file=sys.stderr)
        return 2
    if not os.path.isdir(arguments[0]):
        print(f"{arguments[0]}: no such folder", file=sys.stderr)
        return 2
    faults = check(arguments[0], arguments[1:])
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
