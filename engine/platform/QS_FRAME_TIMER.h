#pragma once
#include <atomic>
#include <cstdint>

// Measures the time between ticks on the millisecond clock.
struct QS_FRAME_TIMER {
    std::atomic<float>* out = nullptr;  // where every tick publishes the frame time
    uint32_t startMs = 0;
    uint32_t nowMs = 0;  // "now" for everything that compares against the last tick
    uint32_t previousMs = 0;
    float totalSeconds = 0.0f;
    float deltaSeconds = 0.0f;
    float maxDeltaSeconds = 0.0f;  // 0 = no clamp
    int32_t deltaMs = 0;

    // Clears every field and starts counting from the current clock.
    void Reset(std::atomic<float>* output);
    float Tick();
};

namespace QOR {
// The engine's frame timer: publishes the frame time into the hook table.
extern QS_FRAME_TIMER* gFrameTimer;
}  // namespace QOR
