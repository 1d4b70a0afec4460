// The windows over a level on the real game: the start card, the win with its stars, the next
// level, the level menu and its questions, the question after the last heart is lost, and after a
// loss that comes while the last question still closes.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/QORFormat.h"
#include "engine/core/QORString.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindow_Confirm.h"
#include "engine/gui/QC_GUI_BUTTON5.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/gameplay/gcElement.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
// These are ARGB values with full alpha. The tests count pixels near them in a screen rectangle,
// so each threshold depends on that rectangle's area as well as on the colour.
constexpr uint32_t kPrimary = 0xFF2A9D8F;
constexpr uint32_t kSecondary = 0xFF5C6B80;
constexpr uint32_t kGold = 0xFFF2B33D;
constexpr uint32_t kPaper = 0xFFF7F2E8;
// The finish window's three star places, on the screen.
constexpr int kStarX[] = {412, 512, 612};
constexpr int kStarY[] = {260, 248, 260};

// Column and row count from zero, the column from the left of a row, as ReadPicture derives them
// and FindCell takes them.
struct Cell {
    int column;
    int row;
};

// The cells of a shipped level's picture, and those that stay empty.
void ReadPicture(const std::string& level, std::vector<Cell>& filled, std::vector<Cell>& empty) {
    // Results come back through the references because ASSERT_ macros need a function that returns
    // void. Cells are appended without clearing, so callers pass fresh vectors.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((std::string(QOR_RESOURCES_DIR) + "/" + level).c_str())) << level;
    const pugi::xml_node root = document.child("level");
    int columns = 0, rows = 0;
    // sscanf returns how many numbers it converted, so 2 means both columns and rows were read.
    ASSERT_EQ(std::sscanf(root.child("settings").attribute("grid").value(), "%d %d", &columns, &rows), 2);
    int index = 0;
    for (const pugi::xml_node cell : root.child("gElements").children("c")) {
        // The file lists its cells row by row. With five columns, index 7 becomes column 2, row 1.
        // Type 100 marks a cell of the picture; every other type counts as empty.
        const Cell place{index % columns, index / columns};
        (cell.attribute("type").as_int() == 100 ? filled : empty).push_back(place);
        ++index;
    }
    // A list shorter or longer than the grid would put cells in the wrong places, so the count has
    // to match exactly.
    ASSERT_EQ(index, columns * rows);
}

// googletest builds a new fixture for each test, so hearts, coins and item counts changed in one
// test are set on that test's own driver.
class gcLevelWindows : public testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so the tests can rely on a started
    // game.
    void SetUp() override { ASSERT_TRUE(driver.Start()); }

    gcGame& Game() { return driver.session.Game(); }
    gcPlayer& Player() { return *Game().Players().CurrentPlayer(); }

    // Starts the level, as the levels screen does once the menus have gone, and waits for its
    // start card.
    void StartLevel(const char* name) {
        // The title has to be gone before the level starts. The tutorial question is declined
        // next, and the wait ends with the start card on screen, still open: callers close it
        // themselves or leave that to Solve.
        driver.FindOpen("Title")->Close(true);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
        ASSERT_TRUE(Game().StartLevel(name));
        driver.DeclineTheTutorial();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
    }
    void ClickCell(const Cell& cell) {
        // The click goes to the element's own centre on the screen, so tests name cells by column
        // and row and need no knowledge of the grid's size or position.
        const gcElement* element = Game().Gameplay().process.FindCell(cell.column, cell.row);
        ASSERT_NE(element, nullptr) << cell.column << ", " << cell.row;
        driver.Click(static_cast<int>(element->CentreX()), static_cast<int>(element->CentreY()));
    }
    // Closes the start card, when there is one, and fills the picture's cells.
    void Solve(const std::string& level) {
        // This works from the start card or from a level already under way, even after mistakes,
        // since those open empty cells and leave the picture's cells to fill. It returns after the
        // last click without waiting for the win; callers wait for the finish window.
        std::vector<Cell> filled, empty;
        ReadPicture(level, filled, empty);
        if (driver.IsOpen("GP_Start")) {
            driver.ClickControl("GP_Start", 1);
            ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
        }
        for (const Cell& cell : filled) ClickCell(cell);
    }
    // Starts a level of the tutorial, which shows no start card.
    void StartLesson(const char* name) {
        driver.FindOpen("Title")->Close(true);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
        ASSERT_TRUE(Game().StartLevel(name));
        // There is no card to wait for, so a few frames are run instead.
        driver.Frames(5);
    }
    // Waits for the finish window; the trophies a win earns are announced first.
    bool FinishShown(const char* finish = "GP_Finish") {
        return driver.FramesPastTrophiesUntil([&] { return driver.IsShown(finish); });
    }
    // The square reaches 15 pixels each way from the star's centre, about 900 pixels: for star 1
    // that is x 497 to 527 and y 233 to 263. A won star is expected to give more than 200 gold
    // ones, an empty place fewer than 50. Take a Snapshot before calling this.
    int GoldAtStar(int i) {
        return driver.CountNear(kStarX[i] - 15, kStarY[i] - 15, kStarX[i] + 15, kStarY[i] + 15, kGold, 30);
    }
    // A missing control also gives false, so expecting false does not prove that the control
    // exists.
    bool Visible(const char* window, int32_t id) {
        const QC_GUI_OBJECT* control = driver.Control(window, id);
        return control && control->visible;
    }

    gcScreenDriver driver;
};

