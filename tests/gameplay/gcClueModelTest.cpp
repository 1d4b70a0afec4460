/*
 * Checks the clue model on small grids drawn as text: the runs it builds for rows and columns, the
 * free gap and span tests, and the crossing and uncrossing of clues as cells open and moves are
 * undone. Each test makes a Grid, a dispatcher and a model in that order, so the model, which is
 * handed a pointer to the grid's cells, is destroyed first. Build comes before the queries. Tests
 * that change a cell set its opened flag first and then tell the model, by a direct call or by an
 * event through the dispatcher.
 */
#include "game/gameplay/gcClueModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "game/gameplay/gcElement.h"

namespace {
using Clues = std::vector<std::vector<int32_t>>;

// A grid from rows of text: '#' filled, anything else empty.
struct Grid {
    explicit Grid(const std::vector<std::string>& picture) {
        rows = static_cast<int32_t>(picture.size());
        // The first row sets the width for the whole grid, so later rows must be at least as long.
        // Without the check for zero rows, picture[0] would read past an empty vector.
        columns = rows == 0 ? 0 : static_cast<int32_t>(picture[0].size());
        for (int32_t r = 0; r < rows; ++r) {
            for (int32_t c = 0; c < columns; ++c) {
                const auto type = picture[r][c] == '#' ? GEElement::kSquare : GEElement::kCross;
                owned.push_back(std::make_unique<gcElement>(type, r, c));
                cells.push_back(owned.back().get());
            }
        }
    }
    // Takes the column first, while UpdateCrossOut takes the row first. Cells lie row by row: in a
    // grid 7 wide, column 3 of row 2 is index 3 + 2 * 7 = 17.
    gcElement* At(int32_t c, int32_t r) { return cells[static_cast<size_t>(c + r * columns)]; }

