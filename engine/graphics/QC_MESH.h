#pragma once
#include <cstdint>

#include "engine/core/QS_VERTEX.h"
#include "engine/graphics/QS_TRANSFORM3.h"
#include "engine/platform/QS_TEXTURE.h"

// What every drawn thing hands to the renderer: vertices and 16-bit indices (owned by the
// object that embeds the mesh), a texture, a render-state word and the transform that places it.
struct QC_MESH {
    QS_VERTEX* vertices = nullptr;
    int32_t vertexCount = 0;
    const uint16_t* indices = nullptr;
    int32_t indexCount = 0;
    QS_TEXTURE* texture = nullptr;
    uint32_t state = 0;
    QS_TRANSFORM3* transform = nullptr;

    // -1 without vertices; else sets the texture and the textured bit to match; 1.
    int32_t SetTexture(QS_TEXTURE* newTexture);
    // Sets the model matrix from the world transform (when there is a transform) and draws.
    void Draw() const;
    // Draws once at a position, angle and scale (sy 0: sx) from the transform alone, leaving the
    // transform as it was but for position z 0 and scale z 1. Needs a transform.
    void DrawAt(float x, float y, float angle, float sx, float sy);
};

namespace QOR {
void SetVertexColours(QS_VERTEX* vertices, int32_t count, uint32_t argb);
}  // namespace QOR
