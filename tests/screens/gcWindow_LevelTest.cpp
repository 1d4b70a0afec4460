// The levels screen on the shipped packs: the borrowed grid with its page numbers, the tiles'
// faces, numbers and stars, and the level click: hearts, closed levels and the start behind the
// fade.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/QORString.h"
#include "engine/core/QS_VERTEX.h"
#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/screens/gcWindow_Level.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
// Level tile ids of the shipped pages.xml files.
constexpr int32_t kOpenFace = 1;
// A tile shows one of its two faces at a time: this one while the level is closed, the other once
// it is open.
constexpr int32_t kClosedFace = 2;
constexpr int32_t kMark = 3;
constexpr int32_t kNumber = 4;
constexpr int32_t kCompleted = 5;
// The three stars have consecutive ids, 6, 7 and 8, and StarHalf adds the star's index to this
// one.
constexpr int32_t kFirstStar = 6;
// This equals the id of the second star, 6 + 1, without a clash: the page number is looked up in
// the window, the stars in a tile's own GUI tree.
constexpr int32_t kPageNumber = 7;
// The order counts for the test of the start's hook, which closes the first of these windows
// before it starts a level.
constexpr const char* kBar[] = {"Sumie", "Stars", "Heart", "Sidebar"};

class gcWindow_LevelTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.StartWithPlayer()); }

    QCPackManager& Packs() { return driver.session.Core().packs; }
    QCPack& Pack(const char* name) {
        // The ordinary group is searched first and the tutorial group second, so "tutorial1" can
        // be asked for like "pack1". The name has to be in one of the two, as the second result is
        // not checked.
        QCPack* pack = Packs().FindPack(name, QCPackManager::kOrdinaryGroup);
        return pack ? *pack : *Packs().FindPack(name, QCPackManager::kTutorialGroup);
    }
    // The index counts from 0 while the files count from 1: index 0 of pack1 is the level of
    // 01.xml.
    QCLevel& Level(const char* pack, size_t index) { return *Pack(pack).levels.LevelAt(index); }
    gcWindow_Level& Window() { return dynamic_cast<gcWindow_Level&>(*driver.FindLoaded("Levels")); }

    // The levels screen of the pack, as its packs screen opens it.
    void ShowLevels(const char* pack) {
        // The way through the title is taken only while the title is open. A second call within a
        // test, as for the tutorial pack, goes straight to the levels.
        if (driver.IsOpen("Title")) {
            driver.ClickControl("Title", 1);
            ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Packs") && !driver.IsOpen("Fade_Transition"); }));
        }
        // ShowLevels takes no pack, so the current one has to be set before the call.
        Packs().currentPack = &Pack(pack);
        driver.Game().ShowLevels(false);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Packs"); }));
    }
    static bool Shows(const QCPagesItem& item, int32_t id) {
        // A missing control counts as not shown, so an expectation of false does not prove that
        // the tile has the control. Only the control's own flag is read, not those of its parents.
        const QC_GUI_OBJECT* control = item.gui->root->FindById(id);
        return control && control->visible;
    }
    static std::u16string Text(const QCPagesItem& item, int32_t id) {
        const auto* label = dynamic_cast<const QC_GUI_WLABEL*>(item.gui->root->FindById(id));
        // A missing label gives a text that no tile carries, so the comparison fails with a
        // readable message instead of a crash.
        return label ? label->text : u"<no label>";
    }
    // The left edge of the half of the star picture an image shows.
    static float StarHalf(const QCPagesItem& item, int32_t k) {
        const auto* image = dynamic_cast<const QC_GUI_IMAGE*>(item.gui->root->FindById(kFirstStar + k));
        // The left texture coordinate is 0.5 for an earned star and 0 for an empty one. A missing
        // image gives -1, which matches neither.
        return image ? image->animation->quad[0].u : -1.0f;
    }
    QCGUI_PageNumber& Pages() { return dynamic_cast<QCGUI_PageNumber&>(*driver.Control("Levels", kPageNumber)); }
    // The press does not wait for the page to turn; each caller waits for the page it expects, or
    // lets some frames pass where none should come.
    void ClickArrow(bool next) {
        const QC_GUI_BUTTON5& arrow = next ? *Pages().pagination.next : *Pages().pagination.previous;
        QS_TRANSFORM3 world;
        arrow.transform.GetWorld(world);
        driver.Press(static_cast<int>(world.position.x), static_cast<int>(world.position.y), SDL_BUTTON_LEFT);
    }
    // Waits for the level's start card behind a new player's tutorial question, and closes it.
    void PassTheStartCards() {
        driver.DeclineTheTutorial();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
        driver.ClickControl("GP_Start", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
    }

    gcPlayDriver driver;
};

