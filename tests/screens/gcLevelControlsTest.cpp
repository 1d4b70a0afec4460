// The on-screen controls across the end of a level on the real game: a hint pressed just before
// the level menu restarts or leaves the level never fires in the level that follows, and each
// control starts that level as it starts the first.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/gui/QCWindow_Confirm.h"
#include "engine/services/QCLevel.h"
#include "engine/services/QCPack.h"
#include "engine/services/QCPackManager.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/gameplay/gcControl_ButtonHint.h"
#include "game/gameplay/gcControl_ButtonResetSelection.h"
#include "game/gameplay/gcElement.h"
#include "tests/screens/gcPlayDriver.h"
#include "tests/support/QORInputInjection.h"

namespace {
constexpr int kHintX = 930, kHintY = 330;      // the hint button, shown
constexpr int kPauseX = 930, kPauseY = 600;    // the pause button
constexpr int kEraserX = 930, kEraserY = 420;  // the button that throws a selection away

int Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
}

enum class Way { kPauseButton, kFocusLoss };
enum class Answer { kRestart, kLeave };

struct Case {
    const char* name;
    Way way;
    Answer answer;
};

class gcLevelControls : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(driver.StartWithPlayer()); }

    gcGameplay& Gameplay() { return driver.Game().Gameplay(); }
    QCPack& Pack1() { return *driver.session.Core().packs.FindPack("pack1", QCPackManager::kOrdinaryGroup); }

    // Level 1 of the first pack from its tile on the levels screen, past the start card.
    void PlayFirstLevelFromItsTile() {
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Levels") && !driver.IsOpen("Fade_Transition"); }));
        driver.ClickItem(*Pack1().levels.LevelAt(0));
        ASSERT_TRUE(driver.FramesUntil([&] { return Gameplay().loaded != 0; }, 200));
        PassTheStartCards();
    }
    void PassTheStartCards() {
        driver.DeclineTheTutorial();
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Start"); }));
        driver.ClickControl("GP_Start", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Start") && !Gameplay().paused; }));
    }
    int OpenedCells() {
        int opened = 0;
        for (const gcElement* cell : Gameplay().process.lists[gcProcess::kAll]) opened += cell->opened;
        return opened;
    }
    void OpenTheMenu(Way way) {
        if (way == Way::kPauseButton) {
            driver.Click(kPauseX, kPauseY);
        } else {
            QOR::InjectFocusLost();
            driver.Frames();
            QOR::InjectFocusGained();
        }
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("GP_Menu"); }));
    }
    void Answer(Answer answer) {
        const bool restart = answer == Answer::kRestart;
        const char* question = restart ? "Confirm_Restart_Level" : "Confirm_Close_Lvl";
        driver.ClickControl("GP_Menu", restart ? 2 : 3);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown(question); }));
        driver.ClickControl(question, QCWindow_Confirm::kYes);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("GP_Menu"); }));
    }

    // From the title: play, the first pack, its first level.
    void PlayFromTheTitle() {
        driver.ClickControl("Title", 1);
        ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("Packs") && !driver.IsOpen("Fade_Transition"); }));
        driver.ClickItem(Pack1());
        PlayFirstLevelFromItsTile();
        QOR::InjectFocusGained();  // the window has the focus to lose
        driver.Frames();
    }
    // The middle of the eraser as the screen shows it, with the pointer over it or away.
    std::vector<uint32_t> EraserPixels(bool pointerOver) {
        if (pointerOver) {
            driver.MoveTo(kEraserX, kEraserY);
            driver.Wait(0.5f);  // its fade, had it one to make
        } else {
            driver.MoveTo(1000, 760);
        }
        driver.Snapshot();
        std::vector<uint32_t> pixels;
        for (int y = 405; y < 435; ++y)
            for (int x = 910; x < 950; ++x) pixels.push_back(driver.Pixel(x, y));
        return pixels;
    }
    int32_t HintsUsedEver() { return driver.Player()->statistics.GetInt("hint_use"); }

    gcPlayDriver driver;
};

class gcLevelControlsPendingHint : public gcLevelControls, public testing::WithParamInterface<Case> {};

