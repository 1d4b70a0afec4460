#pragma once
#include <cstdint>

// Room for one touch contact; the desktop pump never fills it.
struct QS_TOUCH_POINT {
    int32_t identifier = -1;
    int32_t x = 0;
    int32_t y = 0;
};

// The input state of the current update step: a counter per virtual-key code, the text of the
// last key press, the last code pressed and the mouse position on the logical screen.
class QCInput {
public:
    static constexpr uint8_t kUp = 0;
    static constexpr uint8_t kPressed = 1;     // went down in this step
    static constexpr uint8_t kReleased = 255;  // went up in this step
    static constexpr int32_t kCapsLock = 20;   // holds caps lock XOR shift instead of a counter
    static constexpr int kTouchPoints = 11;

    QCInput();
    ~QCInput();
    QCInput(const QCInput&) = delete;
    QCInput& operator=(const QCInput&) = delete;

    // Once per update step before the pump: releases end, held keys count on, the step's last
    // key and text are forgotten.
    void AgeKeys();
    // A key press: counts it, types its character unless it is a control key, raises onKeyDown.
    void OnKeyDown(int32_t code, char32_t character);
    // The counter of a press: 1 from up, 0 after a release in the same step, back to 2 when high.
    void CountPress(int32_t code);
    // The counter of a release.
    void CountRelease(int32_t code);

    uint8_t keys[256] = {};
    char16_t text[6] = {};
    int32_t lastKey = 0;
    int32_t mouse[2] = {};  // x, y on the logical screen
    int32_t previousMouseX = 0;
    int32_t previousMouseY = 0;
    QS_TOUCH_POINT touches[kTouchPoints];
};

namespace QOR {
extern QCInput* gInput;
// The current mouse position: gMouse[0] is x, gMouse[1] is y (the input state's mouse).
extern int32_t* gMouse;
}  // namespace QOR
