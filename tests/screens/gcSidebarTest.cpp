// The sidebar's ways between the menu screens, on the real game with its shipped screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/QCWindow.h"
#include "game/app/gcGame.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
const char* const kScreens[] = {"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title", "Tutorial",
                                "Trophy_Title", "Trophy", "Options", "Shop", "Offerwall"};

class gcSidebar : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.Start());
        driver.ClickControl("Title", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && !driver.IsOpen("Fade_Transition"); }));
        ASSERT_TRUE(driver.IsOpen("Packs"));
    }
    // The screens that are open, in their order.
    std::string OpenStandIns() {
        std::string open;
        for (const char* name : kScreens)
            if (driver.IsOpen(name)) open += std::string(open.empty() ? "" : " ") + name;
        return open;
    }
    void Press(int32_t id) {
        driver.ClickControl("Sidebar", id);
        driver.Frames(30);  // the screens' fades
    }

    gcScreenDriver driver;
};

TEST_F(gcSidebar, EachButtonLeadsToItsScreen) {
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs");
    Press(2);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs") << "the packs are there already";
    // The shipped trophies screen comes with its heading and leaves with a transition.
    Press(3);
    EXPECT_EQ(OpenStandIns(), "Trophy_Title Trophy");
    Press(3);
    EXPECT_EQ(OpenStandIns(), "Trophy_Title Trophy");
    Press(8);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Trophy"); }));
    EXPECT_EQ(OpenStandIns(), "Tutorial_Title Tutorial");
    Press(2);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs");
    Press(4);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs Options");
    driver.FindOpen("Options")->Close(true);
    Press(6);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs Shop");
    driver.FindOpen("Shop")->Close(true);
    Press(9);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs Offerwall");
}

TEST_F(gcSidebar, BackFromTheLevelsGoesToTheirPacksAndFromThePacksToTheTitle) {
    driver.session.Game().ShowLevels(true);
    driver.Frames(30);
    EXPECT_EQ(OpenStandIns(), "Level_Title Levels");
    Press(5);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs") << "the way back leads to the packs; the levels take their title along";
    EXPECT_FALSE(driver.IsOpen("Title")) << "no fade from the levels";
    driver.ClickControl("Sidebar", 5);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Title") && driver.Settled(); }));
    EXPECT_EQ(OpenStandIns(), "") << "every menu screen closes";
    for (const char* bar : {"Back", "Sidebar", "Sumie", "Heart"}) EXPECT_FALSE(driver.IsOpen(bar)) << bar;
}
}  // namespace
