/*
 * Gives widgets shared access to input state, callbacks and textured quads. The quad functions
 * rely on one vertex order: 0 upper left, 1 upper right, 2 lower right, 3 lower left. Textures are
 * put on by MakeQuad or GiveQuadTexture and given back by ReleaseQuadTexture.
 */
#include "engine/gui/QORWidgetSupport.h"

#include "engine/core/QS_DELEGATE.h"
#include "engine/graphics/QCQuad.h"
#include "engine/graphics/QORPictures.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/platform/QCInput.h"

namespace QOR {
uint8_t LeftButtonState() {
    return gInput ? gInput->keys[1] : 0;
}

bool KeyReleasedThisStep(int32_t code) {
    // The range test comes before the array access, so a code outside 0 to 255 simply counts as
    // not released.
    return gInput && code >= 0 && code < 256 && gInput->keys[code] == QCInput::kReleased;
}

void InvokeWidgetRecord(const QS_DELEGATE* record, QC_GUI_OBJECT* widget) {
    if (record) QS_DELEGATE::Invoke(record, reinterpret_cast<intptr_t>(widget));
}

uint8_t AlphaByte(float alpha) {
    if (alpha >= 1.0f) return 255;
    if (alpha <= 0.0f) return 0;
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, where plain truncation would give
    // 127.
    return static_cast<uint8_t>(alpha * 255.0f + 0.5f);
}

void SetVerticesAlpha(QS_VERTEX* vertices, int32_t count, float alpha) {
    if (!vertices) return;
    const uint32_t a = uint32_t(AlphaByte(alpha)) << 24;
    // The mask keeps the three colour bytes and clears the old alpha: 0xFF204060 at alpha 0
    // becomes 0x00204060.
    for (int32_t i = 0; i < count; ++i) vertices[i].colour = (vertices[i].colour & 0x00FFFFFFu) | a;
}

void SetQuadAlpha(QCQuad& quad, float alpha) {
    SetVerticesAlpha(quad.quadVertices, 4, alpha);
}

void SetQuadColour(QCQuad& quad, uint32_t argb) {
    SetVertexColours(quad.quadVertices, 4, argb);
}

float QuadWidth(const QCQuad& quad) {
    return quad.quadVertices[1].x - quad.quadVertices[0].x;
}

float QuadHeight(const QCQuad& quad) {
    return quad.quadVertices[3].y - quad.quadVertices[0].y;
}

void SetQuadSize(QCQuad& quad, float w, float h) {
    QS_VERTEX* v = quad.quadVertices;
    v[1].x = v[2].x = v[0].x + w;
    v[2].y = v[3].y = v[0].y + h;
    v[1].y = v[0].y;
    v[3].x = v[0].x;
}

std::unique_ptr<QCQuad> MakeQuad(QS_TEXTURE* texture, QS_TRANSFORM3* transform) {
    auto quad = std::make_unique<QCQuad>();
    if (texture) {
        quad->SetTexture(texture, transform);
        GiveQuadTexture(*quad, texture);
    } else {
        quad->SetTransform(transform);
    }
    return quad;
}

void GiveQuadTexture(QCQuad& quad, QS_TEXTURE* texture) {
    // The qualified name selects the mesh's setter, not the quad's own one with a transform that
    // MakeQuad calls.
    quad.QC_MESH::SetTexture(texture);
}

void ReleaseQuadTexture(QCQuad& quad) {
    // The reference is given back first, because the next line overwrites the only pointer to it
    // here.
    ReleaseHeldTexture(quad.texture);
    quad.QC_MESH::SetTexture(DefaultTexture());
}
}  // namespace QOR
