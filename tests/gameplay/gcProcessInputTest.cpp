#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/platform/QS_FRAME_TIMER.h"
#include "engine/platform/QCInput.h"
#include "tests/gameplay/gcGameplayTestLevel.h"
#include "tests/support/QCHeadlessEngine.h"
#include "tests/support/QCManualClock.h"
#include "tests/support/QORInputInjection.h"

namespace {
// The road of one request on the real engine: SDL events through the pump to the key and move
// hooks, which hand them to the process as the game controller does (left button "square",
// right button "cross"); the update hook runs the process.
class ProcessInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.Settings().updateCap = 0;
        engine.Settings().drawCap = 0;
        QOR::gFrameTimer->Reset(&QOR::gHooks.frameTime);
        ASSERT_TRUE(t.Load("house_10x10.xml"));
        t.settings.effectSettings.SetFloat("open_delay", 0.1f);
        running = this;
        keyDown.function = [](intptr_t code) -> int32_t {
            if (code == 1 || code == 2) running->t.process.OnPress(code == 1 ? GEElement::kSquare : GEElement::kCross);
            return 0;
        };
        keyUp.function = [](intptr_t code) -> int32_t {
            running->t.process.ApplySelection(code == 2 ? GEElement::kCross : GEElement::kSquare, false);
            return 0;
        };
        mouseMove.function = [](intptr_t) -> int32_t {
            running->t.process.OnMove(GEElement::kSquare);
            return 0;
        };
        QOR::gHooks.onKeyDown = &keyDown;
        QOR::gHooks.onKeyUp = &keyUp;
        QOR::gHooks.onMouseMove = &mouseMove;
        engine.onUpdate = [this] {
            ++frame;
            t.process.Update();
        };
        log.onEntry = [this](const std::string& entry) { timeline.emplace_back(entry, frame); };
    }

    void TearDown() override {
        QOR::gHooks.onKeyDown = QOR::gHooks.onKeyUp = QOR::gHooks.onMouseMove = nullptr;
        running = nullptr;
    }

    // Frames of 25 milliseconds.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            clock.Advance(25);
            engine.StepFrames(1);
        }
    }

    std::pair<int, int> Centre(int32_t column, int32_t row) const {
        const gcElement* cell = t.Cell(column, row);
        return {static_cast<int>(cell->CentreX()), static_cast<int>(cell->CentreY())};
    }

    static inline ProcessInputTest* running = nullptr;
    QCManualClock clock;
    QCHeadlessEngine engine{"process input"};
    TestLevel t;
    EventLog log{t.dispatcher, {12, 13, 14, 15, 18, 19, 20, 21, 22}};
    QS_DELEGATE keyDown, keyUp, mouseMove;
    int frame = 0;
    std::vector<std::pair<std::string, int>> timeline;
};

TEST_F(ProcessInputTest, PressDragAndReleaseOpenTheRunCellByCell) {
    auto [x0, y0] = Centre(3, 4);  // row 4 of the house is "##########"; (0, 4) .. (9, 4)
    QOR::InjectMouseMove(x0, y0);
    Frames(1);
    ASSERT_EQ(QOR::gMouse[0], x0);
    ASSERT_EQ(QOR::gMouse[1], y0);
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT, x0, y0);
    Frames(1);
    for (int32_t column : {4, 5, 6}) {
        auto [x, y] = Centre(column, 4);
        QOR::InjectMouseMove(x, y + 1);
        Frames(1);
    }
    auto [x6, y6] = Centre(6, 4);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT, x6, y6);
    Frames(1);
    const int released = frame;
    std::vector<std::string> selection;
    for (const auto& [entry, at] : timeline) selection.push_back(entry);
    EXPECT_EQ(selection, (std::vector<std::string>{"14 3,4 square", "15 3,4 square", "12 3,4 square", "13 3,4 square",
                                                    "14 4,4 square", "15 4,4 square", "14 5,4 square", "15 5,4 square",
                                                    "14 6,4 square", "15 6,4 square"}));
    EXPECT_TRUE(t.process.lists[gcProcess::kSelected].empty());
    ASSERT_EQ(t.process.history.Size(), 1u);
    timeline.clear();
    Frames(30);
    ASSERT_EQ(timeline.size(), 5u);
    const std::vector<std::string> expected = {"18 3,4", "18 4,4", "18 5,4", "18 6,4", "20 [3,4 4,4 5,4 6,4]"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(timeline[i].first, expected[i]);
    // The first cell opens in the second update after the release; then one every "open_delay"
    // (four frames of 25 ms, give or take the last bit of a float).
    EXPECT_EQ(timeline[0].second, released + 2);
    for (size_t i = 1; i < 4; ++i) {
        const int gap = timeline[i].second - timeline[i - 1].second;
        EXPECT_GE(gap, 3) << i;
        EXPECT_LE(gap, 5) << i;
    }
    EXPECT_EQ(timeline[4].second, timeline[3].second);  // the end of the move in the same update
    for (int32_t column = 3; column <= 6; ++column) EXPECT_EQ(t.Cell(column, 4)->opened, 1);
    EXPECT_EQ(t.Cell(7, 4)->opened, 0);
    timeline.clear();
    EXPECT_EQ(t.process.ExecuteCommand({"undo"}), 1);
    ASSERT_EQ(timeline.size(), 1u);
    EXPECT_EQ(timeline[0].first, "22 [3,4 4,4 5,4 6,4]");
    for (int32_t column = 3; column <= 6; ++column) EXPECT_EQ(t.Cell(column, 4)->opened, 0);
}

TEST_F(ProcessInputTest, WrongCellsOfARightButtonRunAreWrong) {
    // Column 0 of the house from the top: ". . . . # . . . . ." ; the cross tool is right on
    // every cell but (0, 4).
    auto [x0, y0] = Centre(0, 2);
    QOR::InjectMouseMove(x0, y0);
    QOR::InjectMouseButtonDown(SDL_BUTTON_RIGHT, x0, y0);
    Frames(1);
    auto [x1, y1] = Centre(0, 5);
    QOR::InjectMouseMove(x1, y1);
    QOR::InjectMouseButtonUp(SDL_BUTTON_RIGHT, x1, y1);
    Frames(1);
    timeline.clear();
    Frames(30);
    std::vector<std::string> entries;
    for (const auto& [entry, at] : timeline) entries.push_back(entry);
    EXPECT_EQ(entries, (std::vector<std::string>{"18 0,2", "18 0,3", "19 0,4", "18 0,5", "21 [0,2 0,3 0,4 0,5]"}));
}
}  // namespace
