/*
 * Checks the board's decorations by drawing frames on a recording device and comparing the
 * recorded quads, picked out by picture, with positions worked out from the cell size, gaps and
 * panel thickness. Selection, error and undo events go through the dispatcher the decorations were
 * built with, and error marks need time as well, so those tests dispatch, step and then look. A
 * parameterised suite edits the ambient file in memory, one case at a time, and checks whether it
 * still loads. A death test covers an ambient file that cannot be found.
 */
#include "game/gameplay/gcBoardDecor.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/gameplay/gcGameEvents.h"
#include "tests/gameplay/gcBoardTestLevel.h"

namespace {
// Keeps the drawing order, so the expected lists below also pin the order in which boxes are
// drawn.
std::vector<float> Centres(const std::vector<DrawnBox>& boxes, bool across) {
    std::vector<float> centres;
    for (const DrawnBox& box : boxes) centres.push_back(across ? box.CentreX() : box.CentreY());
    return centres;
}

// The fixture board: 10 x 10 cells of 30 in blocks of five, 4-pixel gaps, from (404, 264) to
// (716, 576); clue panels 60 thick, the sticks in one picture.
class BoardDecor : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body, so no test runs on a
        // half-loaded board.
        ASSERT_TRUE(b.Load());
        b.Acquire();
    }
    // The frame time is global to the program; left set, it would leak into the tests that run
    // next.
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    // Draws a whole new frame on each call, so the result reflects the state at that moment.
    // Vectors taken earlier do not change, which is why tests ask again after an event.
    std::vector<DrawnBox> DrawnWith(const std::string& picture) { return BoxesWith(b.Drawn(), b.Handle(picture)); }
    // Updates the decorations alone, count times by dt seconds each. Drawing does not go through
    // here, so looking at the board does not move the marks on.
    void Step(float dt, int count = 1) {
        QOR::gHooks.frameTime = dt;
        for (int i = 0; i < count; ++i) b.decor.Update();
    }

    BoardLevel b;
};

TEST_F(BoardDecor, BlocksTileTheBoardAndTheFrameStandsHalfACornerOutside) {
    const std::vector<DrawnBox> blocks = DrawnWith("block.png");
    ASSERT_EQ(blocks.size(), 4u);
    // Blocks of 158 placed 154 apart: they overlap across the gaps and end on the board's edge.
    EXPECT_EQ(blocks[0].left, 404.0f);
    EXPECT_EQ(blocks[0].top, 264.0f);
    // Blocks come column by column: the second lies below the first (264 + 154 = 418) and the
    // third starts the next column (404 + 154 = 558). The last ends at 558 + 158 = 716 and 418 +
    // 158 = 576.
    EXPECT_EQ(blocks[1].top, 418.0f);
    EXPECT_EQ(blocks[2].left, 558.0f);
    EXPECT_EQ(blocks[3].right, 716.0f);
    EXPECT_EQ(blocks[3].bottom, 576.0f);
    // Corners of 12: the frame is 312 + 12 wide around the board's centre (560, 420).
    EXPECT_EQ(b.decor.frame.width, 324.0f);
    EXPECT_EQ(b.decor.frame.height, 324.0f);
    std::vector<DrawnBox> pieces = DrawnWith("frame_corner.png");
    for (const std::string edge : {"frame_edge_h.png", "frame_edge_v.png"})
        for (const DrawnBox& box : DrawnWith(edge)) pieces.push_back(box);
    // Corners and edges together; only their common outline is checked, so the order of the pieces
    // does not matter.
    ASSERT_EQ(pieces.size(), 8u);
    // Start values beyond any screen position, so the first piece replaces all four.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const DrawnBox& box : pieces) {
        left = std::min(left, box.left), right = std::max(right, box.right);
        top = std::min(top, box.top), bottom = std::max(bottom, box.bottom);
    }
    // Half a corner, 12 / 2 = 6, outside the board: 404 - 6 = 398 on the left and 716 + 6 = 722 on
    // the right.
    EXPECT_EQ(left, 398.0f);
    EXPECT_EQ(right, 722.0f);
    EXPECT_EQ(top, 258.0f);
    EXPECT_EQ(bottom, 582.0f);
}

