// The rules of a level, move by move: what cells pay, errors and their undo, hints earned, used
// and flown, bonus coins and their flight.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QS_COLOR.h"
#include "tests/gameplay/gcGameplayTestLevel.h"
#include "tests/gameplay/gcGameplayWorld.h"

namespace {
class Rules : public GameplayWorld {
protected:
    // One cell as a move of its own, opened before this returns.
    void Open(int32_t column, int32_t row, GEElement::Type tool = GEElement::kSquare) {
        ASSERT_TRUE(gameplay->process.BeginSelection(tool, column, row, false));
        ASSERT_TRUE(gameplay->process.ApplySelection(tool, false));
        // A move opens its cells in later updates; the steps let it finish, so the caller sees its
        // pay and errors.
        Step(3);
    }

    gcElement* Cell(int32_t column, int32_t row) { return gameplay->process.FindCell(column, row); }
};

TEST_F(Rules, HintsComeBackWhenTheProgressPassesEachThresholdInSinglePrecision) {
    // Ten filled cells and a limit of four: the thresholds 0.2, 0.4, 0.6 and 0.8 equal the
    // progress of 2, 4, 6 and 8 cells exactly, and the test is strict.
    ASSERT_TRUE(StartLevel("pack1.02"));
    ASSERT_EQ(gameplay->result.hintsAvailable, 0);
    // With thresholds one fifth apart, 2 of 10 cells give 0.2, which is not above 0.2; the third
    // gives 0.3 and brings the first hint. The others come with cells 5, 7 and 9. If the two sides
    // were rounded differently, a hint could come a cell early.
    const std::vector<int32_t> expected = {0, 0, 1, 1, 2, 2, 3, 3, 4, 4};
    std::vector<int32_t> hints;
    for (int32_t row : {0, 2})
        for (int32_t column = 0; column < 5; ++column) {
            Open(column, row);
            hints.push_back(gameplay->result.hintsAvailable);
        }
    EXPECT_EQ(hints, expected);
    EXPECT_EQ(gameplay->result.hintsEarned, 4);
    EXPECT_EQ(gameplay->controls.Hint().hintCount, 4);
    EXPECT_EQ(gameplay->ended, 1);
}

TEST_F(Rules, CellsPayByTypeToolAndPack) {
    struct Case {
        const char* level;
        int32_t column;
        GEElement::Type tool;
        int32_t pay;
        const char* what;
    };
    // The table shows that a filled cell pays 2 even when it is wrongly crossed out, except in the
    // tutorial, and that an empty cell pays nothing with either tool.
    const Case cases[] = {{"pack1.01", 2, GEElement::kSquare, 2, "filled, right"},
                          {"pack1.01", 2, GEElement::kCross, 2, "filled, crossed out"},
                          {"tutorial1.01", 2, GEElement::kCross, 0, "filled, crossed out in the tutorial"},
                          {"pack1.01", 0, GEElement::kSquare, 0, "empty, filled in"},
                          {"pack1.01", 0, GEElement::kCross, 0, "empty, right"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(StartLevel(c.level));
        Open(c.column, 0, c.tool);
        EXPECT_EQ(gameplay->result.moneyEarned, c.pay);
        EXPECT_EQ(gameplay->decor.coins, c.pay);
    }
}

TEST_F(Rules, ABonusPaysAtOnceAndReachesTheCounterWithItsCoin) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    gameplay->ExecuteCommandText("process::make_bonus::2 0");
    ASSERT_EQ(Cell(2, 0)->bonus, 1);
    Open(2, 0);
    // The cell's own 2 and the bonus of 10 are earned together when the cell opens, while the
    // counter shows just the 2 until the coin arrives.
    EXPECT_EQ(gameplay->result.moneyEarned, 12);
    EXPECT_EQ(gameplay->decor.coins, 2);
    ASSERT_EQ(gameplay->bonusFlights.size(), 1u);
    GG_EFFECT_BONUS* coin = gameplay->bonusFlights.front();
    EXPECT_EQ(coin->textShown, 0);
    // It plays once over the cell (4 frames at 20 per second), then flies to (900, 60) at 500
    // pixels per second.
    Wait(0.2f);
    EXPECT_EQ(gameplay->decor.coins, 2);
    EXPECT_EQ(coin->particles.system.emitting, 1);
    // From the middle of the cell, (512, 324), to (900, 60) is 388 by 264 pixels, about 469 in a
    // straight line, so the flight takes about 0.94 seconds.
    Wait(0.9f);
    EXPECT_EQ(gameplay->decor.coins, 12);
    EXPECT_EQ(coin->textShown, 1);
    EXPECT_EQ(coin->text, u"+10");
    // The amount fades out over the motion time and the record goes.
    Wait(0.6f);
    EXPECT_TRUE(gameplay->bonusFlights.empty());
    // The landing only moves the counter; it must not earn the 10 a second time.
    EXPECT_EQ(gameplay->result.moneyEarned, 12);
}

TEST_F(Rules, ErrorsCountAtTheEndOfTheMoveAndUndoGivesThemBack) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    // Row 1 is ". # # # ." : the "square" tool across it is wrong twice.
    EventLog moves(dispatcher, {GEEvent::kMoveEndedWrong});
    // The callback runs during the delivery, so it proves that the errors are already counted when
    // listeners hear of the wrong move, not just after the step.
    moves.onEntry = [this](const std::string&) { EXPECT_EQ(gameplay->result.errors, 2); };
    ASSERT_TRUE(gameplay->process.BeginSelection(GEElement::kSquare, 0, 1, false));
    ASSERT_TRUE(gameplay->process.SelectTo(GEElement::kSquare, 4, 1, false));
    ASSERT_TRUE(gameplay->process.ApplySelection(GEElement::kSquare, false));
    // The cells open over several steps. Until the event comes the count must stay at 0, even with
    // a wrong cell already open; the bound of 20 keeps a missing event from looping for ever.
    for (int i = 0; i < 20 && moves.entries.empty(); ++i) {
        Step();
        if (moves.entries.empty()) {
            EXPECT_EQ(gameplay->result.errors, 0);
        }
    }
    ASSERT_EQ(moves.entries.size(), 1u);
    // Three right cells at 2 each. Undo takes back the two errors but not these 6.
    EXPECT_EQ(gameplay->result.moneyEarned, 6);
    gameplay->ExecuteCommandText("process::undo");
    EXPECT_EQ(gameplay->result.errors, 0);
    EXPECT_EQ(gameplay->result.moneyEarned, 6);
}