    int32_t columns = 0;
    int32_t rows = 0;
    // Owns the elements that cells points to. Each sits in its own heap block, so the raw pointers
    // stay valid when a Grid is moved, as when OpenedRow returns one.
    std::vector<std::unique_ptr<gcElement>> owned;
    gcCells cells;
};

// Reduces the runs to their lengths so that they compare directly with the literal clues of a
// case. A line without filled cells still gives one entry, {0}, because the model keeps a run of
// length 0 for it.
Clues Lengths(const std::vector<gcClueModel::Line>& lines) {
    Clues clues;
    for (const auto& line : lines) {
        clues.emplace_back();
        for (const gcClueRun& run : line) clues.back().push_back(run.length);
    }
    return clues;
}

struct BuildCase {
    const char* name;
    std::vector<std::string> picture;
    Clues rowClues;
    Clues columnClues;
};

class ClueBuildTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(ClueBuildTest, RunsOfFilledCellsPerRowAndColumn) {
    const BuildCase& c = GetParam();
    Grid grid(c.picture);
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    model.Build(&grid.cells, grid.columns, grid.rows);
    EXPECT_EQ(Lengths(model.rowLines), c.rowClues);
    EXPECT_EQ(Lengths(model.columnLines), c.columnClues);
}

// NonSquare has 7 columns and 3 rows, so swapping the two sizes or indices would show. Its column
// 3 is filled in all three rows and gives {3}, while column 2 is filled only in the middle row and
// gives {1}.
INSTANTIATE_TEST_SUITE_P(
    Grids, ClueBuildTest,
    ::testing::Values(BuildCase{"Empty", {"...", "..."}, {{0}, {0}}, {{0}, {0}, {0}}},
                      BuildCase{"Full", {"###", "###"}, {{3}, {3}}, {{2}, {2}, {2}}},
                      BuildCase{"Alternating", {"#.#.#", ".#.#."}, {{1, 1, 1}, {1, 1}}, {{1}, {1}, {1}, {1}, {1}}},
                      BuildCase{"SingleCellsAtTheEdges",
                                {"#...#", ".....", "#...#"},
                                {{1, 1}, {0}, {1, 1}},
                                {{1, 1}, {0}, {0}, {0}, {1, 1}}},
                      BuildCase{"NonSquare", {"##.###.", "#######", "...#..."},
                                {{2, 3}, {7}, {1}}, {{2}, {2}, {1}, {3}, {2}, {2}, {1}}},
                      BuildCase{"LongRow", {"##.###..#"}, {{2, 3, 1}}, {{1}, {1}, {0}, {1}, {1}, {1}, {0}, {0}, {1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both ends of a run are inclusive: the three cells of the middle run are columns 3 to 5, and the
// single cell at column 8 starts and ends there.
TEST(ClueModel, RunsKnowTheirCells) {
    Grid grid({"##.###..#"});
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    model.Build(&grid.cells, grid.columns, grid.rows);
    const auto& row = model.rowLines[0];
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].startColumn, 0);
    EXPECT_EQ(row[0].endColumn, 1);
    EXPECT_EQ(row[1].startColumn, 3);
    EXPECT_EQ(row[1].endColumn, 5);
    EXPECT_EQ(row[2].startColumn, 8);
    EXPECT_EQ(row[2].endColumn, 8);
    EXPECT_TRUE(row[1].Contains(*grid.At(4, 0)));
    EXPECT_FALSE(row[1].Contains(*grid.At(6, 0)));
    // The clue of an empty column spans the whole column.
    const gcClueRun& empty = model.columnLines[2][0];
    EXPECT_EQ(empty.length, 0);
    EXPECT_EQ(empty.startRow, 0);
    EXPECT_EQ(empty.endRow, 0);
}

// A row of cells where U is unopened, F an opened filled cell and E an opened empty cell.
Grid OpenedRow(const std::string& states) {
    // U and E both become empty cells in the picture, so a filled cell in such a row is always an
    // opened one. Tests using this row never meet an unopened filled cell.
    std::string picture;
    for (char state : states) picture += state == 'F' ? '#' : '.';
    Grid grid({picture});
    for (size_t i = 0; i < states.size(); ++i) grid.cells[i]->opened = states[i] == 'U' ? 0 : 1;
    return grid;
}

// An unopened cell touching an opened filled cell does not count, since a separate run could not
// stand there. In UUUFUUEUUU the stretches of 3, 2 and 3 unopened cells leave 2, 1 and 3, so the
// answer is 3. An opened empty cell costs its neighbours nothing.
TEST(ClueModel, LongestFreeGap) {
    const std::vector<std::pair<std::string, int32_t>> cases = {
        {"UUUFUUEUUU", 3}, {"UUFU", 1}, {"FUU", 1}, {"EE", 0}, {"UUUU", 4}, {"UFU", 0}, {"UUUUF", 3}};
    for (const auto& [states, expected] : cases) {
        Grid grid = OpenedRow(states);
        QCEventDispatcher dispatcher;
        gcClueModel model(dispatcher);
        model.Build(&grid.cells, grid.columns, grid.rows);
        EXPECT_EQ(model.LongestFreeGap(0, 0, grid.columns - 1, 0), expected) << states;
    }
}

TEST(ClueModel, SpanTests) {
    Grid grid = OpenedRow("EUFUU");
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    model.Build(&grid.cells, grid.columns, grid.rows);
    EXPECT_TRUE(model.IsRowSpanDone(0, 3, 2));   // empty span just after a cell
    // Only an end exactly one before the start counts as an empty span. Here the end is two before
    // it, and the answer is false.
    EXPECT_FALSE(model.IsRowSpanDone(0, 3, 1));
    EXPECT_TRUE(model.IsRowSpanDone(0, 2, 2));   // an opened filled cell
    EXPECT_TRUE(model.IsRowSpanDone(0, 0, 0));   // an opened empty cell alone
    EXPECT_FALSE(model.IsRowSpanDone(0, 0, 1));  // no filled cell and one unopened
    EXPECT_TRUE(model.IsRowSpanDone(0, 0, 4));    // its filled cells are open: the empty ones do not matter
}

// The entries of steps and crossed pair up by index, so both need the same count. Each string in
// crossed holds one digit per run, from left to right.
struct CrossCase {
    const char* name;
    const char* picture;            // one row
    std::vector<std::vector<int32_t>> steps;  // columns opened at each step
    std::vector<std::string> crossed;         // the row's clues after each step, 1 crossed
};

class CrossOutTest : public ::testing::TestWithParam<CrossCase> {};

TEST_P(CrossOutTest, FinishedRunsAreCrossedWhenThePlayerCanKnowThem) {
    const CrossCase& c = GetParam();
    Grid grid({c.picture});
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    model.Build(&grid.cells, grid.columns, grid.rows);
    for (size_t step = 0; step < c.steps.size(); ++step) {
        // The model is told after every single cell, but the clues are compared only once the
        // whole step is open. The flag has to be set before the call, which judges the row by its
        // opened cells.
        for (int32_t column : c.steps[step]) {
            grid.At(column, 0)->opened = 1;
            model.UpdateCrossOut(0, column);
        }
        std::string crossed;
        for (const gcClueRun& run : model.rowLines[0]) crossed += run.crossed != 0 ? '1' : '0';
        EXPECT_EQ(crossed, c.crossed[step]) << "after step " << step;
    }
}

// In EqualRunsWaitUntilPlaced the pair at columns 4 and 5 could be either clue while another pair
// fits before it. With column 0 open, columns 1 and 2 still have room for one, as column 3 touches
// the pair. Opening column 1 leaves only column 2, so the pair must be the first clue and is
// crossed.
INSTANTIATE_TEST_SUITE_P(
    Rows, CrossOutTest,
    ::testing::Values(
        CrossCase{"UniqueLongest", "##.###....", {{3, 4, 5}, {0, 1}}, {"01", "11"}},
        CrossCase{"EqualRunsWaitUntilPlaced", "....##..##", {{4, 5}, {0}, {1}}, {"00", "00", "10"}},
        CrossCase{"FirstRunAtTheStart", ".##...##..", {{1, 2}}, {"10"}},
        CrossCase{"FirstRunAtColumnZero", "##...##...", {{0, 1}}, {"10"}},
        // The last run, once nothing of its length fits after it.
        CrossCase{"LastRunAtTheEnd", "..##....##", {{8, 9}}, {"01"}},
        // A crossed neighbour makes its neighbour known.
        CrossCase{"NeighbourOfACrossedClue", "##.##.##..", {{3, 4}, {0, 1}}, {"000", "110"}},
        // Crossing the second clue makes the first one known in a second pass.
        CrossCase{"APassRepeatsAfterACrossing", "....##.###.#", {{4, 5}, {7, 8, 9}}, {"000", "110"}},
        CrossCase{"AllFilledCellsCrossTheRow", "#.##.#....", {{0}, {2, 3}, {5}}, {"100", "110", "111"}},
        CrossCase{"EmptyRowOnlyWhenAllOpened", "..........", {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {9}}, {"0", "1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClueModel, CellEventsCrossAndUndoUncrossesOnlyTheRunsOfTheCells) {
    Grid grid({"##.###...."});
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    model.Build(&grid.cells, grid.columns, grid.rows);
    // The test calls nothing on the model after Build, so the crossings can only come through the
    // dispatcher. Column 0 is reported as opened wrong to show that this event crosses clues just
    // as the right one does.
    for (int32_t column : {0, 1, 3, 4, 5}) {
        grid.At(column, 0)->opened = 1;
        gcDispatchCell(dispatcher, column == 0 ? GEEvent::kCellOpenedWrong : GEEvent::kCellOpenedRight, grid.At(column, 0));
    }
    ASSERT_EQ(model.rowLines[0][0].crossed, 1);
    ASSERT_EQ(model.rowLines[0][1].crossed, 1);
    // Column 4 belongs to the second run, columns 3 to 5, so that row clue and the clue of column
    // 4 lose their cross. The first run and column 0 do not hold the cell and keep theirs.
    grid.At(4, 0)->opened = 0;
    const gcCells undone{grid.At(4, 0)};
    gcDispatchCells(dispatcher, GEEvent::kMoveUndone, &undone);
    EXPECT_EQ(model.rowLines[0][0].crossed, 1);
    EXPECT_EQ(model.rowLines[0][1].crossed, 0);
    EXPECT_EQ(model.columnLines[4][0].crossed, 0);
    EXPECT_EQ(model.columnLines[0][0].crossed, 1);
}

TEST(ClueModel, AnEmptyColumnIsUncrossedByUndoingAnyOfItsCells) {
    Grid grid({"#.", "#.", "#."});
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    model.Build(&grid.cells, grid.columns, grid.rows);
    for (int32_t row = 0; row < 3; ++row) {
        grid.At(1, row)->opened = 1;
        model.UpdateCrossOut(row, 1);
    }
    ASSERT_EQ(model.columnLines[1][0].crossed, 1);
    // The zero-length run of an empty column covers all its rows, so closing the cell in row 2
    // alone is enough to take the cross away.
    grid.At(1, 2)->opened = 0;
    const gcCells undone{grid.At(1, 2)};
    model.OnUndo(&undone);
    EXPECT_EQ(model.columnLines[1][0].crossed, 0);
}

// After Clear the old coordinates are out of range, so an update has to do nothing and a query has
// to answer null.
TEST(ClueModel, ClearForgetsTheGrid) {
    Grid grid({"#."});
    QCEventDispatcher dispatcher;
    gcClueModel model(dispatcher);
    model.Build(&grid.cells, grid.columns, grid.rows);
    model.Clear();
    EXPECT_TRUE(model.rowLines.empty());
    EXPECT_TRUE(model.columnLines.empty());
    model.UpdateCrossOut(0, 0);  // out of the (empty) grid: nothing
    EXPECT_EQ(model.UniqueLongestRowRun(0), nullptr);
}
}  // namespace
