// The tutorial packs screen: its title, the tutorial pack's tile as the pack file draws it, and
// the click that opens the pack's lessons.
#include <gtest/gtest.h>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_PackTutorial.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
class gcWindow_PackTutorialTest : public testing::Test {
protected:
    // Reaches the tutorial from the packs screen and waits for that screen to be gone, so each
    // test starts with the tutorial alone and with no fade over it.
    void SetUp() override {
        ASSERT_TRUE(driver.StartWithPlayer());
        driver.ClickControl("Title", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Packs") && !driver.IsOpen("Fade_Transition"); }));
        driver.Game().ShowTutorialPacks();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Tutorial") && !driver.IsOpen("Packs"); }));
    }
    // The tutorial packs are a group of their own; looking in the ordinary group would not find
    // this one.
    QCPack& Lessons() { return *driver.session.Core().packs.FindPack("tutorial1", QCPackManager::kTutorialGroup); }

    gcPlayDriver driver;
};

TEST_F(gcWindow_PackTutorialTest, ShowsTheTutorialPackWithItsTitleAndOnlyItsOpenFace) {
    EXPECT_TRUE(driver.IsOpen("Tutorial_Title"));
    // The cast to a reference throws if the window is of another class, so a wrong window fails
    // here.
    auto& window = dynamic_cast<gcWindow_PackTutorial&>(*driver.FindLoaded("Tutorial"));
    ASSERT_EQ(window.grid->items.size(), 1u);
    EXPECT_EQ(window.grid->items.front(), &Lessons());
    // Each of these controls must exist in the tile, as it is read without a check; what is tested
    // is that all four are hidden.
    for (int32_t id : {12, 13, 21, 5}) EXPECT_FALSE(Lessons().gui->root->FindById(id)->visible) << id;
    EXPECT_EQ(dynamic_cast<QC_GUI_WLABEL*>(Lessons().gui->root->FindById(4))->text, u"Start here");
    EXPECT_EQ(dynamic_cast<QC_GUI_WLABEL*>(Lessons().gui->root->FindById(11))->text, u"Learn to Play");
    // The tile sits in the middle of the screen, in its lilac.
    const auto [x, y] = gcPlayDriver::ItemPlace(Lessons());
    // Half of a screen 1024 wide: a single tile is centred.
    EXPECT_EQ(x, 512);
    driver.Snapshot();
    EXPECT_GT(driver.CountNear(x - 110, y - 95, x + 110, y - 20, 0xFFDDD5E7, 20), 2000) << "the lilac band";
}

TEST_F(gcWindow_PackTutorialTest, AClickOnThePackOpensItsLessonsAllOpen) {
    driver.ClickItem(Lessons());
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Tutorial"); }));
    EXPECT_FALSE(driver.IsOpen("Tutorial_Title"));
    EXPECT_EQ(driver.session.Core().packs.currentPack, &Lessons());
    // Unlike an ordinary pack, where the test looks for the first level to be open, each lesson
    // must show control 1 from the start.
    for (size_t i = 0; i < Lessons().levels.LevelCount(); ++i)
        EXPECT_TRUE(Lessons().levels.LevelAt(i)->gui->root->FindById(1)->visible) << "lesson " << i + 1 << " is open";
}
}  // namespace
