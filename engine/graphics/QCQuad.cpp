/*
 * Keeps four vertices in step with a texture region, a size and a transform, and hands them to the
 * mesh for drawing. SetTextureRegion stores the UV rectangle and sizes the quad; the strip, texel
 * and region methods then derive new vertex coordinates from that stored rectangle and leave it
 * unchanged, so repeated calls do not add up. Hot spots are worked out from the current vertex
 * positions, so the size has to be set before the hot spot. The transform is either borrowed from
 * the caller or owned by the quad, and SetTransform switches between the two.
 */
#include "engine/graphics/QCQuad.h"

#include <cstring>

#include "engine/graphics/QORQuadLayout.h"

QCQuad::QCQuad() {
    state = kDefaultState;
    CreateVertices();
}

QCQuad::QCQuad(QS_TEXTURE* newTexture, QS_TRANSFORM3* newTransform) : QCQuad() {
    SetTexture(newTexture, newTransform);
}

QCQuad::QCQuad(const QCQuad& source) : QC_MESH(source) {
    *this = source;
}

QCQuad& QCQuad::operator=(const QCQuad& source) {
    if (this == &source) {
        return *this;
    }
    QC_MESH::operator=(source);
    std::memcpy(quadVertices, source.quadVertices, sizeof quadVertices);
    // Set again after the base assignment, because the mesh must point at this object's own array
    // and not at the source's, which may be gone before the copy is drawn.
    vertices = quadVertices;
    indices = QOR::kQuadIndices;
    uvLeft = source.uvLeft;
    uvTop = source.uvTop;
    uvRight = source.uvRight;
    uvBottom = source.uvBottom;
    rotated = source.rotated;
    ownsTransform = source.ownsTransform;
    // The mesh's transform pointer has to follow the new copy below; otherwise both quads would
    // move together and one could be left with a freed transform.
    ownedTransform = source.ownsTransform ? std::make_unique<QS_TRANSFORM3>(*source.ownedTransform) : nullptr;
    if (ownsTransform) {
        transform = ownedTransform.get();
    }
    return *this;
}

void QCQuad::CreateVertices() {
    std::memset(quadVertices, 0, sizeof quadVertices);
    vertices = quadVertices;
    vertexCount = QOR::kQuadVertexCount;
    indices = QOR::kQuadIndices;
    indexCount = QOR::kQuadIndexCount;
}

int32_t QCQuad::SetTexture(QS_TEXTURE* newTexture, QS_TRANSFORM3* newTransform) {
    if (newTexture == nullptr) {
        return -1;
    }
    QS_TEXTURE_REGION region;
    // Only texture and size are filled in; the UV rectangle and the rotation come from the
    // region's defaults.
    region.texture = newTexture;
    region.width = static_cast<float>(newTexture->width);
    region.height = static_cast<float>(newTexture->height);
    SetTextureRegion(&region, newTransform);
    return 1;
}

// Vertices 0 to 3 take the corners in order. In a rotated picture the quad's x runs up the texture
// and its y runs to the right, so vertex 0, the upper left, reads the texture's left bottom
// corner.
void QCQuad::MapCorners(float left, float top, float right, float bottom) {
    const float corners[2][4][2] = {
        {{left, top}, {right, top}, {right, bottom}, {left, bottom}},
        {{left, bottom}, {left, top}, {right, top}, {right, bottom}},
    };
    for (int i = 0; i < 4; ++i) {
        quadVertices[i].u = corners[rotated ? 1 : 0][i][0];
        quadVertices[i].v = corners[rotated ? 1 : 0][i][1];
    }
}

int32_t QCQuad::SetTextureRegion(const QS_TEXTURE_REGION* region, QS_TRANSFORM3* newTransform) {
    if (region == nullptr || region->texture == nullptr) {
        return -1;
    }
    texture = region->texture;
    rotated = region->rotated;
    uvLeft = region->left;
    uvTop = region->top;
    uvRight = region->right;
    uvBottom = region->bottom;
    SetTransform(newTransform);
    // Sizes are measured from vertex 0, which stays where it is.
    quadVertices[1].x = quadVertices[2].x = quadVertices[0].x + region->width;
    quadVertices[2].y = quadVertices[3].y = quadVertices[0].y + region->height;
    MapCorners(uvLeft, uvTop, uvRight, uvBottom);
    // Puts all vertices back to opaque white, so a tint has to be applied after the region is set.
    QOR::SetVertexColours(quadVertices, 4, 0xFFFFFFFF);
    return 1;
}

void QCQuad::SetTransform(QS_TRANSFORM3* newTransform) {
    // The quad's own transform handed back stays the quad's: freeing it would leave the quad
    // pointing at nothing.
    if (newTransform != nullptr && newTransform == ownedTransform.get()) {
        return;
    }
    // Null reaches this point even when the quad already owns a transform: the old one is freed
    // with its position, scale and anchor, and a fresh one takes its place.
    ownedTransform.reset();
    ownsTransform = newTransform == nullptr;
    if (ownsTransform) {
        ownedTransform = std::make_unique<QS_TRANSFORM3>();
        transform = ownedTransform.get();
    } else {
        transform = newTransform;
    }
}

