// Every screen of the game in each of its languages, reached as a player reaches it: the title and
// its questions, the options, the help and credits, the players, the menu screens with their bars,
// sidebar and shop, the offerwall of an edition with offers, and a level with its start card,
// menu, trophy and finish. Each screen comes up with its texts from the language's table and its
// heading where every screen of its kind has it, and is kept as
// test_output/screens/<language>_<screen>.png to be looked at.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/resources/QCStringTable.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
// Where the screens' headings stand, centred: the menu screens' above their grid, the large
// dialogs' and the confirmation dialogs' each on one line.
constexpr std::pair<int, int> kMenuHeading{512, 100};
constexpr std::pair<int, int> kDialogHeading{512, 159};
constexpr std::pair<int, int> kConfirmHeading{512, 288};

// Each test runs once per language on a game of its own: googletest builds a new fixture, and with
// it a new driver, for every test and parameter. A test goes from screen to screen through Opens
// and Closes, keeps a picture with Look, and checks headings and texts with HeadingAt and Text.
// What one test leaves open is therefore of no concern to the next.
class gcScreenTour : public testing::TestWithParam<const char*> {
protected:
    // The language goes into game.xml before the start, so that the game comes up in it. A failed
    // start ends SetUp with a fatal failure, and googletest then skips the test's body.
    void SetUp() override {
        driver.session.SetValue("game.xml", "lang", GetParam());
        ASSERT_TRUE(driver.StartWithPlayer());
    }
    // Expected texts come from the running game's own table under the chosen language, so one
    // comparison serves every language and no translation is spelled out here.
    std::u16string Text(const char* key) { return driver.session.Core().strings.GetText(key); }
    // The language in front keeps the pictures of one run apart: the title gives en_title and
    // ru_title.
    void Look(const std::string& screen) { driver.Snapshot(std::string(GetParam()) + "_" + screen); }
    // The control's click, then the window it opens, shown and with no fade over it.
    void Opens(const char* window, int32_t id, const char* opened) {
        // An ASSERT in a helper only returns from that helper. The callers therefore wrap Opens
        // and Closes in ASSERT_NO_FATAL_FAILURE, without which a test would go on clicking in a
        // window that never came.
        driver.ClickControl(window, id);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown(opened) && !driver.IsOpen("Fade_Transition"); }))
            << opened;
        // The pointer is parked near the lower right corner, off the control just clicked, and the
        // short wait lets the screen react before its picture is taken.
        driver.MoveTo(1010, 760);
        driver.Wait(0.2f);
    }
    // The place is compared to the pixel, so a heading moved by one fails. Being an EXPECT, it
    // reports the window and lets the tour go on to the remaining screens.
    void HeadingAt(const char* window, int32_t id, std::pair<int, int> place) {
        EXPECT_EQ(driver.Place(window, id), place) << window;
    }
    // This waits only for the window to be gone. Unlike Opens it neither parks the pointer nor
    // looks at what stands beneath.
    void Closes(const char* window, int32_t id) {
        driver.ClickControl(window, id);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen(window); })) << window;
    }

    gcPlayDriver driver;
};

