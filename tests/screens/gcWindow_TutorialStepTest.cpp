// The tutorial's step window on fixture steps laid over the shipped tutorial levels: demanded
// cells, actions, buttons, the error flash, the messages and their order, restarts, queued steps,
// and a step that has been replaced hearing nothing more.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QS_VERTEX.h"
#include "engine/gui/QCWindow.h"
#include "engine/gui/QCWindowManager.h"
#include "engine/gui/QC_GUI_IMAGE.h"
#include "game/app/gcCore.h"
#include "game/app/gcGame.h"
#include "game/app/gcPlayer.h"
#include "game/app/gcTutorialManager.h"
#include "game/gameplay/gcElement.h"
#include "game/gameplay/gcGameEvents.h"
#include "game/screens/gcWindow_TutorialStep.h"
#include "tests/screens/gcPlayDriver.h"

namespace fs = std::filesystem;

namespace {
const fs::path kFixtures = fs::path(QOR_FIXTURES_DIR) / "screens" / "tutorial";

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class gcWindow_TutorialStepTest : public testing::Test {
protected:
    // The files are swapped before StartWithPlayer, because the tutorial manager makes its steps
    // from them while the game starts.
    void SetUp() override {
        // Lessons 01 to 03 get the fixture steps instead of the shipped ones.
        for (const char* stem : {"01", "02", "03"}) {
            const std::string folder = std::string("tutorial1/tutorial/") + stem;
            // The shipped files are removed first, since one whose name no fixture shares would
            // otherwise stay in the folder and add a step to the lesson.
            for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(QOR_RESOURCES_DIR) / folder))
                driver.session.RemoveResource(folder + "/" + entry.path().filename().string());
            for (const fs::directory_entry& entry : fs::directory_iterator(kFixtures / stem))
                driver.session.WriteResource(folder + "/" + entry.path().filename().string(), ReadText(entry.path()));
        }
        ASSERT_TRUE(driver.StartWithPlayer());
        driver.FindOpen("Title")->Close(true);
        ASSERT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Title") && !driver.IsOpen("Title_Top"); }));
    }
    // Returns once the lesson's current step is on screen. Step() is tested first because it is
    // null as long as the tutorial has no current window.
    void StartLesson(const char* name) {
        ASSERT_TRUE(driver.Game().StartLevel(name));
        ASSERT_TRUE(driver.FramesUntil([&] { return Step() && driver.IsShown(Step()->name); }, 30));
    }
    gcTutorialManager& Tutorial() { return gcTutorialManager::Get(); }
    gcWindow_TutorialStep* Step() { return dynamic_cast<gcWindow_TutorialStep*>(Tutorial().CurrentWindow()); }
    // Finds a step's window whether or not it is the current one. The cast to a reference throws
    // std::bad_cast for a window of another type, where Step() would give null.
    gcWindow_TutorialStep& Window(const char* name) { return dynamic_cast<gcWindow_TutorialStep&>(*driver.FindLoaded(name)); }
    // The fixture steps' messages set this limit, so its value tells which message went out last:
    // in fx_a1, 7 at the start, 9 after the delay and 3 at the end.
    int32_t HintLimit() { return driver.Game().Gameplay().current.hintLimit; }
    int32_t Coins() { return driver.Player()->statistics.GetInt("money"); }
    bool Opened(int32_t column, int32_t row) { return driver.Game().Gameplay().process.FindCell(column, row)->opened != 0; }
    // The colour of one corner stands for the whole picture. The top byte is the alpha, so
    // 0x00FFFFFF is white and fully transparent.
    uint32_t FlashColour(const gcWindow_TutorialStep& step) { return step.errorImage->animation->quad[0].colour; }
    // Steps count from 0 within the current lesson. The two frames let the replaced step finish
    // closing, which does not happen within the call itself.
    void ShowStep(int32_t n) {
        Tutorial().ShowStep(Tutorial().CurrentName(), n);
        driver.Frames(2);
    }
    QCEventDispatcher& Events() { return driver.session.Core().dispatcher; }

    gcPlayDriver driver;
};

TEST_F(gcWindow_TutorialStepTest, TheManagerMadeEveryFixtureStepInTheOrderOfItsFiles) {
    const auto& steps = Tutorial().Steps();
    EXPECT_EQ(steps.at("tutorial1.01"), (std::deque<std::string>{"fx_a1", "fx_a2", "fx_a3", "fx_a4", "fx_a5"}));
    // Six steps that each wait for one action, and a seventh for the sixth to lead on to.
    EXPECT_EQ(steps.at("tutorial1.02").size(), 7u);
    EXPECT_EQ(steps.at("tutorial1.04").size(), 2u) << "the shipped lesson";
}

