// The sidebar's ways between the menu screens, on the real game with plain stand-ins for the
// screens it opens.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/QCWindow.h"
#include "game/app/gcGame.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
const char* const kStandIns[] = {"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title", "Tutorial",
                                 "Trophy_Title", "Trophy", "Options", "Shop", "Offerwall"};

class gcSidebar : public testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kStandIns)
            driver.session.AddWindow(std::string("stand_in_") + name + ".xml",
                                     std::string("<window _type=\"G_WINDOW_SIMPLE\" _name=\"") + name +
                                         "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"10\"/>");
        ASSERT_TRUE(driver.Start());
        driver.ClickControl("Title", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && !driver.IsOpen("Fade_Transition"); }));
        ASSERT_TRUE(driver.IsOpen("Packs"));
    }
    // The windows among the stand-ins that are open, in their order.
    std::string OpenStandIns() {
        std::string open;
        for (const char* name : kStandIns)
            if (driver.IsOpen(name)) open += std::string(open.empty() ? "" : " ") + name;
        return open;
    }
    void Press(int32_t id) {
        driver.ClickControl("Sidebar", id);
        driver.Frames(10);
    }

    gcScreenDriver driver;
};

TEST_F(gcSidebar, EachButtonLeadsToItsScreen) {
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs");
    Press(2);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs") << "the packs are there already";
    Press(3);
    EXPECT_EQ(OpenStandIns(), "Trophy");
    Press(3);
    EXPECT_EQ(OpenStandIns(), "Trophy");
    Press(8);
    EXPECT_EQ(OpenStandIns(), "Tutorial");
    Press(2);
    EXPECT_EQ(OpenStandIns(), "Packs");
    Press(4);
    EXPECT_EQ(OpenStandIns(), "Packs Options");
    driver.FindOpen("Options")->Close(true);
    Press(6);
    EXPECT_EQ(OpenStandIns(), "Packs Shop");
    driver.FindOpen("Shop")->Close(true);
    Press(9);
    EXPECT_EQ(OpenStandIns(), "Packs Offerwall");
}

TEST_F(gcSidebar, BackFromTheLevelsGoesToTheirPacksAndFromThePacksToTheTitle) {
    driver.session.Game().ShowLevels(true);
    driver.Frames(5);
    EXPECT_EQ(OpenStandIns(), "Level_Title Levels");
    Press(5);
    EXPECT_EQ(OpenStandIns(), "Packs Level_Title") << "the way back closes the levels only";
    EXPECT_FALSE(driver.IsOpen("Title")) << "no fade from the levels";
    driver.ClickControl("Sidebar", 5);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Title") && !driver.IsOpen("Fade_Transition"); }));
    EXPECT_EQ(OpenStandIns(), "") << "every menu screen closes";
    for (const char* bar : {"Back", "Sidebar", "Sumie", "Heart"}) EXPECT_FALSE(driver.IsOpen(bar)) << bar;
}
}  // namespace