TEST_F(gcLevelWindows, TheStartCardNamesTheLevelShowsATipAndHoldsTheLevelUntilClosed) {
    StartLevel("pack1.03");
    EXPECT_EQ(driver.LabelText("GP_Start", 2), u"Level 3");
    const std::u16string tip = driver.LabelText("GP_Start", 3);
    bool known = false;
    // The tip may be any of tip_txt_0 to tip_txt_9, so the label is compared with all ten texts
    // instead of one.
    for (int i = 0; i < 10; ++i) known = known || tip == driver.session.Core().strings.GetText("tip_txt_" + std::to_string(i));
    EXPECT_TRUE(known) << "one of the tips that can be drawn";
    EXPECT_TRUE(Game().Gameplay().paused);
    // Thirty more frames show that the pause lasts and is not just the state of the card's first
    // frame.
    driver.Frames(30);
    EXPECT_TRUE(Game().Gameplay().paused) << "the level waits for the card";
    driver.Snapshot("level_start");
    // The rectangle holds about 5400 pixels, so more than half must have the button's colour; the
    // rest leaves room for its caption and edges.
    EXPECT_GT(driver.CountNear(420, 450, 600, 480, kPrimary, 12), 3000) << "the start button";
    EXPECT_GT(driver.CountNear(260, 260, 360, 330, kPaper, 8), 5000) << "the card's paper";
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    EXPECT_FALSE(Game().Gameplay().paused);
}

