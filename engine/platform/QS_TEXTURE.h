#pragma once
#include <cstdint>

// A texture of the renderer. `handle` is the device's name for it, 0 until the main thread has
// uploaded it; width and height are known from creation on.
struct QS_TEXTURE {
    uint32_t handle = 0;
    int32_t width = 0;
    int32_t height = 0;
    // Every texel is white: the device holds the alpha alone, a quarter of the memory.
    bool whiteAlpha = false;
};

namespace QOR {
// The shapes of RGBA textures.
constexpr uint32_t kRgbaShapes = 0xF;
// The shapes of texture a software renderer builds shaders for apiece (QORShaderWarmUp.h): bit 0
// for a width that is a power of two, bit 1 for such a height, bit 2 for white texels' alphas.
constexpr int32_t TextureShape(int32_t width, int32_t height, bool whiteAlpha = false) {
    auto powerOfTwo = [](int32_t side) { return side > 0 && (side & (side - 1)) == 0; };
    return (powerOfTwo(width) ? 1 : 0) | (powerOfTwo(height) ? 2 : 0) | (whiteAlpha ? 4 : 0);
}
}  // namespace QOR
