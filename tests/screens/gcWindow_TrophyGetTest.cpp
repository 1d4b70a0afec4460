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
#include "tests/screens/gcPlayerHand.h"

namespace {
constexpr const char* kQuick = "achievements_txt_intime01_name";

void CloseTitle(gcGameSession& session) {
    if (QCWindow* title = session.Core().windows.FindOpen("Title")) title->Close(true);
}

// The mean of red less blue over a square round the point: gold is warm, the closed medal grey.
double Warmth(const QS_IMAGE& frame, int x, int y, int half) {
    double sum = 0;
    int count = 0;
    for (int dy = -half; dy <= half; ++dy) {
        for (int dx = -half; dx <= half; ++dx) {
            const uint32_t argb = frame.PixelARGB(x + dx, y + dy);
            sum += static_cast<double>((argb >> 16) & 0xFF) - static_cast<double>(argb & 0xFF);
            ++count;
        }
    }
    return sum / count;
}

class gcTrophyGet : public testing::Test {
protected:
    void Start() {
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
        window = dynamic_cast<gcWindow_TrophyGet*>(session.Core().windows.FindLoaded("Trophy_Get"));
        ASSERT_NE(window, nullptr);
        CloseTitle(session);
    }
    bool IsOpen() { return session.Core().windows.FindOpen("Trophy_Get") != nullptr; }
    std::u16string Bonus() { return window->bonusLabel->text; }
    void PressOk() {
        hand.Click(*window->gui->root->FindById(gcWindow_TrophyGet::kClose));
        hand.Wait(0.5f);
    }