TEST_F(gcWindow_LevelTest, APackOpensOnItsFirstLevelAndItsArrowsTurnToTheLastPage) {
    driver.ClickControl("Title", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Packs") && !driver.IsOpen("Fade_Transition"); }));
    driver.ClickItem(Pack("pack1"));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && driver.IsShown("Level_Title"); }));
    // The window points at the pack's own grid, not at a copy, which is why the tests can read the
    // tiles on the screen through Level().
    ASSERT_EQ(Window().grid, &Pack("pack1").levels);
    EXPECT_TRUE(Shows(Level("pack1", 0), kOpenFace));
    EXPECT_EQ(Text(Level("pack1", 0), kNumber), u"1");
    EXPECT_TRUE(Shows(Level("pack1", 0), kMark)) << "the level to play";
    for (size_t i = 1; i < 20; ++i) {
        EXPECT_FALSE(Shows(Level("pack1", i), kOpenFace)) << i;
        EXPECT_TRUE(Shows(Level("pack1", i), kClosedFace)) << i;
    }
    EXPECT_EQ(Pages().pagination.pageCount, 2);
    driver.Snapshot("levels_first_page");
    const auto [firstX, firstY] = gcPlayDriver::ItemPlace(Level("pack1", 0));
    EXPECT_GT(driver.CountNear(firstX - 20, firstY - 40, firstX + 20, firstY + 10, 0xFF2F3A4A, 40), 40) << "its number";
    EXPECT_GT(driver.CountNear(firstX - 70, firstY - 70, firstX + 70, firstY + 70, 0xFF33B3A3, 60), 200) << "its glow";

    ClickArrow(true);
    // The grid is awaited first and the page number compared a few frames later, because the two
    // keep the current page separately.
    ASSERT_TRUE(driver.FramesUntil([&] { return Window().grid->currentPage == 1; }, 120));
    driver.Frames(5);
    EXPECT_EQ(Pages().pagination.currentPage, 1);
    // The place is asked for after the turn, since tiles move with their page; the bounds below
    // show that this one has come onto the screen, 1024 wide.
    const auto [lastX, lastY] = gcPlayDriver::ItemPlace(Level("pack1", 19));
    EXPECT_GT(lastX, 0);
    EXPECT_LT(lastX, 1024) << "the last level is on the screen";
    driver.Snapshot("levels_last_page");
    EXPECT_GT(driver.CountNear(lastX - 50, lastY - 50, lastX + 50, lastY + 50, 0xFFB3AA9B, 50), 100) << "a closed tile";
    ClickArrow(true);
    driver.Frames(30);
    EXPECT_EQ(Window().grid->currentPage, 1) << "no page after the last";
    ClickArrow(false);
    EXPECT_TRUE(driver.FramesUntil([&] { return Window().grid->currentPage == 0; }, 120));
}

