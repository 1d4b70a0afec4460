// The trophy-won window on the shipped Resources: the trophies pushed shown last first, the bonus
// template, the level paused behind it; and a trophy won by playing, paid and kept over a restart.
#include <gtest/gtest.h>

#include <string>

#include "engine/gui/QCGUI_PageNumber.h"
#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_WLABEL.h"
#include "engine/services/G_TROPHY.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcElement.h"
#include "game/screens/gcPagesItem_Trophy.h"
#include "game/screens/gcWindow_Trophy.h"
#include "game/screens/gcWindow_TrophyGet.h"
#include "tests/app/gcGameSession.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
constexpr const char* kQuick = "achievements_txt_intime01_name";

// Runs whole frames at 50 a second, rounded to the nearest: 0.5 s is 25 frames.
void Seconds(gcScreenDriver& driver, float seconds) { driver.Frames(static_cast<int>(seconds * 50.0f + 0.5f)); }

// The menus gone, as before a level or a menu screen.
void CloseTitle(gcScreenDriver& driver) {
    // A title already gone is no error: nothing is closed and the wait ends at once.
    if (QCWindow* title = driver.FindOpen("Title")) title->Close(true);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title"); }));
}

// A level as the levels screen starts it, its start card closed.
void StartLevel(gcScreenDriver& driver) {
    // Needs the title closed beforehand. The assertions leave only this function, so callers wrap
    // it in ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(driver.session.Game().StartLevel("pack1.01"));
    driver.DeclineTheTutorial();
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
    driver.ClickControl("GP_Start", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start"); }));
}

// The mean of red less blue over a square round the point: gold is warm, the closed medal grey.
double Warmth(const QS_IMAGE& frame, int x, int y, int half) {
    double sum = 0;
    int count = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const uint32_t argb = frame.PixelARGB(x + dx, y + dy);
            // Each channel becomes a double before the subtraction; as unsigned numbers a pixel
            // with more blue than red would wrap round to a huge value.
            sum += static_cast<double>((argb >> 16) & 0xFF) - static_cast<double>(argb & 0xFF);
            ++count;
        }
    }
    return sum / count;
}

// Starts the game with the menus closed and holds the loaded trophy window, whose texts can be
// read whether or not it is on screen.
class gcTrophyGet : public testing::Test {
protected:
    void Start() {
        ASSERT_TRUE(driver.Start());
        window = dynamic_cast<gcWindow_TrophyGet*>(driver.FindLoaded("Trophy_Get"));
        ASSERT_NE(window, nullptr);
        ASSERT_NO_FATAL_FAILURE(CloseTitle(driver));
    }
    // Open and shown are different things here: a window on its way out may no longer be shown and
    // still count as open. PressOk waits for the first, Closes for the second.
    bool IsOpen() { return session.Core().windows.FindOpen("Trophy_Get") != nullptr; }
    std::u16string Bonus() { return window->bonusLabel->text; }
    // OK, and the window on its way out (a trophy still queued opens it again).
    void PressOk() {
        driver.ClickControl("Trophy_Get", gcWindow_TrophyGet::kClose);
        // Waits only until the window is not shown. Waiting for it to be closed could miss the
        // moment, as the next queued trophy brings the same window back.
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsShown("Trophy_Get"); }));
    }
    bool Reopens() { return driver.FramesUntil([&] { return driver.IsShown("Trophy_Get"); }); }
    bool Closes() { return driver.FramesUntil([&] { return !IsOpen(); }); }
    // The leading colons are needed: without them the name would find this method and not the
    // function above.
    void Seconds(float seconds) { ::Seconds(driver, seconds); }

    gcScreenDriver driver;
    gcGameSession& session = driver.session;
    gcWindow_TrophyGet* window = nullptr;
};

