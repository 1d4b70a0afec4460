#pragma once
#include <cstdint>

// How every quad of the engine is laid out: vertex 0 upper left at the local origin, then
// clockwise (1 upper right, 2 lower right, 3 lower left).
namespace QOR {
// The two triangles of a quad. One array for every quad and sprite; meshes point at it and
// never free it.
inline constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
inline constexpr int32_t kQuadIndexCount = 6;
inline constexpr int32_t kQuadVertexCount = 4;

// Where hot spots 0..8 (rows from the upper left) put the anchor, as fractions of width and height.
struct QuadHotSpot {
    float x, y;
};
inline constexpr QuadHotSpot kQuadHotSpots[9] = {{0.0f, 0.0f}, {0.5f, 0.0f}, {1.0f, 0.0f},
                                                 {0.0f, 0.5f}, {0.5f, 0.5f}, {1.0f, 0.5f},
                                                 {0.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}};
}  // namespace QOR
