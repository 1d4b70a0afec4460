// The controller's trophy rules on the shipped trophies: the checks of a won level, the
// re-derivation at a change of player, the award with its bonus and announcement, the leaderboards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "engine/services/QCPlayerManager.h"
#include "game/app/gcCore.h"
#include "engine/gui/QORWindowTypes.h"
#include "game/app/gcGame.h"
#include "game/app/gcTrophyReceiver.h"
#include "tests/app/gcGameSession.h"

namespace {
// Names from the shipped trophy list. In the tests below a money_max of 500 earns this one, 1000
// the second currency trophy as well, and 3000 the third too.
constexpr const char* kCurrency1 = "achievements_txt_currency01_name";
constexpr const char* kAll = "achievements_txt_alltrophies_name";

// "Trophy_Get" as the game sees it: it writes down what it is handed.
class gcRecordingTrophyGet : public QCWindow, public gcTrophyReceiver {
public:
    void OnButton(int32_t) override {}
    // Keeps the name in order of arrival, so a test can compare both which trophies were announced
    // and their sequence.
    void PushTrophy(G_TROPHY* trophy) override { pushed.push_back(trophy->name); }
    std::vector<std::string> pushed;
};

QCWindow* MakeTrophyGet() { return new gcRecordingTrophyGet; }

// A type of its own, so that the screens' registration does not put the real window in its place.
constexpr const char* kRecordingType = "TEST_RECORDING_TROPHY_GET";

// Start is called by each test, not by SetUp, because the test chooses whether Trophy_Get exists.
// A fatal assertion inside it leaves just that function, which is why most callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
class gcGameTrophies : public testing::Test {
protected:
    // The type and the window description have to be in place before the session starts, for the
    // windows are loaded from the mirror during the start. Afterwards player points at the profile
    // that the edition's default_player setting has made.
    void Start(bool withTrophyGet = true) {
        if (withTrophyGet) {
            QOR::RegisterWindowType(kRecordingType, &MakeTrophyGet);
            session.WriteResource("data/share/main/windows/trophy_get.xml",
                                  std::string("<window _type=\"") + kRecordingType +
                                      "\" _name=\"Trophy_Get\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" _layer=\"60\"/>");
        } else {
            session.RemoveResource("data/share/main/windows/trophy_get.xml");
            // The file stays present and well formed but describes a window of another name, so a
            // lookup of Trophy_Get finds nothing.
            session.WriteResource("data/share/main/windows/trophy_get.xml",
                                  "<window _type=\"G_WINDOW_SIMPLE\" _name=\"Trophy_Get_Missing\"/>");
        }
        ASSERT_EQ(session.Start(), 1);
        ASSERT_TRUE(session.ReachRunning());
        player = session.Game().Players().CurrentPlayer();
        ASSERT_NE(player, nullptr);
    }

    // Dereferences the lookup, so the name must be one of the shipped trophies.
    G_TROPHY& Trophy(const char* name) { return *session.Core().trophies.Find(name); }
    bool Achieved(const char* name) { return Trophy(name).achieved != 0; }
    // Asks for the loaded window, not the open one, so the list can be read before a frame has
    // opened it. A missing window, or one of another type, gives an empty list.
    std::vector<std::string> Pushed() {
        auto* window = dynamic_cast<gcRecordingTrophyGet*>(session.Core().windows.FindLoaded("Trophy_Get"));
        return window ? window->pushed : std::vector<std::string>{};
    }
    // The names come in the order of the trophy list, which need not be the order in which they
    // were awarded; Pushed tells that.
    std::vector<std::string> AchievedNames() {
        std::vector<std::string> names;
        for (const auto& trophy : session.Core().trophies.trophies)
            if (trophy->achieved) names.push_back(trophy->name);
        return names;
    }
    // Writes the stars straight into the level properties. No level is played, so the player's
    // statistics stay as they are and cannot earn a trophy by themselves.
    void StarAll(int32_t group) {
        for (QCPack& pack : session.Core().packs.GetGroup(group))
            for (size_t i = 0; i < pack.levels.LevelCount(); ++i) pack.levels.LevelAt(i)->properties.SetUInt("stars", 3);
    }

