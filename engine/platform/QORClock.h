#pragma once
#include <cstdint>

#include "engine/core/QICLOCK.h"

namespace QOR {
uint32_t NowMs();  // monotonic, wraps at 32 bits like the system's millisecond timer
void SleepMs(uint32_t milliseconds);
// nullptr restores the system clock. Not thread-safe: install before threads start.
void SetClock(QICLOCK* clock);
}  // namespace QOR
