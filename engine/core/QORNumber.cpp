/*
 * Truncates first, tests the range next and casts last, since casting a value that does not fit is
 * undefined.
 */
#include "engine/core/QORNumber.h"

#include <cmath>

namespace QOR {
int32_t FloatToInt32(double value) {
    const double truncated = std::trunc(value);
    // NaN fails both comparisons, so the negated test catches it too.
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) return INT32_MIN;
    return static_cast<int32_t>(truncated);
}

uint32_t FloatToUInt32Bits(double value) {
    const double truncated = std::trunc(value);
    // 2^63 itself is out of range; -2^63 is the smallest value that fits.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) return 0;
    // For example, -1.5 becomes -1 and then 4294967295, while 4294967296 keeps only its low half,
    // 0.
    return static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(truncated)));
}

int64_t FloatToInt64(double value) {
    const double truncated = std::trunc(value);
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) return INT64_MIN;
    return static_cast<int64_t>(truncated);
}
}  // namespace QOR
