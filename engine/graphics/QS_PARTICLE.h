#pragma once
#include <cstdint>

#include "engine/core/QS_VERTEX.h"

// One live particle, also the template new ones are copied from. It begins with its point-sprite
// vertex and the link to the next particle, so the live list is drawn as it stands.
struct QS_PARTICLE : QS_POINT_LINK {
    float life = 1.0f;      // 1 at birth, falling to 0 over the lifetime
    float lifetime = 2.0f;  // seconds
    float velocityX = 0.0f;
    float velocityY = 0.0f;
    float velocityZ = 0.0f;
    uint32_t spare[3] = {};
    QS_PARTICLE* previous = nullptr;

    QS_PARTICLE() : QS_POINT_LINK{{0, 0, 0, 0, 0}, nullptr} {}
    QS_PARTICLE* Next() const { return static_cast<QS_PARTICLE*>(next); }
};