    gcGameSession session;
    // Points into the session's player list and is null until Start has succeeded.
    gcPlayer* player = nullptr;
};

TEST_F(gcGameTrophies, AWonLevelEarnsTheTrophiesItsValuesReachAndPaysEachOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    EXPECT_TRUE(AchievedNames().empty()) << "a new player has earned nothing";
    // Money in hand and the best money are set apart: the trophy is earned by money_max, while the
    // bonus is added to money. With 20 in hand the result is 20 plus the bonus.
    player->statistics.SetInt("money", 20);
    player->statistics.SetInt("money_max", 500);
    game.Trophies().CheckLevelTrophies();
    EXPECT_EQ(AchievedNames(), std::vector<std::string>{kCurrency1});
    EXPECT_EQ(player->statistics.GetInt("money"), 20 + Trophy(kCurrency1).bonus);
    EXPECT_EQ(Pushed(), std::vector<std::string>{kCurrency1});
    // The award hands the trophy over at once, but the window is looked for as open after a pass
    // of the loop.
    session.Frames(1);
    EXPECT_NE(session.Core().windows.FindOpen("Trophy_Get"), nullptr);

    // The values still reach the trophy, so what stops a second payment and a second announcement
    // is its achieved mark.
    game.Trophies().CheckLevelTrophies();
    EXPECT_EQ(player->statistics.GetInt("money"), 20 + Trophy(kCurrency1).bonus) << "an earned trophy pays once";
    EXPECT_EQ(Pushed().size(), 1u);
}

TEST_F(gcGameTrophies, EachValueEarnsItsTrophyAtTheLevelCheck) {
    // One row sets one statistic and lists the complete set of trophies the check may then give.
    // The value is a float so that one column can hold the time as well as the counters.
    struct Case {
        const char* statistic;
        float value;
        std::vector<std::string> earned;
    };
    const Case cases[] = {
        {"without_hint_in_row_max", 5, {"achievements_txt_hints01_no_name"}},
        {"without_error_in_row_max", 5, {"achievements_txt_noerrors01_name"}},
        {"level_time_min", 59.5f, {"achievements_txt_intime01_name"}},
        {"money_max", 3000,
         {"achievements_txt_currency01_name", "achievements_txt_currency02_name", "achievements_txt_currency03_name"}},
        // Counted at a change of player only.
        {"hint_use", 1, {}},
    };
    ASSERT_NO_FATAL_FAILURE(Start());
    for (const Case& check : cases) {
        // The marks and the statistics are both put back before each row. A trophy still marked
        // would show up in the next row's list, and a leftover statistic could earn one that the
        // row does not name.
        for (const auto& trophy : session.Core().trophies.trophies) trophy->achieved = 0;
        player->InitStatistics();
        // The time is a float property and its trophy is earned by a low value: 59.5 reaches it,
        // while a new player's 9999 does not. The other rows are whole numbers and are stored as
        // integers.
        if (std::string_view(check.statistic) == "level_time_min")
            player->statistics.SetFloat(check.statistic, check.value);
        else
            player->statistics.SetInt(check.statistic, static_cast<int32_t>(check.value));
        session.Game().Trophies().CheckLevelTrophies();
        EXPECT_EQ(AchievedNames(), check.earned) << check.statistic;
    }
}

TEST_F(gcGameTrophies, TwoTrophiesOfOneCheckAreHandedOverInTurnAndBothPaid) {
    ASSERT_NO_FATAL_FAILURE(Start());
    player->statistics.SetInt("money", 0);
    player->statistics.SetInt("without_error_in_row_max", 7);
    // The best money is set last but its trophies come after the one for play without errors: the
    // order follows the check, not the order of the assignments. 1000 reaches both the first and
    // the second currency trophy.
    player->statistics.SetInt("money_max", 1000);
    session.Game().Trophies().CheckLevelTrophies();
    const std::vector<std::string> expected = {"achievements_txt_noerrors01_name", kCurrency1,
                                               "achievements_txt_currency02_name"};
    EXPECT_EQ(Pushed(), expected);
    int32_t bonuses = 0;
    // Money starts at 0, so at the end it must equal the sum of the three bonuses exactly; a bonus
    // lost or paid twice would show.
    for (const std::string& name : expected) bonuses += Trophy(name.c_str()).bonus;
    EXPECT_EQ(player->statistics.GetInt("money"), bonuses);
}

TEST_F(gcGameTrophies, StarredPacksEarnTheirPackAndStarsTrophies) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Gives the ordinary packs full stars and leaves the tutorial's levels untouched.
    StarAll(QCPackManager::kOrdinaryGroup);
    session.Game().Trophies().CheckLevelTrophies();
    for (const QCPack& pack : session.Core().packs.GetGroup(QCPackManager::kOrdinaryGroup)) {
        // A pack's trophy is found through the pack's name property: a pack named "x" would need
        // the trophy "achievements_txt_x_name".
        const std::string name = "achievements_txt_" + pack.properties.GetString("name") + "_name";
        EXPECT_TRUE(Achieved(name.c_str())) << name;
    }
    // The expectation is worked out from the counted levels, so it holds for any size of the
    // shipped packs: with 45 three-star levels the first trophy is due at 10 and the other, at 60,
    // is not.
    const int32_t threeStars = session.Core().packs.CountThreeStarLevels();
    EXPECT_EQ(Achieved("achievements_txt_stars01_name"), threeStars >= 10);
    EXPECT_EQ(Achieved("achievements_txt_stars03_name"), threeStars >= 60);
}

