// The help hub and the help windows that link to one another: their buttons, their pages, and a
// click on a page of "Help_Solving" that starts the tutorial.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCPagesItem.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/gui/QCWindowManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcWindow_HelpEx.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
constexpr uint32_t kInk = 0xFF2F3A4A;
// Help_Solving holds its page number under this id. TurnPage casts the control by reference, so a
// control of another kind there throws std::bad_cast instead of being skipped.
constexpr int32_t kPageNumber = 7;

// GoogleTest builds a new fixture, and with it a new driver, for each test, so no test depends on
// windows another left open. A fatal failure in SetUp keeps the test body from running.
class gcWindow_HelpExTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.StartWithPlayer()); }

    // The options from the title, then the help through the options' help button.
    void OpenHelp() {
        driver.ClickControl("Title", 2);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Options"); }));
        driver.ClickControl("Options", 5);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Help") && !driver.IsOpen("Options"); }));
    }
    void Press(const char* window, int32_t id, const char* opens) {
        // Waiting for both windows matters: the target must be up and the one pressed must be
        // gone. A link that opened its target on top of the old window would run out of frames
        // here.
        driver.ClickControl(window, id);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown(opens) && !driver.IsOpen(window); })) << opens;
    }
    gcWindow_HelpEx& Help(const char* name) { return dynamic_cast<gcWindow_HelpEx&>(*driver.FindLoaded(name)); }
    void TurnPage(const char* window, bool next) {
        auto& pages = dynamic_cast<QCGUI_PageNumber&>(*driver.Control(window, kPageNumber));
        // An arrow's own transform is relative to its parent, so the world transform is asked for
        // the point to press.
        QS_TRANSFORM3 world;
        (next ? pages.pagination.next : pages.pagination.previous)->transform.GetWorld(world);
        driver.Press(static_cast<int>(world.position.x), static_cast<int>(world.position.y), SDL_BUTTON_LEFT);
        driver.Frames(2);
    }
    static std::u16string PageText(const gcWindow_HelpEx& help, size_t page) {
        // A page's text is the label with id 2 in the page's own GUI tree. The page index is not
        // checked here, so the caller makes sure that the page exists.
        return dynamic_cast<const QC_GUI_WLABEL&>(*help.grid->items[page]->gui->root->FindById(2)).text;
    }

    gcPlayDriver driver;
};

TEST_F(gcWindow_HelpExTest, TheHubLeadsToEachTopicEachTopicBackToItAndTheCloseToTheOptions) {
    OpenHelp();
    driver.Wait(0.5f);
    driver.Snapshot("help");
    // The rectangle is 280 by 220, about 61600 pixels, so 1500 asks for some two and a half
    // percent of ink: enough to tell a drawn picture from an empty panel.
    EXPECT_GT(driver.CountNear(372, 200, 652, 420, kInk, 40), 1500) << "the solved picture of the hub's page";
    // An id has its meaning within one window: 3 opens Help_Solving in the hub, but in a topic it
    // is the way back. In a topic 4 closes to the options, which the hub does with 6.
    Press("Help", 3, "Help_Solving");
    Press("Help_Solving", 3, "Help");
    Press("Help", 4, "Help_Gameplay");
    Press("Help_Gameplay", 3, "Help");
    Press("Help", 5, "Help_TipsTricks");
    driver.Snapshot("help_tips");
    Press("Help_TipsTricks", 3, "Help");
    // The tips are opened a second time because the first visit ended with the way back, and the
    // close has to be tried as well.
    Press("Help", 5, "Help_TipsTricks");
    Press("Help_TipsTricks", 4, "Options");
    EXPECT_FALSE(driver.IsOpen("Help"));
    Press("Options", 5, "Help");
    Press("Help", 6, "Options");
    Press("Options", 5, "Help");
    Press("Help", 3, "Help_Solving");
    Press("Help_Solving", 4, "Options");
}

TEST_F(gcWindow_HelpExTest, ButtonsOfNoKeyDoNothingAndTheHubHasNoWayBack) {
    OpenHelp();
    gcWindow_HelpEx& hub = Help("Help");
    EXPECT_EQ(hub.settings.Find("gui_back"), nullptr);
    // The ids 3 to 6 are left out because the hub uses them. OnButton is called directly, so an id
    // can be tried whether or not a control carries it.
    for (int32_t id : {0, 1, 2, 7, 20, 21}) {
        hub.OnButton(id);
        // Nothing is expected to happen, so there is no condition to wait for; the frames give a
        // window opened by mistake time to appear.
        driver.Frames(20);
        EXPECT_TRUE(driver.IsShown("Help")) << id;
        for (const char* other : {"Help_Solving", "Help_Gameplay", "Help_TipsTricks", "Options"})
            EXPECT_FALSE(driver.IsOpen(other)) << id << " " << other;
    }
}

