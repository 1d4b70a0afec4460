#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QORResult.h"
#include "engine/graphics/QCFont.h"
#include "game/gameplay/gcProcess.h"
#include "tests/gameplay/gcGameplayTestLevel.h"

namespace {
// One drawn quad: its texture, the corners it covered on the logical screen, its colour.
struct Quad {
    uint32_t texture;
    float left, top, right, bottom;
    float u0, u1;
    uint32_t colour;

    float CentreX() const { return (left + right) * 0.5f; }
    float CentreY() const { return (top + bottom) * 0.5f; }
};

// The arrow level (cells of 30 from (437, 309)) with its pictures in a repository, drawn on the
// recording device:
//   . . # . .
//   . # # # .
//   # # # # #
//   . . # . .
//   . . # . .
class ProcessDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        FixturePictures::LoadCellLooks(t.settings);
        ASSERT_TRUE(t.Load("arrow_5x5.xml"));
        t.settings.effectSettings.SetFloat("open_delay", 0.1f);
        t.settings.AcquireResources();
        t.process.AcquireResources(nullptr);
    }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    std::vector<Quad> Drawn() {
        pictures.device->batches.clear();
        EXPECT_EQ(pictures.renderer->BeginFrame(), 1);
        t.process.Draw();
        pictures.renderer->EndFrame();
        std::vector<Quad> quads;
        for (const QCRecordingDevice::Batch& batch : pictures.device->batches) {
            for (size_t i = 0; i + 3 < batch.vertices.size(); i += 4) {
                const QS_VERTEX* v = &batch.vertices[i];
                quads.push_back({batch.texture, v[0].x, v[0].y, v[2].x, v[2].y, v[0].u, v[2].u, v[0].colour});
            }
        }
        return quads;
    }

    // Where a cell of the arrow covers the screen.
    static void ExpectOnCell(const Quad& quad, int32_t column, int32_t row) {
        const float left = 437.0f + 30.0f * static_cast<float>(column);
        const float top = 309.0f + 30.0f * static_cast<float>(row);
        EXPECT_FLOAT_EQ(quad.left, left) << column << "," << row;
        EXPECT_FLOAT_EQ(quad.top, top) << column << "," << row;
        EXPECT_FLOAT_EQ(quad.right, left + 30.0f) << column << "," << row;
        EXPECT_FLOAT_EQ(quad.bottom, top + 30.0f) << column << "," << row;
    }

    void Move(GEElement::Type tool, int32_t fromColumn, int32_t fromRow, int32_t toColumn, int32_t toRow) {
        ASSERT_TRUE(t.process.BeginSelection(tool, fromColumn, fromRow, false));
        t.process.SelectTo(tool, toColumn, toRow, false);
        ASSERT_TRUE(t.process.ApplySelection(tool, false));
    }

    // Long enough for every opening of a move and for the animations to reach their last frame.
    void RunOut() {
        for (int frame = 0; frame < 20; ++frame) t.Step(0.1f);
    }

    // The quads drawn with the texture.
    static std::vector<Quad> With(const std::vector<Quad>& quads, uint32_t texture) {
        std::vector<Quad> found;
        for (const Quad& quad : quads)
            if (quad.texture == texture) found.push_back(quad);
        return found;
    }

    FixturePictures pictures;
    TestLevel t;
};

TEST_F(ProcessDrawTest, AClosedBoardShowsNothingOfItsOwn) {
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ProcessDrawTest, SelectedCellsCarryTheMarkOfTheirTool) {
    // Hovering: the cell under the pointer alone, with the current tool's mark.
    ASSERT_TRUE(t.process.SelectTo(GEElement::kSquare, 1, 1, false));
    std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, pictures.Handle("selection_yes.png"));
    ExpectOnCell(quads[0], 1, 1);

    ASSERT_TRUE(t.process.BeginSelection(GEElement::kCross, 0, 2, false));
    ASSERT_TRUE(t.process.SelectTo(GEElement::kCross, 3, 3, false));  // snapped onto row 2
    quads = Drawn();
    ASSERT_EQ(quads.size(), 4u);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[i].texture, pictures.Handle("selection_no.png"));
        ExpectOnCell(quads[i], i, 2);
    }
    EXPECT_NE(pictures.Handle("selection_yes.png"), pictures.Handle("selection_no.png"));
}

