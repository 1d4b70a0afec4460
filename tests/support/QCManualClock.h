#pragma once
#include <cstdint>
#include <vector>

#include "engine/platform/QORClock.h"

// A clock that only moves when told to; a sleep moves it by the time slept and is recorded. The
// calendar seconds are kept apart and move only through SetSeconds and AdvanceSeconds.
class QCManualClock : public QICLOCK {
public:
    static constexpr int64_t kStartSeconds = 1700000000;  // 2023-11-14 22:13:20 UTC

    explicit QCManualClock(uint32_t startMs = 1000);
    ~QCManualClock() override;

    uint32_t NowMs() override { return nowMs_; }
    void SleepMs(uint32_t milliseconds) override;
    void Advance(uint32_t milliseconds) { nowMs_ += milliseconds; }
    void Set(uint32_t nowMs) { nowMs_ = nowMs; }
    int64_t NowSeconds() override { return nowSeconds_; }
    void SetSeconds(int64_t seconds) { nowSeconds_ = seconds; }
    void AdvanceSeconds(int64_t seconds) { nowSeconds_ += seconds; }

    std::vector<uint32_t> sleeps;

private:
    uint32_t nowMs_;
    int64_t nowSeconds_ = kStartSeconds;
};
