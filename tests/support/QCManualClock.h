#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/QORClock.h"

// A clock that only moves when told to; a sleep moves it by the time slept and is recorded.
class QCManualClock : public QICLOCK {
public:
    explicit QCManualClock(uint32_t startMs = 1000);
    ~QCManualClock() override;

    uint32_t NowMs() override { return nowMs_; }
    void SleepMs(uint32_t milliseconds) override;
    void Advance(uint32_t milliseconds) { nowMs_ += milliseconds; }
    void Set(uint32_t nowMs) { nowMs_ = nowMs; }

    std::vector<uint32_t> sleeps;

private:
    uint32_t nowMs_;
};
