// The plain help window ("Help_TipsTricks"): pages turned by the page number, and only its close
// button (2) doing anything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCWindow.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_Help.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
// Opens Help_TipsTricks by command, without the hub, and checks it in two ways: real presses on
// the next arrow for the pages, and direct OnButton calls for ids that must do nothing. The page
// is read from the window's grid and at the end from the page number too, since the two must
// agree.
constexpr uint32_t kInk = 0xFF2F3A4A;

class gcWindow_HelpTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.StartWithPlayer());
        driver.Game().ExecuteCommand("windows::open::Help_TipsTricks");
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Help_TipsTricks"); }));
    }
    gcWindow_Help& Tips() { return dynamic_cast<gcWindow_Help&>(*driver.FindLoaded("Help_TipsTricks")); }

    gcPlayDriver driver;
};

TEST_F(gcWindow_HelpTest, ItsPagesTurnWithThePageNumberToTheLastTip) {
    auto& pages = dynamic_cast<QCGUI_PageNumber&>(*driver.Control("Help_TipsTricks", 7));
    EXPECT_EQ(pages.pagination.pageCount, 4);
    EXPECT_TRUE(pages.visible);
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Tips().grid->currentPage, page);
        driver.Snapshot("help_tips_" + std::to_string(page + 1));
        EXPECT_GT(driver.CountNear(250, 195, 774, 440, kInk, 40), 600) << "the tip's picture";
        QS_TRANSFORM3 world;
        pages.pagination.next->transform.GetWorld(world);
        // Pressed on each of the four pages, the last included: the indexes run 0, 1, 2, 3, and
        // the fourth press has to leave 3 as it is.
        driver.Press(static_cast<int>(world.position.x), static_cast<int>(world.position.y), SDL_BUTTON_LEFT);
        driver.Frames(2);
    }
    EXPECT_EQ(Tips().grid->currentPage, 3);
    EXPECT_EQ(pages.pagination.currentPage, 3);
}

TEST_F(gcWindow_HelpTest, OnlyItsCloseButtonCloses) {
    for (int32_t id : {0, 1, 3, 4, 5, 6, 7}) {
        Tips().OnButton(id);
        // Twenty frames after each call give a window that wrongly closes time to leave.
        driver.Frames(20);
        EXPECT_TRUE(driver.IsShown("Help_TipsTricks")) << id;
    }
    driver.ClickControl("Help_TipsTricks", 2);
    EXPECT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Help_TipsTricks"); }));
    EXPECT_FALSE(driver.IsOpen("Options"));
}
}  // namespace
