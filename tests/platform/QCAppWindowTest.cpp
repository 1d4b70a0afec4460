/*
 * Tests a real SDL window: its creation, the switch between windowed and fullscreen, the mapping
 * of the mouse and the plain window used when OpenGL is not available. The desktop size is read
 * from two globals, which the tests overwrite to get the letterbox of a desktop the machine need
 * not have. They must be set before SetMode, which works out scale, offsets and window position
 * from them. Mouse positions are then checked by injecting a move and running a step of the input
 * fixture.
 */
#include "engine/platform/QCAppWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/QORInputTestFixture.h"

namespace {
// Each test runs on a desktop of its own size; the window goes back to 1024x768 windowed after.
class WindowTest : public InputTest {
protected:
    void SetUp() override {
        InputTest::SetUp();
        savedDesktop[0] = QOR::gDesktopWidth;
        savedDesktop[1] = QOR::gDesktopHeight;
    }
    void TearDown() override {
        // The real desktop size goes back before SetMode, because the windowed position is
        // computed from it.
        QOR::gDesktopWidth = savedDesktop[0];
        QOR::gDesktopHeight = savedDesktop[1];
        window->SetMode(1024, 768, false, false);
        // Switching to windowed mode leaves scale and offsets untouched, so they are reset by
        // hand; otherwise they would carry over into the next test.
        window->mouseScale = 1.0f;
        window->mouseOffsetX = window->mouseOffsetY = 0.0f;
        InputTest::TearDown();
    }
    static void SetDesktop(int32_t width, int32_t height) {
        QOR::gDesktopWidth = width;
        QOR::gDesktopHeight = height;
    }

