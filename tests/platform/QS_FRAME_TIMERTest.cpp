/*
 * Checks how the frame timer turns millisecond clock readings into a frame time, a running total
 * and a published value. Each test resets the timer against a manual clock, advances the clock and
 * calls Tick.
 */
#include "engine/platform/QS_FRAME_TIMER.h"

#include <gtest/gtest.h>

#include "tests/support/QCManualClock.h"

namespace {
struct TickCase {
    uint32_t startMs;
    uint32_t elapsedMs;
    // The upper limit of one tick's time; 0 switches the limit off, as the second case shows with
    // 0.2 s.
    float maxDeltaSeconds;
    float expectedSeconds;
    int32_t expectedMs;
};

class FrameTimerTick : public testing::TestWithParam<TickCase> {};

TEST_P(FrameTimerTick, PublishesClampedFrameTime) {
    const TickCase& c = GetParam();
    QCManualClock clock(c.startMs);
    // No case expects -1, so a Tick that fails to publish is noticed.
    std::atomic<float> published{-1.0f};
    QS_FRAME_TIMER timer;
    timer.Reset(&published);
    timer.maxDeltaSeconds = c.maxDeltaSeconds;
    clock.Advance(c.elapsedMs);

    EXPECT_FLOAT_EQ(timer.Tick(), c.expectedSeconds);
    EXPECT_FLOAT_EQ(published.load(), c.expectedSeconds);
    EXPECT_EQ(timer.deltaMs, c.expectedMs);
    // Only the frame time is clamped, not the clock reading. With 200 ms elapsed and a limit of
    // 1/30 s, deltaMs is 33 but nowMs is 1200. The other 167 ms are dropped, as previousMs moves
    // on to 1200 too.
    EXPECT_EQ(timer.nowMs, c.startMs + c.elapsedMs);
    EXPECT_EQ(timer.previousMs, timer.nowMs);
    EXPECT_FLOAT_EQ(timer.totalSeconds, c.expectedSeconds);
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameTimerTick,
                         testing::Values(TickCase{1000, 200, 1.0f / 30.0f, 1.0f / 30.0f, 33},
                                         TickCase{1000, 200, 0.0f, 0.2f, 200},
                                         TickCase{1000, 20, 1.0f / 30.0f, 0.02f, 20},
                                         // the millisecond clock wraps around
                                         TickCase{0xFFFFFFF0u, 32, 0.0f, 0.032f, 32}));

TEST(FrameTimer, AddsEveryTickToTheTotalAndPublishesNowhereWithoutOutput) {
    QCManualClock clock;
    QS_FRAME_TIMER timer;
    timer.Reset(nullptr);
    for (uint32_t step : {10u, 20u, 30u}) {
        clock.Advance(step);
        timer.Tick();
    }
    EXPECT_FLOAT_EQ(timer.totalSeconds, 0.06f);
    // The total covers 10 + 20 + 30 ms, while the delta holds just the last tick.
    EXPECT_FLOAT_EQ(timer.deltaSeconds, 0.03f);
    EXPECT_EQ(timer.startMs, 1000u);
}
}  // namespace