// Two awards with no frame between them still give two openings. The first shows the trophy that
// had been pushed when the window opened, the second shows the one pushed after it.
TEST_F(gcTrophyGet, EachAwardIsShownInTurn) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    game.Trophies().AwardTrophy("achievements_txt_hints01_name");
    game.Trophies().AwardTrophy("achievements_txt_currency02_name");
    Seconds(0.5f);
    // The window opened at the first award, with the one trophy pushed then.
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(window->title, u"A Little Help");
    EXPECT_EQ(window->description, u"Use your first hint.");
    EXPECT_EQ(Bonus(), u"Reward: +20 coins");
    driver.Snapshot("trophy_get");
    PressOk();
    ASSERT_TRUE(Reopens()) << "the second opening";
    EXPECT_EQ(window->title, u"Treasure Chest");
    EXPECT_EQ(Bonus(), u"Reward: +100 coins");
    PressOk();
    EXPECT_TRUE(Closes());
    // Each opening takes its trophy off the list, so after two nothing may be left for a later
    // opening to show.
    EXPECT_TRUE(window->pending.empty());
}

// Another window holds the queue, so both trophies are pending before the first opening. They are
// then taken from the end of the list, which reverses the order of the awards.
TEST_F(gcTrophyGet, TrophiesWonBehindAnotherQueuedWindowAreShownTheLastFirst) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    QCWindowManager& windows = session.Core().windows;
    ASSERT_NE(windows.Enqueue("purchase_fail"), nullptr);
    game.Trophies().AwardTrophy("achievements_txt_hints01_name");
    game.Trophies().AwardTrophy("achievements_txt_currency02_name");
    // The blocking window and one entry for each award: the two trophies share a window but wait
    // for separate openings.
    EXPECT_EQ(windows.queue.size(), 3u);
    Seconds(0.5f);
    EXPECT_FALSE(IsOpen());
    windows.FindOpen("purchase_fail")->Close(false);
    Seconds(1.0f);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(window->title, u"Treasure Chest");
    PressOk();
    ASSERT_TRUE(Reopens());
    EXPECT_EQ(window->title, u"A Little Help");
}

TEST_F(gcTrophyGet, AnOpeningWithNothingPushedChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // A marker no trophy carries, so it would be seen if an opening without a trophy wrote to the
    // title.
    window->title = u"kept";
    session.Core().windows.Open("Trophy_Get", false);
    Seconds(0.5f);
    EXPECT_EQ(window->title, u"kept");
    EXPECT_EQ(Bonus(), u"Reward: +%d coins") << "the template, not yet used";
}

TEST_F(gcTrophyGet, TheBonusTextIsCutToItsRoom) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Set before the award, because the opening fills in the template. With this trophy's bonus of
    // 20 the uncut text would have 252 characters: 250 of x and two digits.
    window->bonusTemplate = std::u16string(250, u'x') + u"%d";
    session.Game().Trophies().AwardTrophy("achievements_txt_hints01_name");
    Seconds(0.5f);
    // One less than the room, as in a buffer that keeps its last place for the terminator.
    EXPECT_EQ(Bonus().size(), gcWindow_TrophyGet::kBonusRoom - 1);
}

TEST_F(gcTrophyGet, ALevelBehindPausesWhileItIsOpen) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    ASSERT_NO_FATAL_FAILURE(StartLevel(driver));
    game.Trophies().AwardTrophy("achievements_txt_hints01_name");
    Seconds(0.5f);
    EXPECT_TRUE(game.Gameplay().paused);
    PressOk();
    // Waits for the window to be closed and not just hidden before looking at the pause.
    ASSERT_TRUE(Closes());
    EXPECT_FALSE(game.Gameplay().paused);
}