TEST_F(gcWindow_TutorialStepTest, TheDemandedCellsFinishTheStepOnlyOnceAllAreOpen) {
    StartLesson("tutorial1.01");
    gcWindow_TutorialStep& first = Window("fx_a1");
    ASSERT_EQ(Step(), &first);
    // The step demands the cells (1, 2) and (3, 4). Opening the first only takes it off
    // remainingCells; the step is finished when the list runs empty.
    driver.ClickCell(1, 2, SDL_BUTTON_LEFT);
    driver.Frames(3);
    EXPECT_EQ(Step(), &first);
    ASSERT_EQ(first.remainingCells.size(), 1u);
    EXPECT_EQ(first.remainingCells[0].x, 3);
    EXPECT_EQ(first.remainingCells[0].y, 4);
    driver.ClickCell(3, 4, SDL_BUTTON_LEFT);
    driver.Frames(3);
    EXPECT_EQ(Step(), &Window("fx_a2"));
    EXPECT_EQ(Tutorial().CurrentIndex(), 1);
    EXPECT_FALSE(first.open);
}

TEST_F(gcWindow_TutorialStepTest, MessagesGoOutAtTheOpeningAfterTheirDelayAndAtTheClose) {
    // Taken before the lesson starts, because the opening itself already gives a coin.
    const int32_t coins = Coins();
    StartLesson("tutorial1.01");
    EXPECT_EQ(HintLimit(), 7) << "at once";
    EXPECT_EQ(Coins(), coins + 1);
    // 0.4 s stays short of the half-second delay, and the further 0.2 s passes it.
    driver.Wait(0.4f);
    EXPECT_EQ(HintLimit(), 7);
    driver.Wait(0.2f);
    EXPECT_EQ(HintLimit(), 9) << "half a second after the opening";
    ShowStep(1);
    EXPECT_EQ(HintLimit(), 3) << "the end message as the step closes";
}

TEST_F(gcWindow_TutorialStepTest, ARestartSendsTheEndThenTheStartMessagesAndAsksForEveryCellAgain) {
    StartLesson("tutorial1.01");
    gcWindow_TutorialStep& first = Window("fx_a1");
    // Waits until the delayed message has set the limit to 9, so that the 7 read after the restart
    // can come only from a start message sent again.
    driver.Wait(0.6f);
    driver.ClickCell(1, 2, SDL_BUTTON_LEFT);
    driver.Frames(3);
    // The level starts again: its cells close, and the step shown is step 0 again.
    driver.Game().ExecuteCommand("gameplay::restart");
    driver.Frames(2);
    EXPECT_EQ(Step(), &first);
    EXPECT_TRUE(first.open) << "restarted in place, not closed";
    EXPECT_EQ(HintLimit(), 7) << "the end message (3), then the start message (7)";
    EXPECT_FALSE(Opened(1, 2));
    EXPECT_EQ(first.remainingCells.size(), 2u);
    driver.Wait(0.6f);
    EXPECT_EQ(HintLimit(), 9) << "the delayed message again";
    // The cells are clicked in the opposite order this time: with (1, 2) closed again by the
    // restart, (3, 4) alone must not finish the step.
    driver.ClickCell(3, 4, SDL_BUTTON_LEFT);
    driver.Frames(3);
    EXPECT_EQ(Step(), &first) << "the cell opened before the restart counts no more";
    driver.ClickCell(1, 2, SDL_BUTTON_LEFT);
    driver.Frames(3);
    EXPECT_EQ(Step(), &Window("fx_a2"));
}

TEST_F(gcWindow_TutorialStepTest, AWrongMoveIsTakenBackAndTheErrorPictureFlashesOutAndBack) {
    StartLesson("tutorial1.01");
    gcWindow_TutorialStep& first = Window("fx_a1");
    ASSERT_NE(first.errorImage, nullptr);
    EXPECT_FALSE(first.errorImage->visible);
    struct Case {
        int32_t column, row;
        uint8_t button;
    };
    // An empty cell filled, a cell of the picture crossed out.
    for (const Case& c : {Case{4, 0, SDL_BUTTON_LEFT}, Case{0, 0, SDL_BUTTON_RIGHT}}) {
        SCOPED_TRACE(std::to_string(c.column) + " " + std::to_string(c.row));
        driver.ClickCell(c.column, c.row, c.button);
        driver.Frames(2);
        EXPECT_FALSE(Opened(c.column, c.row)) << "taken back";
        EXPECT_TRUE(first.errorImage->visible);
        // Two frames after the move the flash is under way, so the alpha only has to be clearly
        // above zero, not at its peak.
        EXPECT_GT(FlashColour(first) >> 24, 0x10u) << "the picture shows";
        driver.Wait(0.4f);
        EXPECT_EQ(FlashColour(first), 0x00FFFFFFu) << "and fades back to the start colour";
        EXPECT_TRUE(first.errorImage->visible) << "it stays visible";
        EXPECT_EQ(Step(), &first);
        // A wrong move leaves the demanded cells as they were, so the step can still be finished
        // in the usual way.
        EXPECT_EQ(first.remainingCells.size(), 2u);
    }
}

