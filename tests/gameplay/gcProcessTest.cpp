/*
 * Drives the board logic directly, without an engine loop: a test sets the mouse position, calls
 * the pointer methods or a command, and advances time with TestLevel's Step. A selection is
 * hovered, begun, stretched and applied; applying it records a move at once, but its cells open
 * during later steps, so results are checked after enough time has run. An EventLog on the shared
 * dispatcher turns the numbered events into text, which lets the tests compare their order as well
 * as their content. The frame time is global, so it is set back to zero after stepping.
 */
#include "game/gameplay/gcProcess.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/QORResult.h"
#include "engine/graphics/QORRandom.h"
#include "engine/platform/QCInput.h"
#include "tests/gameplay/gcGameplayTestLevel.h"

namespace {
using Log = std::vector<std::string>;

// A screen point and the column and row it should hit; an empty cell means that the point lies off
// the grid.
struct HitCase {
    const char* file;
    float x;
    float y;
    std::optional<std::pair<int32_t, int32_t>> cell;
};

// Lets GoogleTest print a failing parameter readably. It has to stay in the namespace of HitCase,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const HitCase& c) { return out << c.file << " (" << c.x << ", " << c.y << ")"; }

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, PointsMapToCellsFromTheOriginAndCellSize) {
    const HitCase& c = GetParam();
    TestLevel t;
    ASSERT_TRUE(t.Load(c.file));
    // The offset from the origin is cut to whole pixels and its sign matters before the division:
    // x 435 gives -2 and is refused, although -2 / 30 is 0 in integers. At the far edge, 586.9
    // gives 149 / 30 = 4, while 587 gives 5, past the last column.
    const gcElement* cell = t.process.CellAt(c.x, c.y);
    if (!c.cell) {
        EXPECT_EQ(cell, nullptr);
        return;
    }
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->column, c.cell->first);
    EXPECT_EQ(cell->row, c.cell->second);
}

// arrow: origin (437, 309), cells of 30, no gaps. house: origin (410, 282), cells of 20, and
// gaps of 4 between the blocks of five that the hit test does not know of.
INSTANTIATE_TEST_SUITE_P(
    Boards, HitTest,
    ::testing::Values(HitCase{"arrow_5x5.xml", 437, 309, std::pair{0, 0}}, HitCase{"arrow_5x5.xml", 466.9f, 338.9f, std::pair{0, 0}},
                      HitCase{"arrow_5x5.xml", 467, 309, std::pair{1, 0}}, HitCase{"arrow_5x5.xml", 586.9f, 458.9f, std::pair{4, 4}},
                      HitCase{"arrow_5x5.xml", 587, 400, std::nullopt}, HitCase{"arrow_5x5.xml", 500, 459, std::nullopt},
                      HitCase{"arrow_5x5.xml", 435, 320, std::nullopt},
                      // Less than a pixel before the origin truncates to 0: still the first cell.
                      HitCase{"arrow_5x5.xml", 436.5f, 320, std::pair{0, 0}},
                      HitCase{"house_10x10.xml", 410, 282, std::pair{0, 0}}, HitCase{"house_10x10.xml", 509, 290, std::pair{4, 0}},
                      // 510..514 is the gap between the blocks; column 5 is drawn from 514 to 534.
                      HitCase{"house_10x10.xml", 512, 290, std::pair{5, 0}}, HitCase{"house_10x10.xml", 532, 290, std::pair{6, 0}},
                      HitCase{"house_10x10.xml", 420, 384, std::pair{0, 5}}, HitCase{"house_10x10.xml", 609, 481, std::pair{9, 9}},
                      HitCase{"house_10x10.xml", 610, 290, std::nullopt}, HitCase{"house_10x10.xml", 409, 281, std::nullopt}));

