/*
 * Renders small scenes into a hidden OpenGL window and compares pixels read back from the renderer
 * with values worked out by hand. A fixture makes a window and renderer for each test, and its
 * helpers turn a rectangle into one indexed draw, load a four-colour picture and read the frame
 * back. Tests run in the order begin frame, draw, capture, end frame, and the capture comes while
 * the frame is still open. Two tests use the application window instead, and the last one shares
 * the renderer with a second thread. Expected colours build on the clear colour 0xff444444, so
 * blended results follow from 0x44 (68) per channel.
 */
#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCGLDevice.h"
#include "engine/platform/QCRenderer.h"
#include "tests/support/QORDrawProbes.h"

namespace {
// State words handed to Draw. The tests OR further bits onto them: 0x4 makes the draw additive and
// 0x1 makes it opaque, while the bare word blends by alpha.
constexpr uint32_t kUntextured = 0x2032;
constexpr uint32_t kLighting = 0x800;
constexpr uint32_t kTexturedPoint = 0x2402;
// Two triangles that share the diagonal from corner 0 to corner 2; they rely on Rect listing its
// corners in order around the edge.
const uint16_t kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// A file that cannot be opened gives an empty vector, not an error, so a wrong path shows only in
// what the caller checks afterwards.
std::vector<char> ReadFixture(const std::string& name) {
    std::ifstream file(std::string(QOR_FIXTURES_DIR) + "/platform/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A window of its own with the attributes the application window asks for, and a renderer on it.
class RendererFrame : public testing::Test {
protected:
    void SetUp() override { Open(1024, 768); }

    // Can be called again within a test to swap the window for one of another size; the old
    // renderer and window go first, so pointers to the old renderer's textures must not be used
    // afterwards.
    void Open(int windowWidth, int windowHeight) {
        Close();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // SDL reads these attributes when it creates the window and its context, so they have to
        // be set before SDL_CreateWindow.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        window = SDL_CreateWindow("renderer test", 0, 0, windowWidth, windowHeight,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        renderer = std::make_unique<QCRenderer>();
        // The device moves into the renderer, but it is built on a raw window pointer that the
        // fixture goes on owning.
        ASSERT_EQ(renderer->InitDevice(0.1f, 0.0f, std::make_unique<QCGLDevice>(window)), 1);
    }

    // Safe to repeat: Open calls it before there is anything to close, and TearDown calls it last.
    // The renderer owns a device built on the window, so it is destroyed before the window.
    void Close() {
        renderer.reset();
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            window = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    void TearDown() override { Close(); }

    // Corners run top left, top right, bottom right, bottom left, with y and v both growing
    // downwards. uMax and vMax above 1 take the coordinates past the picture's edge, which the
    // wrapping test uses.
    void Rect(float x, float y, float w, float h, uint32_t colour, uint32_t word, QS_TEXTURE* texture = nullptr,
              float uMax = 1, float vMax = 1) {
        const QS_VERTEX quad[4] = {{x, y, 0, 0, 0, 0, colour, 0, 0},
                                   {x + w, y, 0, 0, 0, 0, colour, uMax, 0},
                                   {x + w, y + h, 0, 0, 0, 0, colour, uMax, vMax},
                                   {x, y + h, 0, 0, 0, 0, colour, 0, vMax}};
        renderer->Draw(quad, texture, &word, 4, kQuadIndices, 6);
    }

    // Uses EXPECT because gtest's ASSERT macros can only stand in functions that return void; a
    // failed read is therefore reported and the test goes on with whatever the image holds.
    QS_IMAGE Capture() {
        QS_IMAGE frame;
        EXPECT_TRUE(renderer->ReadBackBuffer(frame));
        return frame;
    }

    QS_TEXTURE* Quadrants() {
        const std::vector<char> bytes = ReadFixture("quadrants.png");
        QS_TEXTURE* texture = renderer->LoadTextureFromMemory(bytes.data(), bytes.size());
        EXPECT_NE(texture, renderer->defaultTexture);
        return texture;
    }

    // Owned by the fixture and null whenever no window is open; Close tests it to decide whether
    // there is anything to tear down.
    SDL_Window* window = nullptr;
    std::unique_ptr<QCRenderer> renderer;
};

TEST_F(RendererFrame, EmptyFrameIsTheClearColour) {
    EXPECT_EQ(QOR::gRenderer, renderer.get());
    ASSERT_EQ(renderer->BeginFrame(), 1);
    const QS_IMAGE frame = Capture();
    EXPECT_EQ(frame.width, 1024);
    EXPECT_EQ(frame.height, 768);
    EXPECT_EQ(frame.PixelARGB(0, 0), 0xff444444u);
    EXPECT_EQ(frame.PixelARGB(1023, 767), 0xff444444u);
    EXPECT_EQ(renderer->EndFrame(), 0);
}

TEST(RendererOnTheAppWindow, InitialisesOnTheWindowsContext) {
    // Declared before the renderer so that it is destroyed after it.
    QCAppWindow window;
    ASSERT_EQ(window.Create("renderer test"), 1);
    ASSERT_NE(window.sdlWindow, nullptr);
    QCRenderer renderer;
    ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, &window), 1);
    EXPECT_EQ(renderer.window, &window);
    renderer.SetMode(1024, 768, false, false);
    ASSERT_EQ(renderer.BeginFrame(), 1);
    QS_IMAGE frame;
    ASSERT_TRUE(renderer.ReadBackBuffer(frame));
    EXPECT_EQ(frame.PixelARGB(512, 384), 0xff444444u);
    EXPECT_EQ(renderer.EndFrame(), 0);
}

TEST(RendererOnTheAppWindow, NoWindowMeansNoDevice) {
    QCRenderer renderer;
    // The cast picks the InitDevice overload that takes an application window. After the refusal
    // BeginFrame must return -1 as well, not touch a device that was never made.
    EXPECT_EQ(renderer.InitDevice(0.1f, 0.0f, static_cast<QCAppWindow*>(nullptr)), -1);
    EXPECT_EQ(renderer.BeginFrame(), -1);
}

TEST_F(RendererFrame, FrameResultCodes) {
    EXPECT_EQ(renderer->EndFrame(), -1);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // A second BeginFrame is refused but leaves the first frame open, which is why the EndFrame
    // after it still returns 0. Only the one after that finds no frame and returns -1.
    EXPECT_EQ(renderer->BeginFrame(), -1);
    EXPECT_EQ(renderer->EndFrame(), 0);
    EXPECT_EQ(renderer->EndFrame(), -1);
}

TEST_F(RendererFrame, QuadsLandOnTheirLogicalPixels) {
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(100, 100, 50, 50, 0xFFFF0000, kUntextured);
    Rect(0, 0, 4, 4, 0xFF00FF00, kUntextured);
    Rect(1020, 764, 4, 4, 0xFF0000FF, kUntextured);
    const QS_IMAGE frame = Capture();
    // The quad covers 100 to 149 on both axes. These probes stand a pixel or two inside and
    // outside its edges, while the corner probes further down are exact: the last quad covers 1020
    // to 1023 by 764 to 767, so (1019, 763) is the first pixel outside it.
    EXPECT_EQ(frame.PixelARGB(101, 101), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(148, 148), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(98, 125), 0xff444444u);
    EXPECT_EQ(frame.PixelARGB(125, 152), 0xff444444u);
    // The screen's corners: y = 0 is the top row, y = 768 the bottom edge.
    EXPECT_EQ(frame.PixelARGB(0, 0), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(1023, 767), 0xFF0000FFu);
    EXPECT_EQ(frame.PixelARGB(1019, 763), 0xff444444u);
    renderer->EndFrame();
}

TEST_F(RendererFrame, AlphaAndAdditiveBlending) {
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(100, 100, 50, 50, 0x80FF0000, kUntextured);
    Rect(200, 100, 50, 50, 0x80FF0000, kUntextured | 0x4);
    Rect(300, 100, 50, 50, 0x80FF0000, kUntextured | 0x1);
    const QS_IMAGE frame = Capture();
    // Alpha 0x80 is 128/255, about 0.502. Red is 255 * 0.502 + 68 * 0.498 = 162 (0xA2), and the
    // other channels keep 68 * 0.498 = 34 (0x22).
    EXPECT_TRUE(QOR::Test::NearARGB(frame.PixelARGB(125, 125) & 0xFFFFFF, 0xA22222, 3));
    // Additive keeps the whole background: red is 128 + 68 = 196 (0xC4) and the others stay at
    // 0x44.
    EXPECT_TRUE(QOR::Test::NearARGB(frame.PixelARGB(225, 125) & 0xFFFFFF, 0xC44444, 3));
    // Opaque switches blending off.
    EXPECT_TRUE(QOR::Test::NearARGB(frame.PixelARGB(325, 125) & 0xFFFFFF, 0xFF0000, 3));
    renderer->EndFrame();
}

// An untextured draw samples one white texel: its colour stands as given, after a picture was
// made and bound for its upload too; lighting without lights leaves only the vertex alpha.
TEST_F(RendererFrame, AnUntexturedQuadShowsItsOwnColourAndLightingLeavesItsAlpha) {
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(100, 100, 50, 50, 0xFF20C040, kUntextured);
    renderer->EndFrame();
    // Made between the two frames, so that the upload's texture binding falls before the next
    // untextured draw.
    QS_TEXTURE* made = Quadrants();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(200, 100, 50, 50, 0xFF3060D0, kUntextured);
    Rect(300, 100, 50, 50, 0x80FF8040, kUntextured | kLighting);
    // Repeats the first quad's word after the lit one, to show that lighting does not carry over
    // into the next draw.
    Rect(400, 100, 50, 50, 0xFF3060D0, kUntextured);
    const QS_IMAGE frame = Capture();
    EXPECT_TRUE(QOR::Test::NearARGB(frame.PixelARGB(225, 125) & 0xFFFFFF, 0x3060D0, 1));
    // The lit colour is black, so only the background's share is left: 68 * (1 - 128/255) = 34, or
    // 0x22 in each channel.
    EXPECT_TRUE(QOR::Test::NearARGB(frame.PixelARGB(325, 125) & 0xFFFFFF, 0x222222, 2));
    EXPECT_TRUE(QOR::Test::NearARGB(frame.PixelARGB(425, 125) & 0xFFFFFF, 0x3060D0, 1));
    renderer->EndFrame();
    renderer->ReleaseTexture(made);
}

// The batches and points of a frame go up in one upload and are each drawn from their place.
TEST_F(RendererFrame, EachBatchOfAFrameIsDrawnFromItsPlace) {
    QS_TEXTURE* texture = Quadrants();
    QS_POINT_LINK point{{600, 300, 0, 20, 0xFFFFFFFF}, nullptr};
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(100, 100, 50, 50, 0xFFFF0000, kUntextured);
    Rect(200, 100, 64, 64, 0xFFFFFFFF, kTexturedPoint, texture);
    // As the particle systems do: the open batch goes before the points.
    renderer->Flush();
    // The sprite is 20 pixels wide about (600, 300), so the probe at (605, 295) falls in its top
    // right quarter, which is green.
    renderer->DrawPoints(&point, texture, 0x3402);
    Rect(300, 100, 50, 50, 0xFF00FF00, kUntextured);
    Rect(400, 100, 50, 50, 0xFF0000FF, kUntextured | 0x4);
    const QS_IMAGE frame = Capture();
    EXPECT_EQ(frame.PixelARGB(125, 125), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(216, 116), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(248, 148), 0xFFFFFFFFu);
    EXPECT_EQ(frame.PixelARGB(605, 295), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(325, 125), 0xFF00FF00u);
    // Blue added to the background saturates at 0xFF while red and green stay at 0x44. Plain alpha
    // blending would give 0xFF0000FF, so the value also proves that this batch got its own state.
    EXPECT_EQ(frame.PixelARGB(425, 125), 0xFF4444FFu);
    renderer->EndFrame();
}

// Frames that repeat the last one are not drawn; a read-back in such a frame draws it and shows
// the screen.
TEST_F(RendererFrame, AReadBackAfterUnchangedFramesShowsTheScreen) {
    // Leaves the frame open, so the caller chooses between ending it and reading it back first.
    const auto draw = [&] {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        Rect(100, 100, 50, 50, 0xFFFF0000, kUntextured);
    };
    // The second frame starts from the states the first left and sets them anew.
    for (int i = 0; i < 2; ++i) {
        draw();
        renderer->EndFrame();
    }
    // Taken after two frames, since the second still differs from the first in the states it
    // starts from; only from the third on does a frame repeat its predecessor.
    const int64_t presented = renderer->presentedFrames;
    for (int i = 0; i < 5; ++i) {
        draw();
        renderer->EndFrame();
    }
    EXPECT_EQ(renderer->presentedFrames, presented);
    draw();
    const QS_IMAGE frame = Capture();
    EXPECT_EQ(frame.PixelARGB(125, 125), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(10, 10), 0xff444444u);
    renderer->EndFrame();
    // The read-back forced this otherwise unchanged frame to be drawn, so ending it presents it
    // and the count rises by exactly one.
    EXPECT_EQ(renderer->presentedFrames, presented + 1);
}

// A frame that was not drawn leaves the device as the last drawn one did, which is what the
// renderer counts on when the next frame sets no state of its own.
TEST_F(RendererFrame, AfterUnchangedFramesTheDeviceKeepsTheLastDrawnState) {
    // Draws an alpha-blended quad and then an additive one, so the blend state at the end of the
    // frame differs from the one it needs at its start.
    const auto additiveLast = [&] {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        Rect(0, 0, 50, 50, 0xFFFF0000, kUntextured);
        Rect(0, 0, 50, 50, 0xFF004000, kUntextured | 0x4);
        renderer->EndFrame();
    };
    for (int i = 0; i < 3; ++i) {
        additiveLast();
    }
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // Uses the very state the last drawn frame ended with, so the renderer may set nothing before
    // it.
    Rect(200, 200, 50, 50, 0xFF000040, kUntextured | 0x4);
    const QS_IMAGE frame = Capture();
    // Additive blue gives 0x44 + 0x40 = 0x84. Had the device been left in alpha blending, the
    // opaque vertex alpha would give 0xFF000040 instead.
    EXPECT_EQ(frame.PixelARGB(225, 225), 0xFF444484u);
    renderer->EndFrame();
}

TEST_F(RendererFrame, RotatedAndScaledQuads) {
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // A 100 x 100 square about its middle, turned by 45 degrees and put at (512, 384).
    // Each step goes in front of the matrix, so the last one set is the first applied.
    renderer->model = QOR::MatrixTranslation(512, 384, 0);
    QOR::MatrixRotate(renderer->model, 0, 0, std::numbers::pi_v<float> / 4);
    QOR::MatrixMultiply(renderer->model, renderer->model, QOR::MatrixTranslation(-50, -50, 0));
    Rect(0, 0, 100, 100, 0xFFFF0000, kUntextured);
    // A 10 x 10 square scaled by 2 at (300, 300).
    renderer->model = QOR::MatrixTranslation(300, 300, 0);
    // The matrix changes between two draws with no flush in the test, so the first quad must still
    // come out with the matrix it was drawn under.
    QOR::MatrixMultiply(renderer->model, renderer->model, QOR::MatrixScaling(2, 2, 1));
    Rect(0, 0, 10, 10, 0xFF00FF00, kUntextured);
    const QS_IMAGE frame = Capture();
    // The turned square's corners lie 50 * sqrt(2), about 70.7 pixels, from its centre along the
    // axes, so 65 is inside. The point 45 left and 45 up would be inside an unturned square, but
    // 45 + 45 = 90 exceeds 70.7.
    EXPECT_EQ(frame.PixelARGB(512, 384 - 65), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(512 + 65, 384), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(512 - 45, 384 - 45), 0xff444444u);
    // Scaling by 2 stretches the square to 300 through 319; without it, 318 would already be
    // background.
    EXPECT_EQ(frame.PixelARGB(318, 318), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(322, 310), 0xff444444u);
    renderer->EndFrame();
}

TEST_F(RendererFrame, APictureIsDrawnTheRightWayUp) {
    QS_TEXTURE* texture = Quadrants();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(200, 200, 64, 64, 0xFFFFFFFF, kTexturedPoint, texture);
    // The vertex colour modulates the picture.
    Rect(300, 200, 64, 64, 0xFF808080, kTexturedPoint, texture);
    const QS_IMAGE frame = Capture();
    EXPECT_EQ(frame.PixelARGB(216, 216), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(248, 216), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(216, 248), 0xFF0000FFu);
    EXPECT_EQ(frame.PixelARGB(248, 248), 0xFFFFFFFFu);
    EXPECT_TRUE(QOR::Test::NearARGB(frame.PixelARGB(348, 248), 0xFF808080, 3));
    renderer->EndFrame();
}

TEST_F(RendererFrame, RepeatBitsWrapTheTextureElseItClamps) {
    QS_TEXTURE* texture = Quadrants();
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(200, 200, 64, 64, 0xFFFFFFFF, kTexturedPoint | 0x18000, texture, 2, 2);
    Rect(400, 200, 64, 64, 0xFFFFFFFF, kTexturedPoint, texture, 2, 2);
    const QS_IMAGE frame = Capture();
    // Coordinates up to 2 over 64 pixels put one picture in 32 pixels and one quadrant in 16. At
    // offset 40, u is 40 / 32 = 1.25, which wraps to 0.25 and shows red again.
    EXPECT_EQ(frame.PixelARGB(208, 208), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(224, 208), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(240, 208), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(240, 240), 0xFFFF0000u);
    // Here the same u of 1.25 clamps to the right edge, so the top probe stays green and the lower
    // one, clamped in v too, stays white.
    EXPECT_EQ(frame.PixelARGB(440, 208), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(440, 240), 0xFFFFFFFFu);
    renderer->EndFrame();
}

TEST_F(RendererFrame, PointSpritesShowTheirTextureUpright) {
    QS_TEXTURE* texture = Quadrants();
    QS_POINT_LINK second{{700, 300, 0, 20, 0xFFFFFFFF}, nullptr};
    // Points are passed as a linked list: the draw starts at first and reaches second through its
    // link, and the probe at (705, 305) shows that it was followed.
    QS_POINT_LINK first{{600, 300, 0, 20, 0xFFFFFFFF}, &second};
    ASSERT_EQ(renderer->BeginFrame(), 1);
    renderer->DrawPoints(&first, texture, 0x3402);
    const QS_IMAGE frame = Capture();
    EXPECT_EQ(frame.PixelARGB(595, 295), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(605, 295), 0xFF00FF00u);
    EXPECT_EQ(frame.PixelARGB(595, 305), 0xFF0000FFu);
    EXPECT_EQ(frame.PixelARGB(705, 305), 0xFFFFFFFFu);
    EXPECT_EQ(frame.PixelARGB(620, 300), 0xff444444u);
    renderer->EndFrame();
}

TEST_F(RendererFrame, StretchedFullscreenOnAWiderDesktopIsLetterboxed) {
    // A 1920 x 1080 desktop, as the window measures it, with a drawable of that size.
    const int32_t desktopWidth = QOR::gDesktopWidth;
    const int32_t desktopHeight = QOR::gDesktopHeight;
    QOR::gDesktopWidth = 1920;
    QOR::gDesktopHeight = 1080;
    Open(1920, 1080);
    renderer->SetMode(1024, 768, true, true);
    EXPECT_EQ(renderer->outputWidth, 1920);
    EXPECT_EQ(renderer->outputHeight, 1080);
    // The height sets the scale: 1080 / 768 = 1.40625, which makes the width 1024 * 1.40625 = 1440
    // and 1440 / 1920 = 0.75. The bars are (1920 - 1440) / 2 = 240 pixels each, so the picture
    // runs from 240 to 1679 and the probes sit just either side of those edges.
    EXPECT_FLOAT_EQ(renderer->letterbox.m[0][0], 0.75f);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(0, 0, 1024, 768, 0xFFFF0000, kUntextured);
    const QS_IMAGE frame = Capture();
    EXPECT_EQ(frame.width, 1920);
    EXPECT_EQ(frame.PixelARGB(238, 540), 0xff444444u);
    EXPECT_EQ(frame.PixelARGB(242, 540), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(960, 0), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(960, 1079), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(1677, 540), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(1682, 540), 0xff444444u);
    renderer->EndFrame();
    QOR::gDesktopWidth = desktopWidth;
    QOR::gDesktopHeight = desktopHeight;
}

TEST_F(RendererFrame, ScreenshotsRoundTripThroughPng) {
    ASSERT_EQ(renderer->BeginFrame(), 1);
    // The three channels all differ, so a swap on the way through the file would show; PNG is
    // lossless, so the colour is compared exactly.
    Rect(10, 10, 20, 20, 0xFF123456, kUntextured);
    const QS_IMAGE frame = Capture();
    renderer->EndFrame();
    const std::string path = testing::TempDir() + "renderer_screenshot.png";
    ASSERT_TRUE(frame.WritePng(path));
    QS_IMAGE back;
    ASSERT_TRUE(back.Load(path));
    EXPECT_EQ(back.width, 1024);
    EXPECT_EQ(back.PixelARGB(15, 15), 0xFF123456u);
    std::remove(path.c_str());
}

// A picture of white texels is held as its alpha alone and draws the very pixels its RGBA would:
// the reference holds the same texels but for a corner one a shade short of white, which keeps it
// RGBA; the pixels that corner reaches are left out.
TEST_F(RendererFrame, AWhitePictureIsHeldAsItsAlphaAndDrawsTheSamePixels) {
    constexpr int32_t kSide = 16;
    QS_IMAGE white;
    white.width = white.height = kSide;
    for (int32_t texel = 0; texel < kSide * kSide; ++texel) {
        // 37 and 256 share no factor, so the 256 texels take each alpha from 0 to 255 exactly
        // once.
        const uint8_t alpha = static_cast<uint8_t>((texel * 37) % 256);
        white.rgba.insert(white.rgba.end(), {0xFF, 0xFF, 0xFF, alpha});
    }
    QS_IMAGE reference = white;
    // The second byte from the end is the blue of the last texel, since each texel is stored as
    // red, green, blue, alpha.
    reference.rgba[reference.rgba.size() - 2] = 0xFE;
    QS_TEXTURE* held = renderer->CreateTextureFromImage(white);
    QS_TEXTURE* rgba = renderer->CreateTextureFromImage(reference);
    ASSERT_NE(held, nullptr);
    ASSERT_NE(rgba, nullptr);
    EXPECT_TRUE(held->whiteAlpha);
    EXPECT_FALSE(rgba->whiteAlpha);
    // Texel for pixel, then stretched four times with each filter.
    struct Draw {
        float x, y, scale;
        uint32_t word;
    };
    const std::vector<Draw> draws = {{100, 100, 1, QCRenderer::kQuadState},
                                     {200, 100, 4, QCRenderer::kQuadState},
                                     {300, 100, 4, kTexturedPoint}};
    const auto drawn = [&](QS_TEXTURE* texture) {
        EXPECT_EQ(renderer->BeginFrame(), 1);
        for (const Draw& draw : draws)
            Rect(draw.x, draw.y, kSide * draw.scale, kSide * draw.scale, 0xFF3399CC, draw.word, texture);
        const QS_IMAGE frame = Capture();
        renderer->EndFrame();
        return frame;
    };
    const QS_IMAGE fromAlphas = drawn(held);
    const QS_IMAGE fromRgba = drawn(rgba);
    for (const Draw& draw : draws) {
        const int32_t side = static_cast<int32_t>(kSide * draw.scale);
        for (int32_t y = 0; y < side; ++y)
            for (int32_t x = 0; x < side; ++x) {
                const int32_t left = static_cast<int32_t>(draw.x) + x;
                const int32_t top = static_cast<int32_t>(draw.y) + y;
                // The altered texel covers the last draw.scale pixels on each axis, and filtering
                // can spread it into its neighbours, so a block two texels wide is skipped: from
                // 56 of 64 at scale 4, from 14 of 16 at scale 1.
                if (x >= side - 2 * draw.scale && y >= side - 2 * draw.scale) continue;
                ASSERT_EQ(fromAlphas.PixelARGB(left, top), fromRgba.PixelARGB(left, top)) << left << ", " << top;
            }
    }
    // Two blank frames would pass the comparison too. This pixel is texel (10, 10), number 170,
    // whose alpha is 170 * 37 % 256 = 146, so it must differ from the background.
    EXPECT_NE(fromAlphas.PixelARGB(110, 110), 0xff444444u) << "the picture was drawn";

    // Asks OpenGL directly, past the renderer, and leaves texture 0 bound. It runs after the last
    // frame, so no later draw here meets the changed binding.
    const auto format = [](const QS_TEXTURE* texture) {
        GLint internal = 0;
        glBindTexture(GL_TEXTURE_2D, texture->handle);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internal);
        glBindTexture(GL_TEXTURE_2D, 0);
        return internal;
    };
    EXPECT_EQ(format(held), GL_R8);
    EXPECT_EQ(format(rgba), GL_RGBA8);
}

// The loading worker creates and releases textures while the main thread keeps drawing.
TEST_F(RendererFrame, TexturesComeAndGoFromAWorkerWhileTheMainThreadDraws) {
    const std::vector<char> bytes = ReadFixture("quadrants.png");
    std::mutex handedLock;
    std::vector<QS_TEXTURE*> handed;
    std::atomic<bool> done{false};
    // Counted in the worker and checked on the main thread after the join.
    std::atomic<int> sizeErrors{0};
    std::thread worker([&] {
        for (int i = 0; i < 200; ++i) {
            QS_TEXTURE* kept = renderer->LoadTextureFromMemory(bytes.data(), bytes.size());
            QS_TEXTURE* dropped = renderer->CreateTexture(16 + i, 8);
            if (kept->width != 4 || dropped->width != 16 + i) {
                ++sizeErrors;
            }
            renderer->ReleaseTexture(dropped);
            // Every fourth picture is handed over, 50 out of 200. The worker never releases one
            // after that, so the main thread can go on drawing it.
            if (i % 4 == 0) {
                std::lock_guard lock(handedLock);
                handed.push_back(kept);
            } else {
                renderer->ReleaseTexture(kept);
            }
        }
        done = true;
    });
    int frames = 0;
    // Runs for at least three frames even if the worker finishes first.
    while (!done || frames < 3) {
        ASSERT_EQ(renderer->BeginFrame(), 1);
        std::vector<QS_TEXTURE*> ready;
        {
            std::lock_guard lock(handedLock);
            // Copies the list so that the lock is not held while drawing; the pointers stay valid
            // because handed textures are not released during the test.
            ready = handed;
        }
        float x = 0;
        for (QS_TEXTURE* texture : ready) {
            Rect(x, 0, 16, 16, 0xFFFFFFFF, kTexturedPoint, texture);
            x += 16;
        }
        Rect(0, 700, 16, 16, 0xFFFFFFFF, kTexturedPoint, renderer->defaultTexture);
        renderer->EndFrame();
        ++frames;
    }
    worker.join();
    EXPECT_EQ(sizeErrors, 0);
    ASSERT_EQ(handed.size(), 50u);
    // The 50 handed textures and the renderer's default one; a higher count would mean that a
    // released texture was still listed.
    EXPECT_EQ(renderer->TextureCount(), 51u);
    ASSERT_EQ(renderer->BeginFrame(), 1);
    Rect(100, 100, 64, 64, 0xFFFFFFFF, kTexturedPoint, handed.back());
    const QS_IMAGE frame = Capture();
    EXPECT_EQ(frame.PixelARGB(116, 116), 0xFFFF0000u);
    EXPECT_EQ(frame.PixelARGB(148, 148), 0xFFFFFFFFu);
    renderer->EndFrame();
}
}  // namespace