void QCQuad::SetStripFrame(int32_t frameCount, int32_t, int32_t index, int32_t) {
    if (frameCount <= 0) {
        return;
    }
    // Frame 2 of 4 over a UV width of 1 is column 2, from 0.5 to 0.75. An index past the strip
    // moves down by whole UV heights: 5 of 4 is column 1, row 1.
    const int32_t column = index % frameCount;
    const int32_t row = index / frameCount;
    const float n = static_cast<float>(frameCount);
    const float u = uvRight - uvLeft;
    const float v = uvBottom - uvTop;
    if (!rotated) {
        const float left = uvLeft + u * static_cast<float>(column) / n;
        const float top = uvTop + v * static_cast<float>(row);
        MapCorners(left, top, left + u / n, top + v);
        return;
    }
    // Columns run up the texture here, so they count from the bottom: frame 2 of 4 spans v from
    // 0.5 at the quad's left side to 0.25 at its right.
    quadVertices[0].u = quadVertices[1].u = uvLeft + u * static_cast<float>(row);
    quadVertices[2].u = quadVertices[3].u = uvLeft + u * static_cast<float>(row + 1);
    quadVertices[1].v = quadVertices[2].v = uvTop + v * (1.0f - static_cast<float>(column + 1) / n);
    quadVertices[0].v = quadVertices[3].v = uvTop + v * (1.0f - static_cast<float>(column) / n);
}

void QCQuad::MapTexelsToSize() {
    if (texture == nullptr || texture->width <= 0 || texture->height <= 0) {
        return;
    }
    // The size is cut to whole pixels first. Over a full UV rectangle, a quad 128 wide on a
    // texture 256 wide ends at u 0.5, and one 512 wide ends at 2.
    const float w = static_cast<float>(static_cast<int32_t>(quadVertices[1].x - quadVertices[0].x));
    const float h = static_cast<float>(static_cast<int32_t>(quadVertices[3].y - quadVertices[0].y));
    const float fx = w / static_cast<float>(texture->width);
    const float fy = h / static_cast<float>(texture->height);
    const float u = uvRight - uvLeft;
    const float v = uvBottom - uvTop;
    if (!rotated) {
        quadVertices[0].u = quadVertices[3].u = uvLeft;
        quadVertices[0].v = quadVertices[1].v = uvTop;
        quadVertices[1].u = quadVertices[2].u = uvLeft + u * fx;
        quadVertices[2].v = quadVertices[3].v = uvTop + v * fy;
        return;
    }
    quadVertices[0].u = quadVertices[1].u = uvLeft;
    // The texture's u follows the quad's height here and its v the width, so the two factors
    // change places.
    quadVertices[2].u = quadVertices[3].u = uvLeft + u * fy;
    quadVertices[1].v = quadVertices[2].v = uvTop + v * (1.0f - fx);
    quadVertices[0].v = quadVertices[3].v = uvBottom;
}

void QCQuad::SetHotSpot(int32_t hotSpot, float dx, float dy) {
    if (transform == nullptr || hotSpot < 0 || hotSpot > 8) {
        return;
    }
    // Replaces the anchor rather than adding to it. Hot spot 4 of a 64 x 32 quad with no offset
    // gives 32, 16; after a resize the anchor is stale until this is called again.
    const float w = quadVertices[1].x - quadVertices[0].x;
    const float h = quadVertices[3].y - quadVertices[0].y;
    transform->anchor.x = QOR::kQuadHotSpots[hotSpot].x * w + dx;
    transform->anchor.y = QOR::kQuadHotSpots[hotSpot].y * h + dy;
}

void QCQuad::DrawRegion(float x, float y, float left, float top, float right, float bottom, int32_t width,
                        int32_t height) {
    if (transform == nullptr) {
        SetTransform(nullptr);
    }
    // Written into whichever transform is in use, so a borrowed one moves for its other users too.
    // Position, size, UVs and anchor keep these values after the draw.
    transform->position.x = x;
    transform->position.y = y;
    const float u = uvRight - uvLeft;
    const float v = uvBottom - uvTop;
    if (!rotated) {
        quadVertices[0].u = quadVertices[3].u = uvLeft + u * left;
        quadVertices[1].u = quadVertices[2].u = uvLeft + u * right;
        quadVertices[0].v = quadVertices[1].v = uvTop + v * top;
        quadVertices[2].v = quadVertices[3].v = uvTop + v * bottom;
    } else {
        quadVertices[0].u = quadVertices[1].u = uvLeft + u * top;
        quadVertices[2].u = quadVertices[3].u = uvLeft + u * bottom;
        // The fractions count from the bottom of the texture: left 0.25 and right 0.5 give v 0.75
        // and 0.5.
        quadVertices[1].v = quadVertices[2].v = uvTop + v * (1.0f - right);
        quadVertices[0].v = quadVertices[3].v = uvTop + v * (1.0f - left);
    }
    quadVertices[1].x = quadVertices[2].x = quadVertices[0].x + static_cast<float>(width);
    quadVertices[2].y = quadVertices[3].y = quadVertices[0].y + static_cast<float>(height);
    SetHotSpot(0, 0.0f, 0.0f);
    Draw();
}
