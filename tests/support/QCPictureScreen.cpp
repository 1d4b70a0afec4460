/*
 * Gives each picture test a temporary folder with its own Resources tree, a manual clock and a
 * headless engine, and takes all of it down afterwards. Frames() moves the clock and steps the
 * engine; the hooks set in SetUp call the test's update and draw functions and copy the last frame
 * of the run into `frame`.
 */
#include "tests/support/QCPictureScreen.h"

#include <stdlib.h>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"

void QCPictureScreen::SetUp() {
    previous = std::filesystem::current_path();
    // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
    // X characters.
    char name[] = "/tmp/qor-screen-XXXXXX";
    ASSERT_NE(::mkdtemp(name), nullptr);
    start = name;
    const std::filesystem::path resources = start / "Resources";
    const std::filesystem::path other = resources / "data/share/main/other";
    std::filesystem::create_directories(other);
    std::filesystem::copy(std::filesystem::path(QOR_FIXTURES_DIR) / "graphics", resources / "graphics");
    for (const char* file : {"gCursor.xml", "cursor.png"})
        std::filesystem::copy_file(std::filesystem::path(QOR_RESOURCES_DIR) / "data/share/main/other" / file,
                                   other / file);
    std::filesystem::current_path(start);
    QOR::InitAppPaths();

    // The clock comes before the engine, so that the engine's timers start on manual time.
    clock = std::make_unique<QCManualClock>();
    engine = std::make_unique<QCHeadlessEngine>("pictures");
    ASSERT_NE(QOR::gRenderer, nullptr);
    engine->Settings().updateCap = 0;
    engine->Settings().drawCap = 0;
    QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
    // The members are looked up at each call, so a test may set or change update and draw at any
    // time after SetUp.
    engine->onUpdate = [this] {
        if (update) update();
    };
    engine->onDraw = [this] {
        if (draw) draw();
        if (readBack) {
            ASSERT_TRUE(QOR::gRenderer->ReadBackBuffer(frame));
        }
    };
    ASSERT_EQ(QOR::gResources->MountGroup("graphics"), 1);
    ASSERT_EQ(QOR::gResources->MountGroup("data/share/main/other"), 1);
}

void QCPictureScreen::TearDown() {
    // The functions may refer to locals of the test body, which are already gone. The engine then
    // shuts down before its clock, and the working folder is left before it is deleted.
    update = nullptr;
    draw = nullptr;
    engine.reset();
    clock.reset();
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(start);
}

void QCPictureScreen::Frames(int count, uint32_t milliseconds) {
    for (int i = 0; i < count; ++i) {
        // With a count of 3 at 25 ms the clock moves 75 ms, and only the third pass is read back.
        readBack = i == count - 1;
        clock->Advance(milliseconds);
        ASSERT_EQ(engine->StepFrames(1), 1);
    }
    readBack = false;
}

int32_t QCPictureScreen::References(const char* resourceName) {
    QS_RESOURCE* entry = QOR::gResources->Find(resourceName);
    return entry ? entry->references : -1000;
}

namespace QOR::Test {
void ExpectQuadrantsAt(const QS_IMAGE& frame, int left, int top) {
    struct Probe {
        int dx, dy;
        uint32_t colour;
    };
    // Two probes per block, one near the picture's corner and one near its centre. A shift of one
    // pixel still passes; with two, the probe at 1 or at 14 leaves the picture and those at 6 or 9
    // cross into the next block.
    static constexpr Probe kProbes[] = {{1, 1, 0xFFFF0000},   {6, 6, 0xFFFF0000},  {14, 1, 0xFF00FF00},
                                        {9, 6, 0xFF00FF00},   {1, 14, 0xFF0000FF}, {6, 9, 0xFF0000FF},
                                        {14, 14, 0xFFFFFFFF}, {9, 9, 0xFFFFFFFF}};
    for (const Probe& p : kProbes)
        EXPECT_TRUE(NearARGB(frame.PixelARGB(left + p.dx, top + p.dy), p.colour))
            << "at " << left + p.dx << ", " << top + p.dy << " of the picture at " << left << ", " << top;
}
}  // namespace QOR::Test
