/*
 * Derives clue runs from the filled cells and decides which of them can be crossed out. Build
 * scans each row and column into its line of runs and keeps a pointer to the grid, from which
 * later checks read the opened state. A cell event leads through UpdateCrossOut to CrossLine,
 * which combines SpanDone, RunPlaced and UniqueLongest; an undo goes the other way and uncrosses
 * runs. Build must come before the queries that index a line, and the grid must outlive its use
 * here.
 */
#include "game/gameplay/gcClueModel.h"

#include <algorithm>
#include <utility>

#include "engine/core/QCEventDispatcher.h"
#include "game/gameplay/gcElement.h"

gcClueModel::gcClueModel(QCEventDispatcher& dispatcher) {
    // Right and wrong openings share a handler because SpanDone looks only at whether a cell is
    // opened, not at how it was opened.
    Listen(GEEvent::kCellOpenedWrong, Closure<gcElement*>::Of<&gcClueModel::OnCellOpened>(this));
    Listen(GEEvent::kCellOpenedRight, Closure<gcElement*>::Of<&gcClueModel::OnCellOpened>(this));
    Listen(GEEvent::kMoveUndone, Closure<const gcCells*>::Of<&gcClueModel::OnUndo>(this));
    dispatcher.AddListener(this);
}

void gcClueModel::OnCellOpened(gcElement* cell) {
    if (cell != nullptr) UpdateCrossOut(cell->row, cell->column);
}

void gcClueModel::Clear() {
    rowLines.clear();
    columnLines.clear();
    columns = rows = 0;
    cells = nullptr;
}

// Gives null outside the grid, before Build, or past the end of a short cell vector, so the
// walking code needs no bounds checks of its own.
const gcElement* gcClueModel::At(int32_t column, int32_t row) const {
    if (cells == nullptr || column < 0 || row < 0 || column >= columns || row >= rows) return nullptr;
    const size_t index = static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(columns);
    return index < cells->size() ? (*cells)[index] : nullptr;
}

const gcElement* gcClueModel::At(Axis axis, int32_t position) const {
    return axis.across ? At(position, axis.index) : At(axis.index, position);
}

void gcClueModel::Build(const gcCells* gridCells, int32_t gridColumns, int32_t gridRows) {
    Clear();
    // The pointer is kept, not a copy, so cells opened later are seen without rebuilding. The
    // lines are resized before BuildLine runs because LineOf indexes them unchecked.
    cells = gridCells;
    columns = std::max(gridColumns, 0);
    rows = std::max(gridRows, 0);
    rowLines.resize(static_cast<size_t>(rows));
    columnLines.resize(static_cast<size_t>(columns));
    for (int32_t r = 0; r < rows; ++r) BuildLine({true, r});
    for (int32_t c = 0; c < columns; ++c) BuildLine({false, c});
}

// Scans once, starting a run at the first filled cell after a gap and stretching its end with each
// filled cell that follows. Filled cells at 1, 2 and 4 give a run 1 to 2 of length 2 and a run 4
// to 4 of length 1. A null cell breaks a run as an empty one does.
void gcClueModel::BuildLine(Axis axis) {
    Line& line = LineOf(axis);
    bool inRun = false;
    for (int32_t i = 0; i < Extent(axis); ++i) {
        const gcElement* cell = At(axis, i);
        if (cell == nullptr || !cell->IsFilled()) {
            inRun = false;
            continue;
        }
        if (!inRun) {
            gcClueRun run;
            run.startColumn = run.endColumn = axis.across ? i : axis.index;
            run.startRow = run.endRow = axis.across ? axis.index : i;
            line.push_back(std::move(run));
            inRun = true;
        } else {
            (axis.across ? line.back().endColumn : line.back().endRow) += 1;
        }
        line.back().length += 1;
    }
    // A line with no filled cells still gets one run, of length 0 but spanning the line, so its
    // clue can be crossed and Contains can find an undone cell on it.
    if (!line.empty()) return;
    gcClueRun empty;
    empty.startColumn = axis.across ? 0 : axis.index;
    empty.startRow = axis.across ? axis.index : 0;
    empty.endColumn = axis.across ? columns - 1 : axis.index;
    empty.endRow = axis.across ? axis.index : rows - 1;
    line.push_back(std::move(empty));
}

// With filled cells in the span, only those must be opened; unopened empty cells between them do
// not matter. Null cells are not counted, so they keep a span without filled cells from being
// done.
bool gcClueModel::SpanDone(Axis axis, int32_t from, int32_t to) const {
    int32_t filled = 0;
    int32_t openedCount = 0;
    for (int32_t i = from; i <= to; ++i) {
        const gcElement* cell = At(axis, i);
        if (cell == nullptr) continue;
        if (cell->IsFilled()) {
            if (cell->opened == 0) return false;
            ++filled;
        }
        if (cell->opened != 0) ++openedCount;
    }
    // A span without filled cells is known only once every cell of it has been opened.
    return filled > 0 || openedCount == to - from + 1;
}

// Counts unopened cells in a stretch and closes it at each opened cell. An opened empty cell ends
// it at full size; an opened filled cell costs one cell on both sides.
int32_t gcClueModel::LongestFreeGap(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) const {
    int32_t best = 0;
    int32_t stretch = 0;
    for (int32_t r = startRow; r <= endRow; ++r) {
        for (int32_t c = startColumn; c <= endColumn; ++c) {
            const gcElement* cell = At(c, r);
            if (cell == nullptr) continue;
            if (cell->opened == 0) {
                stretch += 1;
            } else if (cell->IsFilled()) {
                // The cell next to an opened filled cell cannot start or end another run.
                best = std::max(best, stretch - 1);
                // Starting at -1 absorbs the separating cell after the filled one. Three unopened,
                // one opened filled, then two unopened cells give 3 - 1 = 2 before and -1 + 2 = 1
                // after, so the result is 2.
                stretch = -1;
            } else {
                best = std::max(best, stretch);
                stretch = 0;
            }
        }
    }
    return std::max(best, stretch);
}

