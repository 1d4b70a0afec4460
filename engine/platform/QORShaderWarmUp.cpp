#include "engine/platform/QORShaderWarmUp.h"

#include <bit>
#include <utility>

#include "engine/core/QS_VERTEX.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_IMAGE.h"
#include "engine/platform/QS_TEXTURE.h"

namespace QOR {
namespace {
// The smallest sides of each shape: 3 is no power of two, 1 is.
int32_t Side(bool powerOfTwo) { return powerOfTwo ? 1 : 3; }

// A transparent texture of the shape.
QS_TEXTURE* MakeTexture(QCRenderer& renderer, int32_t shape) {
    const int32_t width = Side((shape & 1) != 0);
    const int32_t height = Side((shape & 2) != 0);
    if ((shape & 4) == 0) return renderer.CreateTexture(width, height);
    QS_IMAGE white;
    white.width = width;
    white.height = height;
    white.rgba.resize(static_cast<size_t>(width * height) * 4, 0xFF);
    for (size_t alpha = 3; alpha < white.rgba.size(); alpha += 4) white.rgba[alpha] = 0;
    return renderer.CreateTextureFromImage(std::move(white));
}
}  // namespace

bool WarmUpNextTextureShape(QCRenderer& renderer) {
    // Every RGBA shape, for the pictures still to come; white alphas are rare, so only the shapes
    // of those made.
    const uint32_t left = (kRgbaShapes | renderer.ShapesMade()) & ~renderer.ShapesDrawn();
    if (left == 0) return false;
    const int32_t shape = std::countr_zero(left);
    QS_TEXTURE* texture = MakeTexture(renderer, shape);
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