TEST_F(BoardDecor, StickStandOnTheCellEdgesAndBlockSticksInTheGaps) {
    const std::vector<DrawnBox> sticks = DrawnWith("sticks.png");
    std::vector<DrawnBox> upperBlock, upper, leftBlock, left;
    for (const DrawnBox& box : sticks) {
        // All sticks share a picture, so their shape tells them apart: those taller than wide
        // belong to the upper panel, the others to the left one. A thickness above 3 marks a block
        // stick, which fills a 4-pixel gap.
        const bool upright = box.bottom - box.top > box.right - box.left;
        const bool heavy = upright ? box.right - box.left > 3 : box.bottom - box.top > 3;
        (upright ? (heavy ? upperBlock : upper) : (heavy ? leftBlock : left)).push_back(box);
    }
    // The gaps span 404 to 408, 558 to 562 and 712 to 716, so there is a block stick at both ends
    // as well as in the middle.
    EXPECT_EQ(Centres(upperBlock, true), (std::vector<float>{406, 560, 714}));
    // Cells start at 408, after the first gap, so the edges inside the first block are 438, 468,
    // 498 and 528. The second block starts at 562 and gives 592 to 682. The edges that touch a gap
    // get no thin stick.
    EXPECT_EQ(Centres(upper, true), (std::vector<float>{438, 468, 498, 528, 592, 622, 652, 682}));
    for (const DrawnBox& box : upper) {
        EXPECT_EQ(box.top, 204.0f);
        EXPECT_EQ(box.bottom, 264.0f);
    }
    // The left panel counts up from the board's lower-left corner and reaches out to its left.
    EXPECT_EQ(Centres(leftBlock, false), (std::vector<float>{574, 420, 266}));
    // Upwards from the lowest gap, whose top is 572: 572 - 30 = 542, then 30 less each time. Past
    // the middle gap, which starts at 558 - 140 = 418, the next edge is 418 - 30 = 388.
    EXPECT_EQ(Centres(left, false), (std::vector<float>{542, 512, 482, 452, 388, 358, 328, 298}));
    for (const DrawnBox& box : left) {
        EXPECT_FLOAT_EQ(box.left, 344.0f);
        EXPECT_FLOAT_EQ(box.right, 404.0f);
    }
    // Both grounds are as long as the board and tile their picture.
    const std::vector<DrawnBox> grounds = DrawnWith("panel.png");
    // The upper panel's ground is drawn first, the left one's second; the indices below rely on
    // that.
    ASSERT_EQ(grounds.size(), 2u);
    EXPECT_EQ(grounds[0].left, 404.0f);
    EXPECT_EQ(grounds[0].right, 716.0f);
    EXPECT_EQ(grounds[0].top, 204.0f);
    EXPECT_FLOAT_EQ(grounds[1].top, 264.0f);
    EXPECT_FLOAT_EQ(grounds[1].bottom, 576.0f);
    EXPECT_FLOAT_EQ(grounds[1].left, 344.0f);
    // The picture is 8 pixels wide, so a length of 312 repeats it 39 times; a u above 1 is what
    // makes it tile instead of stretch.
    EXPECT_FLOAT_EQ(b.decor.upperPanel.background.quad[2].u, 312.0f / 8.0f);
}

TEST_F(BoardDecor, TheHighlightFollowsTheCellAndGoesWhenThePointerLeavesOrTheSelectionIsThrownAway) {
    EXPECT_TRUE(DrawnWith("highlight.png").empty());
    // Cell takes the column first, then the row.
    gcDispatchCellTool(b.t.dispatcher, GEEvent::kSelectionChanged, b.t.Cell(6, 2), GEElement::kSquare);
    std::vector<DrawnBox> bars = DrawnWith("highlight.png");
    ASSERT_EQ(bars.size(), 2u);
    // Row 2 from the left edge, column 6 from the top edge.
    EXPECT_EQ(bars[0].left, 404.0f);
    EXPECT_EQ(bars[0].right, 716.0f);
    // The row bar comes first: 264 + 4 for the outer gap + 2 rows of 30 = 328, and it is one cell
    // high.
    EXPECT_EQ(bars[0].top, 328.0f);
    EXPECT_EQ(bars[0].bottom, 358.0f);
    // The column bar has passed two gaps: 404 + 4 + 150 + 4 + 30 = 592.
    EXPECT_EQ(bars[1].left, 592.0f);
    EXPECT_EQ(bars[1].top, 264.0f);
    EXPECT_EQ(bars[1].bottom, 576.0f);
    // Each hiding event is followed by a new selection, which proves that the highlight comes back
    // and gives the second event something to hide. The new selection uses another tool, so the
    // bars do not depend on it.
    for (const int32_t hide : {GEEvent::kCursorLeftGrid, GEEvent::kSelectionResetting}) {
        b.t.dispatcher.Dispatch(hide);
        EXPECT_TRUE(DrawnWith("highlight.png").empty()) << hide;
        gcDispatchCellTool(b.t.dispatcher, GEEvent::kSelectionChanged, b.t.Cell(0, 0), GEElement::kCross);
        EXPECT_EQ(DrawnWith("highlight.png").size(), 2u);
    }
}

