/*
 * Loads level files and inline XML through the shared TestLevel fixture or straight into
 * gcLevelSettings, then checks the numbers and cells that come out. The first half follows the
 * settings: board size, block counts, cell positions, picture names, and the errors a bad element
 * or file must print. The second half follows the cells in the process lists: which carry a bonus,
 * which count as filled, their order and their type. Bonus cells are drawn from the process-wide
 * random generator, so those tests either repeat the load or seed it first. Error tests capture
 * stderr around the load and search the text for the file name and the complaint.
 */
#include "game/gameplay/gcLevelSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/gameplay/gcGameplayTestLevel.h"

namespace {
// Expected centre of one cell on the logical screen, addressed by zero-based column and row.
struct CellCentre {
    int32_t column;
    int32_t row;
    float x;
    float y;
};

struct GeometryCase {
    const char* file;
    int32_t boardWidth;
    int32_t boardHeight;
    int32_t blocksAcross;
    int32_t blocksDown;
    // The outer corner of the board. It differs from the origin, the corner of cell (0, 0), by the
    // block gap: 406 against 410 for a shift of -4.
    float topLeftX;
    float topLeftY;
    float originX;
    float originY;
    std::vector<CellCentre> centres;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the struct
// would appear as raw bytes. It has to stay in the namespace of GeometryCase to be found.
std::ostream& operator<<(std::ostream& out, const GeometryCase& c) { return out << c.file; }

class LevelGeometryTest : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(LevelGeometryTest, BoardAndCellsArePlacedFromTheSettings) {
    const GeometryCase& c = GetParam();
    TestLevel t;
    ASSERT_TRUE(t.Load(c.file));
    EXPECT_EQ(t.settings.boardWidth, c.boardWidth);
    EXPECT_EQ(t.settings.boardHeight, c.boardHeight);
    EXPECT_EQ(t.settings.blocksAcross, c.blocksAcross);
    EXPECT_EQ(t.settings.blocksDown, c.blocksDown);
    EXPECT_FLOAT_EQ(t.settings.topLeftX, c.topLeftX);
    EXPECT_FLOAT_EQ(t.settings.topLeftY, c.topLeftY);
    EXPECT_FLOAT_EQ(t.settings.originX, c.originX);
    EXPECT_FLOAT_EQ(t.settings.originY, c.originY);
    for (const CellCentre& centre : c.centres) {
        // The null check below must stay an ASSERT, because the following lines dereference the
        // cell.
        const gcElement* cell = t.Cell(centre.column, centre.row);
        ASSERT_NE(cell, nullptr);
        EXPECT_FLOAT_EQ(cell->CentreX(), centre.x) << centre.column << "," << centre.row;
        EXPECT_FLOAT_EQ(cell->CentreY(), centre.y) << centre.column << "," << centre.row;
        // Ties the stored corner to the centre, so the two cannot drift apart: for a centre of 452
        // and a width of 30, left must be 437.
        EXPECT_FLOAT_EQ(cell->left, centre.x - static_cast<float>(cell->width) * 0.5f);
        EXPECT_FLOAT_EQ(cell->top, centre.y - static_cast<float>(cell->height) * 0.5f);
    }
}

// A negative shift widens the board by one gap per block plus one. The tree has 15 cells of 24 and
// three blocks with gaps of 3, so 360 + 4 * 3 = 372. Its column 5 is centred at 417 + 5 * 24 + 3 +
// 12 = 552, past one inner gap.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelGeometryTest,
    ::testing::Values(
        GeometryCase{"arrow_5x5.xml", 150, 150, 1, 1, 437, 309, 437, 309, {{0, 0, 452, 324}, {4, 4, 572, 444}}},
        // Shift -4: the origin lies 4 pixels inside the board, and column 5 starts 24 pixels after column 4.
        GeometryCase{"house_10x10.xml",
                     212,
                     212,
                     2,
                     2,
                     406,
                     278,
                     410,
                     282,
                     {{0, 0, 420, 292}, {4, 0, 500, 292}, {5, 0, 524, 292}, {0, 5, 420, 396}, {9, 9, 604, 476}}},
        GeometryCase{"tree_15x15.xml", 372, 372, 3, 3, 414, 234, 417, 237, {{0, 0, 429, 249}, {5, 5, 552, 372}, {14, 14, 771, 591}}},
        // Seven columns with blocks of five: two blocks across, so the board is ten cells wide.
        GeometryCase{"boat_7x3.xml", 280, 140, 2, 1, 372, 314, 372, 314, {{0, 0, 386, 328}, {6, 2, 554, 384}}}),
    [](const auto& info) {
        // Test names may not contain a dot, so the extension is cut: "arrow_5x5.xml" becomes
        // "arrow_5x5".
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST(LevelSettings, ABlockSizeOfZeroMakesEachLineOneBlock) {
    pugi::xml_document document;
    document.load_string(R"(<settings elSize="10 20" grid="6 4" block="0 0" shiftBlock="-2 -3" position="100 100" bonuses="0">
        <block/><selection_yes/><selection_no/></settings>)");
    gcLevelSettings settings;
    settings.blocksAcross = 7;  // a value an earlier level left
    ASSERT_TRUE(settings.Load(document.first_child(), "inline"));
    EXPECT_EQ(settings.blocksAcross, 1);
    EXPECT_EQ(settings.blocksDown, 1);
    // One block still has a gap on both sides: 60 + 2 * 2 = 64 wide, and 80 + 2 * 3 = 86 high.
    EXPECT_EQ(settings.boardWidth, 6 * 10 + 2 * 2);
    EXPECT_EQ(settings.boardHeight, 4 * 20 + 2 * 3);
}

TEST(LevelSettings, ANewLevelLeavesNothingOfTheLastOne) {
    TestLevel t;
    ASSERT_TRUE(t.Load("house_10x10.xml"));
    // Set between the two loads to show that the effect settings outlive a new level, unlike the
    // shift and the pictures.
    t.settings.effectSettings.SetFloat("open_delay", 0.25f);
    pugi::xml_document document;
    document.load_string(R"(<settings elSize="30 30" grid="5 5" block="5 5" shiftBlock="0" position="512 384" bonuses="0">
        <block/><selection_yes/><selection_no/></settings>)");
    ASSERT_TRUE(t.settings.Load(document.first_child(), "inline"));
    EXPECT_EQ(t.settings.blockShiftX, 0);  // "0" alone is not a pair: nothing of the -4 survives
    EXPECT_FLOAT_EQ(t.settings.effectSettings.GetFloat("open_delay"), 0.25f);
    // The new selection_yes element names no picture, so the name read from the house level must
    // have been reset.
    EXPECT_TRUE(t.settings.selectionYes.textureName.empty());
}

TEST(LevelSettings, ReadsItsThreePicturesWithoutTakingTheirTextures) {
    pugi::xml_document document;
    document.load_string(R"(<settings elSize="30 30" grid="5 5" block="5 5" shiftBlock="0 0" position="512 384" bonuses="0">
        <block TEXTURE="gameplay block.png"><SIZE>150 150</SIZE></block>
        <selection_yes><FILE>gameplay selection_yes.png</FILE><HOT_SPOT>HS_UL</HOT_SPOT></selection_yes>
        <selection_no TEXTURE="gameplay selection_no.png"/></settings>)");
    gcLevelSettings settings;
    ASSERT_TRUE(settings.Load(document.first_child(), "inline"));
    EXPECT_EQ(settings.blockPicture.textureName, "gameplay block.png");
    EXPECT_EQ(settings.blockPicture.width, 150.0f);
    // A FILE child names the texture just as the TEXTURE attribute does for the other two
    // pictures.
    EXPECT_EQ(settings.selectionYes.textureName, "gameplay selection_yes.png");
    EXPECT_EQ(settings.selectionYes.hotSpot, 0);
    EXPECT_EQ(settings.selectionNo.textureName, "gameplay selection_no.png");
    // Loading records the name alone; the texture itself is not yet held at this point.
    EXPECT_FALSE(settings.selectionNo.HoldsRealTexture());
    EXPECT_EQ(settings.FindAnimation("square"), nullptr);
}

struct BadLevelCase {
    const char* file;
    const char* complaint;  // a piece of the error that names the trouble
};

std::ostream& operator<<(std::ostream& out, const BadLevelCase& c) { return out << c.file; }

class BadLevelTest : public ::testing::TestWithParam<BadLevelCase> {};

TEST_P(BadLevelTest, FailsWithAnErrorNamingTheFile) {
    const BadLevelCase& c = GetParam();
    TestLevel t;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(t.Load(c.file));
    // Fetching the text also ends the capture, so it is kept in a string for both searches and the
    // failure message.
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find(c.file), std::string::npos) << errors;
    EXPECT_NE(errors.find(c.complaint), std::string::npos) << errors;
    // A failed load must leave no cells behind, even where the trouble is found in the cell list
    // itself, as with 23 or 28 cells.
    EXPECT_TRUE(t.process.lists[gcProcess::kAll].empty());
    EXPECT_EQ(t.process.FindCell(0, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, BadLevelTest,
                         ::testing::Values(BadLevelCase{"bad_no_bonuses.xml", "\"bonuses\""},
                                           BadLevelCase{"bad_no_selection_no.xml", "\"selection_no\""},
                                           BadLevelCase{"bad_no_cells_element.xml", "\"gElements\""},
                                           BadLevelCase{"bad_too_few_cells.xml", "23 cells"},
                                           BadLevelCase{"bad_too_many_cells.xml", "28 cells"},
                                           BadLevelCase{"bad_zero_grid.xml", "\"grid\""},
                                           BadLevelCase{"bad_negative_grid.xml", "\"grid\""},
                                           BadLevelCase{"bad_huge_grid.xml", "\"grid\""}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(LevelSettings, ANullElementFails) {
    gcLevelSettings settings;
    ::testing::internal::CaptureStderr();
    // A default-constructed node is pugixml's null node, which stands for an element that was not
    // found.
    EXPECT_FALSE(settings.Load(pugi::xml_node(), "nowhere.xml"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("nowhere.xml"), std::string::npos);
}

// Values the layout of the board and its clue panels could not place on the screen.
TEST(LevelSettings, SizesThatGiveNoPlaceableBoardFailTheLoad) {
    struct Case {
        const char* settings;
        const char* complaint;
    };
    // A positive shift pulls blocks together and shrinks the board. By the same sum as above, five
    // blocks give 50 - 6 * 10 = -10 across, and one block gives 50 - 2 * 60 = -70 down. The value
    // 1e38 still fits a float, so the position needs a range check, not just a successful parse.
    const Case cases[] = {
        {R"(elSize="10 10" grid="5 5" block="1 1" shiftBlock="10 0" position="512 384")", "board"},
        {R"(elSize="10 10" grid="5 5" block="5 5" shiftBlock="0 60" position="512 384")", "board"},
        {R"(elSize="10 10" grid="5 5" block="5 5" shiftBlock="0 0" position="1e38 384")", "\"position\""},
        {R"(elSize="10 10" grid="5 5" block="5 5" shiftBlock="0 0" position="512 -70000")", "\"position\""},
    };
    for (const Case& c : cases) {
        pugi::xml_document document;
        // The joined string is a temporary that dies with this statement; load_string parses its
        // own copy, so the document stays valid.
        document.load_string((std::string("<settings ") + c.settings +
                              R"( bonuses="0"><block/><selection_yes/><selection_no/></settings>)")
                                 .c_str());
        gcLevelSettings settings;
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(settings.Load(document.first_child(), "odd.xml")) << c.settings;
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("odd.xml"), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.complaint), std::string::npos) << errors;
    }
}

// Counts from the cells themselves, so a wrong list or a doubly chosen cell shows up as a wrong
// total.
size_t BonusCells(const TestLevel& t) {
    const gcCells& all = t.process.lists[gcProcess::kAll];
    return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const gcElement* c) { return c->bonus != 0; }));
}

TEST(LevelCells, BonusesGoToFilledCellsOnly) {
    // The choice is random and the generator is not reseeded here, so one load could hit filled
    // cells by luck; repeating makes that unlikely.
    for (int round = 0; round < 20; ++round) {
        TestLevel t;
        ASSERT_TRUE(t.Load("arrow_bonus_5x5.xml"));
        EXPECT_EQ(BonusCells(t), 3u);
        for (const gcElement* cell : t.process.lists[gcProcess::kAll]) {
            if (cell->bonus != 0) {
                EXPECT_TRUE(cell->IsFilled());
            }
        }
    }
}

TEST(LevelCells, TheBonusCellsFollowTheProcessWideGeneratorsSeed) {
    const auto chosen = [](unsigned seed) {
        // Must come before the load, which draws the random numbers.
        std::srand(seed);
        TestLevel t;
        // EXPECT rather than ASSERT, since ASSERT returns without a value and this lambda returns
        // one. Cells are returned by name because the level, and its cells with it, is gone when
        // the lambda ends.
        EXPECT_TRUE(t.Load("arrow_bonus_5x5.xml"));
        std::vector<std::string> cells;
        for (const gcElement* cell : t.process.lists[gcProcess::kAll])
            if (cell->bonus != 0) cells.push_back(CellName(cell));
        return cells;
    };
    const std::vector<std::string> first = chosen(3);
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(chosen(3), first);
    bool anotherSeedChoosesOthers = false;
    // Two seeds may pick the same three cells, so up to eight are tried, stopping at the first
    // that differs.
    for (unsigned seed = 4; seed < 12 && !anotherSeedChoosesOthers; ++seed) anotherSeedChoosesOthers = chosen(seed) != first;
    EXPECT_TRUE(anotherSeedChoosesOthers);
}

TEST(LevelCells, NoBonusCountGivesNoBonusCell) {
    TestLevel t;
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    EXPECT_EQ(BonusCells(t), 0u);
}

TEST(LevelCells, MoreBonusesThanFilledCellsAreCappedWithAWarning) {
    TestLevel t;
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(t.Load("arrow_bonus_too_many.xml"));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("bonus"), std::string::npos);
    EXPECT_EQ(BonusCells(t), t.process.lists[gcProcess::kFilled].size());
    // The fixed number keeps the comparison above from passing with both sides at zero.
    EXPECT_EQ(BonusCells(t), 11u);
}

TEST(LevelCells, ACellWithoutTypeIsNeitherFilledNorEmpty) {
    TestLevel t;
    ASSERT_TRUE(t.Load("untyped_2x1.xml"));
    ASSERT_EQ(t.process.lists[gcProcess::kAll].size(), 2u);
    gcElement* untyped = t.Cell(0, 0);
    EXPECT_EQ(untyped->type, 0);
    // The size is asserted first because the next line indexes the list.
    ASSERT_EQ(t.process.lists[gcProcess::kFilled].size(), 1u);
    EXPECT_EQ(t.process.lists[gcProcess::kFilled][0], t.Cell(1, 0));
    EXPECT_EQ(untyped->bonus, 0);  // five bonuses asked, one filled cell to take them
    EXPECT_EQ(t.Cell(1, 0)->bonus, 1);
}

TEST(LevelCells, CellsAreRowMajorInFileOrder) {
    TestLevel t;
    ASSERT_TRUE(t.Load("boat_7x3.xml"));
    const gcCells& all = t.process.lists[gcProcess::kAll];
    // 7 * 3 cells: the board is laid out ten cells wide, but the unused columns get no cells.
    ASSERT_EQ(all.size(), 21u);
    for (size_t i = 0; i < all.size(); ++i) {
        // Index 10, for example, must be column 3 of row 1.
        EXPECT_EQ(all[i]->column, static_cast<int32_t>(i % 7));
        EXPECT_EQ(all[i]->row, static_cast<int32_t>(i / 7));
    }
    EXPECT_EQ(t.Cell(3, 0)->type, GEElement::kSquare);
    EXPECT_EQ(t.Cell(0, 0)->type, GEElement::kCross);
}

TEST(ElementType, OnlyCrossIsTheCrossTool) {
    EXPECT_EQ(gcProcess::ParseElementType("cross"), GEElement::kCross);
    // The match is exact: a capital, a trailing space or an empty word all fall back to the square
    // type.
    for (const char* word : {"square", "Cross", "", "x", "cross "})
        EXPECT_EQ(gcProcess::ParseElementType(word), GEElement::kSquare) << word;
}
}  // namespace
