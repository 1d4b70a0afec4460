#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QORResult.h"
#include "game/gameplay/gcBot_ElementsEffect_Line.h"
#include "game/gameplay/gcBot_Message.h"
#include "tests/gameplay/gcGameplayTestLevel.h"

namespace {
// The effect commands of the process played frame by frame at a fixed frame time. A cell
// counts as started in an update when its effect animation is playing after it; the test then
// stops it, so a start in a later update shows again.
class CellEffects : public ::testing::Test {
protected:
    void SetUp() override {
        // One frame that lasts: a started cell keeps playing until it is stopped.
        G_ANIMATION& glow = t.settings.animations["glow"];
        glow.frameCount = 1;
        glow.fps = 0.001f;
        glow.loop = 1;
        // Two frames at 4 per second: one run lasts 0.5 s.
        G_ANIMATION& blink = t.settings.animations["blink"];
        blink.frameCount = 2;
        blink.fps = 4.0f;
        blink.loop = 1;
    }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    // Runs updates 1..count; the cells started in each update that started any, by update.
    std::map<int, std::string> Run(int count, float dt) {
        std::map<int, std::string> started;
        for (int update = 1; update <= count; ++update) {
            t.Step(dt);
            ++updates;
            for (gcElement* cell : t.process.lists[gcProcess::kAll]) {
                if (cell->effectAnimation.playing == 0) continue;
                std::string& text = started[update];
                text += (text.empty() ? "" : " ") + CellName(cell);
                cell->effectAnimation.playing = 0;
            }
        }
        return started;
    }

    TestLevel t;
    int updates = 0;
};

TEST_F(CellEffects, ALineSweepReachesTheCellsDiagonalByDiagonal) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "line", "all", "2", "0", "glow"}), QOR::kSuccess);
    // Centres 30 apart from (452, 324): the line x + y = 776 + 15 k after k sweep ticks crosses
    // the diagonal of a cell with column + row = d while 15 k lies strictly within 30 (d - 1) and
    // 30 (d + 1), first at k = 2 d - 1 (k = 1 for the first cell, which the line starts on). The
    // sweep's first tick is the process's second update.
    std::map<int, std::string> expected;
    for (int d = 0; d <= 8; ++d) {
        std::string cells;  // row-major, as the process lists them
        for (int row = 0; row < 5; ++row)
            if (d - row >= 0 && d - row <= 4) cells += (cells.empty() ? "" : " ") + std::to_string(d - row) + "," + std::to_string(row);
        std::string& entry = expected[d == 0 ? 2 : 2 * d];
        entry += (entry.empty() ? "" : " ") + cells;
    }
    EXPECT_EQ(Run(16, 0.125f), expected);
    EXPECT_FALSE(t.process.effectBots.Empty());
    // The moves end with their two seconds, and the line in the same update.
    Run(1, 0.125f);
    EXPECT_TRUE(t.process.effectBots.Empty());
}

TEST_F(CellEffects, ALineOverOneCellStartsNothingAndATimeOfZeroLastsFiveSeconds) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "line", "cell", "2 2", "0", "0", "glow"}), QOR::kSuccess);
    const auto* line = dynamic_cast<const gcBot_ElementsEffect_Line*>(t.process.effectBots.At(0));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->time, 5.0f);
    // Start-up, then 40 sweep ticks of 0.125 s: the moves and the line end in the 41st update.
    EXPECT_TRUE(Run(40, 0.125f).empty());
    EXPECT_FALSE(t.process.effectBots.Empty());
    Run(1, 0.125f);
    EXPECT_TRUE(t.process.effectBots.Empty());
}

TEST_F(CellEffects, LinesWithoutCellsOrWithAnUnknownAnimationEndAfterTheirTime) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    // Nothing is open yet: the list of opened filled cells is empty.
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "line", "filled_and_opened", "0.5", "0", "glow"}), QOR::kSuccess);
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "line", "all", "0.5", "0", "no_such_animation"}), QOR::kSuccess);
    EXPECT_TRUE(Run(6, 0.125f).empty());
    EXPECT_TRUE(t.process.effectBots.Empty());
}

