// The warm-up of the texture shapes: which shapes it draws, one a call, and that its draws leave
// the picture as it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QORShaderWarmUp.h"
#include "engine/platform/QS_TEXTURE.h"
#include "tests/support/QCHeadlessEngine.h"

namespace {
// Two triangles that share the diagonal from corner 0 to corner 2.
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// Draws a 300 by 200 rectangle showing the whole texture. The top byte of the colour is its alpha,
// so the default is opaque.
void Quad(QCRenderer& renderer, QS_TEXTURE* texture, uint32_t word, uint32_t colour = 0xFFFFFFFF) {
    const QS_VERTEX quad[4] = {{100, 100, 0, 0, 0, 0, colour, 0, 0},
                               {400, 100, 0, 0, 0, 0, colour, 1, 0},
                               {400, 300, 0, 0, 0, 0, colour, 1, 1},
                               {100, 300, 0, 0, 0, 0, colour, 0, 1}};
    renderer.Draw(quad, texture, &word, 4, kQuadIndices, 6);
}

// Bit 0 stands for the width and bit 1 for the height: 1024 x 768 gives 1, 1100 x 64 gives 2, and
// 808 x 136 gives 0. A side of 1 counts as a power of two, so 1 x 1 gives 3.
TEST(ShaderWarmUp, TheShapeOfATextureIsWhetherEachSideIsAPowerOfTwo) {
    struct Case {
        int32_t width, height, shape;
    };
    for (const Case& c : std::vector<Case>{{808, 136, 0}, {1024, 768, 1}, {1100, 64, 2}, {2, 2, 3}, {1, 1, 3}, {3, 1, 2}})
        EXPECT_EQ(QOR::TextureShape(c.width, c.height), c.shape) << c.width << " x " << c.height;
}

TEST(ShaderWarmUp, DrawsEachShapeNotDrawnYetWithTheQuadsWordOneACallThenNothing) {
    QCRenderer renderer;
    auto owned = std::make_unique<QCRecordingDevice>();
    // The reference is taken before the move, because the pointer is empty once the renderer owns
    // the device.
    QCRecordingDevice& device = *owned;
    ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::move(owned)), 1);
    QS_TEXTURE* screen = renderer.CreateTexture(1024, 768);
    QS_TEXTURE* added = renderer.CreateTexture(808, 136);
    const size_t texturesBefore = renderer.TextureCount();
    std::vector<int32_t> made;
    // Set only after the two textures above exist, so the list holds just the shapes of textures
    // made by the warm-up.
    device.onCreateTexture = [&](int32_t width, int32_t height) { made.push_back(QOR::TextureShape(width, height)); };

    ASSERT_EQ(renderer.BeginFrame(), 1);
    Quad(renderer, screen, QCRenderer::kQuadState);
    // Another word builds other shaders: it leaves the shape to the warm-up.
    Quad(renderer, added, QCRenderer::kQuadState | 0x4);
    // Only the 1024 x 768 texture, shape 1, was drawn with the quad's word; shape 0 is still open.
    EXPECT_EQ(renderer.ShapesDrawn(), 1u << 1);
    // Sends the test's own quads to the device first, so that after the clear the batches are the
    // warm-up's alone.
    renderer.Flush();
    device.batches.clear();
    for (int call = 0; call < 3; ++call) EXPECT_TRUE(QOR::WarmUpNextTextureShape(renderer)) << call;
    EXPECT_FALSE(QOR::WarmUpNextTextureShape(renderer));
    renderer.EndFrame();

    // The shapes still open come in rising order, and with shape 1 they fill bits 0 to 3, which is
    // 0xF.
    EXPECT_EQ(made, (std::vector<int32_t>{0, 2, 3}));
    EXPECT_EQ(renderer.ShapesDrawn(), 0xFu);
    ASSERT_EQ(device.batches.size(), 3u);
    for (const QCRecordingDevice::Batch& batch : device.batches) {
        // Three corners at one point make a triangle without area, which covers no pixel, and the
        // zero alpha guards the picture a second time.
        ASSERT_EQ(batch.vertices.size(), 3u);
        for (const QS_VERTEX& corner : batch.vertices) {
            EXPECT_EQ(corner.x, batch.vertices[0].x);
            EXPECT_EQ(corner.y, batch.vertices[0].y);
            EXPECT_EQ(corner.colour >> 24, 0u) << "transparent";
        }
    }
    EXPECT_EQ(renderer.TextureCount(), texturesBefore) << "its textures go again";
}

