#include "engine/platform/QORShaderWarmUp.h"

#include "engine/core/QS_VERTEX.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_TEXTURE.h"

namespace QOR {
namespace {
// The smallest sides of each shape: 3 is no power of two, 1 is.
int32_t Side(bool powerOfTwo) { return powerOfTwo ? 1 : 3; }
}  // namespace

bool WarmUpNextTextureShape(QCRenderer& renderer) {
    const uint32_t drawn = renderer.ShapesDrawn();
    int32_t shape = 0;
    while (shape < kTextureShapes && (drawn & (1u << shape)) != 0) ++shape;
    if (shape == kTextureShapes) return false;
    QS_TEXTURE* texture = renderer.CreateTexture(Side((shape & 1) != 0), Side((shape & 2) != 0));
    if (texture == nullptr) return false;
    // Three equal corners: no area, and transparent besides.
    static constexpr QS_VERTEX kCorners[3] = {};
    static constexpr uint16_t kIndices[3] = {0, 1, 2};
    const uint32_t word = QCRenderer::kQuadState;
    renderer.Draw(kCorners, texture, &word, 3, kIndices, 3);
    renderer.ReleaseTexture(texture);
    return (renderer.ShapesDrawn() & (1u << shape)) != 0;
}
}  // namespace QOR