TEST_F(CellEffects, ACellEffectRepeatsAfterItsPauseUntilTheEffectsEnd) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    // Mode 0 repeats: a run of 0.5 s and a pause of 0.5 s, after a start delay of 0.5 s. The
    // pair off the grid is left out.
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "cell", "cell", "0 0|1 0|99 99", "0", "0.5", "0.5", "blink"}),
              QOR::kSuccess);
    const std::map<int, std::string> expected{{2, "0,0 1,0"}, {6, "0,0 1,0"}, {10, "0,0 1,0"}, {14, "0,0 1,0"}};
    EXPECT_EQ(Run(16, 0.25f), expected);
    ASSERT_EQ(t.process.ExecuteCommand({"effect_end"}), QOR::kSuccess);
    EXPECT_TRUE(t.process.effectBots.Empty());
    EXPECT_TRUE(Run(8, 0.25f).empty());
}

TEST_F(CellEffects, ACellEffectWithAModeAboveZeroPlaysOnceAndStopsItsCells) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "cell", "cell", "0 0|1 0", "1", "0", "0", "blink"}), QOR::kSuccess);
    t.Step(0.25f);
    EXPECT_EQ(t.Cell(0, 0)->effectAnimation.playing, 1);
    EXPECT_EQ(t.Cell(1, 0)->effectAnimation.playing, 1);
    // 0.5 s after the start the run is over: the cells stop and the bot goes.
    t.Step(0.25f);
    EXPECT_FALSE(t.process.effectBots.Empty());
    t.Step(0.25f);
    EXPECT_TRUE(t.process.effectBots.Empty());
    EXPECT_EQ(t.Cell(0, 0)->effectAnimation.playing, 0);
    EXPECT_EQ(t.Cell(1, 0)->effectAnimation.playing, 0);
}

TEST_F(CellEffects, ARandomEffectVisitsEveryCellOncePerRoundUntilItsLimit) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    std::srand(7);
    // Limit 2 s, interval 0.5 s, four cells of their own.
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "random", "cell", "0 0|1 0|2 0|3 0", "2", "0", "0.5", "glow"}),
              QOR::kSuccess);
    // One cell every other update from the third on; the round ends with a total of exactly 2 s,
    // which is not past the limit, so a second round follows. It ends at 4 s, in update 17: the
    // last cell starts and the end stops every cell at once, so it never shows.
    std::vector<std::string> visits;
    for (const auto& [update, cells] : Run(16, 0.25f)) {
        EXPECT_EQ((update - 3) % 2, 0) << update;
        visits.push_back(cells);
    }
    EXPECT_FALSE(t.process.effectBots.Empty());
    for (const auto& [update, cells] : Run(1, 0.25f)) visits.push_back(cells);
    EXPECT_TRUE(t.process.effectBots.Empty());
    ASSERT_EQ(visits.size(), 7u);
    const std::set<std::string> all{"0,0", "1,0", "2,0", "3,0"};
    EXPECT_EQ(std::set<std::string>(visits.begin(), visits.begin() + 4), all);
    const std::set<std::string> second(visits.begin() + 4, visits.end());
    EXPECT_EQ(second.size(), 3u);
    EXPECT_TRUE(std::includes(all.begin(), all.end(), second.begin(), second.end()));

    // The same seed gives the same order.
    std::srand(7);
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "random", "cell", "0 0|1 0|2 0|3 0", "2", "0", "0.5", "glow"}),
              QOR::kSuccess);
    std::vector<std::string> again;
    for (const auto& [update, cells] : Run(17, 0.25f)) again.push_back(cells);
    EXPECT_EQ(again, visits);
}

TEST_F(CellEffects, ARepeatingRandomEffectOverAnEmptyListWaitsAndOneWithALimitEnds) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "random", "selected", "0", "0", "0.5", "glow"}), QOR::kSuccess);
    ASSERT_EQ(t.process.ExecuteCommand({"effect_start", "random", "cell", "99 99", "1", "0", "0.5", "glow"}), QOR::kSuccess);
    EXPECT_TRUE(Run(12, 0.25f).empty());
    // The limited one has spent its second; the repeating one reads the selection each round.
    ASSERT_EQ(t.process.effectBots.Size(), 1u);
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 4, 4, false));
    const std::map<int, std::string> started = Run(4, 0.25f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started.begin()->second, "4,4");
}

