// The plain help window, on the tips' pages: pages turned by the page number, and only its close
// button (2) doing anything. The shipped help windows link to one another and are extended ones;
// a game may still name the plain class in its scene list.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCWindow.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_Help.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
constexpr uint32_t kInk = 0xFF2F3A4A;
// The pages element names its page number by gui="7", the ID of the PAGE_NUMBER below and the id
// the tests look up, so the three change together. The arrows stand 96 to the left and right of
// that control.
constexpr const char* kPlain =
    "<window _type=\"GG_WINDOW_HELP\" _name=\"Help_Plain\" _typeOpen=\"SH_MOVE_DOWN\" _typeClose=\"SH_MOVE_UP\" "
    "_timeShow=\"0.35\" _timeHide=\"0.3\" _modal=\"1\" _layer=\"40\">"
    "<pages file=\"data/share/main/pages help_tips.xml\" gui=\"7\"/><GUI>"
    "<PANEL9 ID=\"20\" TX_1_1=\"data/share/image/gui panel_ul.png\" TX_1_2=\"data/share/image/gui panel_up.png\" "
    "TX_1_3=\"data/share/image/gui panel_ur.png\" TX_2_1=\"data/share/image/gui panel_lt.png\" "
    "TX_2_2=\"data/share/image/gui panel_mid.png\" TX_2_3=\"data/share/image/gui panel_rt.png\" "
    "TX_3_1=\"data/share/image/gui panel_dl.png\" TX_3_2=\"data/share/image/gui panel_dn.png\" "
    "TX_3_3=\"data/share/image/gui panel_dr.png\"><SIZE>760 560</SIZE><POSITION>0 10</POSITION><CONTEXT>"
    "<PAGE_NUMBER ID=\"7\" FILE=\"data/share/image/gui page_dots.png\"><POSITION>0 200</POSITION><BUTTONS>"
    "<B ID=\"8\" TEXTURE=\"data/share/image/gui page_prev.png\"><TRANSFORM>-96 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></B>"
    "<B ID=\"9\" TEXTURE=\"data/share/image/gui page_next.png\"><TRANSFORM>96 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM></B>"
    "</BUTTONS></PAGE_NUMBER>"
    "<BUTTON5 ID=\"2\" TEXTURE=\"data/share/image/gui btn_close.png\"><POSITION>318 -232</POSITION></BUTTON5>"
    "</CONTEXT></PANEL9></GUI></window>";

class gcWindow_HelpTest : public testing::Test {
protected:
    void SetUp() override {
        // The window is added before the session starts. The command below opens it by its _name,
        // Help_Plain, not by the file name given here.
        driver.session.AddWindow("help_plain.xml", kPlain);
        ASSERT_TRUE(driver.StartWithPlayer());
        driver.Game().ExecuteCommand("windows::open::Help_Plain");
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Help_Plain"); }));
    }
    // The cast by reference also checks the _type in the XML: a window that is no gcWindow_Help
    // throws std::bad_cast.
    gcWindow_Help& Tips() { return dynamic_cast<gcWindow_Help&>(*driver.FindLoaded("Help_Plain")); }

    gcPlayDriver driver;
};

TEST_F(gcWindow_HelpTest, ItsPagesTurnWithThePageNumberToTheLastTip) {
    auto& pages = dynamic_cast<QCGUI_PageNumber&>(*driver.Control("Help_Plain", 7));
    EXPECT_EQ(pages.pagination.pageCount, 4);
    EXPECT_TRUE(pages.visible);
    // Four presses are made for four pages: three turn from 0 to 3, and the fourth falls on the
    // last page and must change nothing.
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Tips().grid->currentPage, page);
        driver.Snapshot();
        EXPECT_GT(driver.CountNear(250, 195, 774, 440, kInk, 40), 600) << "the tip's picture";
        QS_TRANSFORM3 world;
        pages.pagination.next->transform.GetWorld(world);
        driver.Press(static_cast<int>(world.position.x), static_cast<int>(world.position.y), SDL_BUTTON_LEFT);
        driver.Frames(2);
    }
    // The grid and the page number each hold a current page, so both are compared; one could run
    // past the end while the other stops.
    EXPECT_EQ(Tips().grid->currentPage, 3);
    EXPECT_EQ(pages.pagination.currentPage, 3);
}

TEST_F(gcWindow_HelpTest, OnlyItsCloseButtonCloses) {
    // The ids 3 and 4 are tried because the extended help windows use them for the way back and
    // the close; here they must do nothing. Id 2 is missing from the list because it closes the
    // window and would end the loop's premise.
    for (int32_t id : {0, 1, 3, 4, 5, 6, 7}) {
        Tips().OnButton(id);
        driver.Frames(20);
        EXPECT_TRUE(driver.IsShown("Help_Plain")) << id;
    }
    driver.ClickControl("Help_Plain", 2);
    EXPECT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Help_Plain"); }));
    // The close of an extended topic leads to the options; this one opens nothing in its place.
    EXPECT_FALSE(driver.IsOpen("Options"));
}
}  // namespace
