// The trophies screen on the shipped Resources: every trophy in its grid, each item following its
// trophy's achievement for as long as it lives, and the pages turned by the page-number control.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcWindow_Trophy.h"
#include "tests/app/gcGameSession.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QCAllocationProbe.h"

namespace {
// A money_max of 500 is enough to win this trophy and leaves achievements_txt_currency02_name
// closed, so the second one can serve as the counter-check.
constexpr const char* kCurrency1 = "achievements_txt_currency01_name";

std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class gcTrophies : public testing::Test {
protected:
    // Tests call this themselves instead of having it run from SetUp, because one of them has to
    // replace a resource before the game loads it. A failed ASSERT only returns from this
    // function, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Start() {
        ASSERT_TRUE(driver.Start());
        // The window is found among the loaded ones, before it has been shown, so its grid and
        // items can be read while the screen is closed.
        trophies = dynamic_cast<gcWindow_Trophy*>(session.Core().windows.FindLoaded("Trophy"));
        ASSERT_NE(trophies, nullptr);
        player = session.Game().Players().CurrentPlayer();
        if (QCWindow* title = driver.FindOpen("Title")) title->Close(true);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
    }
    // Counts 50 frames to the second and rounds to the nearest frame: 0.1 gives 5.0 + 0.5, cut to
    // 5 frames, and 1.0 gives 50.
    void Seconds(float seconds) { driver.Frames(static_cast<int>(seconds * 50.0f + 0.5f)); }
    // Matches on the item's "trophy" property, not on its place in the grid. The result is null
    // for a name without an item, so Shown and Label must be given a trophy that has one.
    gcPagesItem_Trophy* Item(const std::string& trophy) {
        for (QCPagesItem* item : trophies->grid->items)
            if (item->properties.GetString("trophy") == trophy) return dynamic_cast<gcPagesItem_Trophy*>(item);
        return nullptr;
    }
    // Reads the control's own flag, which does not depend on the window being open. That lets
    // tests check the pictures behind a closed screen.
    bool Shown(const std::string& trophy, int32_t id) { return Item(trophy)->gui->root->FindById(id)->visible != 0; }
    std::u16string Label(const std::string& trophy, int32_t id) {
        return dynamic_cast<QC_GUI_WLABEL*>(Item(trophy)->gui->root->FindById(id))->text;
    }
    // Needs Start first, which sets player. The trophy check is called directly, so no level has
    // to be played, and the Trophy_Get window is clicked away so that it does not stay open over
    // what the test does next.
    void EarnFirstCurrencyTrophy() {
        player->statistics.SetInt("money_max", 500);
        session.Game().Trophies().CheckLevelTrophies();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy_Get"); }));
        driver.ClickControl("Trophy_Get", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Trophy_Get"); }));
    }
    void ShowTrophies() {
        session.Game().ShowTrophies();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy"); }));
    }
    QCGUI_PageNumber& Pages() { return *trophies->grid->pageNumber; }

    // session is bound to a member of driver, so driver must stay declared above it.
    gcScreenDriver driver;
    gcGameSession& session = driver.session;
    gcWindow_Trophy* trophies = nullptr;
    gcPlayer* player = nullptr;
};

TEST_F(gcTrophies, EveryTrophyHasAnItemWithItsTextsAndBonus) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(trophies->grid->items.size(), session.Core().trophies.trophies.size());
    ASSERT_NO_FATAL_FAILURE(ShowTrophies());
    EXPECT_NE(session.Core().windows.FindOpen("Trophy_Title"), nullptr);
    EXPECT_EQ(Label("achievements_txt_training01_name", gcPagesItem_Trophy::kName), u"Good Student");
    EXPECT_EQ(Label("achievements_txt_training01_name", gcPagesItem_Trophy::kDescription), u"Finish the tutorial.");
    EXPECT_EQ(Label("achievements_txt_alltrophies_name", gcPagesItem_Trophy::kBonus), u"1000");
    EXPECT_TRUE(Shown("achievements_txt_training01_name", gcPagesItem_Trophy::kClosedPicture));
    EXPECT_FALSE(Shown("achievements_txt_training01_name", gcPagesItem_Trophy::kOpenPicture));
    driver.Snapshot("trophy_first_page");
}

TEST_F(gcTrophies, ATrophyWonWhileTheScreenIsClosedShowsOpenWithoutARefresh) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ShowTrophies());
    session.Core().windows.FindOpen("Trophy")->Close(true);
    Seconds(0.1f);
    // ShowTrophies is not called again after the win, so the pictures can change only if the item
    // itself follows the achievement.
    ASSERT_NO_FATAL_FAILURE(EarnFirstCurrencyTrophy());
    EXPECT_TRUE(Shown(kCurrency1, gcPagesItem_Trophy::kOpenPicture));
    EXPECT_FALSE(Shown(kCurrency1, gcPagesItem_Trophy::kClosedPicture));
    EXPECT_FALSE(Shown("achievements_txt_currency02_name", gcPagesItem_Trophy::kOpenPicture));
}