// The arrow level on the house board: a fill from (2, 3) to (5, 4) is snapped onto row 3.
class DragEffects : public CellEffects {
protected:
    void SetUp() override {
        CellEffects::SetUp();
        ASSERT_TRUE(t.Load("house_10x10.xml"));
        t.settings.effectSettings.SetFloat("open_delay", 0.25f);
    }

    std::string Selection() const {
        std::string text;
        for (const gcElement* cell : t.process.lists[gcProcess::kSelected]) text += (text.empty() ? "" : " ") + CellName(cell);
        return text;
    }

    // The selection after each update, and the cells opened by then.
    std::vector<std::string> Play(int count) {
        std::vector<std::string> journal;
        for (int update = 1; update <= count; ++update) {
            t.Step(0.25f);
            std::string opened;
            for (int column = 0; column < 10; ++column)
                if (t.Cell(column, 3)->opened) opened += (opened.empty() ? "" : " ") + std::to_string(column);
            journal.push_back("[" + Selection() + "] opened " + (opened.empty() ? "-" : opened));
        }
        return journal;
    }
};

TEST_F(DragEffects, AFillSelectsItsRunCellByCellAndThenOpensIt) {
    EventLog log(t.dispatcher, {GEEvent::kCellOpenedRight, GEEvent::kCellOpenedWrong, GEEvent::kMoveEndedRight,
                                GEEvent::kMoveEndedWrong});
    // Blocked cells do not stop a scripted drag.
    t.process.ExecuteCommand({"block", "2 3", "true"});
    ASSERT_EQ(t.process.ExecuteCommand({"fill", "2 3", "5 4", "0.75", "0", "cross"}), QOR::kSuccess);
    const std::vector<std::string> expected{
        "[2,3] opened -",
        "[2,3 3,3] opened -",
        "[2,3 3,3 4,3] opened -",
        "[2,3 3,3 4,3 5,3] opened -",
        // The step after the end applies the move; its cells open from the next update on, a
        // quarter second apart from the first.
        "[] opened -",
        "[] opened 2 3",
        "[] opened 2 3 4",
        "[] opened 2 3 4 5",
        "[] opened 2 3 4 5",
        "[] opened 2 3 4 5",
    };
    EXPECT_EQ(Play(10), expected);
    EXPECT_TRUE(t.process.effectBots.Empty());
    ASSERT_EQ(log.entries.size(), 5u);
    EXPECT_EQ(log.entries.back().substr(0, 2), "21");
}

TEST_F(DragEffects, ASelectionBotLeavesItsRunSelectedAndAFillOntoItsOwnCellTakesTheWholeTime) {
    ASSERT_EQ(t.process.ExecuteCommand({"selection", "6 3", "6 1", "0.5", "0"}), QOR::kSuccess);
    for (int i = 0; i < 4; ++i) t.Step(0.25f);
    EXPECT_EQ(Selection(), "6,3 6,2 6,1");
    EXPECT_TRUE(t.process.effectBots.Empty());
    EXPECT_EQ(t.Cell(6, 2)->opened, 0);

    ASSERT_TRUE(t.process.ResetSelection(true));
    ASSERT_EQ(t.process.ExecuteCommand({"fill", "1 3", "1 3", "0.5", "0"}), QOR::kSuccess);
    const std::vector<std::string> journal = Play(6);
    EXPECT_EQ(journal[0], "[1,3] opened -");
    EXPECT_EQ(journal[1], "[1,3] opened -");
    EXPECT_EQ(journal[2], "[] opened -");
    EXPECT_EQ(journal[4], "[] opened 1");
}

