# Every caption of the shipped content fits its button, and every label of a panel its panel, in
# each language, with room to spare: a label's widest line, measured with the advances of its
# bitmap font as the game measures it, keeps MARGIN pixels from the body of the button it stands
# on (the button's frame less its shadow room) or from the visible edge of the panel it lies in,
# and a text laid over a panel keeps as much from the buttons on that panel.
import os
import re
import struct
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RESOURCES = os.path.join(ROOT, "Resources")
LANGUAGES = ("en", "ru")
MARGIN = 8
SHADOW_SIDE = 6  # a framed picture's room for its shadow on either side (tools/README.md)
# How far inside its size each nine-slice set draws its left and right edge (tools/README.md).
PANEL_EDGE = {"panel": 10, "panel_tip": 8, "panel_inset": 2}
TEMPLATE = re.compile(r"%[ds]")


def table(language):
    texts = {}
    with open(os.path.join(ROOT, "tools", "strings", f"{language}.tsv"), encoding="utf-8") as f:
        for line in f:
            if "\t" in line and not line.startswith("#"):
                key, text = line.rstrip("\n").split("\t", 1)
                texts[key] = text.replace("\\n", "\n")
    return texts


def resource_path(name):
    group, file = name.split(" ", 1)
    return os.path.join(RESOURCES, *group.split("/"), file)


def png_width(name):
    with open(resource_path(name), "rb") as f:
        return struct.unpack(">I", f.read(24)[16:20])[0]


class Font:
    def __init__(self, name):
        root = ElementTree.parse(resource_path(name)).getroot()
        self.advances = {int(c.get("id")): int(c.get("xadvance")) for c in root.iter("char")}
        self.line_height = int(root.find("common").get("lineHeight"))

    def width(self, text):
        # Templates get a two-digit number or a short name.
        text = TEMPLATE.sub("00", text)
        return max(sum(self.advances.get(ord(ch), 0) for ch in line) for line in text.split("\n"))


def position(element):
    node = element.find("POSITION")
    if node is None or not node.text:
        return 0.0, 0.0
    x, y = node.text.split()[:2]
    return float(x), float(y)


def size(element):
    node = element.find("SIZE")
    return None if node is None or not node.text else tuple(float(v) for v in node.text.split()[:2])


def extent(label, width):
    """Left and right of a label's line, from its position and the column of its hot spot."""
    x, _ = position(label)
    column = int(label.get("HOT_SPOT", "0")) % 3
    left = x - width * column / 2
    return left, left + width