TEST_F(ProcessDrawTest, AnOpenedCellShowsItsTrueStateWhateverTheTool) {
    // Row 1 with the "square" tool: its two empty cells are wrong; (2, 3) is filled but opened
    // with the "cross" tool.
    Move(GEElement::kSquare, 0, 1, 4, 1);
    Move(GEElement::kCross, 2, 3, 2, 3);
    RunOut();
    std::vector<Quad> quads = Drawn();
    const uint32_t square = pictures.Handle("square.png");
    const uint32_t cross = pictures.Handle("cross.png");
    // Filled cells first, in board order; then the empty ones; then the clue marks of the rows
    // that are done (rows 1 and 3).
    ASSERT_EQ(quads.size(), 8u);
    const int32_t filled[4][2] = {{1, 1}, {2, 1}, {3, 1}, {2, 3}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(quads[i].texture, square);
        ExpectOnCell(quads[i], filled[i][0], filled[i][1]);
        // The last frame of four: the cell is fully inked.
        EXPECT_FLOAT_EQ(quads[i].u0, 0.75f);
        EXPECT_FLOAT_EQ(quads[i].u1, 1.0f);
    }
    EXPECT_EQ(quads[4].texture, cross);
    ExpectOnCell(quads[4], 0, 1);
    EXPECT_EQ(quads[5].texture, cross);
    ExpectOnCell(quads[5], 4, 1);
    EXPECT_EQ(quads[6].texture, pictures.Handle("clue_mark.png"));

    // Undo closes the last move: (2, 3) shows nothing again.
    EXPECT_EQ(t.process.ExecuteCommand({"undo"}), QOR::kSuccess);
    quads = Drawn();
    ASSERT_EQ(quads.size(), 6u);
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(quads[i].texture, square);
    EXPECT_EQ(quads[3].texture, cross);
}

TEST_F(ProcessDrawTest, CrossedCluesShowTheirMarkOnTheirNumber) {
    Move(GEElement::kSquare, 1, 1, 3, 1);
    RunOut();
    std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 4u);
    // Row 1's single clue "3" is crossed (its run is open). Its number stands at
    // (trunc(437 - 15), trunc(309 + 15) + 30) = (422, 354); the 20 x 20 mark is centred there.
    const Quad& mark = quads[3];
    EXPECT_EQ(mark.texture, pictures.Handle("clue_mark.png"));
    EXPECT_FLOAT_EQ(mark.left, 412.0f);
    EXPECT_FLOAT_EQ(mark.top, 344.0f);
    EXPECT_FLOAT_EQ(mark.right, 432.0f);
    EXPECT_FLOAT_EQ(mark.bottom, 364.0f);
    EXPECT_FLOAT_EQ(mark.u0, 0.75f);  // played to its last frame

    // Undoing the move uncrosses the clue: the mark goes.
    t.process.ExecuteCommand({"undo"});
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ProcessDrawTest, ClueNumbersStandBesideTheBoardAndTurnGreyWhenCrossed) {
    QCFont* font = pictures.fonts.Find("clue");
    ASSERT_NE(font, nullptr);
    font->alignment = 0;
    t.process.AcquireResources(&pictures.fonts);
    Move(GEElement::kSquare, 1, 1, 3, 1);
    RunOut();
    const std::vector<Quad> digits = With(Drawn(), font->texture->handle);
    EXPECT_EQ(font->alignment, 0);  // centred for the panels only
    // One digit per clue, left panel first: rows 1 3 5 1 1 left of the board, then columns
    // 1 2 5 2 1 above it, each centred on its place.
    ASSERT_EQ(digits.size(), 10u);
    const gcClueModel& clues = t.process.clueModel;
    for (int32_t i = 0; i < 10; ++i) {
        const gcClueRun& run = i < 5 ? clues.rowLines[i][0] : clues.columnLines[i - 5][0];
        EXPECT_NEAR(digits[i].CentreX(), static_cast<float>(run.numberX), 2.0f) << i;
        EXPECT_NEAR(digits[i].CentreY(), static_cast<float>(run.numberY), 3.0f) << i;
        if (i < 5) {
            EXPECT_LT(digits[i].right, 437.0f) << i;
        } else {
            EXPECT_LT(digits[i].bottom, 309.0f) << i;
        }
        // Row 1's clue is crossed: the cross colour; the others the number colour.
        EXPECT_EQ(digits[i].colour, i == 1 ? 0xFFB0B0B0u : 0xFF2A2A40u) << i;
    }
    EXPECT_EQ(clues.rowLines[1][0].numberX, 422);
    EXPECT_EQ(clues.columnLines[2][0].numberX, 512);
    // The glyphs differ for different lengths.
    EXPECT_NE(digits[0].u0, digits[1].u0);
    EXPECT_EQ(digits[0].u0, digits[3].u0);
}

