#!/usr/bin/python3
# Makes every picture of the game (except the fonts' pages) from code: the GUI pictures
# (Resources/data/share/image/gui), the board pictures (.../image/game), the backgrounds
# (.../image/back), the splash and loading screen (.../image/splash), the help pages' pictures
# (.../image/help) and the cursor (Resources/data/share/main/other/cursor.png), all in the style
# written down in tools/README.md;
# then the manifest: tools/art/manifest.tsv and the manifest section of tools/README.md.
# Drawn with pycairo and numpy (Debian python3-cairo, python3-numpy) and DejaVu Sans
# (fonts-dejavu-core). The output is committed; the game does not need these packages.
# Remake with: /usr/bin/python3 tools/make_art.py   (from anywhere)
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "art"))

import backs  # noqa: E402
import game  # noqa: E402
import gui  # noqa: E402
import help  # noqa: E402
import make_cursor  # noqa: E402
from manifest import Manifest  # noqa: E402


def main():
    m = Manifest()
    gui.make(m)
    game.make(m)
    backs.make(m)
    # After the GUI and board pictures: the help pages show some of them.
    help.make(m)
    make_cursor.make(m)
    m.write()


if __name__ == "__main__":
    main()