// True when at least one side of the run has no room for another run of the same length, leaving
// one separating cell. In a line of 10, a run 2 to 4 leaves 6 to 9 after it, which may hold 3, but
// only 0 to 0 before it, which cannot, so it is placed.
bool gcClueModel::RunPlaced(Axis axis, const gcClueRun& run) const {
    const int32_t length = run.length;
    const int32_t afterFrom = RunStart(axis, run) + length + 1;
    const int32_t afterTo = Extent(axis) - 1;
    const int32_t beforeFrom = 0;
    const int32_t beforeTo = RunEnd(axis, run) - length - 1;
    auto gap = [&](int32_t from, int32_t to) {
        return axis.across ? LongestFreeGap(from, axis.index, to, axis.index)
                           : LongestFreeGap(axis.index, from, axis.index, to);
    };
    if (afterFrom > afterTo || gap(afterFrom, afterTo) < length) return true;
    return beforeFrom > beforeTo || gap(beforeFrom, beforeTo) < length;
}

// A tie clears the flag and a longer run sets it again: lengths 3, 3, 5 give the 5, while 3, 5, 5
// give null. The pointer refers into the line and lasts until the line is rebuilt or cleared.
const gcClueRun* gcClueModel::UniqueLongest(Axis axis) const {
    const Line& line = LineOf(axis);
    const gcClueRun* longest = nullptr;
    bool unique = false;
    for (const gcClueRun& run : line) {
        if (longest == nullptr || run.length > longest->length) {
            longest = &run;
            unique = true;
        } else if (run.length == longest->length) {
            unique = false;
        }
    }
    return unique ? longest : nullptr;
}

bool gcClueModel::CrossLine(Axis axis) {
    Line& line = LineOf(axis);
    if (SpanDone(axis, 0, Extent(axis) - 1)) {
        for (gcClueRun& run : line) run.CrossOut();
        // Must stay false although clues were crossed: a finished line passes this test on every
        // call, so returning true would keep UpdateCrossOut looping forever.
        return false;
    }
    const gcClueRun* longest = UniqueLongest(axis);
    const size_t n = line.size();
    bool crossedOne = false;
    for (size_t i = 0; i < n; ++i) {
        gcClueRun& run = line[i];
        // Skipping crossed runs makes the repetition end, since each pass that returns true has
        // crossed at least one more.
        if (run.crossed != 0 || !SpanDone(axis, RunStart(axis, run), RunEnd(axis, run))) continue;
        const bool placed = RunPlaced(axis, run);
        const bool hasBefore = i > 0;
        const bool hasAfter = i + 1 < n;
        // A finished run can be matched to its clue if its length is the line's unique longest, if
        // a neighbouring clue is already crossed, or if it is placed and is either first or last
        // in the line or longer than a neighbour.
        const bool known = &run == longest || (i == 0 && placed) || (i == n - 1 && placed) ||
                           (hasBefore && line[i - 1].crossed != 0) || (hasAfter && line[i + 1].crossed != 0) ||
                           (hasBefore && line[i - 1].length < run.length && placed) ||
                           (hasAfter && line[i + 1].length < run.length && placed);
        if (!known) continue;
        run.CrossOut();
        crossedOne = true;
    }
    return crossedOne;
}

// Repeats because a crossed clue can make its neighbour known. When the last of three is crossed,
// the middle one was already visited in that pass and has to wait for the next.
void gcClueModel::UpdateCrossOut(int32_t row, int32_t column) {
    if (row < 0 || column < 0 || row >= rows || column >= columns) return;
    bool again = true;
    while (again) {
        again = CrossLine({true, row});
        // CrossLine stands on the left of the || so that the column is processed even when the row
        // has already asked for another pass.
        again = CrossLine({false, column}) || again;
    }
}

void gcClueModel::OnUndo(const gcCells* undone) {
    if (undone == nullptr) return;
    for (const gcElement* cell : *undone) {
        if (cell == nullptr || cell->row < 0 || cell->column < 0 || cell->row >= rows || cell->column >= columns) continue;
        // Only the cell's own row and column hold runs through it.
        for (Line* line : {&rowLines[static_cast<size_t>(cell->row)], &columnLines[static_cast<size_t>(cell->column)]}) {
            for (gcClueRun& run : *line) {
                if (run.crossed != 0 && run.Contains(*cell)) run.Uncross();
            }
        }
    }
}

bool gcClueModel::IsRowSpanDone(int32_t row, int32_t from, int32_t to) const { return SpanDone({true, row}, from, to); }
bool gcClueModel::IsColumnSpanDone(int32_t column, int32_t from, int32_t to) const {
    return SpanDone({false, column}, from, to);
}
bool gcClueModel::IsRowRunPlaced(const gcClueRun& run) const { return RunPlaced({true, run.startRow}, run); }
bool gcClueModel::IsColumnRunPlaced(const gcClueRun& run) const { return RunPlaced({false, run.startColumn}, run); }
const gcClueRun* gcClueModel::UniqueLongestRowRun(int32_t row) const {
    // The bounds are checked here because UniqueLongest indexes the line directly.
    return row >= 0 && row < rows ? UniqueLongest({true, row}) : nullptr;
}
const gcClueRun* gcClueModel::UniqueLongestColumnRun(int32_t column) const {
    return column >= 0 && column < columns ? UniqueLongest({false, column}) : nullptr;
}
