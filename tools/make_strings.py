#!/usr/bin/python3
# Makes the string tables of the game's languages:
#   Resources/data/<lang>/strings.xml   an "XML Spreadsheet 2003" workbook, one row a key (cell 1)
#                                       and its text (cell 2), in the order of the source table
# from tools/strings/<lang>.tsv (key<TAB>text, UTF-8, "\n" for a line break, "#" lines are notes).
# Every language must have the same keys, and every template the same conversions (%d for a
# number, %s for a text) in every language; the tool refuses to write anything otherwise.
# Standard library only. Remake with: /usr/bin/python3 tools/make_strings.py
# Check that the committed files are up to date: /usr/bin/python3 tools/make_strings.py --check
import os
import re
import sys
from xml.sax.saxutils import escape

import generated

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
LANGUAGES = ["en", "ru"]
CONVERSION = re.compile(r"%(.)")


class TableError(Exception):
    pass


def conversions(text):
    # The template's conversions in order; "%%" is a plain percent sign.
    found = [match for match in CONVERSION.findall(text) if match != "%"]
    if text.replace("%%", "").endswith("%"):
        found.append("")
    return found


def read_table(language):
    path = os.path.join(ROOT, "tools/strings", language + ".tsv")
    rows = []
    seen = set()
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            where = f"{os.path.relpath(path, ROOT)}:{number}"
            if line.count("\t") != 1:
                raise TableError(f"{where}: a row is a key, one tab and the text")
            key, text = line.split("\t")
            if not key or key != key.strip():
                raise TableError(f"{where}: empty key, or blanks around it")
            if key in seen:
                raise TableError(f"{where}: the key {key} is there twice")
            seen.add(key)
            text = re.sub(r"\\(.)", lambda m: {"n": "\n", "\\": "\\"}.get(m.group(1), m.group(0)), text)
            bad = [c for c in conversions(text) if c not in ("d", "s")]
            if bad:
                raise TableError(f"{where}: {key} has %{bad[0]}; templates take only %d and %s")
            rows.append((key, text))
    return rows


def check_languages(tables):
    first = LANGUAGES[0]
    reference = dict(tables[first])
    for language in LANGUAGES[1:]:
        other = dict(tables[language])
        for key in sorted(set(reference) ^ set(other)):
            missing = language if key in reference else first
            raise TableError(f"{key} is missing from tools/strings/{missing}.tsv")
        for key, text in reference.items():
            if conversions(text) != conversions(other[key]):
                raise TableError(f"{key}: {first} and {language} differ in their % conversions")


def workbook(language, rows):
    def cell(text):
        # Line breaks are written as character references, as spreadsheet programs save them.
        data = escape(text).replace("\n", "&#10;")
        return f'<Cell><Data ss:Type="String">{data}</Data></Cell>'

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<?mso-application progid="Excel.Sheet"?>',
             "<!-- Made by tools/make_strings.py from tools/strings/" + language + ".tsv -->",
             '<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet"',
             ' xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">',
             f' <Worksheet ss:Name="{language}">',
             f'  <Table ss:ExpandedColumnCount="2" ss:ExpandedRowCount="{len(rows)}">']
    for key, text in rows:
        lines.append(f"   <Row>{cell(key)}{cell(text)}</Row>")
    lines += ["  </Table>", " </Worksheet>", "</Workbook>"]
    return "\n".join(lines) + "\n"


def main(check):
    try:
        tables = {language: read_table(language) for language in LANGUAGES}
        check_languages(tables)
    except TableError as error:
        raise SystemExit(str(error))
    stale = []
    for language, rows in tables.items():
        path = os.path.join(ROOT, "Resources/data", language, "strings.xml")
        text = workbook(language, rows)
        if check:
            if not generated.holds(path, text):
                stale.append(path)
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(text)
        print(f"{os.path.relpath(path, ROOT)}: {len(rows)} keys")
    if stale:
        raise SystemExit("out of date, run tools/make_strings.py: " + ", ".join(stale))


if __name__ == "__main__":
    main("--check" in sys.argv[1:])
