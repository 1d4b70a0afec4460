/*
 * Keeps a clue's crossed state in step with its optional mark, and tests whether a cell lies on
 * the run.
 */
#include "game/gameplay/gcClueRun.h"

#include <cstdlib>

#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcStartAnimation.h"

void gcClueRun::CrossOut() {
    // Returning early keeps a repeated call from restarting the mark.
    if (crossed != 0) return;
    crossed = 1;
    if (mark) gcStartAnimation(*mark);
}

void gcClueRun::Uncross() {
    crossed = 0;
    if (mark) mark->playing = 0;
}

// Steps from start to end by the sign of the difference. Columns 2 to 5 on row 4 take 3 steps and
// test 4 cells; a single-cell run takes none and tests one.
bool gcClueRun::Contains(const gcElement& cell) const {
    const int32_t dx = endColumn - startColumn;
    const int32_t dy = endRow - startRow;
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const int32_t stepColumn = horizontal ? (dx > 0) - (dx < 0) : 0;
    const int32_t stepRow = horizontal ? 0 : (dy > 0) - (dy < 0);
    const int32_t steps = horizontal ? std::abs(dx) : std::abs(dy);
    for (int32_t i = 0; i <= steps; ++i) {
        if (cell.column == startColumn + i * stepColumn && cell.row == startRow + i * stepRow) return true;
    }
    return false;
}