TEST_F(Rules, AMoveThatReachesTheLimitLosesEvenWhenItCompletesThePicture) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    Open(0, 0);
    Open(1, 0);
    // Two errors are one short of the limit of 3, so the next wrong cell decides.
    ASSERT_EQ(gameplay->result.errors, 2);
    // Every filled cell but (4, 2), then (4, 1) to (4, 2): one wrong cell and the last one.
    for (auto [c, r] : std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2},
                                                                 {3, 2}, {2, 3}, {2, 4}})
        Open(c, r);
    ASSERT_EQ(gameplay->ended, 0);
    // This one move holds the third error at (4, 1) and the eleventh filled cell at (4, 2), so
    // losing and winning fall due at the same move end, and losing must go first.
    ASSERT_TRUE(gameplay->process.BeginSelection(GEElement::kSquare, 4, 1, false));
    ASSERT_TRUE(gameplay->process.SelectTo(GEElement::kSquare, 4, 2, false));
    ASSERT_TRUE(gameplay->process.ApplySelection(GEElement::kSquare, false));
    Step(6);
    EXPECT_FLOAT_EQ(gameplay->process.GetProgress(), 1.0f);
    EXPECT_EQ(gameplay->ended, 1);
    EXPECT_TRUE(host.Saw("SpendHeart"));
    EXPECT_EQ(Finish()->results.size(), 0u);
}

TEST_F(Rules, ErrorsStayAtZeroWhenAMoveOfBeforeTheSecondChanceIsUndone) {
    ASSERT_TRUE(StartLevel("pack1.01"));
    for (int32_t column : {0, 1, 3}) Open(column, 0);
    ASSERT_EQ(gameplay->ended, 1);
    gameplay->ExecuteCommandText("buy::secondchance");
    ASSERT_EQ(gameplay->result.errors, 0);
    // The undone move had added an error that the second chance has already wiped out. Taking it
    // off again would give -1, and the count must stop at 0.
    gameplay->ExecuteCommandText("process::undo");
    EXPECT_EQ(gameplay->result.errors, 0);
    SolveArrow();
    Step(10);
    EXPECT_EQ(Level("pack1.01")->properties.GetInt("stars"), 3);
}

