# The content check of tools/check_content.py: a small broken Resources folder and code that
# looks up what is not there, every fault named by file, element@attribute and the missing name.
import os
import subprocess
import sys
import unittest
from unittest import mock

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_content  # noqa: E402

CHECKER = os.path.join(ROOT, "tools", "check_content.py")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "content")
BROKEN = os.path.join(FIXTURES, "broken")
CODE = os.path.join(FIXTURES, "code")
WINDOW = "data/share/main/windows/demo.xml"
SOUNDS = "data/share/main/other/sound.xml"
EN = "data/en/strings.xml"
RU = "data/ru/strings.xml"

EXPECTED = [
    # a missing texture, as an attribute and as an element's text
    f'{WINDOW}: IMAGE@TEXTURE: no file "data/share/image/gui missing.png"',
    f'{WINDOW}: background: no file "data/share/image/gui fade_black.png"',
    f'{SOUNDS}: fx@path: no file "data/share/sound btnclick.ogg"',
    'data/share/main/other/scenes.xml: scene@file: no file "data/share/main/windows gone.xml"',
    # names whose case differs from the file's
    f'{WINDOW}: BUTTON5@TEXTURE: no file "data/share/image/gui Btn.png" (the file is "data/share/image/gui/btn.png")',
    'data/share/font/med.xml: page@file: no file "Med.png" (the file is "data/share/font/med.png")',
    f'{WINDOW}: BUTTON5@TEXTURE: "btn.png" is not a resource name ("<group folder> <file>")',
    # fonts, sounds and windows by name
    'data/share/main/other/numbers.xml: numbersLeft@font: no font "huge" in data/share/font/fonts.xml',
    f'{WINDOW}: item@sound: no sound "nosuch" in {SOUNDS}',
    'data/share/main/windows/stray.xml: not in the scene list data/share/main/other/scenes.xml',
    'data/share/main/windows/twin.xml: window@_name: the window name "Demo" is also the name in '
    'data/share/main/windows/demo.xml',
    # string keys of the content, in one language or both
    f'{WINDOW}: WLABEL@TEXT: no key "demo_txt_missing" in {EN}',
    f'{WINDOW}: WLABEL@TEXT: no key "demo_txt_missing" in {RU}',
    f'{WINDOW}: WLABEL@TEXT: no key "demo_txt_only_en" in {RU}',
    f'{RU}: no key "demo_txt_only_en" (it is in {EN})',
    # the levels a pack's pages list
    'pack1/main/pages.xml: level: 2 levels listed but 1 level files in pack1',
    # what the code looks up
    f'code/gcDemoScreen.cpp:4: no key "demo_txt_code_only" in {EN}',
    f'code/gcDemoScreen.cpp:4: no key "demo_txt_code_only" in {RU}',
    f'code/gcDemoScreen.cpp:5: no key "demo_txt_kept_aside" in {EN}',
    f'code/gcDemoScreen.cpp:5: no key "demo_txt_kept_aside" in {RU}',
    f'code/gcDemoScreen.cpp:7: no sound "nosuch_sound" in {SOUNDS}',
    f'code/gcDemoScreen.cpp:8: no sound group "music" in {SOUNDS}',
    # the windows the code opens or looks up by name: directly, through a list, through a constant
    'code/gcDemoScreen.cpp:17: no window "Demo_Missing" (no description under Resources has that _name)',
    'code/gcDemoScreen.cpp:18: no window "Demo_Gone" (no description under Resources has that _name)',
    'code/gcDemoScreen.cpp:19: the window name kNowhere is no text constant of its class',
    # keys the code builds at run time, for every pack, and one it cannot follow
    f'code/gcDemoScreen.cpp:23: no key "demo_txt_pack1_name" in {EN}',
    f'code/gcDemoScreen.cpp:23: no key "demo_txt_pack1_name" in {RU}',
    'code/gcDemoScreen.cpp:24: a key built from "demo_txt_", level and "_title": the check cannot tell what level is',
    # counts the shop sells that do not fit what shows them
    'data/share/main/other/hint_button.xml: button_sprite@TEXTURE: 1 row of 5 pictures in '
    '"data/share/image/game hint_strip.png" show 0 to 4 hints, but a level can hold 7 '
    '(data/share/main/other/store.xml "hint_start")',
    'data/share/main/other/ambient.xml: error_panel@grid: 5 slots, but a player can be allowed 6 errors '
    '(data/share/main/other/store.xml "error")',
    'data/share/main/windows/heart.xml: WLABEL@ID 1: 10 hearts (data/share/main/other/store.xml "life") reach x -8, '
    'over the countdown "Сердца полны" (data/ru/strings.xml) from x -14',
]


class CheckContentTest(unittest.TestCase):
    def test_every_broken_name_is_reported_and_nothing_else(self):
        faults = check_content.check(BROKEN, [CODE])
        self.assertCountEqual(faults, EXPECTED)

    def test_resources_over_the_size_limit_are_reported(self):
        with mock.patch.object(check_content, "MAX_RESOURCES_BYTES", 1000):
            faults = check_content.check(BROKEN, [])
        self.assertTrue(any(f.startswith("Resources: ") and "1000 bytes allowed" in f for f in faults), faults)

    def test_the_command_line_prints_the_faults_and_fails(self):
        run = subprocess.run([sys.executable, CHECKER, BROKEN, CODE], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertCountEqual(run.stdout.splitlines(), EXPECTED)

    def test_a_missing_resources_folder_is_a_usage_error(self):
        run = subprocess.run([sys.executable, CHECKER, os.path.join(FIXTURES, "nothing")], capture_output=True,
                             text=True)
        self.assertEqual(run.returncode, 2)
        self.assertIn("no such folder", run.stderr)


if __name__ == "__main__":
    unittest.main()
