/*
 * Drives the engine's main loop through a headless engine and checks what it creates, when it
 * updates and draws, and how it keeps time. Counting lambdas in the draw and update hooks show
 * which steps ran. Most timing cases put a manual clock under the loop, so a frame lasts exactly
 * as long as the test says. The real-time cases at the end call the loop directly and compare it
 * with the steady clock. Where a manual clock is used it is declared before the engine, so it is
 * there when the engine starts and outlives its shutdown.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/QORResult.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/core/QS_DELEGATE.h"
#include "engine/platform/QCAppWindow.h"
#include "engine/platform/QCInput.h"
#include "engine/platform/QCRenderer.h"
#include "engine/platform/QCSoundManager.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/shell/QORMainLoop.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"

namespace {
// At namespace scope because the hook below is a plain function and cannot capture a local; a test
// that uses it sets it to zero first.
int gDeviceRestored = 0;
int32_t CountDeviceRestored(intptr_t) {
    ++gDeviceRestored;
    return 0;
}

TEST(EngineLoop, InitCreatesTheEngineObjectsAndShutdownFreesThem) {
    {
        // The inner block ends the engine's life before the checks below it, which need the
        // destructor to have run.
        QCHeadlessEngine engine;
        EXPECT_EQ(engine.InitResult(), -108);  // no init hook installed
        EXPECT_EQ(engine.Settings().title, "test");
        EXPECT_NE(QOR::gInput, nullptr);
        EXPECT_NE(QOR::gWindow, nullptr);
        EXPECT_NE(QOR::gRenderer, nullptr);
        EXPECT_NE(QOR::gFrameTimer, nullptr);
        EXPECT_NE(QOR::gSoundManager, nullptr);
        EXPECT_NE(QOR::gResources, nullptr);
        EXPECT_NE(QOR::gHooks.runFrame, nullptr);
        EXPECT_NE(QOR::gHooks.releaseResource, nullptr);
        EXPECT_GT(engine.Settings().desktopWidth, 0);
        // The timer holds the address of the hooks' frame time, which is how game code reading
        // that field sees its result.
        EXPECT_EQ(QOR::gFrameTimer->out, &QOR::gHooks.frameTime);
    }
    EXPECT_EQ(QOR::gInput, nullptr);
    EXPECT_EQ(QOR::gRenderer, nullptr);
    EXPECT_EQ(QOR::gWindow, nullptr);
    EXPECT_EQ(QOR::gSoundManager, nullptr);
    EXPECT_EQ(QOR::gResources, nullptr);
    EXPECT_EQ(QOR::gHooks.runFrame, nullptr);
    EXPECT_EQ(QOR::gHooks.releaseResource, nullptr);
}

TEST(EngineLoop, RunOneFrameDoesNothingWhileNotRunning) {
    QCHeadlessEngine engine;
    int draws = 0, updates = 0;
    engine.onDraw = [&] { ++draws; };
    engine.onUpdate = [&] { ++updates; };
    engine.Settings().running = false;
    EXPECT_EQ(QOR::RunOneFrame(), -109);
    // The same step reached through the installed hook must refuse with the same code as the
    // direct call.
    EXPECT_EQ(QS_DELEGATE::Invoke(QOR::gHooks.runFrame, 0), -109);
    // Both counters only go up, so a sum of zero means neither hook ran.
    EXPECT_EQ(draws + updates, 0);
}

TEST(EngineLoop, ASleepingUpdateStepDrawsNothing) {
    QCManualClock clock;
    QCHeadlessEngine engine;
    engine.Settings().updateCap = 60;
    engine.Settings().drawCap = 0;
    int draws = 0, updates = 0;
    engine.onDraw = [&] { ++draws; };
    engine.onUpdate = [&] { ++updates; };
    // A slot at 60 updates a second is about 16.7 ms, so 20 ms is enough for the first one to have
    // begun.
    clock.Advance(20);
    engine.StepFrames(1);  // the slot has begun: update and draw
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(draws, 1);
    // The clock has not been advanced since the last pass, so the next slot still lies ahead.
    engine.StepFrames(1);  // ahead of the cap: sleeps, no hook
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(draws, 1);
    EXPECT_FALSE(clock.sleeps.empty());
}

TEST(EngineLoop, PerSecondCountersAreMeasuredOncePerSecond) {
    QCManualClock clock;
    QCHeadlessEngine engine;
    QS_APP_SETTINGS& settings = engine.Settings();
    settings.updateCap = 0;
    settings.drawCap = 0;
    // Both timers restart from the clock's present time, so time spent on startup does not count
    // towards the measured second.
    QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
    settings.updateTimer.Reset(nullptr);
    // Eight frames of 125 ms make exactly 1000 ms, so the eighth frame completes the second.
    for (int frame = 0; frame < 8; ++frame) {
        clock.Advance(125);
        engine.StepFrames(1);
    }
    EXPECT_EQ(settings.updatesPerSecond, 8);
    EXPECT_EQ(settings.drawsPerSecond, 8);
    // The running counts start again once the second is measured; the eighth frame belongs to the
    // finished second and leaves nothing over.
    EXPECT_EQ(settings.updateCount, 0);
    EXPECT_EQ(settings.drawCount, 0);
    EXPECT_FLOAT_EQ(QOR::gHooks.frameTime.load(), 0.125f);
}

// A cap of 4 gives slots of 250 ms while frames come every 125 ms, so every second frame draws: 16
// frames give 8 draws.
TEST(EngineLoop, DrawCapSkipsDrawsThatComeTooSoon) {
    QCManualClock clock;
    QCHeadlessEngine engine;
    QS_APP_SETTINGS& settings = engine.Settings();
    settings.updateCap = 0;
    settings.drawCap = 4;
    QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
    int draws = 0;
    engine.onDraw = [&] { ++draws; };
    for (int frame = 0; frame < 16; ++frame) {
        clock.Advance(125);
        engine.StepFrames(1);
    }
    EXPECT_EQ(draws, 8);  // two seconds of frames at a cap of 4
}

// A screen where nothing moves is presented once; the loop still runs every update and draw
// step and sleeps to each slot.
TEST(EngineLoop, AnUnchangedScreenIsPresentedOnceAndTheLoopStillSleepsToItsSlots) {
    QCManualClock clock;
    QCHeadlessEngine engine;
    QS_APP_SETTINGS& settings = engine.Settings();
    settings.updateCap = 60;
    settings.drawCap = 60;
    QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
    settings.updateTimer.Reset(nullptr);
    int draws = 0;
    int updates = 0;
    engine.onDraw = [&] { ++draws; };
    engine.onUpdate = [&] { ++updates; };
    // A baseline, so that frames presented before this point are not counted.
    const int64_t presented = QOR::gRenderer->presentedFrames;
    const uint32_t start = clock.NowMs();
    // Counts updates, not passes, because a pass that only sleeps runs no hook.
    while (updates < 60) {
        engine.StepFrames(1);
    }
    EXPECT_EQ(draws, 60);
    EXPECT_EQ(QOR::gRenderer->presentedFrames - presented, 1);
    // A second of slots, and the manual clock moves only when the loop sleeps.
    const uint32_t elapsed = clock.NowMs() - start;
    // The tolerance is about one slot of 16.7 ms, since the first update may or may not need a
    // wait.
    EXPECT_NEAR(elapsed, 1000u, 17u);
    uint32_t slept = 0;
    for (uint32_t sleep : clock.sleeps) slept += sleep;
    // Holds only if the loop has not slept before the start time was taken, as the clock records
    // sleeps from its creation.
    EXPECT_EQ(slept, elapsed);
}

TEST(EngineLoop, SetFullscreenWithTheCurrentModeTouchesNothing) {
    QCHeadlessEngine engine;
    // Puts the engine in a known mode before the hook is installed, so this call cannot add to the
    // count.
    QOR::SetFullscreen(false);  // 1024x768 windowed, stretch on
    EXPECT_TRUE(engine.Settings().stretch);
    EXPECT_TRUE(QOR::gWindow->stretch);
    QOR::gHooks.onDeviceRestored = QS_DELEGATE::Create(CountDeviceRestored);
    gDeviceRestored = 0;
    QOR::gWindow->stretch = false;  // a change SetFullscreen would undo if it acted
    QOR::SetFullscreen(false);
    EXPECT_EQ(gDeviceRestored, 0);
    EXPECT_FALSE(QOR::gWindow->stretch);
    // A real change of mode must raise the hook exactly once, which also proves that the zero
    // above was not due to a hook that never fires.
    QOR::SetFullscreen(true);
    EXPECT_EQ(gDeviceRestored, 1);
    EXPECT_TRUE(QOR::gWindow->fullscreen);
    // The test created this delegate, so it frees it and clears the slot before the engine shuts
    // down and could meet a dangling pointer.
    delete QOR::gHooks.onDeviceRestored;
    QOR::gHooks.onDeviceRestored = nullptr;
}

// Game time must track real time: the loop runs about two seconds of wall time with both caps at
// 60, and the sum of frame times and the number of game advances must agree with the clock.
void ExpectGameTimeTracksWallClock(int swapInterval) {
    QCHeadlessEngine engine;
    QS_APP_SETTINGS& settings = engine.Settings();
    settings.updateCap = 60;
    settings.drawCap = 60;
    // One thirtieth of a second is two slots at the cap of 60.
    QOR::gFrameTimer->maxDeltaSeconds = 1.0f / 30.0f;
    QOR::Test::SetSwapInterval(swapInterval);
    int advances = 0;
    float gameSeconds = 0.0f;
    auto start = std::chrono::steady_clock::now();
    // Each draw counts as one game advance and adds the frame time as game code would read it.
    // After two seconds it clears the running flag, which makes the next pass return something
    // other than success and ends the loop below.
    engine.onDraw = [&] {
        ++advances;
        gameSeconds += QOR::gHooks.frameTime.load();
        if (std::chrono::steady_clock::now() - start >= std::chrono::seconds(2)) settings.running = false;
    };
    QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
    settings.updateTimer.Reset(nullptr);
    while (QOR::RunOneFrame() == QOR::kSuccess) {
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Three percent of two seconds is 0.06 s, and of the expected 120 advances 3.6. The timer's
    // own total and the sum seen by the draws are checked apart, so time lost between the two
    // shows up.
    EXPECT_NEAR(QOR::gFrameTimer->totalSeconds, wall, wall * 0.03);
    EXPECT_NEAR(gameSeconds, wall, wall * 0.03);
    EXPECT_NEAR(advances, wall * 60.0, wall * 60.0 * 0.03);
}

TEST(EngineLoopRealTime, GameTimeTracksTheWallClockWithoutSwapInterval) { ExpectGameTimeTracksWallClock(0); }

// Here waiting for the display may add to the loop's own pacing, and game time must still agree
// with the clock.
TEST(EngineLoopRealTime, GameTimeTracksTheWallClockWithSwapInterval) { ExpectGameTimeTracksWallClock(1); }
}  // namespace
