#pragma once
#include <cstdint>
#include <memory>

#include "engine/graphics/G_ANIMATION.h"

class gcElement;

// One clue number: a run of filled cells of the solution in a row or a column, inclusive of
// both ends. A line without filled cells has a single run of length 0 spanning the line.
class gcClueRun {
public:
    // Crossed from now on, its mark playing (already crossed: nothing).
    void CrossOut();
    // Open again; the mark stops.
    void Uncross();
    // The cell lies on the run (walked along the longer axis, ties horizontal).
    bool Contains(const gcElement& cell) const;

    int32_t startColumn = 0;
    int32_t startRow = 0;
    int32_t endColumn = 0;
    int32_t endRow = 0;
    int32_t length = 0;
    // A copy of the panel's, placed at the number by the layout; none before it, so computing
    // the clues makes no pictures.
    std::unique_ptr<G_ANIMATION> mark;
    uint8_t crossed = 0;
    // Where the panel draws the number, on the logical screen (set by the panel's layout).
    int32_t numberX = 0;
    int32_t numberY = 0;
};
