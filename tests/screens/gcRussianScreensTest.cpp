// The screens in the game's second language: every caption comes from the Russian table and fits
// its place.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/QORString.h"
#include "engine/gui/QCWindow.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_TitleTop.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
// One session walks through all the windows, so the order matters: each window is closed again
// before the next part begins.
TEST(gcRussianScreens, TheTitleThePlayersAndTheLevelWindowsSpeakRussian) {
    gcScreenDriver driver;
    driver.session.SetValue("game.xml", "lang", "ru");
    // The save is written before Start, so the game comes up with a current player already there.
    driver.session.WriteSaved("players.xml", "<Players current=\"Аня\"><player name=\"Аня\"/></Players>");
    ASSERT_TRUE(driver.Start());
    EXPECT_EQ(driver.LabelText("Title", 101), u"Играть");
    // A cast to a reference throws when the window has another type, which fails the test. The
    // text still holds its %s because the field keeps the pattern, not the finished greeting.
    const auto& greeting = dynamic_cast<const gcWindow_TitleTop&>(*driver.FindLoaded("Title_Top"));
    EXPECT_EQ(greeting.greeting, u"Привет, %s!");
    driver.Snapshot("ru_title");

    driver.session.Core().windows.Open("Players", false);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players"); }));
    driver.ClickControl("Players", 5);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players_EditBox"); }));
    EXPECT_EQ(driver.LabelText("Players_EditBox", 101), u"Как вас зовут?");
    driver.Snapshot("ru_name_entry");
    // A free preset name can only be taken at first: the first release wakes the cancel button.
    driver.ClickControl("Players_EditBox", 4);
    // Twenty frames, 0.4 s, leave the window time to close if the first click had cancelled it.
    driver.Frames(20);
    EXPECT_TRUE(driver.IsOpen("Players_EditBox"));
    driver.ClickControl("Players_EditBox", 4);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Players_EditBox"); }));
    driver.ClickControl("Players", 8);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Players"); }));

    driver.FindOpen("Title")->Close(true);
    driver.Frames(3);
    ASSERT_TRUE(driver.session.Game().StartLevel("pack1.02"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
    // The number in the caption belongs to the level started above, pack1.02.
    EXPECT_EQ(driver.LabelText("GP_Start", 2), u"Уровень 2");
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    // This click goes to a fixed point rather than to a control's id, so a change of layout there
    // would make the wait for GP_Menu run out.
    driver.Click(930, 600);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Menu"); }));
    EXPECT_EQ(driver.LabelText("GP_Menu", 111), u"Продолжить");
    driver.Snapshot("ru_level_menu");
}
}  // namespace
