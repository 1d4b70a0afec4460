#pragma once
#include <cstdint>

// The vertex of every mesh: position, normal (unused by the 2D pipeline), an A8R8G8B8 colour
// word (bytes B, G, R, A in memory) and one pair of texture coordinates.
struct QS_VERTEX {
    float x, y, z;
    float nx, ny, nz;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(QS_VERTEX) == 36);

// The vertex of a point sprite: position, size in output pixels and an A8R8G8B8 colour.
struct QS_POINT_VERTEX {
    float x, y, z;
    float size;
    uint32_t colour;
};
static_assert(sizeof(QS_POINT_VERTEX) == 20);

// A record that begins with its point vertex and links to the next one; the particle lists are
// drawn straight from such chains.
struct QS_POINT_LINK {
    QS_POINT_VERTEX point;
    QS_POINT_LINK* next;
};
