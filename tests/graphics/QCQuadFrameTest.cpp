#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "engine/graphics/QCQuad.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCRenderer.h"

namespace {
// Quads hung under a parent chain, drawn headless and read back.
TEST(QuadFrame, AParentChainPlacesTurnsAndScalesOnScreen) {
    QCAppWindow window;
    ASSERT_EQ(window.Create("quad test"), 1);
    QCRenderer renderer;
    ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, &window), 1);
    std::ifstream file(std::string(QOR_FIXTURES_DIR) + "/platform/quadrants.png", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    QS_TEXTURE* picture = renderer.LoadTextureFromMemory(bytes.data(), bytes.size());
    ASSERT_NE(picture, renderer.defaultTexture);

    // A window at (400, 300) turned a quarter clockwise and doubled; a 4 x 4 picture in it at
    // (10, 0), itself scaled by 4 about its middle: 32 x 32 pixels centred on (400, 320).
    QS_TRANSFORM3 parent;
    parent.position = {400, 300, 0};
    parent.rotation.z = std::numbers::pi_v<float> / 2;
    parent.scale = {2, 2, 1};
    QS_TRANSFORM3 child;
    child.position = {10, 0, 0};
    child.scale = {4, 4, 1};
    child.parent = &parent;
    QCQuad quad(picture, &child);
    quad.state = 0x2402;  // point filter, so each texel stays one colour
    quad.SetHotSpot(4, 0, 0);

    ASSERT_EQ(renderer.BeginFrame(), 1);
    quad.Draw();
    QS_IMAGE frame;
    ASSERT_TRUE(renderer.ReadBackBuffer(frame));
    renderer.EndFrame();
    // Turned clockwise: the picture's upper left (red) is now upper right, its upper right
    // (green) lower right, its lower left (blue) upper left.
    EXPECT_EQ(frame.PixelARGB(408, 312), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(408, 328), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(392, 312), 0xFF0000FFu);
    EXPECT_EQ(frame.PixelARGB(392, 328), 0xFFFFFFFFu);
    EXPECT_EQ(frame.PixelARGB(420, 320), 0xff444444u);
    EXPECT_EQ(frame.PixelARGB(400, 302), 0xff444444u);
}
}  // namespace
