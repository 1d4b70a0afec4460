#include "engine/platform/QS_APP_SETTINGS.h"

#include <algorithm>

#include "engine/platform/QORClock.h"

namespace QOR {
QS_APP_SETTINGS* gSettings = nullptr;
}  // namespace QOR

bool QS_APP_SETTINGS::WaitForUpdateSlot() {
    updateTime += updateTimer.Tick();
    if (updateCap == 0) return true;
    float slotStart = static_cast<float>(updateCount + 1) / static_cast<float>(updateCap);
    if (updateTime >= slotStart) return true;
    // Sleep at least 1 ms: a remainder below a millisecond would otherwise spin the loop until
    // the millisecond clock moves on.
    auto milliseconds = static_cast<uint32_t>((slotStart - updateTime) * 1000.0f);
    QOR::SleepMs(std::max<uint32_t>(milliseconds, 1));
    return false;
}
