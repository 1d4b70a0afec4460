/*
 * Hands meshes to the global renderer, placed either by their transform's world matrix or, for a
 * single draw, by values written into the transform for a moment. Where a transform exists, the
 * renderer's shared model matrix is set before the draw call. Nothing is drawn while there is no
 * renderer.
 */
#include "engine/graphics/QC_MESH.h"

#include "engine/platform/QCRenderer.h"

namespace {
constexpr uint32_t kTextured = 0x400;
}  // namespace

int32_t QC_MESH::SetTexture(QS_TEXTURE* newTexture) {
    if (vertices == nullptr) {
        return -1;
    }
    texture = newTexture;
    state = newTexture != nullptr ? state | kTextured : state & ~kTextured;
    return 1;
}

void QC_MESH::Draw() const {
    QCRenderer* renderer = QOR::gRenderer;
    if (renderer == nullptr) {
        return;
    }
    // Without a transform the model matrix is left as its last user set it.
    if (transform != nullptr) {
        QS_TRANSFORM3 world;
        transform->GetWorld(world);
        QOR::MatrixIdentity(renderer->model);
        QOR::MatrixFromTransform(renderer->model, world);
    }
    renderer->Draw(vertices, texture, &state, vertexCount, indices, indexCount);
}

void QC_MESH::DrawAt(float x, float y, float angle, float sx, float sy) {
    QCRenderer* renderer = QOR::gRenderer;
    if (transform == nullptr || renderer == nullptr) {
        return;
    }
    QS_TRANSFORM3& t = *transform;
    const QOR::Vector3 position = t.position;
    const QOR::Vector3 rotation = t.rotation;
    const QOR::Vector3 scale = t.scale;
    t.position = {x, y, 0.0f};
    t.rotation = {0.0f, 0.0f, angle};
    // An sy of 0 asks for uniform scale: sx 2 with sy 0 gives {2, 2, 1}.
    t.scale = {sx, sy == 0.0f ? sx : sy, 1.0f};
    QOR::MatrixIdentity(renderer->model);
    QOR::MatrixFromTransform(renderer->model, t);
    renderer->Draw(vertices, texture, &state, vertexCount, indices, indexCount);
    t.position = {position.x, position.y, 0.0f};
    t.rotation = rotation;
    t.scale = {scale.x, scale.y, 1.0f};
}

namespace QOR {
void SetVertexColours(QS_VERTEX* vertices, int32_t count, uint32_t argb) {
    for (int32_t i = 0; i < count; ++i) {
        vertices[i].colour = argb;
    }
}
}  // namespace QOR
