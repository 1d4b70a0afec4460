/*
 * Tests the key counters, the last key, the typed text and the published mouse position of the
 * input object. Apart from the two state tests, events are injected into SDL and a step ages the
 * counters and then pumps, so a byte tells a new press from a held key and from a release. The
 * fixture also records the hook calls, which shows events that leave no trace in the counters.
 */
#include "engine/platform/QCInput.h"

#include <gtest/gtest.h>

#include "tests/support/QORInputTestFixture.h"

namespace {
TEST(QCInputState, StartsEmptyAndPublishesTheMouse) {
    QCInput input;
    for (uint8_t key : input.keys) EXPECT_EQ(key, 0);
    EXPECT_EQ(input.text[0], 0);
    EXPECT_EQ(input.lastKey, 0);
    // The global points into this object's own array, so a write to the array is visible through
    // it without any further call.
    EXPECT_EQ(QOR::gMouse, &input.mouse[0]);
    input.mouse[1] = 77;
    EXPECT_EQ(QOR::gMouse[1], 77);
    for (const QS_TOUCH_POINT& touch : input.touches) EXPECT_EQ(touch.identifier, -1);
}

TEST(QCInputState, ForgetsTheMouseWhenDestroyed) {
    { QCInput input; }
    // The destructor clears the global, so that nobody reads the mouse through a pointer into a
    // dead object.
    EXPECT_EQ(QOR::gMouse, nullptr);
}

using CounterTest = InputTest;

TEST_F(CounterTest, HeldButtonCountsToHundredTwentyFiveThenWrapsToTwo) {
    QOR::InjectMouseButtonDown(SDL_BUTTON_LEFT);
    for (int step = 1; step <= 130; ++step) {
        Step();
        // Step 125 gives 125, step 126 gives 2 and step 130 gives 6. The counter skips 1 when it
        // wraps, so a button held for long never looks newly pressed again.
        const int expected = step <= 125 ? step : step - 124;
        ASSERT_EQ(input.keys[1], expected) << "step " << step;
    }
    QOR::InjectMouseButtonUp(SDL_BUTTON_LEFT);
    Step();
    EXPECT_EQ(input.keys[1], QCInput::kReleased);
    Step();
    EXPECT_EQ(input.keys[1], QCInput::kUp);
}

TEST_F(CounterTest, PressAndReleaseInOneStepReadsReleasedThenUp) {
    QOR::InjectKeyDown(SDL_SCANCODE_A);
    QOR::InjectKeyUp(SDL_SCANCODE_A);
    Step();
    // Both events arrive in one pump, so the pressed value is never seen between steps; the hooks,
    // the last key and the text still report the press. All three are gone from the input state or
    // unchanged after the next step.
    EXPECT_EQ(input.keys['A'], QCInput::kReleased);
    EXPECT_EQ(input.lastKey, 'A');
    EXPECT_EQ(Text(), u"a");
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onKeyDown", 'A'}, {"onKeyUp", 'A'}}));
    Step();
    EXPECT_EQ(input.keys['A'], QCInput::kUp);
    EXPECT_EQ(input.lastKey, 0);
    EXPECT_EQ(Text(), u"");
}

TEST_F(CounterTest, ReleaseThenPressInOnePumpReadsUp) {
    QOR::InjectMouseButtonDown(SDL_BUTTON_RIGHT);
    Step();
    Step();
    ASSERT_EQ(input.keys[2], 2);
    QOR::InjectMouseButtonUp(SDL_BUTTON_RIGHT);
    QOR::InjectMouseButtonDown(SDL_BUTTON_RIGHT);
    Step();
    EXPECT_EQ(input.keys[2], QCInput::kUp);
    // The counter alone hides this press, but the last key still names the button.
    EXPECT_EQ(input.lastKey, 2);
}

TEST_F(CounterTest, KeyRepeatCountsAndTypesAgain) {
    QOR::InjectKeyDown(SDL_SCANCODE_BACKSPACE);
    Step();
    ASSERT_EQ(input.keys[8], 1);
    QOR::InjectKeyRepeat(SDL_SCANCODE_BACKSPACE);
    Step();
    EXPECT_EQ(input.keys[8], 3);  // aged to 2, then the repeat counts as a press
    EXPECT_EQ(input.lastKey, 8);
    // A repeat without an earlier press is handled like a press: it types its letter and calls the
    // hook.
    QOR::InjectKeyRepeat(SDL_SCANCODE_B);
    Step();
    EXPECT_EQ(Text(), u"b");
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onKeyDown", 8}, {"onKeyDown", 8}, {"onKeyDown", 'B'}}));
}

TEST_F(CounterTest, CapsLockByteIsNeitherCountedNorAged) {
    QOR::InjectKeyDown(SDL_SCANCODE_CAPSLOCK, KMOD_CAPS);
    Step();
    EXPECT_EQ(input.keys[20], 1);
    EXPECT_EQ(input.lastKey, 20);
    Step();
    Step();
    EXPECT_EQ(input.keys[20], 1);
    QOR::InjectKeyUp(SDL_SCANCODE_CAPSLOCK, KMOD_CAPS);
    Step();
    EXPECT_EQ(input.keys[20], 1);
    QOR::InjectKeyDown(SDL_SCANCODE_LSHIFT, KMOD_CAPS | KMOD_LSHIFT);
    Step();
    // With Caps Lock on, holding Shift turns the byte to 0, so it tells whether the two together
    // give capitals and not whether the key is down.
    EXPECT_EQ(input.keys[20], 0);
    EXPECT_EQ(calls, (std::vector<HookCall>{{"onKeyDown", 20}, {"onKeyUp", 20}, {"onKeyDown", 16}}));
}

TEST_F(CounterTest, ControlKeyKeepsTheTextOfTheStep) {
    QOR::InjectKeyDown(SDL_SCANCODE_A);
    QOR::InjectKeyDown(SDL_SCANCODE_BACKSPACE);
    Step();
    EXPECT_EQ(Text(), u"a");
    // The last key moves on to the control key although the text still holds the letter typed
    // before it.
    EXPECT_EQ(input.lastKey, 8);
    // A key that is no control key but types nothing leaves no text behind.
    QOR::InjectKeyDown(SDL_SCANCODE_B);
    QOR::InjectKeyDown(SDL_SCANCODE_F5);
    Step();
    EXPECT_EQ(Text(), u"");
    EXPECT_EQ(input.lastKey, 116);
}

TEST_F(CounterTest, LeftAltShortcutIsNotInputButItsReleaseCounts) {
    QOR::InjectKeyDown(SDL_SCANCODE_LALT, KMOD_LALT);
    QOR::InjectKeyDown(SDL_SCANCODE_F4, KMOD_LALT);
    Step();
    // Neither Alt itself nor the key pressed with it leaves a mark: no last key, no counter and no
    // hook call.
    EXPECT_EQ(input.lastKey, 0);
    EXPECT_EQ(input.keys[115], QCInput::kUp);
    EXPECT_TRUE(calls.empty());
    // A key held before Alt went down is still released.
    QOR::InjectKeyDown(SDL_SCANCODE_D);
    Step();
    QOR::InjectKeyUp(SDL_SCANCODE_D, KMOD_LALT);
    Step();
    EXPECT_EQ(input.keys['D'], QCInput::kReleased);
    // AltGr types like any key.
    QOR::InjectKeyDown(SDL_SCANCODE_Q, KMOD_RALT);
    Step();
    EXPECT_EQ(input.lastKey, 'Q');
}
}  // namespace