// The house level with a pointer the tests move and a log of the selection events.
class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(t.Load("house_10x10.xml"));
        // The delay and the 0.03125 second step are powers of two, so four steps add up to exactly
        // one delay and no float rounding moves an opening to another frame.
        t.settings.effectSettings.SetFloat("open_delay", 0.125f);
    }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    // Just places the mouse; the process notices at the next OnMove or OnPress. The hit test
    // ignores block gaps, yet a centre still finds its own cell: column 9 of the house has its
    // centre at 410 + 4 + 9 * 20 + 10 = 604, and (604 - 410) / 20 is 9.
    void PointAt(int32_t column, int32_t row) {
        const gcElement* cell = t.Cell(column, row);
        input.mouse[0] = static_cast<int32_t>(cell->CentreX());
        input.mouse[1] = static_cast<int32_t>(cell->CentreY());
    }

    // Joins the names in list order, so the expected strings also fix the direction of a run. No
    // selection gives an empty string.
    std::string Selection() const {
        std::string text;
        for (const gcElement* cell : t.process.lists[gcProcess::kSelected]) text += (text.empty() ? "" : " ") + CellName(cell);
        return text;
    }

    // 80 steps of 0.03125 make 2.5 seconds, well over the half second that four cells need at one
    // per 0.125.
    void RunOut() {
        for (int frame = 0; frame < 80; ++frame) t.Step(0.03125f);
    }

    QCInput input;
    TestLevel t;
    // Declared after the level because its initialiser uses the level's dispatcher; members are
    // built in this order and destroyed in reverse, so the log goes first.
    EventLog log{t.dispatcher, {12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}};
};

TEST_F(ProcessTest, StraightRunsSnapOntoTheFirstCellsRowOrColumn) {
    struct Case {
        int32_t column, row;
        const char* selection;
    };
    // The longer distance from (2, 2) picks the axis, and a tie goes to the row. (5, 3) is 3
    // across and 1 down, so it stays on row 2; (3, 6) is 1 across and 4 down, so it stays on
    // column 2; (4, 4) is 2 and 2, hence row 2. Runs start at the first cell even when they go
    // left or up.
    const Case cases[] = {{5, 3, "2,2 3,2 4,2 5,2"}, {3, 6, "2,2 2,3 2,4 2,5 2,6"}, {4, 4, "2,2 3,2 4,2"},
                          {0, 1, "2,2 1,2 0,2"},      {1, 0, "2,2 2,1 2,0"},          {2, 2, "2,2"}};
    for (const Case& c : cases) {
        gcCells run;
        t.process.LineCells(*t.Cell(2, 2), *t.Cell(c.column, c.row), run);
        std::string text;
        for (const gcElement* cell : run) text += (text.empty() ? "" : " ") + CellName(cell);
        EXPECT_EQ(text, c.selection) << c.column << "," << c.row;
    }
}

TEST_F(ProcessTest, HoverPressDragAndRelease) {
    PointAt(1, 1);
    EXPECT_TRUE(t.process.OnMove(GEElement::kSquare));  // hover: a one-cell mark, no selection started
    EXPECT_EQ(Selection(), "1,1");
    EXPECT_EQ(t.process.selecting, 0);
    EXPECT_EQ(log.entries, (Log{"14 1,1 square", "15 1,1 square"}));
    log.entries.clear();
    PointAt(2, 2);
    EXPECT_TRUE(t.process.OnMove(GEElement::kSquare));
    // The press starts a selection on the hovered cell and replaces the hover's tool, although
    // that cell is already marked.
    EXPECT_TRUE(t.process.OnPress(GEElement::kCross));
    EXPECT_EQ(Selection(), "2,2");
    EXPECT_EQ(t.process.currentTool, GEElement::kCross);
    // Three columns and one row away from (2, 2), so the run snaps to row 2 and ends on (5, 2).
    // That is why the next move, to (5, 2) itself, finds nothing to change.
    PointAt(5, 3);
    EXPECT_TRUE(t.process.OnMove(GEElement::kCross));
    PointAt(5, 2);
    EXPECT_FALSE(t.process.OnMove(GEElement::kCross));  // onto the run's last cell: nothing changes
    EXPECT_EQ(Selection(), "2,2 3,2 4,2 5,2");
    input.mouse[0] = 900;  // off the grid: the selection stays
    EXPECT_FALSE(t.process.OnMove(GEElement::kCross));
    EXPECT_EQ(Selection(), "2,2 3,2 4,2 5,2");
    // The two moves that returned false have left no entries, so listeners hear of a selection
    // just when it changes.
    EXPECT_EQ(log.entries, (Log{"14 2,2 square", "15 2,2 square", "12 2,2 cross", "13 2,2 cross", "14 5,2 cross",
                                "15 5,2 cross"}));
    log.entries.clear();
    EXPECT_TRUE(t.process.ApplySelection(GEElement::kCross, false));
    EXPECT_EQ(Selection(), "");
    EXPECT_EQ(t.process.selecting, 0);
    // The move is in the history before a single cell has opened; the openings follow in the steps
    // below.
    EXPECT_EQ(t.process.history.Size(), 1u);
    RunOut();
    // Row 2 of the house is "..######..": the cross tool is wrong on all four, which open filled.
    EXPECT_EQ(log.entries, (Log{"19 2,2", "19 3,2", "19 4,2", "19 5,2", "21 [2,2 3,2 4,2 5,2]"}));
    // Filled cells opened with the wrong tool still count as progress, which is opened filled
    // cells over all filled cells.
    EXPECT_FLOAT_EQ(t.process.GetProgress(), 4.0f / static_cast<float>(t.process.lists[gcProcess::kFilled].size()));
}