// Three checks: before the tutorial is complete, just after, and once more with the player's mark
// taken away by hand. The last shows that the mark does not hang on the trophy being newly earned.
TEST_F(gcGameTrophies, ACompleteTutorialEarnsTheTrainingTrophyAndMarksThePlayerAtEveryCheck) {
    ASSERT_NO_FATAL_FAILURE(Start());
    session.Game().Trophies().CheckLevelTrophies();
    EXPECT_FALSE(Achieved("achievements_txt_training01_name"));
    EXPECT_FALSE(player->passedTutorial);
    StarAll(QCPackManager::kTutorialGroup);
    session.Game().Trophies().CheckLevelTrophies();
    EXPECT_TRUE(Achieved("achievements_txt_training01_name"));
    EXPECT_TRUE(player->passedTutorial);
    player->passedTutorial = false;
    session.Game().Trophies().CheckLevelTrophies();
    EXPECT_TRUE(player->passedTutorial);
}

TEST_F(gcGameTrophies, TheLastOtherTrophyBringsTheAllTrophiesTrophyWithIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Marks the rest by hand, without bonus or announcement, so that the first currency trophy is
    // the one thing lacking.
    for (const auto& trophy : session.Core().trophies.trophies)
        if (trophy->name != kAll && trophy->name != kCurrency1) trophy->achieved = 1;
    player->statistics.SetInt("money", 0);
    player->statistics.SetInt("money_max", 500);
    session.Game().Trophies().CheckLevelTrophies();
    EXPECT_TRUE(Achieved(kAll));
    // One check gives both, and the final trophy is handed over after the one that completed the
    // set.
    EXPECT_EQ(Pushed(), (std::vector<std::string>{kCurrency1, kAll}));
    EXPECT_EQ(player->statistics.GetInt("money"), Trophy(kCurrency1).bonus + Trophy(kAll).bonus);
}

TEST_F(gcGameTrophies, WithoutTrophyGetAnAwardStillPaysButTheAllTrophiesTrophyIsNotTested) {
    Start(false);
    // The same starting point as in the test before, so the missing window is what makes the
    // difference.
    for (const auto& trophy : session.Core().trophies.trophies)
        if (trophy->name != kAll && trophy->name != kCurrency1) trophy->achieved = 1;
    player->statistics.SetInt("money", 0);
    player->statistics.SetInt("money_max", 500);
    session.Game().Trophies().CheckLevelTrophies();
    EXPECT_TRUE(Achieved(kCurrency1));
    EXPECT_FALSE(Achieved(kAll));
    EXPECT_EQ(player->statistics.GetInt("money"), Trophy(kCurrency1).bonus);
}

