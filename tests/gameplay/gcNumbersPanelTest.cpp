/*
 * Loads levels through TestLevel and compares what the two number panels hold afterwards with
 * worked positions. The looks come from a numbers resource that is read along with the level, so a
 * bad attribute there makes the whole load fail with a message on stderr. A good load also writes
 * a screen place into each clue run of the clue model, and the layout tests read the places from
 * those runs, not from the panels. One test skips the level and feeds a panel its XML element
 * directly.
 */
#include "game/gameplay/gcNumbersPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gameplay/gcGameplayTestLevel.h"

namespace {
// Keeps the order of the line, so a comparison checks which clue stands nearest the board as well
// as the coordinates. A line without runs gives an empty vector.
std::vector<std::pair<int32_t, int32_t>> Positions(const gcClueModel::Line& line) {
    std::vector<std::pair<int32_t, int32_t>> positions;
    for (const gcClueRun& run : line) positions.emplace_back(run.numberX, run.numberY);
    return positions;
}

TEST(NumbersPanel, LoadsItsLooksFromTheNumbersResource) {
    TestLevel t;
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    const gcNumbersPanel& top = t.process.topPanel;
    EXPECT_EQ(top.left, 0);
    EXPECT_EQ(top.fontName, "clue");
    EXPECT_EQ(top.numberColor, 0xFF2A2A40u);
    EXPECT_EQ(top.crossColor, 0xFFB0B0B0u);
    EXPECT_EQ(top.interval, 20);
    EXPECT_FLOAT_EQ(top.firstShiftX, 15.0f);
    EXPECT_FLOAT_EQ(top.firstShiftY, 10.0f);
    EXPECT_EQ(top.cellSize, 30);
    EXPECT_EQ(top.lineCount, 5);
    EXPECT_EQ(t.process.leftPanel.left, 1);
    // Five cells of 30 make 150 pixels: 437 + 75 = 512 and 309 + 75 = 384, so this board is
    // centred on (512, 384).
    EXPECT_FLOAT_EQ(t.process.leftPanel.boardLeft, 437.0f);
    EXPECT_FLOAT_EQ(t.process.leftPanel.boardTop, 309.0f);
}

TEST(NumbersPanel, AMissingAttributeFailsTheLevel) {
    TestLevel t;
    ::testing::internal::CaptureStderr();
    // The second argument swaps the numbers resource while the level stays good. The message has
    // to name the panel, the attribute and the level, since the fault lies in a different resource
    // from the level being loaded.
    EXPECT_FALSE(t.Load("arrow_5x5.xml", "numbers_no_interval.xml"));
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("numbersUp"), std::string::npos) << errors;
    EXPECT_NE(errors.find("\"interval\""), std::string::npos) << errors;
    EXPECT_NE(errors.find("arrow_5x5.xml"), std::string::npos) << errors;
}

// Offsets beyond any screen would carry the integer layout of the numbers past its range.
TEST(NumbersPanel, OffsetsFarOffTheScreenFailTheLevel) {
    struct Case {
        const char* attributes;
        const char* complaint;
    };
    // Both signs of the interval and both halves of the shift are tried. 1e30 is a valid float but
    // far beyond int32_t, so a check made after conversion to an integer would come too late.
    const Case cases[] = {{R"(interval="2147483647" shift_first="15 15")", "\"interval\""},
                          {R"(interval="-70000" shift_first="15 15")", "\"interval\""},
                          {R"(interval="20" shift_first="1e30 15")", "\"shift_first\""},
                          {R"(interval="20" shift_first="15 -70000")", "\"shift_first\""}};
    for (const Case& c : cases) {
        pugi::xml_document document;
        // The other attributes are well formed, so a complaint can come just from the pair under
        // test.
        document.load_string((std::string(R"(<numbersLeft font="clue" font_color="FF000000" font_cross="FFFFFFFF" )") +
                              c.attributes + "><ANIMATION/></numbersLeft>")
                                 .c_str());
        gcNumbersPanel panel(true);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(panel.Load(document.first_child(), 0, 20, 10, 5)) << c.attributes;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("numbersLeft"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.complaint), std::string::npos) << errors;
    }
}

TEST(NumbersPanel, TopNumbersStackUpwardsFromTheBoardLastClueFirst) {
    TestLevel t;
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    // Every column of the arrow holds one run.
    const auto& columns = t.process.clueModel.columnLines;
    // Board top-left (437, 309), first shift (15, 10), cells of 30, interval 20.
    EXPECT_EQ(Positions(columns[0]), (std::vector<std::pair<int32_t, int32_t>>{{452, 299}}));
    // Each column adds one cell: 437 + 15 + 30 = 482 here and 437 + 15 + 4 * 30 = 572 for column
    // 4, while y stays at 309 - 10 = 299.
    EXPECT_EQ(Positions(columns[1]), (std::vector<std::pair<int32_t, int32_t>>{{482, 299}}));
    EXPECT_EQ(Positions(columns[4]), (std::vector<std::pair<int32_t, int32_t>>{{572, 299}}));
}

TEST(NumbersPanel, LeftNumbersRunLeftwardsAndBlocksShiftTheLines) {
    TestLevel t;
    ASSERT_TRUE(t.Load("house_10x10.xml"));
    // Row 6 has passed two block shifts, so its y is 278 + 15 + 4 + 6 * 20 + 4 = 421. Its last
    // clue stands at 406 - 15 = 391 and the earlier ones step left by the interval, to 371 and
    // 351.
    const auto& rows = t.process.clueModel.rowLines;
    // Board top-left (406, 278), first shift (15, 15), cells of 20, block shift -4, interval 20.
    // Row 0 "....##....": one clue, beside the board at x 391; the first row lies 4 lower
    // (the shift before the first block), and row 5 another 4 lower.
    EXPECT_EQ(Positions(rows[0]), (std::vector<std::pair<int32_t, int32_t>>{{391, 297}}));
    // Row 6 ".#.##...#.": three clues, the last nearest the board.
    EXPECT_EQ(Positions(rows[6]), (std::vector<std::pair<int32_t, int32_t>>{{351, 421}, {371, 421}, {391, 421}}));
    const auto& columns = t.process.clueModel.columnLines;
    // Column 5 of the house: x = 406 + 15 + 4 + 5 * 20 + 4; y = 278 - 10.
    EXPECT_EQ(columns[5].back().numberX, 529);
    EXPECT_EQ(columns[5].back().numberY, 268);
}
}  // namespace
