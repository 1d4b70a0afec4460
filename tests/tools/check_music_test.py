# The music check of tools/check_music.py: a clean loop passes; a track with an offset that ends
# on its crest is reported for its offset, its loop seam and both its edges, in each channel.
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import check_music  # noqa: E402

CHECKER = os.path.join(ROOT, "tools", "check_music.py")
MUSIC = os.path.join(ROOT, "tests", "fixtures", "content", "music")
CLEAN = os.path.join(MUSIC, "clean_loop.ogg")
BROKEN = os.path.join(MUSIC, "offset_and_step.ogg")


class CheckMusicTest(unittest.TestCase):
    def test_a_clean_loop_passes(self):
        self.assertEqual(check_music.faults_of(CLEAN), [])

    def test_an_offset_and_a_step_at_the_seam_and_the_edges_are_each_reported(self):
        faults = check_music.faults_of(BROKEN)
        for channel in (0, 1):
            where = f"{BROKEN}: channel {channel}: "
            mine = [fault[len(where):] for fault in faults if fault.startswith(where)]
            self.assertEqual(len(mine), 4, faults)
            self.assertTrue(mine[0].startswith("mean +0.05"), mine)
            self.assertTrue(mine[1].startswith("the step from the last sample to the first is 0.3"), mine)
            self.assertTrue(mine[2].startswith("the step from silence to the first sample is 0.0"), mine)
            self.assertTrue(mine[3].startswith("the step from the last sample to silence is 0.3"), mine)
        self.assertEqual(len(faults), 8, faults)

    def test_the_music_group_of_sound_xml_names_the_files_checked(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "data/share/main/other"))
            with open(os.path.join(root, check_music.SOUNDS), "w", encoding="utf-8") as sounds:
                sounds.write('<sound><group name="music"><track name="a" path="data/share/sound a.ogg"/></group>'
                             '<group name="sounds"><fx name="b" path="data/share/sound b.ogg"/></group></sound>')
            self.assertEqual(check_music.music_files(root), [os.path.join(root, "data/share/sound", "a.ogg")])
            run = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout.splitlines(), [f"{os.path.join(root, 'data/share/sound', 'a.ogg')}: no such file"])

    def test_the_command_line_prints_the_faults_and_fails(self):
        run = subprocess.run([sys.executable, CHECKER, CLEAN, BROKEN], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout.splitlines(), check_music.faults_of(BROKEN))


if __name__ == "__main__":
    unittest.main()
