#pragma once
#include <cstdint>

// The shared pseudo-random generator: one process-wide 32-bit state, 0 at start, advanced as
// state x 1664525 + 1013904223 (mod 2^32) on every draw. Particles, the hint's cell and the
// level-start tip draw from it; the runtime's own generator is a different one.
namespace QOR {
// Advances the state and returns it.
uint32_t RandomNext();
// Advances and returns (state >> 16) / 65535, in 0..1 with both ends included.
float RandomUniform();
// Advances and returns (state & 0x7FFFFFFF) mod range, as C's %: a negative range gives a
// result in 0..-range-1; a range of 0 gives 0.
int32_t RandomRange(int32_t range);

uint32_t GetRandomState();
void SetRandomState(uint32_t state);
}  // namespace QOR
