/*
 * Grows the vertex, index and text buffers together, writing the index pattern only for quads that
 * are new.
 */
#include "engine/graphics/QCTextScratch.h"

#include <cstddef>

void QCTextScratch::Hold(uint32_t n) {
    const std::size_t quads = std::size_t(n) + 1;
    // Six indices make one quad, so the index count tells how far all three buffers reach.
    const std::size_t filled = indices.size() / 6;
    if (quads <= filled) return;
    vertices.resize(quads * 4);
    indices.resize(quads * 6);
    for (std::size_t i = filled; i < quads; ++i) {
        const auto first = static_cast<uint16_t>(4 * i);
        uint16_t* out = indices.data() + 6 * i;
        out[0] = first;
        out[1] = static_cast<uint16_t>(first + 1);
        out[2] = static_cast<uint16_t>(first + 2);
        out[3] = first;
        out[4] = static_cast<uint16_t>(first + 2);
        out[5] = static_cast<uint16_t>(first + 3);
    }
    text.resize(quads);
}