TEST_F(gcWindow_LevelTest, TheFirstLevelStartsBehindTheFadeAndItsWinOpensTheNextWithItsStars) {
    ShowLevels("pack1");
    driver.ClickItem(Level("pack1", 0));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsOpen("Fade_Transition"); }, 5));
    // This has to be read as soon as the fade opens; later the level loads behind it and the order
    // could no longer be told.
    EXPECT_FALSE(driver.Game().Gameplay().loaded) << "the level waits for the fade";
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.Game().Gameplay().loaded != 0; }, 120));
    driver.Frames(6);  // one window leaves the open list in each frame
    for (const char* name : {"Levels", "Level_Title", "Back", "Sumie", "Heart", "Sidebar"}) EXPECT_FALSE(driver.IsOpen(name)) << name;
    EXPECT_EQ(driver.Game().Gameplay().levelName, "pack1 01.xml");
    // The menus' pictures went before the level; their hook went with the window that carried it.
    EXPECT_FALSE(driver.FindLoaded("Packs")->resourcesLoaded);
    // All loaded windows are searched, not just the open ones, because the window that carried the
    // hook is closed by now.
    for (QCWindow* window : driver.session.Core().windows.loaded) EXPECT_EQ(window->onClosed.function, nullptr) << window->name;
    PassTheStartCards();
    driver.SolveLevel("pack1/01.xml");
    ASSERT_TRUE(driver.FramesPastTrophiesUntil([&] { return driver.IsShown("GP_Finish"); }));
    driver.Wait(2.0f);  // its stars come one by one and its buttons slide in
    driver.ClickControl("GP_Finish", 3);
    ASSERT_TRUE(driver.FramesUntil(
        [&] { return driver.IsShown("Levels") && !driver.IsOpen("Fade_Transition") && !driver.IsOpen("GP_Finish"); }, 200));
    driver.Frames(10);
    const QCLevel& first = Level("pack1", 0);
    EXPECT_EQ(first.properties.GetInt("stars"), 3);
    EXPECT_TRUE(Shows(first, kCompleted));
    for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(StarHalf(first, k), 0.5f) << k;
    EXPECT_TRUE(Shows(Level("pack1", 1), kOpenFace));
    // The mark moves on with the win: the second level is open and carries it, and the first has
    // given it up for its stars.
    EXPECT_TRUE(Shows(Level("pack1", 1), kMark));
    EXPECT_FALSE(Shows(first, kMark));
    driver.Snapshot("levels_after_a_win");
    const auto [x, y] = gcPlayDriver::ItemPlace(first);
    EXPECT_GT(driver.CountNear(x - 45, y + 12, x + 45, y + 42, 0xFFF2B33D, 40), 150) << "three gold stars";
}

TEST_F(gcWindow_LevelTest, TilesShowTheirNumberStarsAndTheLevelToPlayNext) {
    ShowLevels("pack1");
    struct Case {
        std::vector<bool> open;   // levels 1, 2, ...; the rest closed
        std::vector<int32_t> stars;
        int marked;               // index, -1 none
    };
    // All four cases fit one rule: the mark stands just before the first closed level. In the
    // first case index 4 is the first closed one, so 3 is marked; with no closed level, or with
    // the very first closed, there is no mark. Stars play no part: in the last case index 1 is
    // marked although it has two.
    const Case cases[] = {{{true, true, true, true}, {3, 2, 1, 0}, 3},
                          {std::vector<bool>(20, true), {}, -1},
                          {{false, true, true}, {}, -1},
                          {{true, true}, {0, 2}, 1}};
    QCPack& pack = Pack("pack1");
    for (const Case& c : cases) {
        // All twenty levels are written each time because the cases share one pack, and values of
        // the case before would otherwise remain.
        for (size_t i = 0; i < 20; ++i) {
            QCPropertyMap& level = pack.levels.LevelAt(i)->properties;
            level.SetBool("is_open", i < c.open.size() && c.open[i]);
            level.SetUInt("stars", i < c.stars.size() ? static_cast<uint32_t>(c.stars[i]) : 0);
        }
        // The properties were changed behind the window's back, so it is refreshed before the
        // tiles are read.
        Window().Refresh();
        for (size_t i = 0; i < 20; ++i) {
            SCOPED_TRACE(std::to_string(c.marked) + " level " + std::to_string(i + 1));
            const QCLevel& level = Level("pack1", i);
            const bool open = i < c.open.size() && c.open[i];
            const int32_t stars = i < c.stars.size() ? c.stars[i] : 0;
            EXPECT_EQ(Shows(level, kOpenFace), open);
            EXPECT_EQ(Shows(level, kClosedFace), !open);
            EXPECT_EQ(Shows(level, kNumber), open);
            // The index is cast to int so that it can be compared with -1, which then matches no
            // tile.
            EXPECT_EQ(Shows(level, kMark), static_cast<int>(i) == c.marked);
            EXPECT_EQ(Shows(level, kCompleted), stars > 0);
            // With two stars, k = 0 and 1 expect 0.5 and k = 2 expects 0. Closed tiles go through
            // the same check, and theirs are all empty.
            for (int32_t k = 0; k < 3; ++k) EXPECT_EQ(StarHalf(level, k), k < stars ? 0.5f : 0.0f) << k;
        }
    }
}

