# The shipped tutorial steps as the tutorial manager and the step windows read them, and that they
# are exactly what tools/make_tutorial.py makes.
import os
import subprocess
import sys
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, "Resources")
TUTORIAL = os.path.join(RESOURCES, "tutorial1", "tutorial")
ACTIONS = {"use_reset", "use_hint", "use_store", "close_store", "level_did_complete"}


def keys(language):
    path = os.path.join(ROOT, "tools", "strings", f"{language}.tsv")
    with open(path, encoding="utf-8") as f:
        return {line.split("\t", 1)[0] for line in f if "\t" in line and not line.startswith("#")}


def steps():
    for stem in sorted(os.listdir(TUTORIAL)):
        for name in sorted(os.listdir(os.path.join(TUTORIAL, stem))):
            yield stem, name, ElementTree.parse(os.path.join(TUTORIAL, stem, name)).getroot()


class ShippedTutorialTest(unittest.TestCase):
    def test_every_lesson_has_steps_named_as_every_edition_keeps_them(self):
        levels = sorted(n[:-4] for n in os.listdir(os.path.join(RESOURCES, "tutorial1")) if n.endswith(".xml"))
        self.assertEqual(sorted(os.listdir(TUTORIAL)), levels)
        for stem, name, _ in steps():
            self.assertNotIn("_", stem + name, "the manager drops names with a postfix of another edition")
            self.assertTrue(name.endswith(".xml"), name)

    def test_each_step_is_a_step_window_whose_texts_and_ids_exist(self):
        english, russian = keys("en"), keys("ru")
        names = set()
        for stem, name, window in steps():
            with self.subTest(f"{stem}/{name}"):
                self.assertEqual(window.get("_type"), "TWindow_TutorialStep")
                self.assertNotIn(window.get("_name"), names)
                names.add(window.get("_name"))
                ids = {int(w.get("ID")) for w in window.find("GUI").iter() if w.get("ID") is not None}
                settings = {p.get("key"): p.get("value") for p in window.find("settings")}
                self.assertIn(int(settings["error_id"]), ids)
                for key in ("button_next", "button_start_game"):
                    if key in settings:
                        self.assertIn(int(settings[key]), ids, key)
                for label in window.iter("WLABEL"):
                    self.assertIn(label.get("TEXT"), english & russian)
                finish = window.find("finish")
                actions = [] if finish is None else [a.get("value") for a in finish.findall("action")]
                self.assertLessEqual(set(actions), ACTIONS)
                waits = finish is not None or "button_next" in settings or "button_start_game" in settings
                self.assertTrue(waits, "a step waits for something")

    def test_the_steps_are_what_the_generator_makes(self):
        result = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_tutorial.py"), "--check"],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
