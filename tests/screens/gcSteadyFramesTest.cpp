// Steady frames of the screens take nothing from the heap: the menu bar refreshing its hearts
// once a second, and a level under its start card.
#include <gtest/gtest.h>

#include "game/app/gcGame.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QCAllocationProbe.h"

namespace {
TEST(gcSteadyFrames, TheMenuBarRefreshingItsHeartsAllocatesNothing) {
    gcScreenDriver driver;
    driver.session.WriteSaved("players.xml",
                              "<Players current=\"Ann\"><player name=\"Ann\"><playeritems><item name=\"life\" count=\"5\"/>"
                              "</playeritems><health increment=\"true\" count=\"4\" countdown=\"100\" time_refill_heart=\"1800\"/>"
                              "</player></Players>");
    ASSERT_TRUE(driver.Start());
    driver.ClickControl("Title", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Heart") && !driver.IsOpen("Fade_Transition"); }));
    driver.Frames(60);
    QCAllocationProbe probe;
    driver.Frames(120);  // two refreshes of the countdown
    EXPECT_EQ(probe.Count(), 0u) << "the largest was " << probe.Largest() << " bytes";
}

TEST(gcSteadyFrames, ALevelUnderItsStartCardAllocatesNothing) {
    gcScreenDriver driver;
    ASSERT_TRUE(driver.Start());
    driver.session.Game().ShowPacks();
    driver.Frames(5);
    ASSERT_TRUE(driver.session.Game().StartLevel("pack1.01"));
    driver.DeclineTheTutorial();
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
    driver.Frames(20);
    QCAllocationProbe probe;
    driver.Frames(60);
    EXPECT_EQ(probe.Count(), 0u) << "the largest was " << probe.Largest() << " bytes";
}
}  // namespace