TEST_F(gcWindow_LevelTest, EachTileCarriesItsLevelsNumber) {
    ShowLevels("pack1");
    // Text reads the label whether or not it is visible, so this also covers the closed tiles,
    // which hide their number. Index 0 gives "1" and index 19 gives "20".
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(Text(Level("pack1", i), kNumber), QOR::Utf8ToUtf16(std::to_string(i + 1)));
}

TEST_F(gcWindow_LevelTest, AClosedLevelDoesNothing) {
    ShowLevels("pack1");
    // For a new player only the first level is open, so index 2 is a closed one.
    driver.ClickItem(Level("pack1", 2));
    driver.Frames(30);
    EXPECT_TRUE(driver.IsShown("Levels"));
    EXPECT_FALSE(driver.IsOpen("Fade_Transition"));
    EXPECT_FALSE(driver.Game().Gameplay().loaded);
}

TEST_F(gcWindow_LevelTest, WithoutHeartsAnOrdinaryLevelAsksAboutThemAndATutorialLessonStarts) {
    driver.Player()->hearts.count = 0;
    ShowLevels("pack1");
    // Index 0 is open and index 5 is closed, yet both bring up the question: the hearts are looked
    // at before the level's own state. With hearts left, a click on a closed level does nothing.
    for (size_t index : {size_t{0}, size_t{5}}) {
        SCOPED_TRACE(index);
        driver.ClickItem(Level("pack1", index));
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("confirm_health_is_empty"); }, 30));
        EXPECT_FALSE(driver.IsOpen("Fade_Transition"));
        driver.ClickControl("confirm_health_is_empty", 4);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("confirm_health_is_empty"); }));
    }
    EXPECT_FALSE(driver.Game().Gameplay().loaded);
    driver.Snapshot("levels_no_hearts");
    driver.Game().CloseMenuScreensExcept("");
    // The old screen has to be gone before ShowLevels is called again, because that waits for
    // "Levels" to be shown and could be satisfied by the screen of pack1.
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Levels"); }, 60));
    ShowLevels("tutorial1");
    driver.ClickItem(Level("tutorial1", 0));
    EXPECT_TRUE(driver.FramesUntil([&] { return driver.Game().Gameplay().loaded != 0; }, 120));
    EXPECT_FALSE(driver.IsOpen("confirm_health_is_empty"));
}

TEST_F(gcWindow_LevelTest, TheStartsHookLeavesTheWindowThatCarriedItWhicheverThatWas) {
    ShowLevels("pack1");
    // The first of the bar's windows is loaded but closed: the hook rides on a later one.
    driver.FindOpen("Sumie")->Close(true);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Sumie"); }));
    // With "Sumie" closed beforehand, its closing can no longer start the level, so a later window
    // of the bar has to do it.
    driver.ClickItem(Level("pack1", 0));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.Game().Gameplay().loaded != 0; }, 120));
    for (const char* name : kBar) {
        // A window of the bar that is not loaded is passed over, as it has no hook to look at.
        if (QCWindow* window = driver.FindLoaded(name)) {
            EXPECT_EQ(window->onClosed.function, nullptr) << name;
        }
    }
    // Closing the bar again later starts nothing a second time.
    driver.Game().ShowMenuBar();
    driver.Frames(10);
    // Showing the bar has closed the level, so a hook left on one of its windows would load the
    // level again on this close, and the check below would see it.
    driver.Game().CloseMenuBar();
    driver.Frames(20);
    EXPECT_FALSE(driver.Game().Gameplay().loaded) << "the bar's close left the level closed";
}
}  // namespace