TEST_P(gcScreenTour, TheTitleItsQuestionsOptionsHelpAndPlayers) {
    // No Opens has run yet, so the pointer is parked by hand for the first picture.
    driver.MoveTo(1010, 760);
    Look("title");
    EXPECT_EQ(driver.LabelText("Title", 101), Text("title_txt_play"));
    ASSERT_NO_FATAL_FAILURE(Opens("Title", 3, "Confirm_Exit"));
    Look("exit_question");
    // The answer is no, as the rest of the tour still needs the running game.
    ASSERT_NO_FATAL_FAILURE(Closes("Confirm_Exit", QCWindow_Confirm::kNo));

    ASSERT_NO_FATAL_FAILURE(Opens("Title", 2, "Options"));
    Look("options");
    HeadingAt("Options", 21, kDialogHeading);
    ASSERT_NO_FATAL_FAILURE(Opens("Options", 5, "Help"));
    Look("help");
    HeadingAt("Help", 21, kDialogHeading);
    EXPECT_EQ(driver.LabelText("Help", 21), Text("help_txt_title"));
    // The control in Help that leads to a topic, with the window that it opens.
    struct Topic {
        int32_t id;
        const char* window;
    };
    for (const Topic& topic : {Topic{3, "Help_Solving"}, Topic{4, "Help_Gameplay"}, Topic{5, "Help_TipsTricks"}}) {
        ASSERT_NO_FATAL_FAILURE(Opens("Help", topic.id, topic.window));
        // The window's name serves as the picture's name too, as in en_Help_Solving.
        Look(topic.window);
        HeadingAt(topic.window, 21, kDialogHeading);
        ASSERT_NO_FATAL_FAILURE(Opens(topic.window, 3, "Help")) << "each topic has its way back";
    }
    // Credits are reached from the options, so the way leads back there first. Closing them leaves
    // the options to be closed in their turn.
    ASSERT_NO_FATAL_FAILURE(Opens("Help", 6, "Options"));
    ASSERT_NO_FATAL_FAILURE(Opens("Options", 6, "Credits"));
    Look("credits");
    HeadingAt("Credits", 21, kDialogHeading);
    ASSERT_NO_FATAL_FAILURE(Closes("Credits", 1));
    ASSERT_NO_FATAL_FAILURE(Closes("Options", 4));

    // The window manager opens this window without a click, so Opens does not fit and the wait is
    // written out.
    driver.session.Core().windows.Open("Players", false);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Players"); }));
    Look("players");
    HeadingAt("Players", 101, kDialogHeading);
    ASSERT_NO_FATAL_FAILURE(Opens("Players", 5, "Players_EditBox"));
    Look("name_entry");
    HeadingAt("Players_EditBox", 101, kConfirmHeading);
    // A free preset name can only be taken at first: the first release wakes the cancel button.
    driver.ClickControl("Players_EditBox", 4);
    driver.Wait(0.4f);
    ASSERT_NO_FATAL_FAILURE(Closes("Players_EditBox", 4));
    ASSERT_NO_FATAL_FAILURE(Opens("Players", 6, "Players_Confirm_Del"));
    Look("delete_question");
    // Declining keeps the player, and only the question is looked at here.
    ASSERT_NO_FATAL_FAILURE(Closes("Players_Confirm_Del", QCWindow_Confirm::kNo));
}

TEST_P(gcScreenTour, TheMenuScreensTheirBarsAndTheShop) {
    // With a player already there, the title's button leads straight to the packs. Without one it
    // asks for a name first, as gcTitleFlowTest shows.
    ASSERT_NO_FATAL_FAILURE(Opens("Title", 1, "Packs"));
    Look("packs");
    HeadingAt("Pack_Title", 1, kMenuHeading);
    EXPECT_EQ(driver.LabelText("Pack_Title", 1), Text("packs_txt_title"));
    driver.ClickControl("Heart", 3);
    // The tip has only five frames to open, as it must answer the click at once. Later it has to
    // close by itself, with no further click.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsOpen("FeedBack_Heart"); }, 5));
    driver.Wait(0.8f);
    Look("heart_tooltip");
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("FeedBack_Heart"); }));
    // The pointer leaves the hearts before the sidebar is used; the single quick move between the
    // two has its own test in gcSidebarTest.
    driver.MoveTo(600, 700);

    ASSERT_NO_FATAL_FAILURE(Opens("Sidebar", 6, "Shop"));
    Look("shop");
    HeadingAt("Shop", 21, kDialogHeading);
    ASSERT_NO_FATAL_FAILURE(Closes("Shop", 1));
    ASSERT_NO_FATAL_FAILURE(Opens("Sidebar", 3, "Trophy"));
    Look("trophies");
    HeadingAt("Trophy_Title", 1, kMenuHeading);
    EXPECT_EQ(driver.LabelText("Trophy_Title", 1), Text("trophy_txt_title"));
    ASSERT_NO_FATAL_FAILURE(Opens("Sidebar", 8, "Tutorial"));
    Look("tutorial");
    HeadingAt("Tutorial_Title", 1, kMenuHeading);
    // The way goes back to the packs because the next click needs a pack's tile on the screen.
    ASSERT_NO_FATAL_FAILURE(Opens("Sidebar", 2, "Packs"));
    QCPackManager& packs = driver.session.Core().packs;
    driver.ClickItem(*packs.FindPack("pack1", QCPackManager::kOrdinaryGroup));
    // A tile is no numbered control, so Opens cannot be used. Waiting for the packs to go as well
    // keeps the two grids out of one picture.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Packs"); }));
    driver.MoveTo(1010, 760);
    Look("levels");
    HeadingAt("Level_Title", 1, kMenuHeading);
    EXPECT_EQ(driver.LabelText("Level_Title", 1), Text("levels_txt_title"));
}

// The offerwall is reached from the sidebar of an edition with offers only.
class gcScreenTourWithOffers : public gcScreenTour {
protected:
    // The offers have to be set before the base SetUp starts the game; an edition started without
    // them has no control 9 in its sidebar.
    void SetUp() override {
        driver.session.SetOffers();
        gcScreenTour::SetUp();
    }
};