TEST_F(BoardDecor, ErrorsMadeTogetherShowTheirMarksPingSecondsApartAndLocksFillTheSlotsBeyondTheAllowance) {
    // Slots of 16 + 4 from (60, 600) in rows of three; allowance 4 of six slots.
    b.decor.errorPanel.allowance = 4;
    std::vector<DrawnBox> locks = DrawnWith("error_lock.png");
    // Locks are drawn from the last slot backwards: slots six and five, at x 100 and 80 in the
    // second row.
    EXPECT_EQ(Centres(locks, true), (std::vector<float>{100, 80}));
    EXPECT_EQ(Centres(locks, false), (std::vector<float>{620, 620}));
    // No update runs between the three events, so all three errors wait for their marks at once.
    for (int32_t column : {0, 1, 2}) gcDispatchCell(b.t.dispatcher, GEEvent::kCellOpenedWrong, b.t.Cell(column, 9));
    // The count rises with the event itself, while the marks follow in later updates.
    EXPECT_EQ(b.decor.errorPanel.count, 3);
    // A ping of 0.25 s in steps of 0.125 s: the first mark after its start-up step and two
    // more, each further mark two steps later.
    std::vector<size_t> shown;
    for (int step = 1; step <= 8; ++step) {
        Step(0.125f);
        shown.push_back(b.decor.errorPanel.shownMarks.size());
    }
    // With a ping of two steps, marks appear in steps 3, 5 and 7, one at a time although the
    // errors came together.
    EXPECT_EQ(shown, (std::vector<size_t>{0, 0, 1, 1, 2, 2, 3, 3}));
    std::vector<DrawnBox> marks = DrawnWith("error_mark.png");
    EXPECT_EQ(Centres(marks, true), (std::vector<float>{60, 80, 100}));
    // The fourth error fills the last free slot; a fifth finds none.
    gcDispatchCell(b.t.dispatcher, GEEvent::kCellOpenedWrong, b.t.Cell(3, 9));
    gcDispatchCell(b.t.dispatcher, GEEvent::kCellOpenedWrong, b.t.Cell(4, 9));
    Step(0.125f, 4);
    EXPECT_EQ(b.decor.errorPanel.count, 4);
    marks = DrawnWith("error_mark.png");
    ASSERT_EQ(marks.size(), 4u);
    // Index 3 wraps in a row of three: column 0 of the second row, so x is 60 and y is 600 + 20 =
    // 620.
    EXPECT_EQ(marks[3].CentreX(), 60.0f);
    EXPECT_EQ(marks[3].CentreY(), 620.0f);
    // The command words hide the panel, locks and all.
    b.decor.ExecuteCommand(std::vector<std::string>{"errors", "is_visible", "0"});
    EXPECT_TRUE(DrawnWith("error_mark.png").empty());
    EXPECT_TRUE(DrawnWith("error_lock.png").empty());
    b.decor.ExecuteCommand(std::vector<std::string>{"errors", "is_visible", "true"});
    EXPECT_EQ(DrawnWith("error_lock.png").size(), 2u);
}

