#pragma once
#include <cstdint>

// Float-to-integer conversions with the results of the x86 truncating instructions, so that
// values out of range (or NaN) give a fixed answer instead of undefined behaviour.
namespace QOR {
// Truncates toward zero; NaN and values outside the 32-bit range give 0x80000000.
int32_t FloatToInt32(double value);
// The low 32 bits of the value truncated toward zero to a 64-bit integer; NaN and values
// outside the 64-bit range give 0 (the low half of 0x8000000000000000).
uint32_t FloatToUInt32Bits(double value);
// Truncates toward zero; NaN and values outside the 64-bit range give 0x8000000000000000.
int64_t FloatToInt64(double value);
}  // namespace QOR
