// The shipped tutorial played through the real input path, from the sidebar's tutorial button to
// the start of the first real puzzle, a lesson a test: every step window of every lesson appears
// and is answered as it asks (its button, the cells it lights up, the hint, the rest of the
// picture), a wrong move is flashed and taken back, and each lesson ends in "Tutorial_Finish" but
// the last, which starts the first puzzle.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/QCGuiContainer.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcTutorialManager.h"
#include "game/gameplay/gcElement.h"
#include "game/screens/gcWindow_TutorialStep.h"
#include "tests/screens/gcPlayDriver.h"

namespace {
class gcTutorialPlay : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.StartWithPlayer()); }

    gcTutorialManager& Tutorial() { return gcTutorialManager::Get(); }
    gcWindow_TutorialStep* Step() { return dynamic_cast<gcWindow_TutorialStep*>(Tutorial().CurrentWindow()); }
    bool Opened(int32_t column, int32_t row) {
        const gcElement* cell = driver.Game().Gameplay().process.FindCell(column, row);
        return cell && cell->opened;
    }
    bool Filled(const std::string& level, int32_t column, int32_t row) {
        const auto filled = gcPlayDriver::Cells(level, true);
        return std::find(filled.begin(), filled.end(), std::pair{column, row}) != filled.end();
    }
    // Waits for the step after the one shown; false when none comes.
    bool NextStepShown(const gcWindow_TutorialStep* before) {
        return driver.FramesUntil([&] { return Step() != before && Step() && driver.IsShown(Step()->name); }, 150);
    }
    QCPack& Lessons() { return *driver.session.Core().packs.FindPack("tutorial1", QCPackManager::kTutorialGroup); }
    void PlayLesson(size_t lesson);
    void PressHint() {
        const QOR::Vector3& at = driver.Game().Gameplay().controls.Hint().transform.position;
        driver.Press(static_cast<int>(at.x), static_cast<int>(at.y), SDL_BUTTON_LEFT);
    }

    gcPlayDriver driver;
};

// Plays the lesson's steps as each asks; a wrong move is made in the first step that asks for cells.
void gcTutorialPlay::PlayLesson(size_t lesson) {
    const std::string stem = "0" + std::to_string(lesson + 1);
    const std::string file = "tutorial1/" + stem + ".xml";
    ASSERT_TRUE(driver.FramesUntil([&] { return Step() && driver.IsShown(Step()->name); }, 200));
    const size_t stepCount = Tutorial().Steps().at("tutorial1." + stem).size();
    bool flashed = false;
    for (size_t n = 0; n < stepCount; ++n) {
        gcWindow_TutorialStep* step = Step();
        ASSERT_NE(step, nullptr);
        SCOPED_TRACE(step->name);
        ASSERT_EQ(Tutorial().CurrentIndex(), static_cast<int32_t>(n));
        // A trophy the last step earned (the first hint) pauses the level until it is closed.
        ASSERT_TRUE(driver.FramesPastTrophiesUntil(
            [&] { return driver.IsShown(step->name) && !driver.IsOpen("Fade_Transition") && !driver.IsOpen("Trophy_Get"); }));
        const bool last = n + 1 == stepCount;
        if (!step->requiredCells.empty()) {
            if (!flashed) {
                // A wrong move while the step waits, a cross on a cell of the picture: taken back,
                // and the board flashes.
                const QOR::IntPair cell = step->remainingCells.front();
                ASSERT_TRUE(Filled(file, cell.x, cell.y));
                driver.ClickCell(cell.x, cell.y, SDL_BUTTON_RIGHT);
                driver.Frames(8);
                EXPECT_FALSE(Opened(cell.x, cell.y)) << "the move is undone";
                ASSERT_NE(step->errorImage, nullptr);
                EXPECT_TRUE(step->errorImage->visible);
                if (lesson == 0) {
                    driver.Snapshot("tutorial_error_flash");
                    EXPECT_GT(driver.CountNear(450, 440, 575, 565, 0xFFF2B6A6, 24), 4000) << "the board flashes";
                }
                EXPECT_EQ(Step(), step) << "a wrong move does not finish the step";
                flashed = true;
                driver.Frames(20);
                if (lesson == 0) {
                    driver.Snapshot("tutorial_step");
                    EXPECT_GT(driver.CountNear(200, 110, 824, 234, 0xFFFBF8F3, 6), 50000) << "the panel above the board";
                    EXPECT_GT(driver.CountNear(300, 140, 724, 200, 0xFF2F3A4A, 60), 300) << "its text";
                }
            }
            const std::vector<QOR::IntPair> cells = step->remainingCells;
            for (const QOR::IntPair& cell : cells) {
                EXPECT_EQ(Step(), step) << "the step waits for all its cells";
                driver.ClickCell(cell.x, cell.y, Filled(file, cell.x, cell.y) ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT);
                driver.Frames(3);
            }
        } else if (step->HasAction("use_hint")) {
            PressHint();
        } else if (step->HasAction("level_did_complete")) {
            driver.SolveLevel(file);
            if (!last) {
                ASSERT_TRUE(driver.FramesPastTrophiesUntil([&] { return Step() != step; })) << "the finish comes";
            }
        } else if (step->settings.Find("button_next")) {
            driver.ClickControl(step->name, step->settings.GetInt("button_next"));
        } else if (step->settings.Find("button_start_game")) {
            driver.MoveTo(1010, 760);
            driver.Snapshot("tutorial_start_game");
            driver.ClickControl(step->name, step->settings.GetInt("button_start_game"));
        } else {
            FAIL() << "a step that waits for nothing the test knows";
        }
        if (!last) {
            ASSERT_TRUE(NextStepShown(step)) << "the next step comes";
        }
    }
    EXPECT_EQ(flashed, lesson + 1 < Lessons().levels.LevelCount()) << "each lesson but the last asks for cells";
}