TEST_F(gcTrophies, ThePageNumberControlTurnsThePagesOnTheDesktop) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ShowTrophies());
    EXPECT_FALSE(trophies->grid->slide.enabled) << "no dragging on the desktop";
    // Three pages are indexed 0 to 2: two clicks on next go from 0 to 1 to 2, and previous goes
    // back to 1.
    EXPECT_EQ(Pages().pagination.pageCount, 3);
    driver.Click(*Pages().pagination.next);
    Seconds(1.0f);  // a page's width slides by
    EXPECT_EQ(trophies->grid->currentPage, 1);
    driver.Snapshot("trophy_second_page");
    driver.Click(*Pages().pagination.next);
    Seconds(1.0f);
    EXPECT_EQ(trophies->grid->currentPage, 2);
    driver.Click(*Pages().pagination.previous);
    Seconds(1.0f);
    EXPECT_EQ(trophies->grid->currentPage, 1);
}

TEST_F(gcTrophies, OnlyTheShownPageMovesWithTheScreen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The fixture's ShowTrophies would run frames until the window is shown, which is too late
    // here: the opening has to be caught while it is still going on, 3 frames in.
    session.Game().ShowTrophies();
    Seconds(0.05f);
    EXPECT_TRUE(trophies->grid->currentPageOnly) << "opening";
    Seconds(0.6f);
    EXPECT_FALSE(trophies->grid->currentPageOnly) << "open";
    session.Core().windows.FindOpen("Trophy")->Close(false);
    Seconds(0.05f);
    EXPECT_TRUE(trophies->grid->currentPageOnly) << "closing";
    Seconds(0.6f);
    EXPECT_FALSE(trophies->grid->currentPageOnly) << "closed";
}

TEST_F(gcTrophies, AnotherPlayersTrophiesReplaceTheFirstOnes) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(EarnFirstCurrencyTrophy());
    // Without this check the closed picture expected below would prove nothing, since it would
    // also show if the first player had never won the trophy.
    ASSERT_TRUE(Shown(kCurrency1, gcPagesItem_Trophy::kOpenPicture));
    gcGame& game = session.Game();
    gcPlayer* second = game.Players().CreatePlayer(u"second");
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(session.Core().players.SelectPlayer(u"second"));
    // No frame runs between the selection and this check, so the items must already have changed
    // when SelectPlayer returns.
    EXPECT_FALSE(Shown(kCurrency1, gcPagesItem_Trophy::kOpenPicture));
    EXPECT_TRUE(Shown(kCurrency1, gcPagesItem_Trophy::kClosedPicture));
}

TEST_F(gcTrophies, AnItemOfNoTrophyKeepsWhatItsGuiSays) {
    // The changed pages must be written before Start, which loads them. If the text to replace is
    // not found, replace throws std::out_of_range and the test fails instead of running on the
    // shipped pages.
    std::string pages = ReadText(std::string(QOR_RESOURCES_DIR) + "/data/share/main/other/trophy_pages.xml");
    const std::string named = "value=\"achievements_txt_training01_name\"";
    pages.replace(pages.find(named), named.size(), "value=\"achievements_txt_nothing\"");
    session.WriteResource("data/share/main/other/trophy_pages.xml", pages);
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ShowTrophies());
    // The item's trophy property names no known trophy, yet the label still reads as the gui has
    // it, because nothing overwrote it.
    EXPECT_EQ(Label("achievements_txt_nothing", gcPagesItem_Trophy::kName), u"Good Student");
    EXPECT_EQ(Label("achievements_txt_nothing", gcPagesItem_Trophy::kBonus), u"");
    EXPECT_TRUE(Shown("achievements_txt_nothing", gcPagesItem_Trophy::kClosedPicture));
    EXPECT_FALSE(Shown("achievements_txt_nothing", gcPagesItem_Trophy::kOpenPicture));
}
}  // namespace

namespace {
TEST_F(gcTrophies, SteadyFramesOfTheTrophiesScreenAllocateNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(ShowTrophies());
    driver.MoveTo(500, 400);
    // These frames let one-time allocations of the newly shown screen and the moved pointer happen
    // before the probe starts to count.
    driver.Frames(20);
    QCAllocationProbe probe;
    driver.Frames(60);
    EXPECT_EQ(probe.Count(), 0u) << "the largest was " << probe.Largest() << " bytes";
}
}  // namespace
