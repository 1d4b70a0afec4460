// A level's best time over a new start of the game: won once, the game started again on the same
// save folder, won again more slowly. The finish window names the earlier time as the best and
// players.xml keeps it.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <string>

#include "game/app/gcGame.h"
#include "game/screens/gcWindow_GameFinish.h"
#include "tests/screens/gcPlayDriver.h"
#include "tests/support/QORInputInjection.h"

namespace {
constexpr const char* kLevel = "pack1.01";
constexpr const char* kLevelFile = "pack1/01.xml";

// The level's "time" as players.xml holds it; empty when it holds none.
std::string StoredTime(const gcGameSession& session) {
    pugi::xml_document players;
    if (!players.load_string(session.ReadSaved("players.xml").c_str())) return {};
    const pugi::xml_node level =
        players.child("Players").child("player").child("levels").find_child_by_attribute("level", "name", kLevel);
    return level.find_child_by_attribute("param", "key", "time").attribute("value").value();
}

// From the title: the level, its start card closed, a wait, every filled cell clicked, and the
// finish window past the trophies a win announces.
void WinTheLevel(gcPlayDriver& driver, float secondsBeforeSolving) {
    driver.FindOpen("Title")->Close(true);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
    ASSERT_TRUE(driver.Game().StartLevel(kLevel));
    driver.DeclineTheTutorial();
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    driver.Wait(secondsBeforeSolving);
    driver.SolveLevel(kLevelFile);
    ASSERT_TRUE(driver.FramesPastTrophiesUntil([&] { return driver.IsShown("GP_Finish"); }, 1200));
}

TEST(gcBestTime, AnEarlierFasterWinStaysTheBestAfterTheGameStartsAgain) {
    gcPlayDriver driver;
    ASSERT_TRUE(driver.StartWithPlayer());
    ASSERT_NO_FATAL_FAILURE(WinTheLevel(driver, 0.0f));
    const std::u16string fast = driver.LabelText("GP_Finish", gcWindow_GameFinish::kTimeLabel);
    EXPECT_EQ(driver.LabelText("GP_Finish", gcWindow_GameFinish::kBestTimeLabel), fast) << "a first win is the best";
    const std::string stored = StoredTime(driver.session);
    ASSERT_FALSE(stored.empty());
    ASSERT_NE(stored, "9999");

    ASSERT_TRUE(driver.Restart());
    // The focus lost saves: the stored time must have come back from the file before it.
    QOR::InjectFocusGained();
    driver.Frames(2);
    std::filesystem::remove(driver.session.saveFolder / "players.xml");
    QOR::InjectFocusLost();
    driver.Frames(2);
    EXPECT_EQ(StoredTime(driver.session), stored) << "the save at the focus change kept the stored time";
    QOR::InjectFocusGained();
    driver.Frames(2);

    ASSERT_NO_FATAL_FAILURE(WinTheLevel(driver, 3.0f));
    const std::u16string slow = driver.LabelText("GP_Finish", gcWindow_GameFinish::kTimeLabel);
    EXPECT_NE(slow, fast);
    EXPECT_EQ(driver.LabelText("GP_Finish", gcWindow_GameFinish::kBestTimeLabel), fast) << "the earlier, better time";
    EXPECT_EQ(StoredTime(driver.session), stored) << "players.xml keeps the better time";
    driver.Frames(60);
    driver.Snapshot("best_time_after_a_new_start");
}
}  // namespace
