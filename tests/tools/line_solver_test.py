# The line solver of tools/line_solver.py: what one line's clue decides, when a whole grid is
# solved, and what its command line reports for level files.
import os
import subprocess
import sys
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import line_solver  # noqa: E402
from line_solver import EMPTY as E, FILLED as F, UNKNOWN as U  # noqa: E402

SOLVER = os.path.join(ROOT, "tools", "line_solver.py")
FIXTURES = os.path.join(ROOT, "tests", "fixtures", "levels")


def picture(text):
    return [[1 if ch == "#" else 0 for ch in row] for row in text.split()]


class SolveLineTest(unittest.TestCase):
    def test_the_cells_all_placements_agree_on(self):
        cases = [
            # runs, known, decided
            ([3], [U] * 5, [U, U, F, U, U]),
            ([4], [U] * 5, [U, F, F, F, U]),
            ([2, 2], [U] * 5, [F, F, E, F, F]),
            ([], [U] * 4, [E] * 4),
            ([1], [U, U, F, U], [E, E, F, E]),
            ([2], [E, U, U, E, U], [E, F, F, E, E]),
            ([1, 1], [U, U, U, U], [U, U, U, U]),
            ([3], [U, F, U, U, U, U], [U, F, F, U, E, E]),
            ([5], [U] * 5, [F] * 5),
        ]
        for runs, known, decided in cases:
            with self.subTest(runs=runs, known=known):
                self.assertEqual(line_solver.solve_line(runs, known), decided)

    def test_a_line_that_contradicts_its_clue_has_no_placement(self):
        self.assertIsNone(line_solver.solve_line([3], [U, E, U, E, U]))
        self.assertIsNone(line_solver.solve_line([], [U, F, U]))
        self.assertIsNone(line_solver.solve_line([1, 1], [F, F, U]))


class SolveGridTest(unittest.TestCase):
    def test_line_logic_decides_whether_a_grid_is_solved_without_guessing(self):
        cases = [
            ("arrow", "..#.. .###. ##### ..#.. ..#..", True),
            # Both diagonals fit the same clues.
            ("diagonal", "#. .#", False),
            # Unique, yet only a guess opens it: no single line decides a cell at the start.
            ("unique_but_needs_a_guess", ".##. #... ..## #..#", False),
            ("one filled row", "..... ##### .....", True),
        ]
        for name, text, solvable in cases:
            with self.subTest(name):
                self.assertEqual(line_solver.is_line_solvable(picture(text)), solvable)

    def test_what_line_logic_reaches_agrees_with_the_picture(self):
        grid = line_solver.solve(picture("#.... .#... ..... ##### #####"))
        self.assertEqual(grid, [[U, U, E, E, E], [U, U, E, E, E], [E] * 5, [F] * 5, [F] * 5])


class CommandLineTest(unittest.TestCase):
    def run_solver(self, *arguments):
        return subprocess.run([sys.executable, SOLVER, *arguments], capture_output=True, text=True)

    def test_a_level_that_needs_a_guess_is_reported_by_its_name(self):
        unsolvable = os.path.join(FIXTURES, "two_solutions_5x5.xml")
        solvable = os.path.join(FIXTURES, "arrow_5x5.xml")
        result = self.run_solver(solvable, unsolvable)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{unsolvable}: not solvable by line logic", result.stdout)
        self.assertNotIn(solvable + ":", result.stdout)

    def test_solvable_levels_pass_quietly(self):
        result = self.run_solver(os.path.join(FIXTURES, "arrow_5x5.xml"))
        self.assertEqual((result.returncode, result.stdout), (0, ""))

    def test_a_level_without_the_whole_grid_is_reported_unreadable(self):
        broken = os.path.join(FIXTURES, "short_grid.xml")
        result = self.run_solver(broken)
        self.assertEqual(result.returncode, 1)
        self.assertIn(f"{broken}: unreadable level: 3 cells for a grid of 2 x 2", result.stdout)

    def test_show_prints_the_cells_left_open(self):
        result = self.run_solver("--show", os.path.join(FIXTURES, "two_solutions_5x5.xml"))
        self.assertIn("??...\n??...\n.....\n#####\n#####", result.stdout)


if __name__ == "__main__":
    unittest.main()