TEST_F(Rules, TheTutorialCountsNoErrorsAndAWrongMoveNeverWins) {
    ASSERT_TRUE(StartLevel("tutorial1.01"));
    EXPECT_EQ(gameplay->result.hintsAvailable, 1);
    // The tutorial blocks its cells before the level-loaded event frees them again.
    EXPECT_EQ(Cell(0, 0)->blocked, 0);
    Open(0, 0);
    EXPECT_EQ(gameplay->result.errors, 0);
    for (auto [c, r] : std::vector<std::pair<int32_t, int32_t>>{{2, 0}, {1, 1}, {2, 1}, {3, 1}, {0, 2}, {1, 2}, {2, 2},
                                                                 {3, 2}, {4, 2}, {2, 3}})
        Open(c, r);
    // Ten of the eleven filled cells are open by now. The last, (2, 4), comes in one move with the
    // empty (1, 4): progress reaches 1, yet the level stays open although no error is counted.
    ASSERT_TRUE(gameplay->process.BeginSelection(GEElement::kSquare, 1, 4, false));
    ASSERT_TRUE(gameplay->process.SelectTo(GEElement::kSquare, 2, 4, false));
    ASSERT_TRUE(gameplay->process.ApplySelection(GEElement::kSquare, false));
    Step(6);
    EXPECT_FLOAT_EQ(gameplay->process.GetProgress(), 1.0f);
    EXPECT_EQ(gameplay->ended, 0);
}

TEST_F(Rules, AHintFliesFromItsHomeToACellAndOpensItThere) {
    player->items["hint_start"] = 2;
    host.trophyAt = 1;
    ASSERT_TRUE(StartLevel("pack1.01"));
    ASSERT_EQ(gameplay->result.hintsAvailable, 2);
    EventLog events(dispatcher, {GEEvent::kHintStarted, GEEvent::kHintArrived, GEEvent::kCellOpenedRight});
    G_ANIMATION& hint = *gameplay->hintAnimation;
    EXPECT_EQ(hint.quad[0].colour, 0x00FFFFFFu);
    for (int flight = 0; flight < 2; ++flight) {
        SCOPED_TRACE(flight);
        events.entries.clear();
        gameplay->UseHint();
        EXPECT_EQ(events.entries, std::vector<std::string>{"23"});
        EXPECT_EQ(gameplay->busy, 1);
        EXPECT_EQ(hint.quad[0].colour, 0xFFFFFFFFu);
        EXPECT_FLOAT_EQ(hint.transform->position.x, 100.0f);  // its home, whatever the last flight did
        EXPECT_FLOAT_EQ(hint.transform->position.y, 700.0f);
        EXPECT_EQ(gameplay->hintFlight.followParticles.system.emitting, 1);
        EXPECT_EQ(gameplay->result.hintsAvailable, 1 - flight);
        EXPECT_EQ(gameplay->result.hintsUsed, flight + 1);
        // The grid takes no press while the hint flies.
        EXPECT_EQ(gameplay->OnKeyOrButtonDown(1), 0);
        Wait(1.0f);
        EXPECT_EQ(gameplay->busy, 0);
        EXPECT_EQ(hint.quad[0].colour, 0x00FFFFFFu);
        EXPECT_EQ(gameplay->hintFlight.followParticles.system.emitting, 0);
        ASSERT_EQ(events.entries.size(), 3u);
        EXPECT_EQ(events.entries[1], "24");
        // A landing at the middle of (2, 0), x 512 and y 324, gives 75 / 30 = 2 and 15 / 30 = 0,
        // so "18 2,0". The integer division drops the place within the cell.
        const std::string opened = events.entries[2];
        // The hint lands on the cell it opens.
        EXPECT_EQ(opened, "18 " + std::to_string(int(hint.transform->position.x - 437) / 30) + "," +
                              std::to_string(int(hint.transform->position.y - 309) / 30));
        EXPECT_EQ(host.GetStatistic("hint_use"), flight + 1);
        EXPECT_TRUE(host.Saw("TestTrophy achievements_txt_hints01_name " + std::to_string(flight + 1)));
    }
    EXPECT_TRUE(host.Saw("AwardTrophy achievements_txt_hints01_name"));
    EXPECT_EQ(gameplay->result.moneyEarned, 4);
}