TEST_F(ProcessDrawTest, WithoutTheirFontTheNumbersAreNotDrawn) {
    t.process.topPanel.fontName = "none";
    t.process.AcquireResources(&pictures.fonts);
    EXPECT_EQ(t.process.topPanel.font, nullptr);
    EXPECT_EQ(With(Drawn(), pictures.fonts.Find("clue")->texture->handle).size(), 5u);  // the left panel's
    t.process.AcquireResources(nullptr);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ProcessDrawTest, ASelectionOfSeveralCellsNumbersThemInTheSelectedStyle) {
    QCFont* font = pictures.fonts.Find("clue");
    t.settings.selectedStyle.font = font;
    t.settings.selectedStyle.colour = 0xFF00FF00;
    t.settings.selectedStyle.hotSpot = 4;
    ASSERT_TRUE(t.process.SelectTo(GEElement::kSquare, 0, 4, false));  // one cell: no number
    EXPECT_TRUE(With(Drawn(), font->texture->handle).empty());
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 2, 0, false));
    ASSERT_TRUE(t.process.SelectTo(GEElement::kSquare, 2, 2, false));
    const std::vector<Quad> quads = Drawn();
    const std::vector<Quad> digits = With(quads, font->texture->handle);
    ASSERT_EQ(digits.size(), 3u);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(digits[i].CentreX(), 512.0f, 2.0f) << i;
        EXPECT_NEAR(digits[i].CentreY(), 324.0f + 30.0f * static_cast<float>(i), 3.0f) << i;
        EXPECT_EQ(digits[i].colour, 0xFF00FF00u) << i;
    }
    // The numbers come after the selection marks.
    EXPECT_EQ(quads[0].texture, pictures.Handle("selection_yes.png"));
    EXPECT_EQ(quads.back().texture, font->texture->handle);
    EXPECT_NE(digits[0].u0, digits[1].u0);
}

TEST_F(ProcessDrawTest, TheSelectionNumbersLeaveTheSharedFontAsTheyFoundIt) {
    QCFont* font = pictures.fonts.Find("clue");
    t.settings.selectedStyle.font = font;
    t.settings.selectedStyle.colour = 0xFF00FF00;
    t.settings.selectedStyle.hotSpot = 4;
    font->colour = 0xFF123456;
    font->alignment = 0;
    ASSERT_TRUE(t.process.BeginSelection(GEElement::kSquare, 2, 0, false));
    ASSERT_TRUE(t.process.SelectTo(GEElement::kSquare, 2, 2, false));
    ASSERT_EQ(With(Drawn(), font->texture->handle).size(), 3u);
    EXPECT_EQ(font->colour, 0xFF123456u);
    EXPECT_EQ(font->alignment, 0);
    // Text drawn in the font afterwards has its own colour again.
    pictures.device->batches.clear();
    ASSERT_EQ(pictures.renderer->BeginFrame(), 1);
    font->DrawFormat(100.0f, 100.0f, u"%i", 7);
    pictures.renderer->EndFrame();
    ASSERT_FALSE(pictures.device->batches.empty());
    EXPECT_EQ(pictures.device->batches.back().vertices.at(0).colour, 0xFF123456u);
}