    gcGameSession session;
    gcPlayerHand hand{session};
    gcWindow_TrophyGet* window = nullptr;
};

TEST_F(gcTrophyGet, EachAwardIsShownInTurn) {
    Start();
    gcGame& game = session.Game();
    game.AwardTrophy("achievements_txt_hints01_name");
    game.AwardTrophy("achievements_txt_currency02_name");
    hand.Wait(0.5f);
    // The window opened at the first award, with the one trophy pushed then.
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(window->title, u"A Little Help");
    EXPECT_EQ(window->description, u"Use your first hint.");
    EXPECT_EQ(Bonus(), u"Reward: +20 coins");
    hand.Keep("trophy_get");
    PressOk();
    hand.Wait(0.5f);
    ASSERT_TRUE(IsOpen()) << "the second opening";
    EXPECT_EQ(window->title, u"Treasure Chest");
    EXPECT_EQ(Bonus(), u"Reward: +100 coins");
    PressOk();
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(window->pending.empty());
}

TEST_F(gcTrophyGet, TrophiesWonBehindAnotherQueuedWindowAreShownTheLastFirst) {
    Start();
    gcGame& game = session.Game();
    QCWindowManager& windows = session.Core().windows;
    ASSERT_NE(windows.Enqueue("purchase_fail"), nullptr);
    game.AwardTrophy("achievements_txt_hints01_name");
    game.AwardTrophy("achievements_txt_currency02_name");
    EXPECT_EQ(windows.queue.size(), 3u);
    hand.Wait(0.5f);
    EXPECT_FALSE(IsOpen());
    windows.FindOpen("purchase_fail")->Close(false);
    hand.Wait(1.0f);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(window->title, u"Treasure Chest");
    PressOk();
    hand.Wait(0.5f);
    ASSERT_TRUE(IsOpen());
    EXPECT_EQ(window->title, u"A Little Help");
}

TEST_F(gcTrophyGet, AnOpeningWithNothingPushedChangesNothing) {
    Start();
    window->title = u"kept";
    session.Core().windows.Open("Trophy_Get", false);
    hand.Wait(0.5f);
    EXPECT_EQ(window->title, u"kept");
    EXPECT_EQ(Bonus(), u"Reward: +%d coins") << "the template, not yet used";
}

TEST_F(gcTrophyGet, TheBonusTextIsCutToItsRoom) {
    Start();
    window->bonusTemplate = std::u16string(250, u'x') + u"%d";
    session.Game().AwardTrophy("achievements_txt_hints01_name");
    hand.Wait(0.5f);
    EXPECT_EQ(Bonus().size(), gcWindow_TrophyGet::kBonusRoom - 1);
}

TEST_F(gcTrophyGet, ALevelBehindPausesWhileItIsOpen) {
    Start();
    gcGame& game = session.Game();
    ASSERT_TRUE(game.StartLevel("pack1.01"));
    hand.Wait(0.5f);
    game.AwardTrophy("achievements_txt_hints01_name");
    hand.Wait(0.5f);
    EXPECT_TRUE(game.gameplay.paused);
    PressOk();
    EXPECT_FALSE(game.gameplay.paused);
}

// Winning a level quickly earns "Quick Thinker": it is announced, pays its coins, and the trophies
// screen shows it won after the game is started again.
TEST(gcTrophyWon, ByPlayingItIsAnnouncedPaidAndStillWonAfterARestart) {
    std::string saved;
    int32_t money = 0;
    {
        gcGameSession session;
        gcPlayerHand hand(session);
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
        CloseTitle(session);
        gcGame& game = session.Game();
        gcPlayer* player = game.CurrentPlayer();
        ASSERT_TRUE(game.StartLevel("pack1.01"));
        hand.Wait(1.0f);
        for (int32_t row = 0; game.gameplay.process.FindCell(0, row); ++row) {
            for (int32_t column = 0; gcElement* cell = game.gameplay.process.FindCell(column, row); ++column) {
                if (cell->IsFilled() && !cell->opened)
                    hand.Click(static_cast<int>(cell->CentreX()), static_cast<int>(cell->CentreY()));
            }
        }
        hand.Wait(0.2f);  // the last cell opens a moment after its click
        ASSERT_TRUE(game.gameplay.ended) << "every filled cell was opened";
        const int32_t coinsOfTheLevel = player->statistics.GetInt("money");
        hand.Wait(5.0f);  // the closing effect, then the finish
        QCWindow* announcement = session.Core().windows.FindOpen("Trophy_Get");
        ASSERT_NE(announcement, nullptr);
        auto* won = dynamic_cast<gcWindow_TrophyGet*>(announcement);
        EXPECT_EQ(won->title, u"Quick Thinker");
        hand.Keep("trophy_get_after_win");
        const G_TROPHY* quick = session.Core().trophies.Find(kQuick);
        EXPECT_TRUE(quick->achieved);
        money = player->statistics.GetInt("money");
        EXPECT_EQ(money, coinsOfTheLevel + quick->bonus);
        hand.Click(*won->gui->root->FindById(gcWindow_TrophyGet::kClose));
        hand.Wait(0.5f);
        session.Exit();
        saved = session.ReadSaved("players.xml");
    }
    ASSERT_NE(saved.find("key=\"money\" value=\"" + std::to_string(money) + "\""), std::string::npos) << saved;

    gcGameSession session;
    gcPlayerHand hand(session);
    session.WriteSaved("players.xml", saved);
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(session.ReachRunning());
    CloseTitle(session);
    EXPECT_EQ(session.Game().CurrentPlayer()->statistics.GetInt("money"), money);
    session.Game().ShowTrophies();
    hand.Wait(0.6f);
    auto* trophies = dynamic_cast<gcWindow_Trophy*>(session.Core().windows.FindOpen("Trophy"));
    ASSERT_NE(trophies, nullptr);
    hand.Click(*trophies->grid->pageNumber->pagination.next);
    hand.Wait(1.0f);
    ASSERT_EQ(trophies->grid->currentPage, 1);
    gcPagesItem_Trophy* item = nullptr;
    for (QCPagesItem* each : trophies->grid->items)
        if (each->properties.GetString("trophy") == kQuick) item = dynamic_cast<gcPagesItem_Trophy*>(each);
    ASSERT_NE(item, nullptr);
    QC_GUI_OBJECT* open = item->gui->root->FindById(gcPagesItem_Trophy::kOpenPicture);
    EXPECT_TRUE(open->visible);
    QC_GUI_OBJECT* neighbour = nullptr;
    for (QCPagesItem* each : trophies->grid->items)
        if (each->properties.GetString("trophy") == "achievements_txt_hints01_name")
            neighbour = each->gui->root->FindById(gcPagesItem_Trophy::kClosedPicture);
    const QS_IMAGE& frame = hand.Keep("trophy_after_restart");
    int x = 0, y = 0, nx = 0, ny = 0;
    gcPlayerHand::Centre(*open, x, y);
    gcPlayerHand::Centre(*neighbour, nx, ny);
    EXPECT_GT(Warmth(frame, x, y, 24), Warmth(frame, nx, ny, 24) + 30) << "a gold medal beside a grey one";
}
}  // namespace
