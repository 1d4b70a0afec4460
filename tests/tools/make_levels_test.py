# The shipped packs under Resources/ as the pack loader and the pack and level screens read them,
# and that they are exactly what tools/make_levels.py makes.
import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, "Resources")
PACK_KEYS = ["is_open", "is_lock", "inapp", "price", "condition_to_pass", "background"]
PACK_GUI_KEYS = ["gui_open", "gui_close", "gui_active", "gui_score", "gui_required"]
LEVEL_GUI_KEYS = ["gui_open", "gui_close", "gui_active", "gui_number", "gui_completed", "gui_star"]


def pack_folders():
    # The folders the pack manager loads, in its order.
    names = sorted(n for n in os.listdir(RESOURCES) if os.path.isdir(os.path.join(RESOURCES, n)))
    return [n for n in names if n.startswith("tutorial") or n.startswith("pack")]


def level_files(folder):
    path = os.path.join(RESOURCES, folder)
    return sorted(n for n in os.listdir(path) if os.path.isfile(os.path.join(path, n)))


def properties(element):
    block = element.find("property")
    return {} if block is None else {p.get("key"): p.get("value") for p in block}


def widgets_by_id(element):
    # Every widget of a GUI tree by its id, nested ones included.
    return {int(w.get("ID")): w for w in element.find("GUI").iter() if w.get("ID") is not None}


class ShippedPacksTest(unittest.TestCase):
    def test_there_are_ordinary_packs_of_twenty_levels_and_a_small_tutorial(self):
        folders = pack_folders()
        ordinary = [f for f in folders if not f.startswith("tutorial")]
        tutorials = [f for f in folders if f.startswith("tutorial")]
        self.assertGreaterEqual(len(ordinary), 4)
        self.assertEqual([len(level_files(f)) for f in ordinary], [20] * len(ordinary))
        self.assertTrue(tutorials)
        for folder in tutorials:
            self.assertIn(len(level_files(folder)), range(3, 6), folder)

    def test_names_split_where_the_game_splits_them(self):
        # A level's name is folder + "." + stem and is split at the first "."; tutorial step files
        # are filtered by a postfix after "_".
        for folder in pack_folders():
            self.assertNotIn(".", folder)
            stems = [name.split(".")[0] for name in level_files(folder)]
            self.assertEqual(len(set(stems)), len(stems), folder)
            if folder.startswith("tutorial"):
                self.assertNotIn("_", folder)
                self.assertEqual([s for s in stems if "_" in s], [])

    def test_pack_files_hold_the_tile_and_the_properties_the_screens_read(self):
        for folder in pack_folders():
            with self.subTest(folder):
                pack = ElementTree.parse(os.path.join(RESOURCES, folder, "main", "pack.xml")).getroot()
                self.assertEqual(len(pack.get("size", "").split(" ")), 2)
                values = properties(pack)
                self.assertFalse({"name", "number"} & values.keys(), "set by the loader, not the pack file")
                self.assertLessEqual(set(PACK_KEYS + PACK_GUI_KEYS), values.keys())
                widgets = widgets_by_id(pack)
                for key in PACK_GUI_KEYS:
                    self.assertIn(int(values[key]), widgets, key)
                for key in ("gui_score", "gui_required"):
                    self.assertEqual(widgets[int(values[key])].tag, "WLABEL", key)

    def test_pages_hold_one_tile_per_level_file(self):
        for folder in pack_folders():
            with self.subTest(folder):
                pages = ElementTree.parse(os.path.join(RESOURCES, folder, "main", "pages.xml")).getroot()
                items = list(pages)
                self.assertEqual(len(items), len(level_files(folder)))
                for item in items:
                    values = properties(item)
                    self.assertLessEqual(set(LEVEL_GUI_KEYS), values.keys())
                    widgets = widgets_by_id(item)
                    for key in LEVEL_GUI_KEYS:
                        self.assertIn(int(values[key]), widgets, key)
                    self.assertEqual(widgets[int(values["gui_number"])].tag, "WLABEL")
                    star = int(values["gui_star"])
                    self.assertEqual([widgets.get(star + k, ElementTree.Element("")).tag for k in range(3)],
                                     ["IMAGE"] * 3)

    def test_sizes_grow_through_the_packs(self):
        largest = []
        for folder in pack_folders():
            if folder.startswith("tutorial"):
                continue
            sizes = []
            for name in level_files(folder):
                grid = ElementTree.parse(os.path.join(RESOURCES, folder, name)).getroot().find("settings").get("grid")
                columns, rows = (int(n) for n in grid.split(" "))
                sizes.append(columns * rows)
            largest.append((min(sizes), max(sizes)))
        self.assertEqual(largest, sorted(largest))
        self.assertLess(largest[0], largest[-1])

    def test_the_packs_are_what_the_generator_makes(self):
        result = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_levels.py"), "--check"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