TEST_F(ProcessDrawTest, AnEffectPlaysOverItsCellUntilItEnds) {
    t.Cell(4, 4)->PlayEffect(*t.settings.FindAnimation("flash"));
    std::vector<Quad> quads = Drawn();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].texture, pictures.Handle("selection_yes.png"));
    ExpectOnCell(quads[0], 4, 4);
    RunOut();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(ProcessDrawTest, EveryHolderTakesOneReferenceAndTheReleaseGivesThemBack) {
    // The settings hold one of each picture (and the "flash" animation one of selection_yes),
    // every cell one of each look, every clue of the ten lines (one run each) and both panels
    // one of the mark.
    EXPECT_EQ(pictures.References("block.png"), 1);
    EXPECT_EQ(pictures.References("selection_yes.png"), 2 + 25);
    EXPECT_EQ(pictures.References("selection_no.png"), 1 + 25);
    EXPECT_EQ(pictures.References("square.png"), 1 + 25);
    EXPECT_EQ(pictures.References("cross.png"), 1 + 25);
    EXPECT_EQ(pictures.References("clue_mark.png"), 2 + 10);
    t.Cell(0, 0)->PlayEffect(*t.settings.FindAnimation("flash"));
    EXPECT_EQ(pictures.References("selection_yes.png"), 2 + 25 + 1);

    t.process.ReleaseResources();
    t.settings.ReleaseResources();
    // Only the effect animations that the effects resource holds for the run are left.
    for (const char* picture : {"block.png", "selection_no.png", "clue_mark.png"})
        EXPECT_EQ(pictures.References(picture), 0) << picture;
    EXPECT_EQ(pictures.References("selection_yes.png"), 1);  // the "flash" animation's
    EXPECT_EQ(pictures.References("square.png"), 1);

    // Acquiring again gives the same counts; a second acquire takes nothing more.
    t.settings.AcquireResources();
    t.process.AcquireResources(nullptr);
    t.process.AcquireResources(nullptr);
    EXPECT_EQ(pictures.References("selection_no.png"), 1 + 25);
    EXPECT_EQ(pictures.References("square.png"), 1 + 25);
    EXPECT_EQ(pictures.References("clue_mark.png"), 2 + 10);

    // Unloading deletes the cells and clues with their references; the panels keep their mark
    // until the release.
    t.process.Clear();
    EXPECT_EQ(pictures.References("selection_no.png"), 1);
    EXPECT_EQ(pictures.References("selection_yes.png"), 2);  // the "flash" copy went with its cell
    EXPECT_EQ(pictures.References("square.png"), 1);
    EXPECT_EQ(pictures.References("clue_mark.png"), 2);
    t.process.ReleaseResources();
    EXPECT_EQ(pictures.References("clue_mark.png"), 0);
}

TEST_F(ProcessDrawTest, ALevelLoadedOverAnotherGivesTheOldPicturesBack) {
    ASSERT_TRUE(t.Load("arrow_5x5.xml"));
    // The settings' pictures were read afresh, unheld; the new cells wait for their looks.
    EXPECT_EQ(pictures.References("selection_no.png"), 0);
    EXPECT_EQ(pictures.References("block.png"), 0);
    EXPECT_EQ(pictures.References("square.png"), 1);
    EXPECT_EQ(pictures.References("clue_mark.png"), 2 + 10);
}
}  // namespace