TEST_F(gcLevelWindows, AWinShowsTheStarsOneByOneWithTheTimeAndCoinsAndNextStartsTheNextLevel) {
    // Read before the level starts, because the win and the trophy both add to it. With 100 coins
    // before, 20 earned and a bonus of 50, the finish window must show 170.
    const int32_t coinsBefore = Player().statistics.GetInt("money");
    StartLevel("pack1.01");
    Solve("pack1/01.xml");
    // Solved in under a minute: the trophy for it is announced before the finish, and paid.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy_Get"); }, 600));
    const int32_t bonus = driver.session.Core().trophies.Find("achievements_txt_intime01_name")->bonus;
    ASSERT_TRUE(FinishShown());
    EXPECT_EQ(driver.LabelText("GP_Finish", 9), u"Level 1 solved!");
    EXPECT_EQ(driver.LabelText("GP_Finish", 6), u"0") << "no mistakes";
    const QCLevel* won = driver.session.Core().packs.currentPack->currentLevel;
    EXPECT_EQ(driver.LabelText("GP_Finish", 4), QOR::FormatTime(won->properties.GetFloat("time"))) << "a first win is the best";
    // Label 4 has this win's time and label 8 the best one. They agree here because the level had
    // no earlier win.
    EXPECT_EQ(driver.LabelText("GP_Finish", 8), driver.LabelText("GP_Finish", 4));
    EXPECT_EQ(driver.LabelText("GP_Finish", 7), QOR::IntToWString(Game().Gameplay().result.moneyEarned));
    EXPECT_GT(Game().Gameplay().result.moneyEarned, 0);
    EXPECT_EQ(driver.LabelText("GP_Finish", 10), QOR::IntToWString(coinsBefore + Game().Gameplay().result.moneyEarned + bonus));
    EXPECT_TRUE(Visible("GP_Finish", 52)) << "the three-star ribbon";
    EXPECT_FALSE(Visible("GP_Finish", 50));
    EXPECT_FALSE(Visible("GP_Finish", 51));

    // The stars appear "star_time" (0.6 s, 30 frames) apart, from the end of the opening on:
    // the first at once, the places of the others show empty stars meanwhile.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Finish"); }));
    driver.Snapshot();
    // Star 0 is left out because it appears at once and may already be drawn.
    for (int i = 1; i < 3; ++i)
        EXPECT_LT(GoldAtStar(i), 50) << i;
    std::vector<int> shownAt;
    // The number of stars seen so far picks the next control to watch: 20, then 21, then 22.
    // Visibility is checked before the frame advances, so a star that is already there is recorded
    // at frame 0. Stars at about 0, 30 and 60 fit well within the 120 frames.
    for (int frame = 0; frame < 120 && shownAt.size() < 3; ++frame) {
        if (Visible("GP_Finish", 20 + static_cast<int>(shownAt.size()))) shownAt.push_back(frame);
        driver.Frames();
    }
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_LE(shownAt[0], 2);
    // 0.6 s in 30 frames makes 20 ms a frame. The distance between stars is compared, not their
    // absolute frames, with two frames of tolerance.
    EXPECT_NEAR(shownAt[1] - shownAt[0], 30, 2);
    EXPECT_NEAR(shownAt[2] - shownAt[1], 30, 2);
    driver.Frames(40);
    driver.Snapshot("level_finish");
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(GoldAtStar(i), 200) << i;

    EXPECT_EQ(driver.LabelText("Sumie", 2), driver.LabelText("GP_Finish", 10)) << "the money bar heard the coins";

    driver.ClickControl("GP_Finish", 1);
    // Both conditions are needed: the next level's card must be up and the old finish window fully
    // gone before the current level is read.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start") && !driver.IsOpen("GP_Finish"); }));
    EXPECT_EQ(driver.session.Core().packs.currentPack->currentLevel->properties.GetString("name"), "pack1.02");
    EXPECT_EQ(driver.LabelText("GP_Start", 2), u"Level 2");
}

TEST_F(gcLevelWindows, NextAfterThePacksLastLevelLeadsToThePacks) {
    StartLevel("pack1.20");
    Solve("pack1/20.xml");
    ASSERT_TRUE(FinishShown());
    driver.ClickControl("GP_Finish", 1);
    // With no level left in the pack, the wait is for the menu's sidebar instead of a start card.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && !driver.IsOpen("GP_Finish"); }));
    EXPECT_FALSE(driver.IsOpen("GP_Start"));
    EXPECT_FALSE(Game().Gameplay().loaded);
}

TEST_F(gcLevelWindows, ALessonFinishesInTheTutorialsWindowAndItsMenuRestartsWithoutHearts) {
    StartLesson("tutorial1.01");
    // Set before the menu opens: in an ordinary level this would disable the restart button, so
    // the normal state below shows that lessons are exempt.
    Player().hearts.count = 0;
    driver.Click(930, 600);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Menu"); }));
    EXPECT_EQ(dynamic_cast<QC_GUI_BUTTON5*>(driver.Control("GP_Menu", 2))->state, QC_GUI_BUTTON5::kNormal)
        << "a lesson restarts for free";
    driver.ClickControl("GP_Menu", 2);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Confirm_Restart_Level_Tutor"); }));
    driver.ClickControl("Confirm_Restart_Level_Tutor", QCWindow_Confirm::kYes);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Menu"); }));
    // The count stayed at zero, so the restart neither needed a heart nor took one below zero.
    EXPECT_EQ(Player().hearts.count, 0);

    // Play is resumed directly, so the clicks that follow do not depend on how the restart left
    // the pause.
    Game().Gameplay().Resume();
    Solve("tutorial1/01.xml");
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Tutorial_Finish"); }, 600));
    EXPECT_FALSE(driver.IsOpen("GP_Finish"));
    EXPECT_EQ(driver.LabelText("Tutorial_Finish", 9), u"Lesson 1 done!");
    driver.Frames(100);
    driver.Snapshot("lesson_finish");
}