TEST_F(ProcessTest, HoverOffTheGridClearsTheMark) {
    PointAt(1, 1);
    t.process.OnMove(GEElement::kSquare);
    input.mouse[0] = 10;
    // Without a started selection, leaving the grid drops the mark; during a drag the run would
    // have stayed.
    EXPECT_FALSE(t.process.OnMove(GEElement::kSquare));
    EXPECT_EQ(Selection(), "");
}

TEST_F(ProcessTest, ResetByThePlayerPostsBeforeAndAfterAndTheReleaseOpensNothing) {
    PointAt(4, 0);
    t.process.OnPress(GEElement::kSquare);
    PointAt(4, 3);
    t.process.OnMove(GEElement::kSquare);
    log.entries.clear();
    EXPECT_TRUE(t.process.ResetSelection(false));
    EXPECT_EQ(log.entries, (Log{"16", "17"}));
    // The button is still to be released after the reset, and that release must find no selection,
    // or the cancelled run would become a move.
    EXPECT_FALSE(t.process.ApplySelection(GEElement::kSquare, false));
    EXPECT_EQ(t.process.history.Size(), 0u);
    EXPECT_FALSE(t.process.ResetSelection(false));  // nothing left to reset
}

TEST_F(ProcessTest, BlockedCellsCannotStartASelectionButARunMayCrossThem) {
    // Pairs are column then row, with a bar between them. A pair that finds no cell does not stop
    // the others or fail the command.
    t.process.ExecuteCommand({"block", "3 4|4 4|99 99", "true"});  // the pair off the grid is skipped
    EXPECT_EQ(t.Cell(3, 4)->blocked, 1);
    PointAt(3, 4);
    EXPECT_FALSE(t.process.OnPress(GEElement::kSquare));
    EXPECT_TRUE(log.entries.empty());
    PointAt(1, 4);
    EXPECT_TRUE(t.process.OnPress(GEElement::kSquare));
    PointAt(4, 4);
    EXPECT_FALSE(t.process.OnMove(GEElement::kSquare));  // a blocked target is refused
    PointAt(6, 4);
    // The check is on the cell under the pointer, not on those passed over: (6, 4) is free, so the
    // run takes in the blocked (3, 4) and (4, 4), and both open with the rest.
    EXPECT_TRUE(t.process.OnMove(GEElement::kSquare));
    EXPECT_EQ(Selection(), "1,4 2,4 3,4 4,4 5,4 6,4");
    EXPECT_TRUE(t.process.ApplySelection(GEElement::kSquare, false));
    RunOut();
    EXPECT_EQ(t.Cell(3, 4)->opened, 1);
    EXPECT_EQ(t.Cell(4, 4)->opened, 1);
}