TEST_F(DragEffects, MissingWordsStartNothing) {
    const std::vector<std::vector<std::string>> commands{
        {"effect_start"},
        {"effect_start", "line", "all"},
        {"effect_start", "line", "all", "1", "0"},
        {"effect_start", "random", "all", "1", "0", "0.5"},
        {"effect_start", "cell", "cell"},
        {"effect_start", "cell", "cell", "0 0", "1", "0", "0"},
        {"fill"},
        {"fill", "0 0", "1 0", "1"},
        {"selection", "0 0", "1 0"},
    };
    for (const std::vector<std::string>& words : commands) {
        std::string text;
        for (const std::string& word : words) text += word + "::";
        EXPECT_EQ(t.process.ExecuteCommand(words), QOR::kFailed) << text;
    }
    EXPECT_TRUE(t.process.effectBots.Empty());
}

TEST_F(DragEffects, BlockingWithAnAnimationPlaysItOnceOnTheCellsOfTheGrid) {
    ASSERT_EQ(t.process.ExecuteCommand({"block", "0 0|99 0|9 9", "true", "glow"}), QOR::kSuccess);
    EXPECT_EQ(Run(1, 0.25f), (std::map<int, std::string>{{1, "0,0 9,9"}}));
    EXPECT_EQ(t.Cell(9, 9)->blocked, 1);
    ASSERT_EQ(t.process.ExecuteCommand({"is_block", "false", "glow"}), QOR::kSuccess);
    const std::map<int, std::string> started = Run(1, 0.25f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(std::count(started.begin()->second.begin(), started.begin()->second.end(), ','), 100);
    EXPECT_EQ(t.Cell(9, 9)->blocked, 0);
    // Without an animation word nothing plays.
    ASSERT_EQ(t.process.ExecuteCommand({"is_block", "true"}), QOR::kSuccess);
    EXPECT_TRUE(Run(1, 0.25f).empty());
}

struct Sent {
    std::vector<std::string> texts;
    void Record(const std::string& text) { texts.push_back(text); }
};

TEST(MessageBot, SendsItsTextWhenItStartsAndAgainWhenToldToFinish) {
    Sent sent;
    int finished = 0;
    QCBotList bots;
    auto* bot = new gcBot_Message(0.5f, "gameplay::pause", gcBot_Message::Sender::Of<&Sent::Record>(&sent));
    bot->finishCallback = {&finished, [](void* count) {
                               ++*static_cast<int*>(count);
                               return 0;
                           }};
    bots.Add(bot);
    QOR::gHooks.frameTime = 0.25f;
    bots.Update();
    EXPECT_TRUE(sent.texts.empty());
    bots.Update();
    EXPECT_EQ(sent.texts, std::vector<std::string>{"gameplay::pause"});
    bots.SendMessage(QC_BASE::kFinishNow, 0, 0, 0, 0, 0);
    EXPECT_EQ(sent.texts, (std::vector<std::string>{"gameplay::pause", "gameplay::pause"}));
    EXPECT_EQ(finished, 1);
    // Its first tick after the start ends it.
    bots.Update();
    EXPECT_TRUE(bots.Empty());

    // Without a sender it runs its course silently.
    bots.Add(new gcBot_Message(0.0f, "gameplay::pause", {}));
    bots.Update();
    bots.Update();
    EXPECT_TRUE(bots.Empty());
    QOR::gHooks.frameTime = 0.0f;
}

TEST(LineCrossing, OnlyStrictCrossingsCount) {
    const QS_VECTOR2 a{0, 10};
    const QS_VECTOR2 b{10, 0};
    EXPECT_TRUE(gcBot_ElementsEffect_Line::Crosses(a, b, {0, 0}, {10, 10}));
    // Touching at an end, running along, or falling short.
    EXPECT_FALSE(gcBot_ElementsEffect_Line::Crosses(a, b, {5, 5}, {10, 10}));
    EXPECT_FALSE(gcBot_ElementsEffect_Line::Crosses(a, b, {0, 10}, {10, 0}));
    EXPECT_FALSE(gcBot_ElementsEffect_Line::Crosses(a, b, {6, 6}, {10, 10}));
    EXPECT_FALSE(gcBot_ElementsEffect_Line::Crosses(a, a, {0, 0}, {10, 10}));
}
}  // namespace