// A googletest test belongs to the fixture it names, so the tests of gcScreenTour are not run a
// second time with offers.
TEST_P(gcScreenTourWithOffers, TheOfferwall) {
    ASSERT_NO_FATAL_FAILURE(Opens("Title", 1, "Packs"));
    ASSERT_NO_FATAL_FAILURE(Opens("Sidebar", 9, "Offerwall"));
    Look("offerwall");
    HeadingAt("Offerwall", 21, kConfirmHeading);
    ASSERT_NO_FATAL_FAILURE(Closes("Offerwall", 1));
}

TEST_P(gcScreenTour, ALevelItsCardsMenuQuestionsTrophyAndFinish) {
    // The level is started directly through the game, so the title is closed by hand and must be
    // gone first.
    driver.FindOpen("Title")->Close(true);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
    ASSERT_TRUE(driver.Game().StartLevel("pack1.01"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Tutorial_Question") && !driver.IsOpen("Fade_Transition"); }));
    Look("tutorial_question");
    // The tutorial is asked about before the level's start card, and control 4 leads on to that
    // card.
    ASSERT_NO_FATAL_FAILURE(Opens("GP_Tutorial_Question", 4, "GP_Start"));
    Look("level_start");
    HeadingAt("GP_Start", 2, kConfirmHeading);
    ASSERT_NO_FATAL_FAILURE(Closes("GP_Start", 1));
    driver.Wait(0.5f);
    Look("level");
    driver.Click(930, 600);  // the pause button
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Menu"); }));
    driver.MoveTo(1010, 760);
    Look("level_menu");
    ASSERT_NO_FATAL_FAILURE(Opens("GP_Menu", 2, "Confirm_Restart_Level"));
    Look("restart_question");
    // The restart is declined and the menu closed, so that the board begun above is free to be
    // solved.
    ASSERT_NO_FATAL_FAILURE(Closes("Confirm_Restart_Level", QCWindow_Confirm::kNo));
    ASSERT_NO_FATAL_FAILURE(Closes("GP_Menu", 1));

    // The file has to be that of the level started above: pack1.01 is solved from pack1/01.xml.
    driver.SolveLevel("pack1/01.xml");
    // This trophy rewards a quick win, so long waits added earlier in the level could cost it.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy_Get"); }, 600)) << "a level solved in a minute";
    Look("trophy_won");
    HeadingAt("Trophy_Get", 21, kConfirmHeading);
    ASSERT_NO_FATAL_FAILURE(Closes("Trophy_Get", 1));
    ASSERT_TRUE(driver.FramesPastTrophiesUntil([&] { return driver.IsShown("GP_Finish"); }));
    driver.MoveTo(1010, 760);
    // The stars come one after another, 0.6 seconds apart by gcStarSoundsTest, and two seconds
    // give them time to arrive before the picture.
    driver.Wait(2.0f);
    Look("level_finish");
    // The heading stands two pixels above the dialogs' common line, at 512, 157.
    HeadingAt("GP_Finish", 9, {kDialogHeading.first, kDialogHeading.second - 2});  // on the ribbon's band
    EXPECT_EQ(driver.LabelText("GP_Finish", 101), Text("gp_finish_txt_next"));
    ASSERT_NO_FATAL_FAILURE(Opens("GP_Finish", 2, "Confirm_Restart_In_Finish"));
    Look("replay_question");
}

TEST_P(gcScreenTour, ALessonsFirstStep) {
    driver.FindOpen("Title")->Close(true);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
    // A lesson comes up with its first step directly; no tutorial question or start card is
    // answered on the way.
    ASSERT_TRUE(driver.Game().StartLevel("tutorial1.01"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("tut_01_1") && !driver.IsOpen("Fade_Transition"); }));
    driver.MoveTo(1010, 760);
    driver.Wait(0.5f);
    Look("lesson_step");
    EXPECT_EQ(driver.LabelText("tut_01_1", 11), Text("tut_txt_next"));
}

// Both suites take their languages from here: four tests and the offerwall's one, each in two
// languages, make ten runs. A language added here joins them all.
const auto kLanguages = testing::Values("en", "ru");
// The language becomes the end of the test's name, as in ALessonsFirstStep/en, in place of an
// index. Googletest accepts only letters, digits and underscores there, so a code with a hyphen
// would need converting.
std::string LanguageName(const testing::TestParamInfo<const char*>& info) { return info.param; }
INSTANTIATE_TEST_SUITE_P(Languages, gcScreenTour, kLanguages, LanguageName);
INSTANTIATE_TEST_SUITE_P(Languages, gcScreenTourWithOffers, kLanguages, LanguageName);
}  // namespace
