#pragma once
#include <cstdint>

// The millisecond clock and the sleep of the main loop and the worker threads, and the calendar
// clock of stored times. Tests install their own clock to step time by hand.
struct QICLOCK {
    virtual ~QICLOCK() = default;
    virtual uint32_t NowMs() = 0;
    virtual void SleepMs(uint32_t milliseconds) = 0;
    // Whole seconds since 1970-01-01 UTC.
    virtual int64_t NowSeconds() = 0;
};
