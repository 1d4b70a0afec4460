#pragma once
#include <cstdint>

// The counters of the level in play, kept by the gameplay and handed to the finish window.
struct gcLevelResult {
    uint8_t inApp = 0;  // the edition sells in the store: hints never change
    float levelTime = 0.0f;
    int32_t errors = 0;
    int32_t hintsEarned = 0;
    int32_t hintsAvailable = 0;
    int32_t hintsUsed = 0;
    int32_t moneyEarned = 0;

    // 3 without an error, 2 with one, 1 with more.
    int32_t Stars() const { return errors == 0 ? 3 : (errors == 1 ? 2 : 1); }
};