TEST_F(BoardDecor, UndoTakesBackWaitingMarksFirstAndTheErrorsThatGotNone) {
    b.decor.errorPanel.allowance = 4;
    gcCells move;
    for (int32_t column : {0, 1, 2}) {
        gcElement* cell = b.t.Cell(column, 9);
        move.push_back(cell);
        gcDispatchCell(b.t.dispatcher, GEEvent::kCellOpenedWrong, cell);
    }
    // Three steps are the start-up and one ping, just enough for the first mark.
    Step(0.125f, 3);
    ASSERT_EQ(b.decor.errorPanel.shownMarks.size(), 1u);
    // Two of the three still wait: undoing two wrong cells takes those.
    const gcCells twoWrong{move[1], move[2]};
    gcDispatchCells(b.t.dispatcher, GEEvent::kMoveUndone, &twoWrong);
    EXPECT_EQ(b.decor.errorPanel.count, 1);
    EXPECT_TRUE(b.decor.errorPanel.waitingMarks.empty());
    // A full second, long enough for both waiting marks to show had the undo left them queued.
    Step(0.125f, 8);
    EXPECT_EQ(b.decor.errorPanel.shownMarks.size(), 1u);
    // A right cell takes nothing; an empty panel goes no lower than nothing.
    b.t.Cell(5, 9)->openedCorrectly = 1;
    // The undo event carries only the list of cells, so whether a cell counts as an error is read
    // from the cell itself.
    const gcCells right{b.t.Cell(5, 9)};
    gcDispatchCells(b.t.dispatcher, GEEvent::kMoveUndone, &right);
    EXPECT_EQ(b.decor.errorPanel.count, 1);
    // Three wrong cells against a count of one: the count must stop at 0 instead of going to -2.
    const gcCells again{move[0], move[1], move[2]};
    gcDispatchCells(b.t.dispatcher, GEEvent::kMoveUndone, &again);
    EXPECT_EQ(b.decor.errorPanel.count, 0);
    EXPECT_TRUE(b.decor.errorPanel.shownMarks.empty());
    // Six errors with an allowance of four: four marks; undoing one of those past the allowance
    // leaves the four.
    for (int i = 0; i < 6; ++i) gcDispatchCell(b.t.dispatcher, GEEvent::kCellOpenedWrong, move[0]);
    // Four marks need 1 + 4 * 2 = 9 steps, so twenty leave none waiting.
    Step(0.125f, 20);
    const gcCells one{move[0]};
    gcDispatchCells(b.t.dispatcher, GEEvent::kMoveUndone, &one);
    EXPECT_EQ(b.decor.errorPanel.shownMarks.size(), 4u);
    gcDispatchCells(b.t.dispatcher, GEEvent::kMoveUndone, &one);
    gcDispatchCells(b.t.dispatcher, GEEvent::kMoveUndone, &one);
    // Six errors less three undone leave three. The first two undos used up the errors without a
    // mark, and only the third removed one.
    EXPECT_EQ(b.decor.errorPanel.shownMarks.size(), 3u);
    b.decor.ClearErrorMarks();
    EXPECT_TRUE(b.decor.errorPanel.shownMarks.empty());
}

TEST_F(BoardDecor, ABlockSizeOfZeroMakesOnlyTheFirstStickHeavy) {
    // Set after loading, so the panel must read it while drawing. Zero must not be used as a
    // divisor when choosing the heavy sticks.
    b.decor.upperPanel.blockSize = 0;
    int heavy = 0;
    for (const DrawnBox& box : DrawnWith("sticks.png"))
        if (box.bottom - box.top > box.right - box.left && box.right - box.left > 3) ++heavy;
    // Only upright sticks are counted, which leaves out the left panel and its own block size.
    EXPECT_EQ(heavy, 1);
}

// Each ambient file is the fixture's with one change.
using Edit = std::function<void(pugi::xml_node ambient)>;

// One way to alter the ambient file and the outcome expected from loading it.
struct AmbientCase {
    const char* name;
    Edit edit;
    bool loads;
    // Runs after failed loads too, so it can check what a failed load leaves behind; null when the
    // load result is enough.
    std::function<void(const gcBoardDecor&)> check;
};

// googletest finds this by the argument's type, so a failing case is reported by its name instead
// of its raw bytes.
void PrintTo(const AmbientCase& c, std::ostream* out) { *out << c.name; }

// Removing a child that is not there does nothing in pugixml, so a misspelt name would quietly
// test the unchanged file. The same holds for the two attribute edits below.
Edit Drop(const char* child) {
    return [child](pugi::xml_node ambient) { ambient.remove_child(child); };
}
Edit DropAttribute(const char* child, const char* attribute) {
    return [=](pugi::xml_node ambient) { ambient.child(child).remove_attribute(attribute); };
}
// Changes an attribute that exists; it does not add one.
Edit SetAttribute(const char* child, const char* attribute, const char* value) {
    return [=](pugi::xml_node ambient) { ambient.child(child).attribute(attribute).set_value(value); };
}

class MalformedAmbient : public ::testing::TestWithParam<AmbientCase> {};

TEST_P(MalformedAmbient, FailsTheLoadOrKeepsTheDefaultsAndNeverCrashes) {
    const AmbientCase& c = GetParam();
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(GameplayFixture("ambient.xml").c_str()));
    c.edit(document.document_element());
    std::ostringstream text;
    document.save(text);
    // The edited text takes the place of the fixture's file of that name, so nothing is written to
    // disk.
    BoardLevel b(false, {{"ambient.xml", text.str()}});
    FixturePictures::LoadCellLooks(b.t.settings);
    // The level is loaded without BoardLevel::Load, which would fold the decorations' result into
    // its own; here that result is the thing under test.
    ASSERT_TRUE(b.t.Load("decor_10x10.xml"));
    EXPECT_EQ(b.decor.Load(&b.pictures.gameplay, &b.pictures.fonts), c.loads);
    if (c.loads) {
        // A load that succeeds with parts left out must also survive acquiring, drawing and
        // updating without them.
        b.Acquire();
        b.Drawn();
        b.decor.Update();
    }
    if (c.check) c.check(b.decor);
    // Whether the load succeeded or failed, it must have released the ambient file by now.
    EXPECT_EQ(b.pictures.References("ambient.xml"), 0);
}