TEST_F(gcWindow_HelpExTest, TheSolvingPagesTurnWithTheArrowsAndTeachTheRulesWithTheirPictures) {
    OpenHelp();
    Press("Help", 3, "Help_Solving");
    gcWindow_HelpEx& solving = Help("Help_Solving");
    // This has to be a fatal check, since the loop below indexes four items.
    ASSERT_EQ(solving.grid->items.size(), 4u);
    // The count 34 is the length of the expected text with its closing space; the two have to
    // change together.
    EXPECT_EQ(PageText(solving, 0).substr(0, 34), u"A nonogram is a picture hidden in ");
    for (int page = 0; page < 4; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(solving.grid->currentPage, page);
        const auto [x, y] = gcPlayDriver::ItemPlace(*solving.grid->items[static_cast<size_t>(page)]);
        EXPECT_EQ(x, 512) << "the page on show is in the middle";
        driver.Snapshot("help_solving_" + std::to_string(page + 1));
        EXPECT_GT(driver.CountNear(250, 195, 774, 440, kInk, 40), 1000) << "the page's picture";
        EXPECT_GT(driver.CountNear(200, 470, 824, 540, kInk, 60), 200) << "the page's text";
        // Only three turns are made, so the loop ends on page 3 and the press after it tries the
        // arrow on the last page.
        if (page < 3) TurnPage("Help_Solving", true);
    }
    TurnPage("Help_Solving", true);
    EXPECT_EQ(solving.grid->currentPage, 3) << "no page after the last";
    TurnPage("Help_Solving", false);
    EXPECT_EQ(solving.grid->currentPage, 2);
}

TEST_F(gcWindow_HelpExTest, APageOfHowToPlayDoesNothingWhenClicked) {
    OpenHelp();
    Press("Help", 4, "Help_Gameplay");
    driver.Snapshot("help_gameplay");
    driver.ClickItem(*Help("Help_Gameplay").grid->items[0]);
    // A page that does start the tutorial shows its fade within 5 frames, so 40 frames leave ample
    // time for a wrong start to be seen.
    driver.Frames(40);
    EXPECT_TRUE(driver.IsShown("Help_Gameplay"));
    EXPECT_FALSE(driver.IsOpen("Fade_Transition"));
    EXPECT_FALSE(driver.IsOpen("Tutorial"));
}

TEST_F(gcWindow_HelpExTest, APageOfHowToSolveStartsTheTutorialBehindTheFadeClosingTheTitle) {
    OpenHelp();
    Press("Help", 3, "Help_Solving");
    driver.ClickItem(*Help("Help_Solving").grid->items[0]);
    // The fade is checked by itself first, because the next wait asks for it to be gone and would
    // also pass if it had never come.
    EXPECT_TRUE(driver.FramesUntil([&] { return driver.IsOpen("Fade_Transition"); }, 5));
    ASSERT_TRUE(driver.FramesUntil([&] {
        return driver.IsShown("Tutorial") && !driver.IsOpen("Fade_Transition") && !driver.IsOpen("Help_Solving");
    }));
    // OpenHelp came by way of the title, so the title's windows are ones this start has to clear
    // away.
    for (const char* closed : {"Title", "Title_Top"}) {
        EXPECT_FALSE(driver.IsOpen(closed)) << closed;
    }
    EXPECT_TRUE(driver.IsOpen("Sidebar")) << "with the menu bar";
}

TEST_F(gcWindow_HelpExTest, FromTheLevelMenuTheSolvingPageClosesTheMenuAndTheLevel) {
    driver.FindOpen("Title")->Close(true);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
    ASSERT_TRUE(driver.Game().StartLevel("pack1.02"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    driver.Game().ExecuteCommand("windows::open::GP_Menu");
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Menu"); }));
    // The page is opened by command on top of the level menu, not through the hub, so the click
    // has a menu and a running level beneath it to close.
    driver.Game().ExecuteCommand("windows::open::Help_Solving");
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Help_Solving"); }));
    driver.ClickItem(*Help("Help_Solving").grid->items[0]);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Tutorial") && !driver.IsOpen("Fade_Transition"); }));
    EXPECT_FALSE(driver.IsOpen("GP_Menu"));
    EXPECT_FALSE(driver.Game().Gameplay().loaded) << "the menu bar closes the level";
}
}  // namespace