// Winning a level quickly earns "Quick Thinker": it is announced, pays its coins, and the trophies
// screen shows it won after the game is started again.
TEST(gcTrophyWon, ByPlayingItIsAnnouncedPaidAndStillWonAfterARestart) {
    // These two carry the results out of the block below. Its end destroys the first session, so
    // the second game starts from nothing but the saved text.
    std::string saved;
    int32_t money = 0;
    {
        gcScreenDriver driver;
        gcGameSession& session = driver.session;
        ASSERT_TRUE(driver.Start());
        ASSERT_NO_FATAL_FAILURE(CloseTitle(driver));
        gcGame& game = session.Game();
        gcPlayer* player = game.Players().CurrentPlayer();
        ASSERT_NO_FATAL_FAILURE(StartLevel(driver));
        // Walks the board without knowing its size: FindCell gives null past the last column,
        // which ends the inner loop, and null for the first cell of a row past the end, which ends
        // the outer one.
        for (int32_t row = 0; game.Gameplay().process.FindCell(0, row); ++row) {
            for (int32_t column = 0; gcElement* cell = game.Gameplay().process.FindCell(column, row); ++column) {
                // Clicks just the cells that belong to the picture, and skips one that is already
                // open when the walk reaches it.
                if (cell->IsFilled() && !cell->opened)
                    driver.Click(static_cast<int>(cell->CentreX()), static_cast<int>(cell->CentreY()));
            }
        }
        ASSERT_TRUE(driver.FramesUntil([&] { return game.Gameplay().ended != 0; }, 20)) << "every filled cell was opened";
        // Read after the level has ended and before the announcement, so the difference from the
        // next reading is the trophy's bonus alone.
        const int32_t coinsOfTheLevel = player->statistics.GetInt("money");
        // The closing effect, then the finish.
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy_Get"); }));
        QCWindow* announcement = driver.FindOpen("Trophy_Get");
        auto* won = dynamic_cast<gcWindow_TrophyGet*>(announcement);
        EXPECT_EQ(won->title, u"Quick Thinker");
        driver.Snapshot("trophy_get_after_win");
        const G_TROPHY* quick = session.Core().trophies.Find(kQuick);
        EXPECT_TRUE(quick->achieved);
        money = player->statistics.GetInt("money");
        EXPECT_EQ(money, coinsOfTheLevel + quick->bonus);
        driver.ClickControl("Trophy_Get", gcWindow_TrophyGet::kClose);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Trophy_Get"); }));
        // The level's finish waited behind the announcement.
        EXPECT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Finish"); }));
        // Ends the game before the file is read, so the text is what a restart would find.
        session.Exit();
        saved = session.ReadSaved("players.xml");
    }
    // Checks the saved amount by itself first, so a failure here points at the saving and one
    // after the restart at the loading. The whole file is printed when it fails.
    ASSERT_NE(saved.find("key=\"money\" value=\"" + std::to_string(money) + "\""), std::string::npos) << saved;

    gcScreenDriver driver;
    gcGameSession& session = driver.session;
    // Must come before Start, which loads the player from this file.
    session.WriteSaved("players.xml", saved);
    ASSERT_TRUE(driver.Start());
    ASSERT_NO_FATAL_FAILURE(CloseTitle(driver));
    EXPECT_EQ(session.Game().Players().CurrentPlayer()->statistics.GetInt("money"), money);
    session.Game().ShowTrophies();
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Trophy"); }));
    auto* trophies = dynamic_cast<gcWindow_Trophy*>(driver.FindOpen("Trophy"));
    ASSERT_NE(trophies, nullptr);
    driver.Click(*trophies->grid->pageNumber->pagination.next);
    Seconds(driver, 1.0f);
    // Pages count from 0, so this is the second page, reached by the one click on next.
    ASSERT_EQ(trophies->grid->currentPage, 1);
    gcPagesItem_Trophy* item = nullptr;
    // Items are matched by the trophy named in their properties, not by position, so the order on
    // the page is free to change. With no match item stays null and the assertion below reports
    // it.
    for (QCPagesItem* each : trophies->grid->items)
        if (each->properties.GetString("trophy") == kQuick) item = dynamic_cast<gcPagesItem_Trophy*>(each);
    ASSERT_NE(item, nullptr);
    QC_GUI_OBJECT* open = item->gui->root->FindById(gcPagesItem_Trophy::kOpenPicture);
    EXPECT_TRUE(open->visible);
    // A trophy not won in this game, whose closed medal serves as the measure for the colour of
    // the won one.
    QC_GUI_OBJECT* neighbour = nullptr;
    for (QCPagesItem* each : trophies->grid->items)
        if (each->properties.GetString("trophy") == "achievements_txt_hints01_name")
            neighbour = each->gui->root->FindById(gcPagesItem_Trophy::kClosedPicture);
    const QS_IMAGE& frame = driver.Snapshot("trophy_after_restart");
    auto [x, y] = gcScreenDriver::Place(*open);
    auto [nx, ny] = gcScreenDriver::Place(*neighbour);
    // Compares two medals of the same frame instead of using a fixed colour. The margin of 30
    // keeps small differences between two grey medals from passing as gold.
    EXPECT_GT(Warmth(frame, x, y, 24), Warmth(frame, nx, ny, 24) + 30) << "a gold medal beside a grey one";
}
}  // namespace
