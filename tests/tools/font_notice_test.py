# The shipped bitmap fonts keep to the licence of the fonts they are made from: DejaVu's licence
# text lies beside them, with both its notices, and no face takes a name the licence reserves.
import glob
import os
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FONTS = os.path.join(ROOT, "Resources", "data", "share", "font")
LICENCE = os.path.join(FONTS, "LICENSE-DejaVu.txt")
RESERVED = ["Bitstream", "Vera", "Arev", "Tavmjong Bah"]


class FontNoticeTest(unittest.TestCase):
    def test_the_licence_lies_beside_the_fonts_with_both_notices(self):
        with open(LICENCE, encoding="utf-8") as licence:
            text = licence.read()
        for notice in ("Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.",
                       "Copyright (c) 2006 by Tavmjong Bah. All Rights Reserved.",
                       "DejaVu changes are in public domain"):
            self.assertIn(notice, text)
        self.assertEqual(text.count("this permission notice"), 2, "the Vera and the Arev permission")

    def test_no_face_takes_a_reserved_name(self):
        faces = set()
        for path in glob.glob(os.path.join(FONTS, "*.xml")):
            info = ElementTree.parse(path).getroot().find("info")
            if info is not None:
                faces.add(info.get("face"))
        self.assertTrue(faces)
        for face in faces:
            for word in RESERVED:
                self.assertNotIn(word, face)


if __name__ == "__main__":
    unittest.main()
