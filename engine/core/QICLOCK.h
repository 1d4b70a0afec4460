#pragma once
#include <cstdint>

// The millisecond clock and the sleep of the main loop and the worker threads. Tests install
// their own clock to step time by hand.
struct QICLOCK {
    virtual ~QICLOCK() = default;
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t milliseconds) = 0;
};
