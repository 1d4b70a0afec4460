/*
 * Checks how queued SDL events change the input state and raise hooks when the pump runs. Each
 * test injects events, which wait in the queue until Step or PumpMessages handles them, and then
 * compares the state with the hook calls the fixture recorded in calls. Buttons, motion, focus,
 * closing and a missing input state are covered.
 */
#include "engine/platform/QORMessagePump.h"

#include <gtest/gtest.h>

#include "tests/support/QORInputTestFixture.h"

namespace {
struct ButtonCase {
    const char* name;
    Uint8 button;
    // Index into input.keys and the value both hooks receive; it is not SDL's button number.
    int32_t code;
};

std::ostream& operator<<(std::ostream& out, const ButtonCase& c) { return out << c.name; }

class MouseButtonTest : public InputTest, public ::testing::WithParamInterface<ButtonCase> {};

// The button events carry 300, 200 while the pointer was last moved to 10, 20. The position has to
// stay at 10, 20, because only motion events may change it.
TEST_P(MouseButtonTest, PressAndReleaseCountRaiseHooksAndLeaveThePosition) {
    const ButtonCase c = GetParam();
    QOR::InjectMouseMove(10, 20);
    Step();
    // Drops the onMouseMove call of the first step, so that the final comparison sees the button
    // hooks alone.
    calls.clear();
    QOR::InjectMouseButtonDown(c.button, 300, 200);
    Step();
    EXPECT_EQ(input.keys[c.code], QCInput::kPressed);
    EXPECT_EQ(input.lastKey, c.code);
    EXPECT_EQ(input.text[0], 0);
    EXPECT_EQ(input.mouse[0], 10);
    EXPECT_EQ(input.mouse[1], 20);
    QOR::InjectMouseButtonUp(c.button, 300, 200);
    Step();
    EXPECT_EQ(input.keys[c.code], QCInput::kReleased);
    EXPECT_EQ(input.lastKey, 0);
    EXPECT_EQ(input.mouse[0], 10);
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onKeyDown", c.code}, {"onKeyUp", c.code}}));
}

INSTANTIATE_TEST_SUITE_P(Buttons, MouseButtonTest,
                         ::testing::Values(ButtonCase{"left", SDL_BUTTON_LEFT, 1}, ButtonCase{"right", SDL_BUTTON_RIGHT, 2},
                                           ButtonCase{"middle", SDL_BUTTON_MIDDLE, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

using PumpTest = InputTest;

// These buttons map to code 0, and the pump must drop them rather than raise hooks with 0.
TEST_F(PumpTest, ExtraButtonsAreNotInput) {
    QOR::InjectMouseButtonDown(SDL_BUTTON_X1);
    QOR::InjectMouseButtonUp(SDL_BUTTON_X2);
    Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(input.lastKey, 0);
}

// Everything is handled in one step, so the state shows the end result. Button 1 went down and up
// and ends released, the last key is the last press (4), and the x typed earlier survives the
// button press after it. The letter's code is 'X' although its text is "x".
TEST_F(PumpTest, HooksFollowTheQueueOrder) {
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT);
    QOR::InjectMouseMove(5, 6);
    QOR::InjectMouseButtonDown(SDL_BUTTON_RIGHT);
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT);
    QOR::InjectKeyDown(SDL_SCANCODE_X);
    QOR::InjectMouseButtonDown(SDL_BUTTON_MIDDLE);
    Step();
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onKeyDown", 1},
                                            {"onMouseMove", 0},
                                            {"onKeyDown", 2},
                                            {"onKeyUp", 1},
                                            {"onKeyDown", 'X'},
                                            {"onKeyDown", 4}}));
    EXPECT_EQ(input.lastKey, 4);
    EXPECT_EQ(input.keys[1], QCInput::kReleased);
    EXPECT_EQ(input.keys[2], QCInput::kPressed);
    EXPECT_EQ(Text(), u"x");
}

TEST_F(PumpTest, KeyHookWithRecordUserDataStillGetsTheCode) {
    QS_DELEGATE withData;
    withData.userData = 99;
    withData.function = [](intptr_t v) { return Record("onKeyDown", v); };
    // The hook table takes the delegate's address, so the local object has to stay alive while
    // Step runs.
    QOR::gHooks.onKeyDown = &withData;
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT);
    Step();
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onKeyDown", 1}}));
}

// The previous position is that of the preceding motion event, not of the preceding step: both
// moves are handled in one step, and 100, 50 is kept from the first. The hook's argument is 0, so
// a handler has to read the position from the state.
TEST_F(PumpTest, MouseMoveKeepsThePreviousPosition) {
    QOR::InjectMouseMove(100, 50);
    QOR::InjectMouseMove(130, 70);
    Step();
    EXPECT_EQ(input.mouse[0], 130);
    EXPECT_EQ(input.mouse[1], 70);
    EXPECT_EQ(input.previousMouseX, 100);
    EXPECT_EQ(input.previousMouseY, 50);
    EXPECT_EQ(QOR::gMouse[0], 130);
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onMouseMove", 0}, {"onMouseMove", 0}}));
}

// Traced through the seven events, the first gain activates, the repeated gain and the minimising
// do nothing, the first loss deactivates, the next two do nothing, and the last gain activates
// again.
TEST_F(PumpTest, FocusHooksOncePerChangeAndNoneForMinimising) {
    QOR::InjectFocusGained();
    QOR::InjectFocusGained();
    QOR::InjectMinimized();
    QOR::InjectFocusLost();
    QOR::InjectFocusLost();
    QOR::InjectMinimized();
    QOR::InjectFocusGained();
    Step();
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onActivate", 0}, {"onDeactivate", 0}, {"onActivate", 0}}));
    EXPECT_TRUE(window->hasFocus);
}

TEST_F(PumpTest, CloseRaisesTheHookAndKeepsTheWindow) {
    const Uint32 id = SDL_GetWindowID(window->sdlWindow);
    QOR::InjectWindowClose();
    Step();
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onClose", 0}}));
    // A second step shows that the request is raised once and not repeated.
    Step();
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_NE(window->sdlWindow, nullptr);
    // A destroyed window would leave a stale pointer that is still not null, so the id is looked
    // up in SDL as well.
    EXPECT_EQ(SDL_GetWindowFromID(id), window->sdlWindow);
    EXPECT_TRUE(SDL_GetWindowFlags(window->sdlWindow) & SDL_WINDOW_SHOWN);
}

TEST_F(PumpTest, QuitRequestRaisesTheCloseHook) {
    QOR::InjectQuit();
    Step();
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onClose", 0}}));
    EXPECT_NE(window->sdlWindow, nullptr);
}

// The key and the motion are queued ahead of the close event, so the pump has to get past them
// without touching the null input state and still raise the close hook.
TEST_F(PumpTest, WithoutInputStateOnlyWindowEventsAreHandled) {
    QOR::gInput = nullptr;
    QOR::InjectKeyDown(SDL_SCANCODE_A);
    QOR::InjectMouseMove(3, 4);
    QOR::InjectWindowClose();
    QOR::PumpMessages();
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onClose", 0}}));
}
}  // namespace