class gcTutorialLesson : public gcTutorialPlay, public testing::WithParamInterface<size_t> {};

TEST_P(gcTutorialLesson, PlaysFromItsFirstStepToItsEnd) {
    const size_t lesson = GetParam();
    QCPack& lessons = Lessons();
    // The way a player takes: the sidebar's tutorial button, the lessons' pack, the lesson.
    driver.ClickControl("Title", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Sidebar") && !driver.IsOpen("Fade_Transition"); }));
    driver.ClickControl("Sidebar", 8);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Tutorial") && !driver.IsOpen("Fade_Transition"); }));
    if (lesson == 0) driver.Snapshot("tutorial_packs");
    driver.ClickItem(lessons);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Tutorial"); }));
    driver.ClickItem(*lessons.levels.LevelAt(lesson));
    PlayLesson(lesson);
    if (lesson + 1 == lessons.levels.LevelCount()) {
        // The last lesson's start button fades into the first level of the first pack.
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.Game().Gameplay().levelName == "pack1 01.xml"; }, 200));
        EXPECT_TRUE(Tutorial().CurrentName().empty());
        EXPECT_EQ(Tutorial().CurrentWindow(), nullptr);
        return;
    }
    // The last step closes and the lesson's finish window comes out of the queue.
    ASSERT_TRUE(driver.FramesPastTrophiesUntil([&] { return driver.IsShown("Tutorial_Finish"); }));
    EXPECT_EQ(Tutorial().CurrentWindow() ? Tutorial().CurrentWindow()->open : 0, 0);
    EXPECT_EQ(lessons.levels.LevelAt(lesson)->properties.GetInt("stars"), 3) << "no mistake counted";
    if (lesson != 0) return;
    driver.Wait(2.0f);
    driver.Snapshot("tutorial_finish");
    driver.ClickControl("Tutorial_Finish", 1);
    ASSERT_TRUE(driver.FramesUntil([&] { return Tutorial().CurrentName() == "tutorial1.02"; }, 100)) << "the next lesson";
}

INSTANTIATE_TEST_SUITE_P(Lessons, gcTutorialLesson, testing::Values(0u, 1u, 2u, 3u));
}  // namespace