// Pictures of white texels' alphas are rare: their shapes are warmed only once one is made, with a
// texture of that kind.
TEST(ShaderWarmUp, WarmsTheWhiteAlphaShapesOfTheTexturesMade) {
    QCRenderer renderer;
    auto owned = std::make_unique<QCRecordingDevice>();
    QCRecordingDevice& device = *owned;
    ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::move(owned)), 1);
    // An assertion that fails in here leaves only the lambda, and the test goes on.
    const auto warmAll = [&] {
        ASSERT_EQ(renderer.BeginFrame(), 1);
        while (QOR::WarmUpNextTextureShape(renderer)) {
        }
        renderer.EndFrame();
    };
    warmAll();
    EXPECT_EQ(renderer.ShapesDrawn(), QOR::kRgbaShapes);
    EXPECT_TRUE(device.whiteAlphaTextures.empty());

    QS_IMAGE font;
    font.width = 512;
    font.height = 64;
    // Every byte is 0xFF, so every texel is white.
    font.rgba.assign(static_cast<size_t>(font.width * font.height) * 4, 0xFF);
    QS_TEXTURE* made = renderer.CreateTextureFromImage(font);
    ASSERT_TRUE(made->whiteAlpha);
    // Counted after the font is made, so the difference below is only what the warm-up adds.
    const size_t before = device.whiteAlphaTextures.size();
    warmAll();
    // 512 and 64 are both powers of two, which gives 3, and the white alpha adds 4.
    EXPECT_EQ(QOR::TextureShape(512, 64, true), 7);
    EXPECT_EQ(renderer.ShapesDrawn(), QOR::kRgbaShapes | 1u << 7);
    EXPECT_EQ(device.whiteAlphaTextures.size(), before + 1) << "drawn with a texture of white alphas";
}

// Draws the same two quads in two frames, the second with the whole warm-up after them, and
// compares the pixels read back.
TEST(ShaderWarmUp, LeavesThePictureAsItWas) {
    QOR::Test::UseHeadlessDrivers();
    QCHeadlessEngine engine("warm-up");
    engine.Settings().updateCap = 0;
    engine.Settings().drawCap = 0;
    bool warmUp = false;
    QS_IMAGE frame;
    QS_IMAGE picture;
    picture.width = picture.height = 4;
    picture.rgba.assign(4 * 4 * 4, 0xC0);
    QS_TEXTURE* texture = QOR::gRenderer->CreateTextureFromImage(picture);
    ASSERT_NE(texture, nullptr);
    engine.onDraw = [&] {
        Quad(*QOR::gRenderer, texture, QCRenderer::kQuadState, 0xFF336699);
        Quad(*QOR::gRenderer, nullptr, 0x2032, 0x80FF0000);
        if (warmUp)
            while (QOR::WarmUpNextTextureShape(*QOR::gRenderer)) {
            }
        // Read inside the draw callback and after the warm-up, so anything it had painted would be
        // in the picture.
        ASSERT_TRUE(QOR::gRenderer->ReadBackBuffer(frame));
    };
    ASSERT_EQ(engine.StepFrames(1), 1);
    // A copy, because the second frame is read into the same image.
    const QS_IMAGE cold = frame;
    warmUp = true;
    QOR::gRenderer->RedrawNextFrame();
    ASSERT_EQ(engine.StepFrames(1), 1);
    // Shows that the warm-up really ran; without this, equal pictures would prove nothing.
    EXPECT_EQ(QOR::gRenderer->ShapesDrawn(), 0xFu);
    EXPECT_EQ(frame.rgba, cold.rgba);
    QOR::gRenderer->ReleaseTexture(texture);
}
}  // namespace
