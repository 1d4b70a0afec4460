#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/QS_VERTEX.h"

// Where a font lays one text out while it draws it: the formatted characters, their quads and
// the quads' indices (quad i: 4i, 4i + 1, 4i + 2, 4i, 4i + 2, 4i + 3). The renderer copies what
// it is given at once, so the fonts of one description, drawn one at a time on the main thread,
// share one; it grows to the largest capacity drawn from it and never shrinks.
struct QCTextScratch {
    std::vector<QS_VERTEX> vertices;
    std::vector<uint16_t> indices;
    std::vector<char16_t> text;

    // Room for n characters: 4 (n + 1) vertices, 6 (n + 1) indices, n + 1 text characters.
    void Hold(uint32_t n);
};