TEST_F(gcLevelWindows, LosingTheLastHeartAsksAboutTheEmptyHearts) {
    // One heart before the level means that this single loss takes the last one.
    Player().hearts.count = 1;
    StartLevel("pack1.01");
    std::vector<Cell> filled, empty;
    ReadPicture("pack1/01.xml", filled, empty);
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    // The allowance comes from the player's items, not from a fixed number. Each click takes a
    // different empty cell, since an opened cell would not be a new mistake, and the loop stops
    // early if the level ends.
    const int32_t allowed = Player().GetItemCount("error");
    for (int32_t i = 0; i < allowed && !Game().Gameplay().ended; ++i) ClickCell(empty[static_cast<size_t>(i)]);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("confirm_restart_health_is_empty"); }, 400));
    EXPECT_EQ(Player().hearts.count, 0);
    EXPECT_FALSE(driver.IsOpen("Confirm_Restart_Finish"));
    driver.Snapshot("level_lost_no_hearts");
}

// A level played again from the restart question's yes can be lost again before that question
// has finished closing (a drag over wrong cells does it at once; here one error is all there is):
// the question comes again and leads out of the level.
TEST_F(gcLevelWindows, ALevelLostAgainWhileItsRestartQuestionStillClosesAsksAgain) {
    // Three hearts and two losses leave the one checked at the end. Starting with fewer would
    // bring up the question about empty hearts instead.
    Player().hearts.count = 3;
    Player().SetItemCount("error", 1);
    StartLevel("pack1.01");
    std::vector<Cell> filled, empty;
    ReadPicture("pack1/01.xml", filled, empty);
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    ClickCell(empty[0]);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Confirm_Restart_Finish"); }, 400));
    driver.ClickControl("Confirm_Restart_Finish", QCWindow_Confirm::kYes);
    // The case depends on this: right after the yes, the window must still be in the open list
    // while it closes.
    ASSERT_TRUE(driver.FindOpen("Confirm_Restart_Finish")) << "still closing";
    ClickCell(empty[0]);
    // Only five frames are allowed, so that the second loss falls within the closing; the next
    // line checks that it did.
    ASSERT_TRUE(driver.FramesUntil([&] { return Game().Gameplay().ended != 0; }, 5)) << "lost again";
    ASSERT_TRUE(driver.FindOpen("Confirm_Restart_Finish")) << "lost while the question still closes";
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Confirm_Restart_Finish"); }, 400)) << "asked again";
    EXPECT_EQ(Player().hearts.count, 1);
    driver.ClickControl("Confirm_Restart_Finish", QCWindow_Confirm::kNo);
    // Settled is awaited too, so the level is checked after the screens have finished changing.
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && driver.Settled(); }));
    EXPECT_FALSE(Game().Gameplay().loaded) << "and the no leaves the level";
}

TEST_F(gcLevelWindows, TheLevelMenuRestartsOnlyWithAHeartAndANoLeavesEverythingAsItWas) {
    StartLevel("pack1.01");
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    driver.Click(930, 600);  // the pause button
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Menu"); }));
    EXPECT_TRUE(Game().Gameplay().paused);
    auto* restart = dynamic_cast<QC_GUI_BUTTON5*>(driver.Control("GP_Menu", 2));
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->state, QC_GUI_BUTTON5::kNormal);
    driver.Snapshot("level_menu");
    EXPECT_GT(driver.CountNear(420, 320, 600, 360, kSecondary, 12), 3000) << "restart, in its normal frame";

    // Kept to show that opening the question and answering no costs no heart.
    const int32_t hearts = Player().hearts.count;
    driver.ClickControl("GP_Menu", 3);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Confirm_Close_Lvl"); }));
    driver.ClickControl("Confirm_Close_Lvl", QCWindow_Confirm::kNo);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Confirm_Close_Lvl"); }));
    // The question lay over the menu, so a no returns to the menu with the level still loaded.
    EXPECT_TRUE(driver.IsOpen("GP_Menu"));
    EXPECT_TRUE(Game().Gameplay().loaded);
    EXPECT_EQ(Player().hearts.count, hearts);

    driver.ClickControl("GP_Menu", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Menu"); }));
    EXPECT_FALSE(Game().Gameplay().paused);

    // Without a heart the restart is out of reach; leaving still costs the question only.
    Player().hearts.count = 0;
    // The menu is opened again after the hearts were set to zero, and the restart button is
    // expected to be disabled this time.
    driver.Click(930, 600);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Menu"); }));
    EXPECT_EQ(restart->state, QC_GUI_BUTTON5::kDisabled);
    driver.Snapshot("level_menu_no_hearts");
    EXPECT_LT(driver.CountNear(420, 320, 600, 360, kSecondary, 12), 100) << "restart, greyed";
    driver.ClickControl("GP_Menu", 2);
    // Nothing is supposed to happen, so there is no event to wait for; twenty frames give a
    // question time to appear if the click had got through.
    driver.Frames(20);
    EXPECT_FALSE(driver.IsOpen("Confirm_Restart_Level"));
    driver.ClickControl("GP_Menu", 3);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Confirm_Close_Lvl"); }));
    driver.ClickControl("Confirm_Close_Lvl", QCWindow_Confirm::kYes);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && !driver.IsOpen("GP_Menu"); }));
    EXPECT_FALSE(Game().Gameplay().loaded) << "the levels screen closes the level";
}

