#include <gtest/gtest.h>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/platform/QS_IMAGE.h"
#include "game/gameplay/gcProcess.h"
#include "tests/gameplay/gcGameplayTestLevel.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"

namespace {
constexpr uint32_t kClear = 0xFF444444;
constexpr uint32_t kInk = 0xFF203060;    // square.png's last frame
constexpr uint32_t kCross = 0xFFC82828;  // cross.png's strokes

// The arrow board on the real engine, headless: its top three rows opened with the right tools,
// the bottom row selected with the "cross" tool, and the frame read back.
//   . . # . .
//   . # # # .
//   # # # # #
//   . . # . .
//   . . # . .
TEST(ProcessFrame, OpenedCellsAreInkedOrCrossedAndClosedOnesShowTheGround) {
    QCManualClock clock;
    QCHeadlessEngine engine{"process frame"};
    engine.Settings().updateCap = 0;
    engine.Settings().drawCap = 0;
    QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
    FixturePictures pictures(true);
    TestLevel t;
    FixturePictures::LoadCellLooks(t.settings);
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    t.settings.effectSettings.SetFloat("open_delay", 0.0f);
    t.settings.AcquireResources();
    t.process.AcquireResources(&pictures.fonts);

    for (int32_t row = 0; row < 3; ++row) {
        for (int32_t column = 0; column < 5; ++column) {
            const GEElement::Type tool = t.Cell(column, row)->type;
            ASSERT_TRUE(t.process.BeginSelection(tool, column, row, false));
            ASSERT_TRUE(t.process.ApplySelection(tool, false));
        }
    }
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kCross, 0, 4, false));
    ASSERT_TRUE(t.process.SelectTo(GEElement::kCross, 4, 4, false));

    QS_IMAGE frame;
    bool readNow = false;
    bool readBack = false;
    engine.onUpdate = [&] { t.process.Update(); };
    engine.onDraw = [&] {
        t.process.Draw();
        if (readNow) readBack = QOR::gRenderer->ReadBackBuffer(frame);
    };
    // A second of frames: every cell opens and its animation reaches its last frame.
    for (int i = 0; i < 40; ++i) {
        clock.Advance(25);
        readNow = i == 39;
        ASSERT_EQ(engine.StepFrames(1), 1);
    }
    engine.onDraw = nullptr;
    engine.onUpdate = nullptr;
    ASSERT_TRUE(readBack);

    // Cell centres at (452 + 30 c, 324 + 30 r).
    auto centre = [&](int32_t column, int32_t row) { return frame.PixelARGB(452 + 30 * column, 324 + 30 * row); };
    const char* picture[3] = {"..#..", ".###.", "#####"};
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 5; ++column)
            EXPECT_EQ(centre(column, row), picture[row][column] == '#' ? kInk : kCross) << column << "," << row;
    // A filled cell is inked up to two pixels from its edge; the cross leaves its corners bare.
    EXPECT_EQ(frame.PixelARGB(437 + 60 + 3, 309 + 3), kInk);
    EXPECT_EQ(frame.PixelARGB(437 + 60, 309), kClear);
    EXPECT_EQ(frame.PixelARGB(437 + 15, 309 + 2), kClear);
    // Row 3 is closed: nothing of the cells is drawn.
    for (int32_t column = 0; column < 5; ++column) EXPECT_EQ(centre(column, 3), kClear) << column;
    // Row 4 carries the translucent red mark of the "cross" tool, stronger on its rim.
    for (int32_t column = 0; column < 5; ++column) {
        const uint32_t inside = centre(column, 4);
        const uint32_t rim = frame.PixelARGB(437 + 30 * column + 1, 309 + 120 + 15);
        const auto red = [](uint32_t argb) { return static_cast<int32_t>((argb >> 16) & 0xFF); };
        const auto green = [](uint32_t argb) { return static_cast<int32_t>((argb >> 8) & 0xFF); };
        EXPECT_GT(red(inside), red(kClear) + 20) << column;
        EXPECT_LT(green(inside), green(kClear) + 5) << column;
        EXPECT_GT(red(rim), red(inside) + 40) << column;
    }
    // The clue numbers beside the board: light (crossed) for the opened rows, dark for the
    // closed ones; each row's number stands at x 422.
    auto count = [&](int32_t x, int32_t y, auto test) {
        int32_t n = 0;
        for (int32_t dy = -7; dy <= 7; ++dy)
            for (int32_t dx = -5; dx <= 5; ++dx) n += test((frame.PixelARGB(x + dx, y + dy) >> 16) & 0xFF) ? 1 : 0;
        return n;
    };
    const auto light = [](uint32_t red) { return red > 0x90; };
    const auto dark = [](uint32_t red) { return red < 0x38; };
    for (int32_t row = 0; row < 5; ++row) {
        if (row < 3) {
            EXPECT_GT(count(422, 324 + 30 * row, light), 0) << row;
        } else {
            EXPECT_GT(count(422, 324 + 30 * row, dark), 0) << row;
            EXPECT_EQ(count(422, 324 + 30 * row, light), 0) << row;
        }
    }
    // Outside the board.
    EXPECT_EQ(frame.PixelARGB(430, 384), kClear);
    EXPECT_EQ(frame.PixelARGB(600, 384), kClear);
}
}  // namespace
