#!/usr/bin/env python3
# Checks that nonogram levels are solved uniquely by line logic alone, without guessing: every
# row and column in turn keeps only the cell values that all placements of its clue, consistent
# with what is known, agree on, until nothing changes. A level passes when every cell is known.
# Reads level files (the "settings" "grid" and the "gElements" cells, type 100 filled), or pack
# folders, whose every file is a level as the game lists them (sub-folders aside), and prints
# each level that does not pass by its file name; the exit status is 1 when any fails.
# Command: python3 tools/line_solver.py Resources/pack* Resources/tutorial*
#          (--show prints the cells line logic leaves open; standard library only)
import argparse
import os
import sys
import xml.etree.ElementTree as ElementTree

UNKNOWN, EMPTY, FILLED = -1, 0, 1
FILLED_TYPE = 100


def clue(line):
    # The run lengths of a line of 0/1 values, left to right.
    runs, length = [], 0
    for value in line:
        if value == FILLED:
            length += 1
        elif length:
            runs.append(length)
            length = 0
    if length:
        runs.append(length)
    return runs


def solve_line(runs, known):
    # The values every placement of the runs that agrees with the known cells gives each cell:
    # a list of EMPTY, FILLED or UNKNOWN, or None when no placement agrees.
    n, k = len(known), len(runs)
    # fits[i][j]: cells i.. can take runs j.., the cell before i being empty or the line start.
    fits = [[False] * (k + 1) for _ in range(n + 2)]
    for i in range(n, n + 2):
        fits[i][k] = True
    for i in range(n - 1, -1, -1):
        for j in range(k, -1, -1):
            ok = known[i] != FILLED and fits[i + 1][j]
            if not ok and j < k:
                end = i + runs[j]
                ok = (end <= n and EMPTY not in known[i:end] and (end == n or known[end] != FILLED)
                      and fits[end + 1][j + 1])
            fits[i][j] = ok
    if not fits[0][0]:
        return None
    can_fill, can_empty = [False] * n, [False] * n
    # Walk forward through the states reachable from the start that can still finish.
    reached = [[False] * (k + 1) for _ in range(n + 2)]
    reached[0][0] = True
    for i in range(n):
        for j in range(k + 1):
            if not reached[i][j] or not fits[i][j]:
                continue
            if known[i] != FILLED and fits[i + 1][j]:
                can_empty[i] = True
                reached[i + 1][j] = True
            if j < k:
                end = i + runs[j]
                if (end <= n and EMPTY not in known[i:end] and (end == n or known[end] != FILLED)
                        and fits[end + 1][j + 1]):
                    for c in range(i, end):
                        can_fill[c] = True
                    if end < n:
                        can_empty[end] = True
                    reached[min(end + 1, n + 1)][j + 1] = True
    return [FILLED if f and not e else EMPTY if e and not f else UNKNOWN for f, e in zip(can_fill, can_empty)]


def solve(picture):
    # Line logic on the clues of a picture (rows of 0/1). Returns the grid it reaches, each
    # cell FILLED, EMPTY or UNKNOWN; None when the clues contradict themselves.
    rows, columns = len(picture), len(picture[0])
    row_runs = [clue(row) for row in picture]
    column_runs = [clue([picture[r][c] for r in range(rows)]) for c in range(columns)]
    grid = [[UNKNOWN] * columns for _ in range(rows)]
    pending = {("r", r) for r in range(rows)} | {("c", c) for c in range(columns)}
    while pending:
        kind, index = pending.pop()
        if kind == "r":
            known = grid[index]
            result = solve_line(row_runs[index], known)
        else:
            known = [grid[r][index] for r in range(rows)]
            result = solve_line(column_runs[index], known)
        if result is None:
            return None
        for position, value in enumerate(result):
            if value != UNKNOWN and known[position] == UNKNOWN:
                if kind == "r":
                    grid[index][position] = value
                    pending.add(("c", position))
                else:
                    grid[position][index] = value
                    pending.add(("r", position))
    return grid


def is_line_solvable(picture):
    grid = solve(picture)
    return grid is not None and all(value != UNKNOWN for row in grid for value in row)


class LevelError(Exception):
    pass


def read_level(path):
    # The picture of a level file as rows of 0/1.
    try:
        root = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        raise LevelError(str(error)) from error
    settings, cells = root.find("settings"), root.find("gElements")
    if settings is None or cells is None:
        raise LevelError('no "settings" or "gElements" element')
    try:
        columns, rows = (int(part) for part in settings.get("grid", "").split(" "))
    except ValueError as error:
        raise LevelError('"grid" is not two numbers') from error
    types = [cell.get("type", "") for cell in cells]
    if columns <= 0 or rows <= 0 or len(types) != columns * rows:
        raise LevelError(f"{len(types)} cells for a grid of {columns} x {rows}")
    values = [FILLED if t.strip() == str(FILLED_TYPE) else EMPTY for t in types]
    return [values[r * columns:(r + 1) * columns] for r in range(rows)]


def show(grid):
    marks = {FILLED: "#", EMPTY: ".", UNKNOWN: "?"}
    return "\n".join("".join(marks[value] for value in row) for row in grid)


def level_files(paths):
    # The files named, and the files directly inside the folders named, in byte order.
    files = []
    for path in paths:
        if os.path.isdir(path):
            files += sorted(os.path.join(path, name) for name in os.listdir(path)
                            if os.path.isfile(os.path.join(path, name)))
        else:
            files.append(path)
    return files


def main(argv):
    parser = argparse.ArgumentParser(description="Reports the levels that line logic does not solve uniquely.")
    parser.add_argument("levels", nargs="+", help="level files or pack folders")
    parser.add_argument("--show", action="store_true", help="print the cells line logic leaves open")
    arguments = parser.parse_args(argv)
    levels = level_files(arguments.levels)
    if not levels:
        print("no level files")
        return 1
    failed = 0
    for path in levels:
        try:
            picture = read_level(path)
        except LevelError as error:
            print(f"{path}: unreadable level: {error}")
            failed += 1
            continue
        grid = solve(picture)
        if grid is None or any(value == UNKNOWN for row in grid for value in row):
            print(f"{path}: not solvable by line logic")
            if arguments.show and grid is not None:
                print(show(grid))
            failed += 1
    if failed:
        print(f"{failed} of {len(levels)} levels failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