    int32_t savedDesktop[2] = {};
};

TEST_F(WindowTest, CreatesTheGameWindowAndMeasuresTheDesktop) {
    ASSERT_NE(window->sdlWindow, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(window->sdlWindow, &w, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    const Uint32 flags = SDL_GetWindowFlags(window->sdlWindow);
    EXPECT_TRUE(flags & SDL_WINDOW_OPENGL);
    EXPECT_TRUE(flags & SDL_WINDOW_SHOWN);
    EXPECT_FALSE(flags & SDL_WINDOW_RESIZABLE);
    EXPECT_FALSE(window->fullscreen);
    SDL_DisplayMode desktop{};
    ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
    EXPECT_EQ(QOR::gDesktopWidth, desktop.w);
    EXPECT_EQ(QOR::gDesktopHeight, desktop.h);
}

// The scale is desktop pixels per logical pixel, and the offsets are the widths of the left and
// top bars in desktop pixels.
struct MappingCase {
    const char* name;
    int32_t desktopWidth, desktopHeight;
    float scale, offsetX, offsetY;
};

// GoogleTest uses this to print the parameter in its messages; without it the raw bytes would
// appear.
std::ostream& operator<<(std::ostream& out, const MappingCase& c) {
    return out << c.desktopWidth << "x" << c.desktopHeight;
}

class MouseMappingTest : public WindowTest, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(MouseMappingTest, StretchedFullscreenLetterboxesTheDesktop) {
    // The smaller of the two ratios is the scale. For 1920x1080 that is 1080 / 768 = 1.40625, the
    // picture is 1440 wide and each side bar (1920 - 1440) / 2 = 240. For 1280x1024 it is 1.25,
    // which leaves bars of 32 above and below.
    const MappingCase c = GetParam();
    SetDesktop(c.desktopWidth, c.desktopHeight);
    window->SetMode(1024, 768, true, true);
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_FLOAT_EQ(window->mouseScale, c.scale);
    EXPECT_FLOAT_EQ(window->mouseOffsetX, c.offsetX);
    EXPECT_FLOAT_EQ(window->mouseOffsetY, c.offsetY);
}

INSTANTIATE_TEST_SUITE_P(Desktops, MouseMappingTest,
                         ::testing::Values(MappingCase{"wide", 1920, 1080, 1.40625f, 240.0f, 0.0f},
                                           MappingCase{"tall", 1280, 1024, 1.25f, 0.0f, 32.0f},
                                           MappingCase{"equal", 1024, 768, 1.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowTest, StretchedFullscreenMapsTheMouseOntoTheLogicalScreen) {
    SetDesktop(1920, 1080);
    window->SetMode(1024, 768, true, true);
    QOR::InjectMouseMove(1200, 540);
    Step();
    // (1200 - 240) / 1.40625 is 682.67, cut to 682, and 540 / 1.40625 is exactly 384.
    EXPECT_EQ(input.mouse[0], 682);
    EXPECT_EQ(input.mouse[1], 384);
    // In the left bar the position truncates toward zero.
    QOR::InjectMouseMove(100, 1079);
    Step();
    // (100 - 240) / 1.40625 is -99.56, which becomes -99 and not -100. Positions in the bars are
    // not clamped, so readers must expect negative values.
    EXPECT_EQ(input.mouse[0], -99);
    EXPECT_EQ(input.mouse[1], 767);
    EXPECT_EQ(input.previousMouseX, 682);
}

TEST_F(WindowTest, WindowedMouseIsTheClientPosition) {
    SetDesktop(1920, 1080);
    window->SetMode(1024, 768, true, true);
    window->SetMode(1024, 768, false, false);
    // The windowed switch leaves the letterbox as it was; the pump no longer applies it.
    EXPECT_FLOAT_EQ(window->mouseScale, 1.40625f);
    QOR::InjectMouseMove(1200, 540);
    Step();
    // With the letterbox still applied this would be 682 again.
    EXPECT_EQ(input.mouse[0], 1200);
    EXPECT_EQ(input.mouse[1], 540);
    EXPECT_FALSE(SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_FULLSCREEN);
}

TEST_F(WindowTest, WindowedModeIsCentredOnTheDesktop) {
    SetDesktop(1280, 1024);
    window->SetMode(1024, 768, false, false);
    int x = -1, y = -1;
    SDL_GetWindowPosition(window->sdlWindow, &x, &y);
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window->sdlWindow, &top, &left, &bottom, &right);  // none when headless
    // The frame with its borders is what gets centred, while SDL reports the corner of the client
    // area, hence the added left border. Without borders x is 640 - 512 = 128.
    EXPECT_EQ(x, 1280 / 2 - (1024 + left + right) / 2 + left);
    EXPECT_EQ(y, 1024 / 2 - (768 + top + bottom) / 2 + top);
    EXPECT_FALSE(window->fullscreen);
}

TEST_F(WindowTest, TitleAndSystemCursor) {
    // The last letter takes two bytes in UTF-8, so this also shows that the title passes through
    // unchanged.
    window->SetTitle("Nonogram \xC3\xA9");
    EXPECT_STREQ(SDL_GetWindowTitle(window->sdlWindow), "Nonogram \xC3\xA9");
    window->ShowSystemCursor(false);
    EXPECT_FALSE(window->systemCursorShown);
    window->ShowSystemCursor(true);
    EXPECT_TRUE(window->systemCursorShown);
}

// Without OpenGL the engine still gets a window. Runs with no other window record alive, so
// SDL's video starts afresh without its EGL library.
TEST(WindowWithoutOpenGL, FallsBackToAPlainWindow) {
    // The final 0 keeps a video driver already set in the environment, while the 1 below replaces
    // the EGL path in any case.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so", 1);
    {
        // The inner block destroys the window before the last check, which expects SDL's video to
        // be shut down along with it.
        QCAppWindow window;
        EXPECT_EQ(window.Create("no GL"), 1);
        ASSERT_NE(window.sdlWindow, nullptr);
        EXPECT_FALSE(SDL_GetWindowFlags(window.sdlWindow) & SDL_WINDOW_OPENGL);
        EXPECT_TRUE(SDL_GetWindowFlags(window.sdlWindow) & SDL_WINDOW_SHOWN);
    }
    unsetenv("SDL_VIDEO_EGL_DRIVER");
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
}
}  // namespace
