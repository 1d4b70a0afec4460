# The list of every generated picture: written as tools/art/manifest.tsv (read by the contact
# sheet tool, tools/contact_sheet) and as the manifest section of tools/README.md (read by people
# composing windows and gameplay resources). Imported by tools/make_art.py.
import os

from style import RESOURCES, ROOT, write_png

GUI = "data/share/image/gui"
GAME = "data/share/image/game"
BACK = "data/share/image/back"
SPLASH = "data/share/image/splash"
HELP = "data/share/image/help"
OTHER = "data/share/main/other"

FOLDER_TITLES = {
    GUI: "GUI pictures",
    GAME: "Board pictures",
    BACK: "Backgrounds",
    SPLASH: "Splash and loading screen",
    HELP: "Help pages",
    OTHER: "Cursor",
}

BEGIN = "<!-- manifest: written by tools/make_art.py -->"
END = "<!-- end of manifest -->"


class Manifest:
    def __init__(self):
        self.entries = []

    def add(self, folder, name, picture, kind="image", columns=1, rows=1, frames=1, nine=None, note=""):
        """kind: image (one picture), strip (frames side by side, all shown), anim (a G_ANIMATION
        frame grid), nine (one piece of a nine-slice set 'nine' = (set, piece, margin)), back
        (full-screen)."""
        assert picture.width % columns == 0 and picture.height % rows == 0, name
        write_png(picture, os.path.join(RESOURCES, *folder.split("/"), name))
        self.entries.append({
            "resource": folder + " " + name, "folder": folder, "width": picture.width,
            "height": picture.height, "kind": kind, "columns": columns, "rows": rows, "frames": frames,
            "set": nine[0] if nine else "", "piece": nine[1] if nine else "", "margin": nine[2] if nine else 0,
            "note": note,
        })

    def write(self):
        with open(os.path.join(ROOT, "tools", "art", "manifest.tsv"), "w", encoding="utf-8") as f:
            f.write("# resource\twidth\theight\tkind\tcolumns\trows\tframes\tset\tpiece\n")
            for e in self.entries:
                f.write("\t".join(str(e[k]) for k in ("resource", "width", "height", "kind", "columns", "rows",
                                                         "frames", "set", "piece")) + "\n")
        readme = os.path.join(ROOT, "tools", "README.md")
        with open(readme, encoding="utf-8") as f:
            old = f.read()
        start, end = old.index(BEGIN), old.index(END) + len(END)
        with open(readme, "w", encoding="utf-8") as f:
            f.write(old[:start] + self.markdown() + old[end:])

    def markdown(self):
        lines = [BEGIN, ""]
        for folder, title in FOLDER_TITLES.items():
            entries = [e for e in self.entries if e["folder"] == folder]
            if not entries:
                continue
            lines += [f"### {title} (`{folder}`)", "", "| resource | pixels | layout | use |", "|---|---|---|---|"]
            for e in entries:
                lines.append(f"| `{e['resource']}` | {e['width']} x {e['height']} | {layout(e)} | {e['note']} |")
            lines.append("")
        lines.append(END)
        return "\n".join(lines)


def layout(e):
    fw, fh = e["width"] // e["columns"], e["height"] // e["rows"]
    if e["kind"] == "nine":
        return f"nine-slice piece \"{e['piece']}\" of {e['set']}, margin {e['margin']}"
    if e["columns"] * e["rows"] == 1:
        return "one picture"
    grid = f"grid \"{e['columns']} {e['rows']}\""
    return f"{e['frames']} frames of {fw} x {fh}, {grid}"