TEST_F(ProcessTest, ASelectionStartingOnABlockedCellWaitsForAForcedReset) {
    // The order matters: the cell has to be free when the selection begins and blocked afterwards,
    // since a blocked cell would refuse the start.
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 0, 4, false));
    t.process.ExecuteCommand({"is_block", "true"});
    // A refused release keeps both the selected cells and the selecting flag, so the run stays on
    // the board until something forces it away.
    EXPECT_FALSE(t.process.ApplySelection(GEElement::kSquare, false));
    EXPECT_EQ(Selection(), "0,4");
    EXPECT_EQ(t.process.selecting, 1);
    EXPECT_FALSE(t.process.ResetSelection(false));
    log.entries.clear();
    EXPECT_EQ(t.process.ExecuteCommand({"reset_selection"}), QOR::kSuccess);
    EXPECT_EQ(Selection(), "");
    EXPECT_TRUE(log.entries.empty());  // silent when forced
    // The level-loaded event unblocks every cell.
    t.dispatcher.Dispatch(GEEvent::kLevelLoaded);
    EXPECT_EQ(t.Cell(0, 4)->blocked, 0);
    EXPECT_TRUE(t.process.BeginSelection(GEElement::kSquare, 0, 4, false));
}

TEST_F(ProcessTest, HintCellsComeFromTheSharedGenerator) {
    // Keep exactly seven candidates: every filled cell but the first seven is opened or blocked.
    gcCells& filled = t.process.lists[gcProcess::kFilled];
    // From index 7 on, even cells are opened and odd ones blocked, so both reasons for leaving out
    // a cell are exercised.
    for (size_t i = 7; i < filled.size(); ++i) (i % 2 == 0 ? filled[i]->opened : filled[i]->blocked) = 1;
    QOR::SetRandomState(0);
    // The seven candidates are the first seven of the list, so the remainder is also the index
    // into it. Picking neither opens nor removes the cell, which leaves seven candidates for the
    // second draw as well.
    EXPECT_EQ(t.process.PickHintCell(), filled[3]);  // 1013904223 mod 7
    EXPECT_EQ(t.process.PickHintCell(), filled[4]);  // 1196435762 mod 7
    for (size_t i = 0; i < 7; ++i) filled[i]->opened = 1;
    // The generator is shared, so a draw made in vain would shift the numbers that its other users
    // get next.
    const uint32_t state = QOR::GetRandomState();
    EXPECT_EQ(t.process.PickHintCell(), nullptr);
    EXPECT_EQ(QOR::GetRandomState(), state);  // no draw without a candidate
}

TEST_F(ProcessTest, AHintOpensItsCellWithTheSquareToolAsAnUndoableMove) {
    gcElement* cell = t.Cell(4, 0);
    ASSERT_TRUE(t.process.OpenCellByHint(*cell));
    // Two steps are needed: the opening comes in the second update after the move is made, and a
    // move of one cell ends in that same update.
    t.Step(0.03125f);
    t.Step(0.03125f);
    EXPECT_EQ(log.entries, (Log{"18 4,0", "20 [4,0]"}));
    EXPECT_EQ(t.process.ExecuteCommand({"undo"}), QOR::kSuccess);
    EXPECT_EQ(cell->opened, 0);
    // Undo has to clear the cell's flag and take it out of this list too; if they disagreed,
    // progress would still count a closed cell.
    EXPECT_TRUE(t.process.lists[gcProcess::kFilledAndOpened].empty());
}