// Wins with mistakes: the stars the finish window awards and its summary ribbon.
struct FinishCase {
    // The name becomes part of the test's name and of the snapshot's, so it must be unique and
    // made of letters, digits and underscores.
    const char* name;
    int32_t mistakes;  // kMostAWinAllows: one below the allowance, whose last mistake loses
    int32_t stars;
    int32_t ribbon;    // the summary image shown
};

// No real count is negative, so -1 can stand for a number known only at run time: the allowance
// belongs to the player, who does not exist yet when the cases are listed.
constexpr int32_t kMostAWinAllows = -1;

// This reuses the fixture's helpers and adds the parameter. The tests written for the base fixture
// are not run again for each case.
class gcLevelFinish : public gcLevelWindows, public testing::WithParamInterface<FinishCase> {};

TEST_P(gcLevelFinish, AWinWithMistakesShowsItsStarsAndItsRibbon) {
    const FinishCase& c = GetParam();
    const int32_t allowance = Player().GetItemCount("error");
    // With an allowance of 3, the marker becomes 2 mistakes, while the other cases keep their own
    // number.
    const int32_t mistakes = c.mistakes == kMostAWinAllows ? allowance - 1 : c.mistakes;
    ASSERT_GT(allowance, mistakes);
    StartLevel("pack1.01");
    std::vector<Cell> filled, empty;
    ReadPicture("pack1/01.xml", filled, empty);
    // Each mistake needs an empty cell of its own.
    ASSERT_GE(static_cast<int32_t>(empty.size()), mistakes);
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    for (int32_t i = 0; i < mistakes; ++i) ClickCell(empty[static_cast<size_t>(i)]);
    // A mistake counts once its cell has opened.
    ASSERT_TRUE(driver.FramesUntil([&] { return Game().Gameplay().result.errors == mistakes; }, 100));
    ASSERT_FALSE(Game().Gameplay().ended);
    Solve("pack1/01.xml");
    ASSERT_TRUE(FinishShown());
    EXPECT_EQ(driver.LabelText("GP_Finish", 6), QOR::IntToWString(mistakes));
    // The loop also checks that the other two ribbons are hidden, so exactly one shows.
    for (int32_t ribbon : {50, 51, 52}) EXPECT_EQ(Visible("GP_Finish", ribbon), ribbon == c.ribbon) << ribbon;
    EXPECT_EQ(driver.session.Core().packs.currentPack->currentLevel->properties.GetInt("stars"), c.stars);

    // The won stars come one by one; the others stay empty.
    for (int frame = 0; frame < 150; ++frame) driver.Frames();
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Visible("GP_Finish", 20 + i), i < c.stars) << "star " << i;
    driver.Snapshot(std::string("level_finish_") + c.name);
    for (int i = 0; i < 3; ++i) {
        if (i < c.stars) {
            EXPECT_GT(GoldAtStar(i), 200) << "star " << i << " won";
        } else {
            EXPECT_LT(GoldAtStar(i), 50) << "star " << i << " shows its empty place";
        }
    }
    // Nothing gold above the stars: the ribbon carries none of its own.
    EXPECT_EQ(driver.CountNear(150, 114, 874, 200, kGold, 60), 0);
}

// The empty first argument leaves the suite without a prefix, and the last one names each case
// after its name field instead of its index.
INSTANTIATE_TEST_SUITE_P(, gcLevelFinish,
                         testing::Values(FinishCase{"no_mistake", 0, 3, 52}, FinishCase{"one_mistake", 1, 2, 51},
                                         FinishCase{"the_most_mistakes_a_win_allows", kMostAWinAllows, 1, 50}),
                         [](const testing::TestParamInfo<FinishCase>& info) { return std::string(info.param.name); });
}  // namespace