const std::vector<AmbientCase> kAmbientCases{
    {"no frame", Drop("border"), true, [](const gcBoardDecor& d) { EXPECT_FALSE(d.frame.pieces[0].HoldsRealTexture()); }},
    {"no upper panel", Drop("up_ear"), false, nullptr},
    {"no left panel", Drop("left_ear"), false, nullptr},
    {"a panel without a size", DropAttribute("up_ear", "size"), false, nullptr},
    {"an absurd panel size", SetAttribute("up_ear", "size", "99999999"), false, nullptr},
    {"a negative panel size", SetAttribute("left_ear", "size", "-1"), false, nullptr},
    {"a panel without pictures",
     [](pugi::xml_node ambient) {
         // Drop removes a single child, so this case takes out all three pictures itself.
         for (const char* child : {"background", "stick", "stickBlock"}) ambient.child("left_ear").remove_child(child);
     },
     true, nullptr},
    {"no highlight", Drop("highlight"), false, nullptr},
    {"a highlight without its shift", DropAttribute("highlight", "shift"), false, nullptr},
    {"a highlight without a horizontal bar", DropAttribute("highlight", "horisontal"), false, nullptr},
    {"a highlight without a vertical bar", DropAttribute("highlight", "vertical"), false, nullptr},
    {"no error panel", Drop("error_panel"), false, nullptr},
    {"an error panel without a position", DropAttribute("error_panel", "pos"), false, nullptr},
    {"a grid of no columns", SetAttribute("error_panel", "grid", "0 2"), false, nullptr},
    {"an absurd grid", SetAttribute("error_panel", "grid", "3 100000"), false, nullptr},
    {"a grid of one number", SetAttribute("error_panel", "grid", "3"), false, nullptr},
    {"no interval", DropAttribute("error_panel", "interval"), false, nullptr},
    {"no ping", DropAttribute("error_panel", "ping"), false, nullptr},
    {"a negative ping", SetAttribute("error_panel", "ping", "-4"), true,
     [](const gcBoardDecor& d) { EXPECT_EQ(d.errorPanel.ping, 0.0f); }},
    {"a mark without frames", [](pugi::xml_node ambient) { ambient.child("error_panel").child("sprite").remove_child("ANIMATION"); },
     false, nullptr},
    {"a mark of zero frames at no rate",
     [](pugi::xml_node ambient) {
         // Both values are zeroed together; the mark must still end up with one frame.
         pugi::xml_node frames = ambient.child("error_panel").child("sprite").child("ANIMATION");
         frames.attribute("frames").set_value("0");
         frames.attribute("fps").set_value("0");
     },
     true, [](const gcBoardDecor& d) { EXPECT_EQ(d.errorPanel.mark.frameCount, 1); }},
    {"no lock", [](pugi::xml_node ambient) { ambient.child("error_panel").remove_child("sprite_lock"); }, false, nullptr},
    {"no coin counter", Drop("sunime"), false, [](const gcBoardDecor& d) { EXPECT_EQ(d.coinsLoaded, 0); }},
    {"a coin font nobody has", SetAttribute("sunime", "fntName", "nobody"), false, nullptr},
    {"a coin counter without its position", DropAttribute("sunime", "pos"), false, nullptr},
    {"a coin position of one number", SetAttribute("sunime", "pos", "900"), false, nullptr},
};

// Test names end in the position within the list, counted from 0, so "a panel without a size" is
// number 3. Inserting a case renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Files, MalformedAmbient, ::testing::ValuesIn(kAmbientCases));

// The suite's name ends in DeathTest, which makes googletest run it before the ordinary suites.
TEST(AmbientDeathTest, AMissingAmbientResourceIsFatal) {
    BoardLevel b;
    ASSERT_TRUE(b.t.Load("decor_10x10.xml"));
    b.pictures.gameplay.SetString("ambient", "gameplay nothing_here.xml");
    // The load runs in a child process, which must exit with 255 and name the missing setting on
    // its error output. Unlike a malformed file, it does not just return false.
    EXPECT_EXIT(b.decor.Load(&b.pictures.gameplay, &b.pictures.fonts), ::testing::ExitedWithCode(255), "gameplay\\.ambient");
}
}  // namespace
