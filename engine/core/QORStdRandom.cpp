/*
 * Draws a number below a bound by chaining std::rand calls as digits in base RAND_MAX + 1 and
 * rejecting the values that would favour some remainders.
 */
#include "engine/core/QORStdRandom.h"

#include <cstdlib>

namespace QOR {
uint32_t StdRandBelow(uint32_t bound) {
    if (bound <= 1) return 0;
    constexpr uint64_t kBase = uint64_t{RAND_MAX} + 1;
    uint64_t range = 1;
    int calls = 0;
    while (range < bound) {
        range *= kBase;
        ++calls;
    }
    // With a range of 32768 and a bound of 10, usable is 32760, and 32760 to 32767 are drawn
    // again.
    const uint64_t usable = range - range % bound;
    for (;;) {
        uint64_t value = 0;
        for (int i = 0; i < calls; ++i) value = value * kBase + static_cast<uint64_t>(std::rand());
        if (value < usable) return static_cast<uint32_t>(value % bound);
    }
}
}  // namespace QOR