TEST_P(gcLevelControlsPendingHint, NeverFiresInTheNextLevel) {
    const Case& c = GetParam();
    PlayFromTheTitle();
    const int32_t hintsAtStart = Gameplay().result.hintsAvailable;
    ASSERT_GT(hintsAtStart, 0);
    ASSERT_EQ(OpenedCells(), 0);

    // The button's slide-out takes "speed" (0.35 s); the menu comes in well before its end.
    const gcControl_ButtonHint& hint = Gameplay().controls.Hint();
    driver.Click(kHintX, kHintY);
    ASSERT_TRUE(hint.blocked) << "the press was taken: the button slides away";
    OpenTheMenu(c.way);
    ASSERT_TRUE(Gameplay().paused);
    ASSERT_EQ(OpenedCells(), 0) << "the menu came before the button had slid away";
    Answer(c.answer);
    if (c.answer == Answer::kLeave) PlayFirstLevelFromItsTile();
    ASSERT_TRUE(Gameplay().loaded);
    ASSERT_FALSE(Gameplay().paused);

    driver.Wait(3.0f);
    EXPECT_EQ(OpenedCells(), 0) << "no cell opened unasked";
    EXPECT_EQ(HintsUsedEver(), 0);
    EXPECT_FALSE(driver.IsOpen("Trophy_Get")) << "no first-hint trophy";
    EXPECT_EQ(Gameplay().result.hintsAvailable, hintsAtStart);
    EXPECT_EQ(Gameplay().result.hintsUsed, 0);
    EXPECT_FALSE(Gameplay().busy);
    driver.Snapshot(std::string("level_after_pending_hint_") + c.name);

    // The button is back at its place and takes a press: one hint, one cell.
    EXPECT_FALSE(hint.blocked);
    EXPECT_FLOAT_EQ(hint.buttonSprite.transform->position.x, hint.shownX);
    EXPECT_FLOAT_EQ(hint.buttonSprite.transform->position.y, hint.shownY);
    driver.Click(kHintX, kHintY);
    EXPECT_TRUE(driver.FramesPastTrophiesUntil([&] { return OpenedCells() == 1 && !Gameplay().busy; }, 200));
    EXPECT_EQ(Gameplay().result.hintsAvailable, hintsAtStart - 1);
    EXPECT_EQ(Gameplay().result.hintsUsed, 1);
    EXPECT_EQ(HintsUsedEver(), 1);
}

INSTANTIATE_TEST_SUITE_P(, gcLevelControlsPendingHint,
                         testing::Values(Case{"restart_by_pause", Way::kPauseButton, Answer::kRestart},
                                         Case{"leave_by_pause", Way::kPauseButton, Answer::kLeave},
                                         Case{"restart_by_focus_loss", Way::kFocusLoss, Answer::kRestart},
                                         Case{"leave_by_focus_loss", Way::kFocusLoss, Answer::kLeave}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A selection held when the focus goes: the restarted level's eraser is idle, not lit for a
// selection that went with the old level.
TEST_F(gcLevelControls, TheEraserOfARestartedLevelIsIdle) {
    PlayFromTheTitle();
    const gcControl_ButtonResetSelection& eraser = Gameplay().controls.ResetSelection();
    const std::vector<uint32_t> idle = EraserPixels(false);
    const std::vector<uint32_t> idleUnderThePointer = EraserPixels(true);
    const auto [x, y] = driver.CellPlace(0, 0);
    driver.MoveTo(x, y);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x, y);
    driver.Wait(0.5f);
    ASSERT_TRUE(eraser.active) << "a selection started";
    ASSERT_GT(Differing(EraserPixels(false), idle), 100) << "lit for the selection";
    OpenTheMenu(Way::kFocusLoss);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x, y);
    driver.Frames();
    Answer(Answer::kRestart);
    driver.Wait(1.0f);
    EXPECT_FALSE(eraser.active);
    EXPECT_FALSE(eraser.focused);
    EXPECT_EQ(eraser.sprite.quad[0].colour, eraser.beginColour);
    EXPECT_EQ(Differing(EraserPixels(false), idle), 0);
    EXPECT_EQ(Differing(EraserPixels(true), idleUnderThePointer), 0) << "no warning colour without a selection";
}
}  // namespace