TEST_F(Rules, FlightsUnderWayEndWithTheLevel) {
    player->items["hint_start"] = 1;
    ASSERT_TRUE(StartLevel("pack1.01"));
    gameplay->ExecuteCommandText("process::make_bonus::2 0");
    Open(2, 0);
    gameplay->UseHint();
    Step(2);
    // One effect is the bonus coin and the other the hint; closing has to end both while they are
    // on the way.
    ASSERT_EQ(gameplay->effects.size(), 2u);
    ASSERT_EQ(gameplay->bonusFlights.size(), 1u);
    ASSERT_TRUE(gameplay->CloseLevel());
    EXPECT_TRUE(gameplay->effects.empty());
    EXPECT_TRUE(gameplay->bonusFlights.empty());
    EXPECT_EQ(gameplay->hintAnimation->quad[0].colour, 0x00FFFFFFu);
    // Nothing lands on the cells that went with the level.
    ASSERT_TRUE(StartLevel("pack1.01"));
    // The new level gives late landings a board to hit, and two seconds are longer than either
    // flight needs to land.
    Wait(2.0f);
    EXPECT_TRUE(gameplay->process.lists[gcProcess::kFilledAndOpened].empty());
    EXPECT_EQ(gameplay->decor.coins, 0);
}

TEST_F(Rules, AHintWithNoCellLeftIsNotSpent) {
    player->items["hint_start"] = 1;
    ASSERT_TRUE(StartLevel("pack1.01"));
    // Blocking the whole board leaves the hint no cell to aim at, so UseHint must give up before
    // it takes the hint or starts an effect.
    gameplay->ExecuteCommandText("process::is_block::true");
    gameplay->UseHint();
    EXPECT_EQ(gameplay->busy, 0);
    EXPECT_EQ(gameplay->result.hintsAvailable, 1);
    EXPECT_TRUE(gameplay->effects.empty());
}

TEST_F(Rules, StartHintsByPackAndNoneAfterTheLevelIsLeft) {
    player->items["hint_start"] = 3;
    ASSERT_TRUE(StartLevel("pack1.01"));
    EXPECT_EQ(gameplay->result.hintsAvailable, 3);
    EXPECT_EQ(gameplay->controls.Hint().hintCount, 3);
    EXPECT_FALSE(gameplay->CanRefillHints());
    ASSERT_TRUE(StartLevel("tutorial1.01"));
    EXPECT_EQ(gameplay->result.hintsAvailable, 1);
    ASSERT_TRUE(gameplay->CloseLevel());
    EXPECT_EQ(gameplay->result.hintsAvailable, 0);
    // 0 of 3 can be refilled, while 3 of 3 above and 0 of 0 below cannot. The start amount is read
    // from the player at the call, with no load between.
    EXPECT_TRUE(gameplay->CanRefillHints());
    player->items["hint_start"] = 0;
    EXPECT_FALSE(gameplay->CanRefillHints());
}

class InAppRules : public Rules {
protected:
    // This replaces the base set-up instead of adding to it, so the world is started once, with
    // the "inapp" resource in place from the start.
    void SetUp() override { Start({{"inapp", "gameplay store.xml"}}); }
};

TEST_F(InAppRules, HintsNeverChangeWhateverIsUsedBoughtOrEarned) {
    player->items["hint_start"] = 3;
    ASSERT_TRUE(StartLevel("pack1.02"));
    EXPECT_EQ(gameplay->result.inApp, 1);
    EXPECT_EQ(gameplay->result.hintsAvailable, 0);
    gameplay->ExecuteCommandText("buy::refill_hint");
    EXPECT_EQ(gameplay->result.hintsAvailable, 0);
    // In a world without this setting five of the ten cells would have earned two hints, as the
    // first test shows.
    for (int32_t column = 0; column < 5; ++column) Open(column, 0);
    EXPECT_EQ(gameplay->result.hintsAvailable, 0);
    EXPECT_EQ(gameplay->result.hintsEarned, 0);
    gameplay->UseHint();
    Wait(1.0f);
    EXPECT_EQ(gameplay->result.hintsAvailable, 0);
    EXPECT_EQ(gameplay->result.hintsUsed, 0);
    ASSERT_TRUE(StartLevel("tutorial1.01"));
    EXPECT_EQ(gameplay->result.hintsAvailable, 0);
}
}  // namespace
