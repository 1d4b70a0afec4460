#pragma once
#include <cstdint>

#include "engine/core/QICLOCK.h"

namespace QOR {
uint32_t NowMs();  // monotonic, wraps at 32 bits like the system's millisecond timer
void SleepMs(uint32_t milliseconds);
int64_t NowSeconds();  // whole seconds since 1970-01-01 UTC, 64 bits
// nullptr restores the system clock. Not thread-safe: install before threads start.
void SetClock(QICLOCK* clock);
}  // namespace QOR
