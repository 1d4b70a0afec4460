// The sidebar's ways between the menu screens, on the real game with its shipped screens; the
// offerwall's button only in an edition with advertising.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_OBJECT.h"
#include "engine/gui/QC_GUI_PANEL9.h"
#include "game/app/gcGame.h"
#include "tests/screens/gcScreenDriver.h"
#include "tests/support/QORInputInjection.h"

namespace {
constexpr uint32_t kSecondary = 0xFF5C6B80;
constexpr uint32_t kGold = 0xFFE4A839;  // the gold buttons' fill

// Presses the sidebar's buttons in a running game and compares the menu screens then open, written
// as one line of names, with the expected line. SetUp brings each test to the packs, Press clicks
// and lets the fades run, and OpenStandIns builds the line. Names come out in the order of this
// array, whatever order the screens opened in.
const char* const kScreens[] = {"Pack_Title", "Packs", "Level_Title", "Levels", "Tutorial_Title", "Tutorial",
                                "Trophy_Title", "Trophy", "Options", "Shop", "Offerwall"};

class gcSidebar : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(driver.Start());
        driver.ClickControl("Title", 1);
        // The sidebar can be up while the fade is still open, so both are waited for before a test
        // clicks.
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && !driver.IsOpen("Fade_Transition"); }));
        ASSERT_TRUE(driver.IsOpen("Packs"));
    }
    // The screens that are open, in their order.
    std::string OpenStandIns() {
        // Walks kScreens and puts a space before each name but the first: with the packs and the
        // options open it gives "Pack_Title Packs Options", with nothing open an empty string.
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
    driver.Frames(5);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs");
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

// A hand that leaves the hearts for the sidebar in one quick move: the hearts' panel saw only its
// button answer that move, and must not take the press that follows.
TEST_F(gcSidebar, AButtonTakesTheFirstClickAfterOneMoveFromTheHearts) {
    driver.ClickControl("Heart", 3);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsOpen("FeedBack_Heart"); }, 5));
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("FeedBack_Heart"); })) << "the tip closes itself";
    const auto [x, y] = driver.Place("Sidebar", 6);
    QOR::InjectMouseMove(x, y);
    driver.Frames(10);  // the button looks at the pointer every tenth of a second
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
    driver.Frames();
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
    driver.Frames(30);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs Shop");
}

// The column's buttons from the top, each with its place on the screen, as the frame shows them:
// the fill left of each glyph, the gold of the shop and the offerwall.
class gcSidebarColumn : public gcSidebar {
protected:
    std::vector<int32_t> Buttons() {
        std::vector<int32_t> ids;
        const QC_GUI_OBJECT* column = driver.Control("Sidebar", 100);
        if (column)
            for (const QC_GUI_OBJECT* button : column->children) ids.push_back(button->GetId());
        return ids;
    }
    // The centres of the buttons, top to bottom, and the step between each two.
    std::vector<int> Rows() {
        std::vector<int> rows;
        for (int32_t id : Buttons()) rows.push_back(driver.Place("Sidebar", id).second);
        return rows;
    }
    // Button bodies the frame shows at their places (the fill beside the glyph), and the gold
    // pixels of the whole column.
    int BodiesShown(const std::vector<int>& rows, int x) {
        int shown = 0;
        for (int y : rows)
            shown += driver.CountNear(x - 22, y - 6, x - 16, y + 2, kSecondary, 12) == 48 ||
                     driver.CountNear(x - 22, y - 6, x - 16, y + 2, kGold, 12) == 48;
        return shown;
    }
    int GoldInColumn(int x) { return driver.CountNear(x - 30, 100, x + 30, 700, kGold, 12); }
};

TEST_F(gcSidebarColumn, TheDesktopEditionLeavesTheOfferwallOutAndClosesTheGap) {
    EXPECT_EQ(Buttons(), (std::vector<int32_t>{2, 8, 3, 6, 4, 5})) << "packs, tutorial, trophies, shop, options, back";
    EXPECT_EQ(driver.Control("Sidebar", 9), nullptr);
    const std::vector<int> rows = Rows();
    ASSERT_EQ(rows.size(), 6u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], 76) << "between places " << i - 1 << " and " << i;
    EXPECT_EQ(rows.front() + rows.back(), 2 * 384) << "the column stays in the middle of the screen's height";
    const auto* panel = dynamic_cast<const QC_GUI_PANEL9*>(driver.Control("Sidebar", 100));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height, 560.0f - 76.0f) << "one place shorter";
    const int x = driver.Place("Sidebar", 2).first;
    driver.Snapshot("sidebar_without_offers");
    EXPECT_EQ(BodiesShown(rows, x), 6);
    const int oneButton = GoldInColumn(x);
    EXPECT_GT(oneButton, 1500) << "the shop's gold";
    EXPECT_LT(oneButton, 2 * 1500) << "and no offerwall's";
}

// An edition that names an advertising network keeps the way to its offers.
class gcSidebarWithOffers : public gcSidebarColumn {
protected:
    void SetUp() override {
        driver.session.SetOffers();
        gcSidebar::SetUp();
    }
};

TEST_F(gcSidebarWithOffers, KeepTheOfferwallButtonInItsPlace) {
    EXPECT_EQ(Buttons(), (std::vector<int32_t>{2, 8, 3, 6, 9, 4, 5}));
    const std::vector<int> rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i] - rows[i - 1], 76) << "between places " << i - 1 << " and " << i;
    const int x = driver.Place("Sidebar", 2).first;
    driver.Snapshot("sidebar_with_offers");
    EXPECT_EQ(BodiesShown(rows, x), 7);
    EXPECT_GT(GoldInColumn(x), 2 * 1500) << "the shop's and the offerwall's gold";
    Press(9);
    EXPECT_EQ(OpenStandIns(), "Pack_Title Packs Offerwall");
}
}  // namespace
