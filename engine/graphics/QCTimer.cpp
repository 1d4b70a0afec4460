/*
 * Adds up frame time from ticks, then calls back once and answers kFinished.
 */
#include "engine/graphics/QCTimer.h"

#include "engine/core/QS_APP_HOOKS.h"

QCTimer::QCTimer(float periodSeconds, Callback<int32_t()> function) : callback(function), period(periodSeconds) {}

int32_t QCTimer::HandleMessage(int32_t id, float, float, float, intptr_t) {
    if (id == kFinishNow) {
        // Lets the next tick pass the period check even with zero frame time.
        elapsed = period;
        return 0;
    }
    if (id != kTick || !running) return 0;
    elapsed += QOR::gHooks.frameTime.load();
    if (period > elapsed) return 0;
    callback();
    running = 0;
    elapsed = 0.0f;
    return kFinished;
}