TEST_F(gcWindow_TutorialStepTest, AStepWaitingForTheHintTakesBackEveryMoveAndGoesOnWhenTheHintArrives) {
    StartLesson("tutorial1.01");
    ShowStep(1);
    gcWindow_TutorialStep& hint = Window("fx_a2");
    ASSERT_EQ(Step(), &hint);
    driver.ClickCell(0, 4, SDL_BUTTON_LEFT);
    driver.Frames(2);
    EXPECT_FALSE(Opened(0, 4)) << "even a right move is taken back";
    EXPECT_TRUE(hint.errorImage->visible);
    // The hint's position is used directly as the point to press. The step does not go on at the
    // press but when the hint arrives, hence the wait of up to 200 frames.
    const QOR::Vector3& at = driver.Game().Gameplay().controls.Hint().transform.position;
    driver.Press(static_cast<int>(at.x), static_cast<int>(at.y), SDL_BUTTON_LEFT);
    ASSERT_TRUE(driver.FramesUntil([&] { return Step() != &hint; }, 200));
    EXPECT_EQ(Tutorial().CurrentIndex(), 2);
}

TEST_F(gcWindow_TutorialStepTest, AQueuedStepOpensOnceTheWindowsQueuedBeforeItHaveClosed) {
    StartLesson("tutorial1.01");
    QCWindowManager& windows = driver.session.Core().windows;
    // The confirm window must be queued before the step is shown, or the step would be first in
    // line and open at once.
    windows.Enqueue("confirm_pack_is_close");
    ShowStep(2);
    gcWindow_TutorialStep& queued = Window("fx_a3");
    // The manager already counts the queued step as current while its window is still closed, so
    // Step() alone does not tell that a step is on screen.
    EXPECT_EQ(Step(), &queued);
    EXPECT_FALSE(queued.open);
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.IsShown("confirm_pack_is_close"); }));
    EXPECT_FALSE(queued.open);
    driver.ClickControl("confirm_pack_is_close", 3);
    EXPECT_TRUE(driver.FramesUntil([&] { return driver.IsShown("fx_a3"); }, 60));
    driver.ClickControl("fx_a3", 1);
    driver.Frames(2);
    EXPECT_EQ(Tutorial().CurrentIndex(), 3);
}

TEST_F(gcWindow_TutorialStepTest, TheLevelsEndFinishesTheStepAndAnErrorIdOfNoImageStillTakesTheMoveBack) {
    StartLesson("tutorial1.01");
    ShowStep(3);
    gcWindow_TutorialStep& end = Window("fx_a4");
    // The fixture names an error image that its gui does not have, which leaves the pointer null.
    // The move must be taken back all the same, with nothing to flash.
    EXPECT_EQ(end.errorImage, nullptr);
    driver.ClickCell(4, 0, SDL_BUTTON_LEFT);
    driver.Frames(2);
    EXPECT_FALSE(Opened(4, 0));
    driver.SolveLevel("tutorial1/01.xml");
    ASSERT_TRUE(driver.FramesUntil([&] { return Step() != &end; }, 600));
    EXPECT_EQ(Step(), &Window("fx_a5"));
}

TEST_F(gcWindow_TutorialStepTest, TheStartButtonFadesIntoTheFirstPuzzleAndLeavesTheTutorial) {
    StartLesson("tutorial1.01");
    ShowStep(4);
    driver.ClickControl("fx_a5", 2);
    EXPECT_TRUE(driver.FramesUntil([&] { return driver.IsOpen("Fade_Transition"); }, 5));
    ASSERT_TRUE(driver.FramesUntil([&] { return driver.Game().Gameplay().levelName == "pack1 01.xml"; }, 100));
    EXPECT_TRUE(Tutorial().CurrentName().empty());
    EXPECT_EQ(Tutorial().CurrentWindow(), nullptr);
    EXPECT_TRUE(driver.FramesUntil([&] { return !driver.IsOpen("Fade_Transition") && !driver.IsOpen("fx_a5"); }, 100));
    // The fade window stays loaded after use, so a callback left in onOpened would still be set
    // the next time it opens.
    EXPECT_EQ(driver.FindLoaded("Fade_Transition")->onOpened.function, nullptr);
}

