// Whole levels played through the real input path: clicks and drags injected as SDL events,
// frames stepped with a fixed frame time, the level files, windows and effects of the fixtures.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/gameplay/gcGameplayTestLevel.h"
#include "tests/gameplay/gcGameplayWorld.h"

namespace {
// Adds to the game world a note of the level's clock at the moment a level ends, and the moves
// that solve the first level with a chosen number of errors.
class WholeLevel : public GameplayWorld {
protected:
    void SetUp() override {
        // The base comes first, since the log needs a running world to listen to.
        GameplayWorld::SetUp();
        // The level's clock when the level ended.
        ends = std::make_unique<EventLog>(dispatcher, std::initializer_list<int32_t>{GEEvent::kLevelEnded});
        // Read while the event is delivered, because the clock may run on during the frames
        // stepped afterwards.
        ends->onEntry = [this](const std::string&) { endTime = gameplay->result.levelTime; };
    }

    // Wrong moves first (the "square" tool on empty cells of the first row), then the arrow.
    void PlayArrow(int errors, int idleFrames = 0) {
        // Column 2 is missing because its cell in the first row is filled. Four columns allow at
        // most four errors; a greater number would read past the array.
        const int32_t empty[] = {0, 1, 3, 4};
        for (int i = 0; i < errors; ++i) ClickCell(empty[i], 0);
        // Idle frames lengthen the level time, which lets a test make one play slower than
        // another.
        Step(idleFrames);
        SolveArrow();
        Step(10);  // the last cells open a delay apart
    }

    float StoredTime(const char* level) { return Level(level)->properties.GetFloat("time"); }
    int32_t StoredStars(const char* level) { return Level(level)->properties.GetInt("stars"); }

    // Fixtures below that replace SetUp with a Start of their own do not create this log, and
    // endTime stays 0 in them.
    std::unique_ptr<EventLog> ends;
    float endTime = 0.0f;
};

TEST_F(WholeLevel, AWinGivesStarsByErrorsCoinsTimeAndOpensTheNextLevel) {
    struct Case {
        int errors;
        int32_t stars;
    };
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{2, 1}}) {
        SCOPED_TRACE(c.errors);
        QCLevel* level = Level("pack1.01");
        // Takes away the best result of the case before. Otherwise the three stars of the
        // faultless play would hide the two and the one that follow.
        level->properties.SetInt("stars", 0);
        level->properties.SetFloat("time", 9999.0f);
        Level("pack1.02")->properties.SetBool("is_open", false);
        // The money adds up over the cases, so the difference is checked and not the sum.
        const int32_t moneyBefore = host.GetStatistic("money");
        ASSERT_TRUE(StartLevel("pack1.01"));
        PlayArrow(c.errors);
        ASSERT_EQ(gameplay->ended, 1);
        EXPECT_EQ(gameplay->result.errors, c.errors);
        EXPECT_EQ(StoredStars("pack1.01"), c.stars);
        // Eleven filled cells at two coins each; the wrong cells were empty and pay nothing.
        EXPECT_EQ(gameplay->result.moneyEarned, 22);
        EXPECT_EQ(host.GetStatistic("money") - moneyBefore, 22);
        EXPECT_EQ(gameplay->decor.coins, 22);
        EXPECT_FLOAT_EQ(StoredTime("pack1.01"), endTime);
        EXPECT_GT(endTime, 0.5f);
        EXPECT_TRUE(Level("pack1.02")->properties.Find("is_open")->intValue != 0);
        EXPECT_TRUE(host.Saw("SaveProgress"));
        ASSERT_EQ(Finish()->results.size(), 1u);
        EXPECT_EQ(Finish()->results.back().errors, c.errors);
        EXPECT_EQ(Finish()->results.back().Stars(), c.stars);
        // The finish window follows the closing effect ("end_level_time" 1 s) by 3 s.
        Wait(3.8f);
        EXPECT_EQ(windows->FindOpen("GP_Finish"), nullptr);
        EXPECT_EQ(gameplay->busy, 1);
        Wait(0.4f);
        EXPECT_NE(windows->FindOpen("GP_Finish"), nullptr);
        EXPECT_TRUE(host.Saw("CheckLevelTrophies"));
        // An open window would hold up the queue, and the next case could not see its own finish
        // window.
        windows->FindOpen("GP_Finish")->Close(true);
        Step(2);
        // Each case expects exactly one result, so the one just checked is removed.
        Finish()->results.clear();
        host.journal.clear();
    }
}

