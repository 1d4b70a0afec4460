#pragma once
#include <cstdint>
#include <memory>

#include "engine/graphics/QC_MESH.h"
#include "engine/graphics/QS_TEXTURE_REGION.h"

// A textured rectangle: vertex 0 upper left at the local origin, 1 upper right, 2 lower right,
// 3 lower left, drawn with the shared indices 0, 1, 2, 0, 2, 3. Its UV rectangle says where in
// the texture the picture lies; a rotated picture is stored turned by 90 degrees.
class QCQuad : public QC_MESH {
public:
    static constexpr uint32_t kDefaultState = 0x2432;

    QCQuad();
    QCQuad(QS_TEXTURE* texture, QS_TRANSFORM3* transform);
    // A copy has vertices of its own and, when the source owned its transform, its own copy of it.
    QCQuad(const QCQuad& source);
    QCQuad& operator=(const QCQuad& source);
    ~QCQuad() = default;

    // Zeroed vertices, pointed at by the mesh together with the shared indices.
    void CreateVertices();
    using QC_MESH::SetTexture;
    // The whole texture at its pixel size; -1 for no texture, else 1.
    int32_t SetTexture(QS_TEXTURE* texture, QS_TRANSFORM3* transform);
    // -1 (nothing changed) without region or texture; else takes the picture and sizes the quad.
    int32_t SetTextureRegion(const QS_TEXTURE_REGION* region, QS_TRANSFORM3* transform);
    // A given transform is used, never owned; null makes and owns a fresh one. The quad's own
    // transform given back is kept as it is.
    void SetTransform(QS_TRANSFORM3* transform);
    // Shows frame `index` of a horizontal strip of `frameCount` frames inside the UV rectangle.
    void SetStripFrame(int32_t frameCount, int32_t unused, int32_t index, int32_t unusedToo);
    // One texel per pixel from the UV rectangle's origin.
    void MapTexelsToSize();
    // The anchor at hot spot 0..8 (rows from the upper left) plus an offset.
    void SetHotSpot(int32_t hotSpot, float dx, float dy);
    // Draws the part (left, top)-(right, bottom), as fractions of the UV rectangle, at (x, y)
    // with a size of width x height.
    void DrawRegion(float x, float y, float left, float top, float right, float bottom, int32_t width,
                    int32_t height);

    QS_VERTEX quadVertices[4];
    bool ownsTransform = false;
    float uvLeft = 0.0f;
    float uvTop = 0.0f;
    float uvRight = 1.0f;
    float uvBottom = 1.0f;
    bool rotated = false;

private:
    void MapCorners(float left, float top, float right, float bottom);

    std::unique_ptr<QS_TRANSFORM3> ownedTransform;
};