def rows(label, height):
    """Top and bottom of a label's lines, from its position and the row of its hot spot."""
    _, y = position(label)
    top = y - height * (int(label.get("HOT_SPOT", "0")) // 3) / 2
    return top, top + height


def children(element):
    context = element.find("CONTEXT")
    return [] if context is None else list(context)


def descriptions():
    for folder, _, files in os.walk(RESOURCES):
        for file in sorted(files):
            if file.endswith(".xml") and file != "strings.xml":
                path = os.path.join(folder, file)
                try:
                    yield os.path.relpath(path, RESOURCES), ElementTree.parse(path).getroot()
                except ElementTree.ParseError:
                    continue


def panel_edge(panel):
    corner = panel.get("TX_1_1", "").split(" ")[-1].rsplit("_", 1)[0]
    return PANEL_EDGE.get(corner, 0)


def standing_on(widget, siblings, half_width, half_height):
    """The labels in the widget's context, and those beside it in the same list whose place lies
    on it (a caption or text laid over it), placed from its middle."""
    on = [c for c in children(widget) if c.tag == "WLABEL"]
    wx, wy = position(widget)
    for other in siblings:
        ox, oy = position(other)
        if other.tag == "WLABEL" and abs(ox - wx) < half_width and abs(oy - wy) < half_height:
            moved = ElementTree.Element("WLABEL", other.attrib)
            ElementTree.SubElement(moved, "POSITION").text = f"{ox - wx} {oy - wy}"
            on.append(moved)
    return on


def button_body(button):
    """Left, right, top and bottom of a button's body, from its middle and its picture."""
    x, y = position(button)
    frame = size(button)
    half = ((frame[0] if frame else png_width(button.get("TEXTURE")) / 5) - 2 * SHADOW_SIDE) / 2
    # The body is 12 px less tall than the frame (4 above, 8 below) and 2 px above its middle.
    half_height = ((frame[1] if frame else 64) - 12) / 2
    return x - half, x + half, y - 2 - half_height, y - 2 + half_height


def frames(element):
    """Each BUTTON5 and PANEL9 with the labels that stand on it and the half width left for them."""
    for parent in element.iter():
        siblings = list(parent)
        for widget in siblings:
            if widget.tag == "BUTTON5" and widget.get("TEXTURE"):
                frame = size(widget)
                half = ((frame[0] if frame else png_width(widget.get("TEXTURE")) / 5) - 2 * SHADOW_SIDE) / 2
                yield widget, half, standing_on(widget, siblings, half, 20)
            elif widget.tag == "PANEL9" and size(widget):
                width, height = size(widget)
                half = width / 2 - panel_edge(widget)
                yield widget, half, standing_on(widget, siblings, half, height / 2)


def every_description():
    """Each window and grid description with the string table of each language."""
    for language in LANGUAGES:
        texts = table(language)
        for file, root in descriptions():
            yield language, texts, file, root


class Measure:
    """A label's text in a language and its font, each font read once."""

    def __init__(self):
        self.fonts = {}

    def __call__(self, label, texts):
        key = label.get("TEXT")
        font = self.fonts.setdefault(label.get("FONT"), Font(label.get("FONT")))
        return texts.get(key, key), font


def overflows():
    measure = Measure()
    found = []
    for language, texts, file, root in every_description():
        for widget, half, labels in frames(root):
            for label in labels:
                if not label.get("TEXT"):
                    continue  # filled in by the code
                text, font = measure(label, texts)
                left, right = extent(label, font.width(text))
                room = half - MARGIN
                if left < -room or right > room:
                    found.append(f"{language} {file}: {widget.tag} {widget.get('ID')} label {label.get('ID')} "
                                 f"{text!r}: {left:.0f} .. {right:.0f} where {-room:.0f} .. {room:.0f} is free")
    return found


def collisions():
    """Texts over a panel that run into a button standing on the same panel."""
    measure = Measure()
    found = []
    for language, texts, file, root in every_description():
        for parent in root.iter():
            siblings = list(parent)
            for panel in (w for w in siblings if w.tag == "PANEL9" and size(w)):
                px, py = position(panel)
                width, height = size(panel)
                on_panel = [w for w in siblings + children(panel)
                            if abs(position(w)[0] - px) < width / 2 and abs(position(w)[1] - py) < height / 2]
                buttons = [button_body(w) for w in on_panel if w.tag == "BUTTON5" and w.get("TEXTURE")]
                for label in (w for w in on_panel if w.tag == "WLABEL" and w.get("TEXT") and w.get("FONT")):
                    text, font = measure(label, texts)
                    left, right = extent(label, font.width(text))
                    top, bottom = rows(label, font.line_height * (text.count("\n") + 1))
                    for b_left, b_right, b_top, b_bottom in buttons:
                        if b_left < left < b_right and b_top < top < b_bottom:
                            continue  # the button's own caption
                        if left < b_right + MARGIN and b_left - MARGIN < right and top < b_bottom and b_top < bottom:
                            found.append(f"{language} {file}: label {label.get('ID')} {text!r} at {left:.0f} .. "
                                         f"{right:.0f} runs into a button at {b_left:.0f} .. {b_right:.0f}")
    return found


class CaptionsFitTest(unittest.TestCase):
    def test_every_caption_and_panel_label_keeps_its_margin_in_every_language(self):
        self.assertEqual(overflows(), [])

    def test_texts_on_a_panel_stay_clear_of_its_buttons_in_every_language(self):
        self.assertEqual(collisions(), [])

    def test_the_measure_sees_a_caption_that_touches_its_edges(self):
        font = Font("data/share/font med.xml")
        self.assertEqual(font.width("ab\nabc"), font.width("abc"))
        button = ElementTree.fromstring(
            '<GUI><BUTTON5 ID="1" TEXTURE="data/share/image/gui btn_primary_small.png"><CONTEXT>'
            '<WLABEL ID="2" FONT="data/share/font med.xml" TEXT="Start playing now" HOT_SPOT="4"/>'
            '</CONTEXT></BUTTON5></GUI>')
        [(widget, half, labels)] = list(frames(button))
        self.assertEqual(half, (png_width(widget.get("TEXTURE")) / 5 - 12) / 2)
        self.assertEqual(labels[0].get("ID"), "2")
        left, right = extent(labels[0], font.width("Start playing now"))
        self.assertGreater(right, half - MARGIN)
        self.assertAlmostEqual(left, -right)
        # A text laid over a panel beside it counts too, from the panel's visible edge.
        panel = ElementTree.fromstring(
            '<GUI><PANEL9 ID="1" TX_1_1="data/share/image/gui panel_tip_ul.png"><POSITION>0 -200</POSITION>'
            '<SIZE>300 100</SIZE></PANEL9><WLABEL ID="2" FONT="data/share/font med.xml" TEXT="x" HOT_SPOT="3">'
            '<POSITION>100 -190</POSITION></WLABEL><WLABEL ID="3" TEXT="y"><POSITION>0 200</POSITION></WLABEL></GUI>')
        [(widget, half, labels)] = list(frames(panel))
        self.assertEqual(half, 150 - 8)
        self.assertEqual([label.get("ID") for label in labels], ["2"])
        self.assertEqual(position(labels[0]), (100.0, 10.0))


if __name__ == "__main__":
    unittest.main()
