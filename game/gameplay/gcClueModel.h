#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/gListener.h"
#include "game/gameplay/gcClueRun.h"
#include "game/gameplay/gcGameEvents.h"

class QCEventDispatcher;

// The clue numbers of every row and column, computed from the cells, and the crossing-out of
// the clues whose runs the player can know to be complete. It hears the cell and undo events
// from the moment it is built.
class gcClueModel : public gListener {
public:
    using Line = std::vector<gcClueRun>;

    explicit gcClueModel(QCEventDispatcher& dispatcher);

    // The runs of every line of a row-major grid of exactly columns x rows cells.
    void Build(const gcCells* cells, int32_t columns, int32_t rows);
    void Clear();

    // Crosses what the opening of the cell at (row, column) lets the player know.
    void UpdateCrossOut(int32_t row, int32_t column);
    // Uncrosses the clues whose runs hold an undone cell.
    void OnUndo(const gcCells* cells);

    bool IsRowSpanDone(int32_t row, int32_t from, int32_t to) const;
    bool IsColumnSpanDone(int32_t column, int32_t from, int32_t to) const;
    bool IsRowRunPlaced(const gcClueRun& run) const;
    bool IsColumnRunPlaced(const gcClueRun& run) const;
    const gcClueRun* UniqueLongestRowRun(int32_t row) const;
    const gcClueRun* UniqueLongestColumnRun(int32_t column) const;
    // The longest run that could still be placed in the rectangle without touching an opened
    // filled cell.
    int32_t LongestFreeGap(int32_t startColumn, int32_t startRow, int32_t endColumn, int32_t endRow) const;

    std::vector<Line> rowLines;
    std::vector<Line> columnLines;
    int32_t columns = 0;
    int32_t rows = 0;
    const gcCells* cells = nullptr;

private:
    // A row (across) or a column (down), walked by position along it.
    struct Axis {
        bool across;
        int32_t index;
    };

    void OnCellOpened(gcElement* cell);
    const gcElement* At(int32_t column, int32_t row) const;
    const gcElement* At(Axis axis, int32_t position) const;
    int32_t Extent(Axis axis) const { return axis.across ? columns : rows; }
    Line& LineOf(Axis axis) { return axis.across ? rowLines[axis.index] : columnLines[axis.index]; }
    const Line& LineOf(Axis axis) const { return axis.across ? rowLines[axis.index] : columnLines[axis.index]; }
    static int32_t RunStart(Axis axis, const gcClueRun& run) { return axis.across ? run.startColumn : run.startRow; }
    static int32_t RunEnd(Axis axis, const gcClueRun& run) { return axis.across ? run.endColumn : run.endRow; }

    void BuildLine(Axis axis);
    bool SpanDone(Axis axis, int32_t from, int32_t to) const;
    bool RunPlaced(Axis axis, const gcClueRun& run) const;
    const gcClueRun* UniqueLongest(Axis axis) const;
    // True when a clue was crossed by one of the per-clue rules.
    bool CrossLine(Axis axis);
};
