/*
 * Draws numbers from one state word without locking; restoring a saved state repeats the same
 * sequence.
 */
#include "engine/graphics/QORRandom.h"

namespace QOR {
namespace {
uint32_t gRandomState = 0;
}

uint32_t RandomNext() {
    gRandomState = gRandomState * 1664525u + 1013904223u;
    return gRandomState;
}

float RandomUniform() {
    return static_cast<float>(RandomNext() >> 16) / 65535.0f;
}

int32_t RandomRange(int32_t range) {
    // Drawn before the range test, so a range of 0 still advances the sequence.
    const uint32_t state = RandomNext();
    if (range == 0) return 0;
    return static_cast<int32_t>(state & 0x7FFFFFFFu) % range;
}

uint32_t GetRandomState() {
    return gRandomState;
}

void SetRandomState(uint32_t state) {
    gRandomState = state;
}
}  // namespace QOR