TEST_F(gcWindow_TutorialStepTest, EachActionFinishesItsStepAndNoOtherEventDoes) {
    StartLesson("tutorial1.02");
    struct Case {
        int32_t event;
        const char* text;  // for the buy event
    };
    // The order matters: cases[i] is the action that step i of the lesson waits for.
    const Case cases[] = {{GEEvent::kSelectionReset, nullptr}, {GEEvent::kHintArrived, nullptr},
                          {GEEvent::kShopOpening, nullptr},    {GEEvent::kShopClosed, nullptr},
                          {GEEvent::kBought, "refill_hint"},  {GEEvent::kFinishWindowShown, nullptr}};
    // A case with a text goes out through DispatchString and its event number is not used; the
    // others go out by number.
    auto deliver = [&](const Case& c) {
        if (c.text)
            Events().DispatchString(c.text);
        else
            Events().Dispatch(c.event);
        driver.Frames(2);
    };
    // At each step the five other actions come first and must leave the index alone, then its own
    // must raise it by one. At i = 4, for example, the numbered events and "life" change nothing,
    // and "refill_hint" leads to step 5.
    for (int32_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(Step()->name);
        ASSERT_EQ(Tutorial().CurrentIndex(), i);
        for (int32_t j = 0; j < 6; ++j)
            if (j != i) deliver(cases[j]);
        // A purchase that no step of the lesson waits for. At the buying step it shows that the
        // text is compared, not just the fact that something was bought.
        Events().DispatchString("life");
        driver.Frames(2);
        EXPECT_EQ(Tutorial().CurrentIndex(), i) << "another step's action";
        deliver(cases[i]);
        EXPECT_EQ(Tutorial().CurrentIndex(), i + 1);
    }
}

TEST_F(gcWindow_TutorialStepTest, AStepThatWasReplacedHearsNothingMoreEvenInTheFrameItCloses) {
    StartLesson("tutorial1.01");
    gcWindow_TutorialStep& first = Window("fx_a1");
    // Step 1 replaces it; it has begun to close, and its close ends at the next update.
    Tutorial().ShowStep("tutorial1.01", 1);
    // The manager is called directly because the fixture's ShowStep would run two frames and end
    // the close. This check makes sure that the old window is still open when the events arrive.
    ASSERT_TRUE(first.open);
    // Both demanded cells go into one move, which would finish the old step at once if it were
    // still listening.
    gcCells both{driver.Game().Gameplay().process.FindCell(1, 2), driver.Game().Gameplay().process.FindCell(3, 4)};
    gcDispatchCells(Events(), GEEvent::kMoveEndedRight, &both);
    gcDispatchCells(Events(), GEEvent::kMoveEndedWrong, &both);
    EXPECT_EQ(Tutorial().CurrentIndex(), 1) << "the old step would have shown the step after the new one";
    EXPECT_FALSE(first.errorImage->visible) << "nor flashed";
    driver.Frames(2);
    EXPECT_EQ(Step(), &Window("fx_a2"));
}

TEST_F(gcWindow_TutorialStepTest, TheDelayedStartMessagesOfAClosedStepAreDropped) {
    StartLesson("tutorial1.01");
    // The step is replaced 0.2 s in, while its half-second message is still waiting. The full
    // second after that is more than enough for it to show up if it had been kept.
    driver.Wait(0.2f);
    ShowStep(1);
    EXPECT_EQ(HintLimit(), 3);
    driver.Wait(1.0f);
    EXPECT_EQ(HintLimit(), 3) << "its delayed message never went out";
    // Shown again, it sends its own messages only: the delayed one half a second later.
    ShowStep(0);
    EXPECT_EQ(HintLimit(), 7);
    // 0.36 s is longer than the 0.3 s or so that the first showing had left of its delay, but
    // shorter than the new half second. A leftover would therefore show here as a 9, while the
    // step's own message comes within the next 0.2 s.
    driver.Wait(0.36f);
    EXPECT_EQ(HintLimit(), 7) << "the message left over from the first showing would have gone out now";
    driver.Wait(0.2f);
    EXPECT_EQ(HintLimit(), 9);
}
}  // namespace
