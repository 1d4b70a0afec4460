/*
 * Each tick measures the milliseconds since the previous one, stores them in the fields and
 * publishes the seconds through an optional atomic.
 */
#include "engine/platform/QS_FRAME_TIMER.h"

#include "engine/platform/QORClock.h"

namespace QOR {
QS_FRAME_TIMER* gFrameTimer = nullptr;
}  // namespace QOR

// The clamp is cleared too, so set maxDeltaSeconds after this call.
void QS_FRAME_TIMER::Reset(std::atomic<float>* output) {
    *this = QS_FRAME_TIMER{};
    out = output;
    startMs = nowMs = previousMs = QOR::NowMs();
}

float QS_FRAME_TIMER::Tick() {
    uint32_t now = QOR::NowMs();
    uint32_t elapsed = now - previousMs;  // unsigned: survives the clock's wrap-around
    deltaMs = static_cast<int32_t>(elapsed);
    nowMs = previousMs = now;
    deltaSeconds = static_cast<float>(elapsed) / 1000.0f;
    // With a limit of 0.25, a gap of 400 ms counts as 0.25 s and 250 ms. The rest is dropped from
    // totalSeconds as well.
    if (maxDeltaSeconds != 0.0f && deltaSeconds > maxDeltaSeconds) {
        deltaSeconds = maxDeltaSeconds;
        deltaMs = static_cast<int32_t>(maxDeltaSeconds * 1000.0f);
    }
    if (out) out->store(deltaSeconds, std::memory_order_relaxed);
    totalSeconds += deltaSeconds;
    return deltaSeconds;
}
