/*
 * Installs itself as the engine's clock for its lifetime and turns sleeps into immediate jumps.
 */
#include "tests/support/QCManualClock.h"

QCManualClock::QCManualClock(uint32_t startMs) : nowMs_(startMs) { QOR::SetClock(this); }

QCManualClock::~QCManualClock() { QOR::SetClock(nullptr); }

void QCManualClock::SleepMs(uint32_t milliseconds) {
    sleeps.push_back(milliseconds);
    nowMs_ += milliseconds;
}