TEST_F(ProcessTest, CommandWords) {
    EXPECT_EQ(t.process.ExecuteCommand({"make_bonus", "0 9"}), QOR::kSuccess);
    EXPECT_EQ(t.Cell(0, 9)->bonus, 1);
    EXPECT_EQ(t.process.ExecuteCommand({"make_bonus", "40 40"}), QOR::kSuccess);  // no such cell: nothing
    // "1" is read as a number, and non-zero means true. The command names no cells, unlike "block"
    // below, which changes just the cells it lists.
    EXPECT_EQ(t.process.ExecuteCommand({"is_block", "1"}), QOR::kSuccess);
    EXPECT_EQ(t.Cell(9, 9)->blocked, 1);
    EXPECT_EQ(t.process.ExecuteCommand({"block", "9 9", "false"}), QOR::kSuccess);
    EXPECT_EQ(t.Cell(9, 9)->blocked, 0);
    EXPECT_EQ(t.Cell(8, 9)->blocked, 1);
    EXPECT_EQ(t.process.ExecuteCommand({"is_block", "True"}), QOR::kSuccess);  // not "true": a number, 0
    EXPECT_EQ(t.Cell(8, 9)->blocked, 0);
    EXPECT_EQ(t.process.ExecuteCommand({"jump"}), QOR::kFailed);
    // An empty command has no first word to look at, so it must be refused before that word is
    // read.
    EXPECT_EQ(t.process.ExecuteCommand({}), QOR::kFailed);
    EXPECT_EQ(t.process.ExecuteCommand({"block"}), QOR::kFailed);  // too few words
}

TEST_F(ProcessTest, EffectBotsRunWithTheProcessAndEffectEndFinishesThemAtOnce) {
    // A bot that writes down the messages it gets and when it goes.
    struct Effect : QC_BASE {
        explicit Effect(std::vector<int32_t>& log) : log(log) {}
        // The 0 in the log marks the deletion, which shows whether the bot was told to finish
        // before it went.
        ~Effect() override { log.push_back(0); }
        int32_t HandleMessage(int32_t id, float, float, float, intptr_t) override {
            log.push_back(id);
            return 0;
        }
        // Refers to a vector local to the test, while the process belongs to the fixture and
        // outlives it. The bot must therefore be deleted before the test body ends, as
        // "effect_end" does below.
        std::vector<int32_t>& log;
    };
    std::vector<int32_t> messages;
    // The process takes the bot over: the test does not delete it, and "effect_end" runs its
    // destructor.
    t.process.effectBots.Add(new Effect(messages));
    t.Step(0.03125f);
    t.process.Draw();
    EXPECT_EQ(messages, (std::vector<int32_t>{QC_BASE::kTick, QC_BASE::kDraw}));
    messages.clear();
    EXPECT_EQ(t.process.ExecuteCommand({"effect_end"}), QOR::kSuccess);
    EXPECT_EQ(messages, (std::vector<int32_t>{QC_BASE::kFinishNow, 0}));
    EXPECT_TRUE(t.process.effectBots.Empty());
}

TEST_F(ProcessTest, ListenersAddedLaterSeeTheCellAlreadyCountedAndItsClueCrossed) {
    // The gameplay adds itself after the process it builds: on each cell event, the process's
    // list and the clue model have already taken the cell in.
    std::vector<float> progress;
    std::vector<int> crossed;
    EventLog gameplay(t.dispatcher, {18});
    // The values are taken inside the callback, because a look after RunOut would show the final
    // state and hide a listener that was told too early.
    gameplay.onEntry = [&](const std::string&) {
        progress.push_back(t.process.GetProgress());
        crossed.push_back(t.process.clueModel.rowLines[0][0].crossed);
    };
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 4, 0, false));
    ASSERT_TRUE(t.process.SelectTo(GEElement::kSquare, 5, 0, false));
    ASSERT_TRUE(t.process.ApplySelection(GEElement::kSquare, false));
    RunOut();
    const float filled = static_cast<float>(t.process.lists[gcProcess::kFilled].size());
    // One entry per cell event: the first sees one cell counted, the second sees two.
    EXPECT_EQ(progress, (std::vector<float>{1.0f / filled, 2.0f / filled}));
    EXPECT_EQ(crossed, (std::vector<int>{0, 1}));  // the row's only clue, once both cells are open
    const auto& listeners = t.dispatcher.Listeners();
    ASSERT_GE(listeners.size(), 2u);
    // This order is what the values above rest on: the clue model, then the process, then whoever
    // adds itself later. Were the process behind the gameplay log, the first progress would read
    // 0.
    EXPECT_EQ(listeners[0], &t.process.clueModel);
    EXPECT_EQ(listeners[1], &t.process);
}

