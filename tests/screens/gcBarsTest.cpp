// The health and money bars of the menu screens on the real game.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/QORFormat.h"
#include "engine/gui/QCWindow.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "tests/screens/gcScreenDriver.h"

namespace {
// A player one heart short, whose heart comes back in 10.5 s.
constexpr const char* kPlayers =
    "<Players current=\"Ann\"><player name=\"Ann\" sound_volume=\"0.5\" music_volume=\"0.5\" game_cursor=\"true\">"
    "<playeritems><item name=\"life\" count=\"5\"/><item name=\"error\" count=\"5\"/></playeritems>"
    "<health increment=\"true\" count=\"4\" countdown=\"10.5\" time_refill_heart=\"1800\"/></player></Players>";

// Starts every test from the same saved player, with the packs screen up and the menu bar shown.
class gcBars : public testing::Test {
protected:
    // The save is written before the start so that the game comes up with this player and its 4
    // hearts.
    void SetUp() override {
        driver.session.WriteSaved("players.xml", kPlayers);
        ASSERT_TRUE(driver.Start());
        // Play: the title fades to the packs screen with the menu bar.
        driver.ClickControl("Title", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Heart") && !driver.IsOpen("Fade_Transition"); }));
    }
    // Looks the player up on each call and needs a current one, which the saved file names.
    gcPlayer& Player() { return *driver.session.Game().Players().CurrentPlayer(); }

    gcScreenDriver driver;
};

TEST_F(gcBars, TheCountdownChangesOnceASecondAndTheHeartComesBackWhenItEnds) {
    ASSERT_EQ(driver.LabelText("Heart", 1), u"4");
    driver.Snapshot("health_bar");
    // Each refresh shows the countdown of that moment; the refreshes come a second apart.
    std::vector<int> changes;
    std::u16string shown = driver.LabelText("Heart", 2);
    // At 0.02 s a frame, 10.5 s take 525 frames; the limit of 700 leaves slack yet ends the loop
    // if the heart never comes.
    for (int frame = 1; frame < 700 && shown != u"Full"; ++frame) {
        driver.Frames();
        const std::u16string now = driver.LabelText("Heart", 2);
        // Between refreshes the label may be almost a second old, so it is compared with the
        // countdown only in the frame where its text changes.
        if (now == shown) continue;
        shown = now;
        changes.push_back(frame);
        // The game counts the hearts down after the windows have updated in the frame.
        const double left = Player().hearts.countdown + 0.02;
        if (now != u"Full") {
            EXPECT_EQ(now, QOR::FormatTime(static_cast<float>(left))) << frame;
        }
    }
    // Six changes give at least five gaps to measure below; with fewer the spacing check would
    // prove little or nothing.
    ASSERT_GE(changes.size(), 6u);
    EXPECT_EQ(shown, u"Full") << "the localised text of the label's key";
    EXPECT_EQ(driver.LabelText("Heart", 1), u"5");
    EXPECT_EQ(Player().hearts.count, 5);
    // A change in frame 30 must be followed by one in frames 79 to 81, as 50 frames make a second.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_NEAR(changes[i] - changes[i - 1], 50, 1) << i;
}

TEST_F(gcBars, AClickOnTheHeartsOpensTheirExplanationWhichClosesOnceOpen) {
    driver.ClickControl("Heart", 3);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsOpen("FeedBack_Heart"); }, 5));
    driver.Frames(30);
    driver.Snapshot("health_feedback");
    // The pointer is taken while the window is open and read again after it has closed, so the
    // window must stay loaded in between.
    QCWindow* feedback = driver.FindLoaded("FeedBack_Heart");
    EXPECT_TRUE(feedback->open);
    // No further click is sent: the window has to close by itself within 200 frames.
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("FeedBack_Heart"); }, 200));
    EXPECT_EQ(feedback->onOpened.function, nullptr) << "the hook is cleared";
}

TEST_F(gcBars, TheCoinsFollowEveryChangeOfTheMoneyAlsoWhileTheBarIsClosed) {
    gcGame& game = driver.session.Game();
    EXPECT_EQ(driver.LabelText("Sumie", 1), u"0") << "no stars won yet";
    EXPECT_EQ(driver.LabelText("Sumie", 2), u"0");
    // The amount is added to the statistic, not set: 25 here and 5 later make 30.
    game.Players().AddStatistic("money", 25);
    EXPECT_EQ(driver.LabelText("Sumie", 2), u"25");
    game.Players().AddStatistic("hint_use", 3);
    EXPECT_EQ(driver.LabelText("Sumie", 2), u"25") << "another statistic";
    game.CloseMenuBar();
    // Waits until the bar is really closed, or the next change would still reach an open window.
    ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Sumie"); }));
    game.Players().AddStatistic("money", 5);
    EXPECT_EQ(driver.LabelText("Sumie", 2), u"30");
    game.ShowPacks();
    driver.Frames(2);
    // Showing the bar again must neither lose the change made while it was closed nor add it
    // twice.
    EXPECT_EQ(driver.LabelText("Sumie", 2), u"30");
    driver.Snapshot("money_bar");
}
}  // namespace
