#!/usr/bin/python3
# Checks that the game's content names only what exists, with the exact case of its file names:
#   every resource name ("<group folder> <file>") and Resources path any XML file holds, the pages
#   a BMFont file names, the fonts, sounds and string keys the XML files and the code name, the
#   window descriptions of the scene list, the level files of each pack, and the size of Resources.
# Standard library only. Run with:
#   /usr/bin/python3 tools/check_content.py Resources [source folders whose lookups to check ...]
# Prints one line per fault (file, element@attribute, the missing name) and ends with 1 on any.
import os
import re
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

    def names(self, path, tag, attribute):
        root = self.document(path) if self.exact(path)[1] == path else None
        if root is None:
            return None
        return {element.get(attribute) for element in root.iter(tag) if element.get(attribute)}

    def string_keys(self, language):
        path = STRINGS.format(language)
        root = self.document(path) if self.exact(path)[1] == path else None
        if root is None:
            self.fault(path, "no string table")
            return set()
        keys = set()
        for row in root.iter(SPREADSHEET + "Row"):
            cell = row.find(SPREADSHEET + "Cell/" + SPREADSHEET + "Data")
            if cell is not None and cell.text:
                keys.add(cell.text)
        return keys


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
    root = content.document(SCENES) if content.exact(SCENES)[1] == SCENES else None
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
    editions = content.document(EDITIONS) if content.exact(EDITIONS)[1] == EDITIONS else None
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
        pages = content.document(pages_path) if content.exact(pages_path)[1] == pages_path else None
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


def check_code(content, folders, keys, sounds, groups):
    for source_root in folders:
        for folder, folders_below, files in os.walk(source_root):
            folders_below.sort()
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(folder, name)
                shown = os.path.relpath(path, os.path.dirname(os.path.abspath(source_root)))
                with open(path, encoding="utf-8") as source:
                    lines = source.read().split("\n")
                for number, line in enumerate(lines, 1):
                    where = f"{shown}:{number}"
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


def check_size(content):
    total = 0
    for folder, _, files in os.walk(content.root):
        total += sum(os.path.getsize(os.path.join(folder, name)) for name in files)
    if total >= MAX_RESOURCES_BYTES:
        content.fault("Resources", f"{total} bytes, at or over the {MAX_RESOURCES_BYTES} bytes allowed")


def check(root, source_folders):
    content = Content(root)
    keys = {language: content.string_keys(language) for language in LANGUAGES}
    for language in LANGUAGES[1:]:
        for key in sorted(keys[LANGUAGES[0]] - keys[language]):
            content.fault(STRINGS.format(language), f'no key "{key}" (it is in {STRINGS.format(LANGUAGES[0])})')
        for key in sorted(keys[language] - keys[LANGUAGES[0]]):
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
