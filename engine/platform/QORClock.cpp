/*
 * Serves time and sleep from an installed clock when there is one, otherwise from the standard
 * library.
 */
#include "engine/platform/QORClock.h"

#include <chrono>
#include <thread>

namespace QOR {
namespace {
QICLOCK* gInstalledClock = nullptr;
}

uint32_t NowMs() {
    if (gInstalledClock) return gInstalledClock->NowMs();
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits: 4294967296 ms becomes 0. Unsigned subtraction of two readings still
    // gives the right interval across one wrap.
    return static_cast<uint32_t>(ms);
}

void SleepMs(uint32_t milliseconds) {
    if (gInstalledClock) return gInstalledClock->SleepMs(milliseconds);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

int64_t NowSeconds() {
    if (gInstalledClock) return gInstalledClock->NowSeconds();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SetClock(QICLOCK* clock) { gInstalledClock = clock; }
}  // namespace QOR