TEST_F(WholeLevel, AReplayNeverLowersTheStarsNorRaisesTheTime) {
    // Each pair: the first play, then the replay; the stored values after both.
    struct Play {
        int errors;
        int idleFrames;
    };
    struct Case {
        Play first;
        Play replay;
        int32_t stars;
        bool replayTimeKept;
    };
    // Two errors and 40 idle frames make a slow play worth one star. As a replay it changes
    // nothing, as a first play it is beaten in both stars and time. In the third case two stars
    // stand against one, and the two stay.
    const Case cases[] = {{{0, 0}, {2, 40}, 3, false}, {{2, 40}, {0, 0}, 3, true}, {{1, 0}, {2, 40}, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        QCLevel* level = Level("pack1.01");
        level->properties.SetInt("stars", 0);
        level->properties.SetFloat("time", 9999.0f);
        ASSERT_TRUE(StartLevel("pack1.01"));
        PlayArrow(c.first.errors, c.first.idleFrames);
        // The replay overwrites endTime, so the first time is copied before it starts.
        const float firstTime = endTime;
        ASSERT_TRUE(StartLevel("pack1.01"));
        PlayArrow(c.replay.errors, c.replay.idleFrames);
        const float replayTime = endTime;
        EXPECT_EQ(StoredStars("pack1.01"), c.stars);
        // Says which play the stored time has to come from. The next check says that it is the
        // shorter one, so a case whose plays ran in the wrong proportion would be noticed.
        EXPECT_FLOAT_EQ(StoredTime("pack1.01"), c.replayTimeKept ? replayTime : firstTime);
        EXPECT_FLOAT_EQ(StoredTime("pack1.01"), std::min(firstTime, replayTime));
    }
}

TEST_F(WholeLevel, WinningTheLastLevelOfAPackOpensTheNextPackAndItsFirstLevel) {
    QCPack* next = packs.FindPack("pack2", 0);
    ASSERT_NE(next, nullptr);
    // Locked by hand, so that the unlocking can be seen.
    next->properties.SetBool("is_lock", true);
    ASSERT_TRUE(StartLevel("pack1.02"));
    // This level is solved by its first and third rows, one drag each.
    Drag({0, 0}, {4, 0});
    Drag({0, 2}, {4, 2});
    Step(10);
    ASSERT_EQ(gameplay->ended, 1);
    EXPECT_NE(next->properties.Find("is_open")->intValue, 0);
    EXPECT_EQ(next->properties.Find("is_lock")->intValue, 0);
    EXPECT_NE(next->GetFirstLevel()->properties.Find("is_open")->intValue, 0);
}

TEST_F(WholeLevel, PacksOpenByStarsOrInTurnAndAFreeEditionKeepsTheirLocks) {
    struct Case {
        std::map<std::string, std::string> edition;
        const char* level;
        bool opened;  // the next pack after the win
        bool locked;
    };
    // With star logic the stars decide: three open the next pack even from a level that is not the
    // last, one star does not. Without it, winning the last level opens the pack. In a free
    // edition the pack opens too, but its lock stays.
    const Case cases[] = {{{{"pack_logic_stars", "1"}}, "pack1.01", true, false},
                          {{{"pack_logic_stars", "1"}, {"free", "1"}}, "pack1.01", true, true},
                          {{{"pack_logic_stars", "1"}}, "pack1.02", false, true},
                          {{{"free", "1"}}, "pack1.02", true, true},
                          {{}, "pack1.01", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + (c.edition.contains("free") ? " free" : "") +
                     (c.edition.contains("pack_logic_stars") ? " stars" : ""));
        // The edition is read at the start, so the world is built anew for each case, and the pack
        // is looked up afterwards.
        Stop();
        Start(c.edition);
        QCPack* next = packs.FindPack("pack2", 0);
        ASSERT_NE(next, nullptr);
        next->properties.SetBool("is_lock", true);
        // Three stars are asked for: a faultless win meets this exactly, and the win with two
        // errors falls short with one.
        next->properties.SetInt("condition_to_pass", 3);
        ASSERT_TRUE(StartLevel(c.level));
        if (std::string(c.level) == "pack1.01") {
            SolveArrow();
        } else {
            // Two errors (one star, below the condition), then the two rows.
            ClickCell(0, 1);
            ClickCell(1, 1);
            Drag({0, 0}, {4, 0});
            Drag({0, 2}, {4, 2});
        }
        Step(10);
        ASSERT_EQ(gameplay->ended, 1);
        // The pack may have no "is_open" property until something opens it, and that counts as
        // closed.
        EXPECT_EQ(next->properties.Find("is_open") != nullptr && next->properties.Find("is_open")->intValue != 0, c.opened);
        EXPECT_EQ(next->properties.Find("is_lock")->intValue != 0, c.locked);
        EXPECT_EQ(next->GetFirstLevel()->properties.Find("is_open")->intValue != 0, c.opened);
    }
}

TEST_F(WholeLevel, ATutorialWinPaysItsCoinsButLeavesTheRunsAndGoesToItsOwnFinishWindow) {
    // A faultless win of an ordinary level would make this 5. After the tutorial it must still be
    // 4.
    host.statistics.SetInt("without_error_in_row", 4);
    ASSERT_TRUE(StartLevel("tutorial1.01"));
    SolveArrow();
    Step(10);
    ASSERT_EQ(gameplay->ended, 1);
    // Eleven filled cells at two coins each, as in any other level.
    EXPECT_EQ(host.GetStatistic("money"), 22);
    EXPECT_EQ(host.GetStatistic("without_error_in_row"), 4);
    // The result goes to the tutorial's window alone; the usual finish window is told nothing.
    EXPECT_EQ(Finish()->results.size(), 0u);
    ASSERT_EQ(Finish("Tutorial_Finish")->results.size(), 1u);
    Wait(4.1f);
    EXPECT_NE(windows->FindOpen("Tutorial_Finish"), nullptr);
    EXPECT_EQ(windows->FindOpen("GP_Finish"), nullptr);
}

TEST_F(WholeLevel, AWinCountsTheRunsAndTheFastestTime) {
    // So high that the first win is sure to be the fastest.
    host.statistics.SetFloat("level_time_min", 9999.0f);
    host.statistics.SetInt("fail_level_in_row", 2);
    ASSERT_TRUE(StartLevel("pack1.01"));
    PlayArrow(0);
    EXPECT_EQ(host.GetStatistic("without_error_in_row"), 1);
    EXPECT_EQ(host.GetStatistic("without_hint_in_row"), 1);
    EXPECT_EQ(host.GetStatistic("fail_level_in_row"), 0);
    EXPECT_FLOAT_EQ(host.GetStatisticFloat("level_time_min"), endTime);
    ASSERT_TRUE(StartLevel("pack1.01"));
    // One error ends the run without errors. No hint was used, so that run grows to 2, and the
    // idle frames keep this win slower than the first.
    PlayArrow(1, 40);
    EXPECT_EQ(host.GetStatistic("without_error_in_row"), 0);
    EXPECT_EQ(host.GetStatistic("without_hint_in_row"), 2);
    // endTime now belongs to the second win, so the stored minimum has to lie below it.
    EXPECT_LT(host.GetStatisticFloat("level_time_min"), endTime);
}

TEST_F(WholeLevel, TheMusicIsDuckedForTheWinSoundAndComesBack) {
    QCSoundGroup* music = sounds.FindGroup("music");
    const float length = sounds.FindGroup("sounds")->Find("levelwin")->sound->GetTotalTime();
    // A very short sound could be over within the frames PlayArrow steps after the win, and the
    // lowered volume would be missed.
    ASSERT_GT(length, 0.2f);
    ASSERT_TRUE(StartLevel("pack1.01"));
    PlayArrow(0);
    EXPECT_FLOAT_EQ(music->GetVolume(), 10.0f);
    Wait(length + 0.1f);
    EXPECT_FLOAT_EQ(music->GetVolume(), player->musicVolume);
    // A level left while the sound still plays gives the music its volume back.
    ASSERT_TRUE(StartLevel("pack1.01"));
    PlayArrow(0);
    ASSERT_FLOAT_EQ(music->GetVolume(), 10.0f);
    // Closed before the sound has ended, so the volume cannot be waiting for the end of the sound.
    ASSERT_TRUE(gameplay->CloseLevel());
    EXPECT_FLOAT_EQ(music->GetVolume(), player->musicVolume);
}

// --- losing

class LostLevel : public WholeLevel {
protected:
    // Three wrong moves reach the player's limit of three errors.
    void Lose() {
        ASSERT_TRUE(StartLevel("pack1.01"));
        for (int32_t column : {0, 1, 3}) ClickCell(column, 0);
        // To the frame in which the last wrong cell opened.
        for (int i = 0; i < 10 && gameplay->ended == 0; ++i) Step();
        ASSERT_EQ(gameplay->ended, 1);
    }

    // The question has been shown and the level paused by it.
    void AfterTheDelay() { Wait(2.05f); }

    // The buttons of the questions share one height, so the x alone chooses the answer.
    void Answer(int x) { Click(x, kButtonY); }

    bool Open(const char* window) { return windows->FindOpen(window) != nullptr; }
};

TEST_F(LostLevel, TheErrorLimitSpendsAHeartAndAsksForASecondChanceTwoSecondsLater) {
    Lose();
    EXPECT_EQ(gameplay->result.errors, 3);
    EXPECT_TRUE(host.Saw("SpendHeart"));
    EXPECT_EQ(host.GetStatistic("fail_level_in_row"), 1);
    EXPECT_EQ(gameplay->busy, 1);
    // The window counts as open at once, but for two seconds it is neither drawn nor pauses the
    // level.
    ASSERT_TRUE(Open("Confirm_SecondChance"));
    EXPECT_EQ(gameplay->paused, 0);
    const uint32_t before = Frame().PixelARGB(kYesX, kButtonY);
    const float clock = gameplay->result.levelTime;
    // 1.85 s lies just before the two seconds, and the 0.15 s that follow reach them.
    Wait(1.85f);
    EXPECT_EQ(gameplay->paused, 0);
    EXPECT_EQ(Frame().PixelARGB(kYesX, kButtonY), before);  // not shown yet
    Wait(0.15f);
    EXPECT_EQ(gameplay->paused, 1);
    EXPECT_NE(Frame().PixelARGB(kYesX, kButtonY), before);
    const float pausedAt = gameplay->result.levelTime;
    // The clock ran on during the delay and stands still from the moment the question is shown.
    EXPECT_GT(pausedAt, clock);
    Wait(1.0f);
    EXPECT_FLOAT_EQ(gameplay->result.levelTime, pausedAt);
}

TEST_F(LostLevel, YesWithHeartsLeftRestartsTheLevel) {
    Lose();
    AfterTheDelay();
    Answer(kYesX);
    EXPECT_EQ(gameplay->loaded, 1);
    EXPECT_EQ(gameplay->ended, 0);
    EXPECT_EQ(gameplay->busy, 0);
    EXPECT_EQ(gameplay->paused, 0);
    EXPECT_EQ(gameplay->result.errors, 0);
    // One play for the lost level and one for the restart.
    EXPECT_EQ(Level("pack1.01")->properties.GetInt("play_count"), 2);
    EXPECT_TRUE(host.Saw("RestartTutorial"));
    // The fresh level plays to its end.
    PlayArrow(0);
    EXPECT_EQ(gameplay->ended, 1);
    EXPECT_EQ(StoredStars("pack1.01"), 3);
}

TEST_F(LostLevel, YesWithoutHeartsAsksTheHealthQuestion) {
    host.hearts = 1;  // the loss takes the last one
    Lose();
    AfterTheDelay();
    Answer(kYesX);
    ASSERT_TRUE(Open("confirm_restart_health_is_empty"));
    // The second question keeps the same delay before it can be answered.
    AfterTheDelay();
    Answer(kYesX);  // to the shop, which only an in-app edition has: the level list
    // The level list comes after the fade, which needs these frames.
    Step(2);
    EXPECT_TRUE(host.Saw("ShowLevels 1"));
    EXPECT_FALSE(Open("Shop"));
    EXPECT_FALSE(Open("Fade_Transition"));
}

TEST_F(LostLevel, NoOffersTheSecondChanceForItsPriceAndABoughtOneGoesOn) {
    Lose();
    AfterTheDelay();
    Answer(kNoX);
    ASSERT_TRUE(Open("Confirm_SecondChanceBuy"));
    auto* offer = dynamic_cast<QCWindow_Confirm*>(windows->FindLoaded("Confirm_SecondChanceBuy"));
    // The price has been put into the text by the time the offer is open.
    EXPECT_EQ(offer->label->text, u"Buy a second chance for 0.99?");
    Step(2);
    Answer(kYesX);
    // The store here merely notes the request. Until the purchase is reported nothing is granted,
    // and the question does not come back meanwhile.
    EXPECT_EQ(store.purchases, std::vector<std::string>{"second_chance"});
    EXPECT_FALSE(Open("Confirm_SecondChance"));
    // The store reports the purchase with the command words.
    gameplay->ExecuteCommandText("buy::secondchance");
    Step();
    EXPECT_EQ(gameplay->ended, 0);
    EXPECT_EQ(gameplay->busy, 0);
    EXPECT_EQ(gameplay->paused, 0);
    // The errors start again from 0, so the win that follows counts as faultless and stores three
    // stars.
    EXPECT_EQ(gameplay->result.errors, 0);
    PlayArrow(0);
    EXPECT_EQ(gameplay->ended, 1);
    EXPECT_EQ(StoredStars("pack1.01"), 3);
}

TEST_F(LostLevel, AnOfferNotBoughtAsksForTheSecondChanceAgain) {
    struct Case {
        bool available;
        int button;
    };
    // Three ways to end without a purchase: yes while the store is not available, no, and cancel.
    // Each has to lead back to the question.
    for (const Case& c : {Case{false, kYesX}, Case{true, kNoX}, Case{true, kCancelX}}) {
        SCOPED_TRACE(c.button);
        store.available = c.available;
        Lose();
        AfterTheDelay();
        Answer(kNoX);
        ASSERT_TRUE(Open("Confirm_SecondChanceBuy"));
        Step(2);
        Answer(c.button);
        EXPECT_TRUE(store.purchases.empty());
        EXPECT_TRUE(Open("Confirm_SecondChance"));
        EXPECT_EQ(gameplay->busy, 1);
        AfterTheDelay();
        // Leaves the level, so that the next case begins without an open question.
        Answer(kCancelX);
        Step(2);
    }
}

TEST_F(LostLevel, CancelLeavesThroughTheFadeToTheLevelList) {
    Lose();
    AfterTheDelay();
    Answer(kCancelX);
    // The answer starts the fade, and the list is shown once the fade has opened, not in the click
    // itself.
    EXPECT_FALSE(host.Saw("ShowLevels 1"));
    Step(2);
    EXPECT_TRUE(host.Saw("ShowLevels 1"));
    EXPECT_FALSE(Open("Fade_Transition"));
    // The fade window stays loaded for later use. A callback left on it would leave the level
    // again the next time it opens.
    EXPECT_EQ(windows->FindLoaded("Fade_Transition")->onOpened.function, nullptr);
}

// Without the second-chance question the restart question comes: with hearts left, or without.
class LostWithoutSecondChance : public LostLevel {
protected:
    // The second list names the windows to leave out.
    void SetUp() override { Start({}, {"Confirm_SecondChance"}); }
};

TEST_F(LostWithoutSecondChance, TheRestartQuestionAnswers) {
    struct Case {
        int32_t hearts;
        const char* question;
        int button;
        bool restarted;
    };
    // The loss takes a heart before the question is chosen: of 3 there are 2 left and a restart is
    // offered, of 1 none is left and the health question comes.
    const Case cases[] = {{3, "Confirm_Restart_Finish", kYesX, true},
                          {3, "Confirm_Restart_Finish", kNoX, false},
                          {1, "confirm_restart_health_is_empty", kNoX, false},
                          {1, "confirm_restart_health_is_empty", kYesX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.question) + " " + std::to_string(c.button));
        host.hearts = c.hearts;
        // Saw looks through the whole journal, so a level list shown in an earlier case would
        // count for this one.
        host.journal.clear();
        Lose();
        ASSERT_TRUE(Open(c.question));
        AfterTheDelay();
        EXPECT_EQ(gameplay->paused, 1);
        // Counted after the loss, so a restart adds exactly 1 and leaving adds nothing.
        const int32_t plays = Level("pack1.01")->properties.GetInt("play_count");
        Answer(c.button);
        Step(2);
        EXPECT_EQ(Level("pack1.01")->properties.GetInt("play_count"), plays + (c.restarted ? 1 : 0));
        EXPECT_EQ(host.Saw("ShowLevels 1"), !c.restarted);
        EXPECT_EQ(gameplay->ended, c.restarted ? 0 : 1);
    }
}

