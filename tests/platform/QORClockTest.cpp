/*
 * Checks that NowSeconds follows the installed clock: system time at first, the manual clock while
 * one is in scope, and system time again once it is destroyed.
 */
#include "engine/platform/QORClock.h"

#include <gtest/gtest.h>

#include <ctime>

#include "tests/support/QCManualClock.h"

namespace {
TEST(QORClock, CalendarSecondsComeFromTheInstalledClock) {
    const int64_t before = static_cast<int64_t>(std::time(nullptr));
    const int64_t now = QOR::NowSeconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<int64_t>(std::time(nullptr)));
    {
        QCManualClock clock;
        EXPECT_EQ(QOR::NowSeconds(), QCManualClock::kStartSeconds);
        clock.Advance(5000);  // the millisecond clock does not move the calendar
        EXPECT_EQ(QOR::NowSeconds(), QCManualClock::kStartSeconds);
        clock.AdvanceSeconds(1800);
        EXPECT_EQ(QOR::NowSeconds(), QCManualClock::kStartSeconds + 1800);
        // 2^33 is 8589934592, which does not fit in 32 bits; a narrowed value would read 0.
        clock.SetSeconds(int64_t(1) << 33);
        EXPECT_EQ(QOR::NowSeconds(), int64_t(1) << 33);
    }
    EXPECT_GE(QOR::NowSeconds(), before);
}
}  // namespace