TEST_F(gcGameTrophies, AChangeOfPlayerRederivesFromTheNewPlayersValuesAndPaysNothing) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    // Creating a second profile leaves the first one current, so the level check below still
    // judges the first player's 500 and not the second's 1000.
    gcPlayer* second = game.Players().CreatePlayer(u"second");
    ASSERT_NE(second, nullptr);
    second->statistics.SetInt("hint_use", 3);
    second->statistics.SetInt("money_max", 1000);
    second->statistics.SetInt("money", 7);
    second->SetItemCount("life", 6);
    player->statistics.SetInt("money_max", 500);
    game.Trophies().CheckLevelTrophies();
    ASSERT_TRUE(Achieved(kCurrency1));
    ASSERT_TRUE(session.Core().players.SelectPlayer(u"second"));
    // These follow from the second player's own values: three hints used, six lives, and a best of
    // 1000, which reaches two currency trophies. Hints and lives are judged here although a level
    // check does not count the hints.
    EXPECT_EQ(AchievedNames(), (std::vector<std::string>{"achievements_txt_hints01_name", "achievements_txt_lives01_buy_name",
                                                         kCurrency1, "achievements_txt_currency02_name"}));
    // The marks are set without a payment, so the 7 stays 7.
    EXPECT_EQ(second->statistics.GetInt("money"), 7);
    EXPECT_EQ(Pushed().size(), 1u) << "only the first player's award was announced";

    ASSERT_TRUE(session.Core().players.SelectPlayer(u"player"));
    // Going back drops the second player's marks again; the set is derived anew from the first
    // player's 500 and does not pile up.
    EXPECT_EQ(AchievedNames(), std::vector<std::string>{kCurrency1});
}

TEST_F(gcGameTrophies, SelectingTheSamePlayerAgainKeepsWhatWasEarned) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // Marked by hand with no stars behind it, so a new derivation would clear it. That it survives
    // proves that none took place.
    Trophy("achievements_txt_stars03_name").achieved = 1;
    ASSERT_TRUE(session.Core().players.SelectPlayer(u"player"));
    EXPECT_TRUE(Achieved("achievements_txt_stars03_name")) << "the same player is not derived twice in a row";
}

TEST_F(gcGameTrophies, ANewPlayerNeverInheritsTheDeletedPlayersTrophies) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    QCPlayerManager& players = session.Core().players;
    player->statistics.SetInt("money_max", 3000);
    game.Trophies().CheckLevelTrophies();
    ASSERT_TRUE(Achieved("achievements_txt_currency03_name"));
    // The successor has the deleted player's name, and is the only player, as the first was.
    ASSERT_TRUE(players.RemovePlayer(u"player"));
    // With no profile left, the created one becomes current by itself. The fixture's player
    // belongs to the removed profile and is not used from here on.
    gcPlayer* successor = game.Players().CreatePlayer(u"player");
    ASSERT_NE(successor, nullptr);
    EXPECT_EQ(players.current, successor);
    EXPECT_TRUE(AchievedNames().empty());
}

TEST_F(gcGameTrophies, TheLeaderboardsGetTheBestMoneyAndTheStarsOfTheOrdinaryPacks) {
    ASSERT_NO_FATAL_FAILURE(Start());
    gcGame& game = session.Game();
    // The tutorial's stars are there to be left out: the report must count 2 + 3 = 5 from the
    // ordinary pack alone.
    StarAll(QCPackManager::kTutorialGroup);
    QCPack& first = session.Core().packs.GetGroup(QCPackManager::kOrdinaryGroup).front();
    first.levels.LevelAt(0)->properties.SetUInt("stars", 2);
    first.levels.LevelAt(1)->properties.SetUInt("stars", 3);
    player->statistics.SetInt("money_max", 321);
    game.Trophies().CheckLevelTrophies();
    // Held by reference, so after AwardTrophy the same variable shows the new score of 400 without
    // another call.
    const gcTrophyRules::LeaderboardReport& report = game.Trophies().LastReport();
    EXPECT_EQ(report.scoreId, "nonogram.score");
    EXPECT_EQ(report.score, 321u);
    EXPECT_EQ(report.starsId, "nonogram.stars");
    EXPECT_EQ(report.stars, 5);
    // An award reports too.
    player->statistics.SetInt("money_max", 400);
    game.Trophies().AwardTrophy("achievements_txt_hints01_name");
    EXPECT_EQ(report.score, 400u);
}
}  // namespace