// Without the offer or the fade the chain still leads somewhere.
class LostWithoutOfferOrFade : public LostLevel {
protected:
    // Both the offer behind "no" and the fade behind leaving are left out, so each answer has to
    // find its way without its window.
    void SetUp() override { Start({}, {"Confirm_SecondChanceBuy", "Fade_Transition"}); }
};

TEST_F(LostWithoutOfferOrFade, NoAndCancelLeaveTheLevelAtOnce) {
    for (int button : {kNoX, kCancelX}) {
        SCOPED_TRACE(button);
        host.journal.clear();
        Lose();
        AfterTheDelay();
        Answer(button);
        // Checked before any frame is stepped: with no fade to wait for, the list appears within
        // the click.
        EXPECT_TRUE(host.Saw("ShowLevels 1"));
        Step(2);
        EXPECT_FALSE(Open("Confirm_SecondChance"));
    }
}

// In an edition with an in-app store, "no hearts, to the shop" opens the shop after the levels.
class LostInApp : public LostLevel {
protected:
    // The in-app setting makes this a store edition. The second-chance question is left out, so
    // the loss leads straight to the restart or health question.
    void SetUp() override { Start({{"inapp", "gameplay store.xml"}}, {"Confirm_SecondChance"}); }
};

TEST_F(LostInApp, TheHealthQuestionsYesGoesToTheShop) {
    // The loss takes this last heart, which brings up the health question.
    host.hearts = 1;
    Lose();
    ASSERT_TRUE(Open("confirm_restart_health_is_empty"));
    AfterTheDelay();
    Answer(kYesX);
    Step(2);
    // The shop does not replace the level list: the level is left first, and both are expected.
    EXPECT_TRUE(host.Saw("ShowLevels 1"));
    EXPECT_TRUE(Open("Shop"));
}
}  // namespace