TEST(ProcessLevels, AOneFilledCellLevelIsCompleteAtItsOnlyMove) {
    TestLevel t;
    ASSERT_TRUE(t.Load("untyped_2x1.xml"));
    std::vector<float> atEnd;
    EventLog gameplay(t.dispatcher, {20});
    // Progress is read as the move ends, since that is when a listener would decide that the level
    // is complete; being complete a step later would not do.
    gameplay.onEntry = [&](const std::string&) { atEnd.push_back(t.process.GetProgress()); };
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 1, 0, false));
    ASSERT_TRUE(t.process.ApplySelection(GEElement::kSquare, false));
    t.Step(0.1f);
    t.Step(0.1f);
    EXPECT_EQ(atEnd, (std::vector<float>{1.0f}));
    // These tests have no fixture to reset the global frame time, so they do it themselves to keep
    // the last step from leaking into the next test.
    QOR::gHooks.frameTime = 0.0f;
}

TEST(ProcessLevels, ClearingTakesTheMovesWithTheCells) {
    TestLevel t;
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 0, 2, false));
    ASSERT_TRUE(t.process.SelectTo(GEElement::kSquare, 4, 2, false));
    ASSERT_TRUE(t.process.ApplySelection(GEElement::kSquare, false));
    for (int i = 0; i < 10; ++i) t.Step(0.1f);
    // Makes sure that there is a finished move to lose; otherwise the empty history after Clear
    // would prove nothing.
    ASSERT_EQ(t.process.history.Size(), 1u);
    // Clear deletes the cells, and an undo must still find them to close them, so the moves have
    // to go at the same time.
    t.process.Clear();
    EXPECT_EQ(t.process.history.Size(), 0u);
    EXPECT_EQ(t.process.ExecuteCommand({"undo"}), QOR::kSuccess);  // reaches nothing of the old level
    EXPECT_EQ(t.process.FindCell(0, 0), nullptr);
    // A new level loads into the emptied process, and a half-finished one is cleared first.
    ASSERT_TRUE(t.Load("boat_7x3.xml"));
    EXPECT_EQ(t.process.lists[gcProcess::kAll].size(), 21u);
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 3, 0, false));
    // No step follows, so the move is recorded but its cell is still closed when the arrow level
    // replaces the boat.
    ASSERT_TRUE(t.process.ApplySelection(GEElement::kSquare, false));  // pending when the next load comes
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    EXPECT_EQ(t.process.lists[gcProcess::kAll].size(), 25u);
    EXPECT_EQ(t.process.history.Size(), 0u);
    // Gives an opening left over from the boat level the time to fire; it would act on a cell that
    // the load has deleted.
    for (int i = 0; i < 5; ++i) t.Step(0.1f);
    QOR::gHooks.frameTime = 0.0f;
}

TEST(ProcessLevels, ALevelWithoutFilledCellsIsComplete) {
    TestLevel t;
    // Written inline, with two cells of which neither counts as filled, so the settings and the
    // cells are loaded by hand instead of through TestLevel's Load.
    pugi::xml_document level;
    level.load_string(R"(<level><settings elSize="10 10" grid="2 1" block="5 5" shiftBlock="0 0" position="0 0" bonuses="1">
        <block/><selection_yes/><selection_no/></settings><gElements><c type="101"/><c type="101"/></gElements></level>)");
    ASSERT_TRUE(t.numbers.load_file(GameplayFixture("numbers.xml").c_str()));
    pugi::xml_node root = level.first_child();
    ASSERT_TRUE(t.settings.Load(root.child("settings"), "inline"));
    ASSERT_TRUE(t.process.LoadLevel(root.child("gElements"), t.numbers.first_child(), "inline"));
    // With no filled cells the ratio would be 0 / 0, so this case has to be answered with 1 before
    // dividing.
    EXPECT_FLOAT_EQ(t.process.GetProgress(), 1.0f);
    // No candidates means null, so a caller has to check the result before opening the cell.
    EXPECT_EQ(t.process.PickHintCell(), nullptr);
}
}  // namespace
