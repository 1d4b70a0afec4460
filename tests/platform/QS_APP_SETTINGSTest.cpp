/*
 * Checks the engine's initial settings and the wait that limits the update rate. A manual clock
 * stands in for real time and records requested sleeps instead of leaving them to be measured.
 * InitEngineState hands out one static record and resets it, so each test calls it first and then
 * changes only the cap it needs.
 */
#include "engine/platform/QS_APP_SETTINGS.h"

#include <gtest/gtest.h>

#include "engine/platform/QCRenderer.h"
#include "engine/shell/QORMainLoop.h"
#include "tests/support/QCManualClock.h"

namespace {
TEST(Settings, InitEngineStateGivesTheInitialValues) {
    // The clock has to exist before InitEngineState, which takes the timer's start from it.
    QCManualClock clock(5000);
    QS_APP_SETTINGS* settings = QOR::InitEngineState();
    EXPECT_FALSE(settings->fullscreen);
    EXPECT_FALSE(settings->stretch);
    EXPECT_FALSE(settings->running);
    EXPECT_EQ(settings->title, "DuskQOR Game");
    EXPECT_EQ(settings->name, "DuskQOR");
    EXPECT_EQ(settings->width, 1024);
    EXPECT_EQ(settings->height, 768);
    EXPECT_EQ(settings->drawCap, 60);
    EXPECT_EQ(settings->updateCap, 0);
    EXPECT_EQ(settings->updateTimer.out, nullptr);
    EXPECT_EQ(settings->updateTimer.startMs, 5000u);
    EXPECT_EQ(settings->updateTimer.previousMs, 5000u);
    EXPECT_EQ(settings->soundThread, nullptr);
    EXPECT_EQ(QOR::gRenderer, nullptr);
    EXPECT_EQ(settings, QOR::InitEngineState());  // one record in static storage
}

TEST(Settings, UpdateSlotSleepsOutTheRestOfTheSlot) {
    QCManualClock clock;
    QS_APP_SETTINGS* settings = QOR::InitEngineState();
    settings->updateCap = 60;
    clock.Advance(5);
    // False means the slot has not begun. The call sleeps once and returns, so the caller has to
    // ask again.
    EXPECT_FALSE(settings->WaitForUpdateSlot());
    ASSERT_EQ(clock.sleeps.size(), 1u);
    EXPECT_EQ(clock.sleeps[0], 11u);  // 1/60 s - 0.005 s, truncated
    EXPECT_FLOAT_EQ(settings->updateTime, 0.005f);
}

TEST(Settings, UpdateSlotOpensOnceTheSlotHasBegun) {
    QCManualClock clock;
    QS_APP_SETTINGS* settings = QOR::InitEngineState();
    settings->updateCap = 60;
    clock.Advance(17);
    // 17 ms is past the slot length of 16.67 ms.
    EXPECT_TRUE(settings->WaitForUpdateSlot());
    EXPECT_TRUE(clock.sleeps.empty());
}

TEST(Settings, UpdateSlotNeverSleepsLessThanAMillisecond) {
    QCManualClock clock;
    QS_APP_SETTINGS* settings = QOR::InitEngineState();
    settings->updateCap = 60;
    clock.Advance(16);  // 0.67 ms short of the slot
    EXPECT_FALSE(settings->WaitForUpdateSlot());
    ASSERT_EQ(clock.sleeps.size(), 1u);
    // The missing 0.67 ms would truncate to a sleep of 0, so it is raised to 1.
    EXPECT_EQ(clock.sleeps[0], 1u);
}

TEST(Settings, NoUpdateCapNeverSleeps) {
    QCManualClock clock;
    QS_APP_SETTINGS* settings = QOR::InitEngineState();
    // A cap of 0 means no limit: the slot is open even though the clock has not moved.
    EXPECT_TRUE(settings->WaitForUpdateSlot());
    EXPECT_TRUE(clock.sleeps.empty());
}
}  // namespace
