#pragma once
#include <cstdint>

#include "engine/graphics/G_PARTICLES.h"

// How a used hint flies to its cell, from the effects resource: the bends of its curve, its
// speed, and the particles that follow it and burst where it lands.
struct gcHintFlight {
    gcHintFlight() {
        for (G_PARTICLES* particles : {&finishParticles, &followParticles}) {
            particles->system.startSize = 4.0f;
            particles->system.endSize = 20.0f;
        }
    }

    G_PARTICLES finishParticles;
    G_PARTICLES followParticles;
    int32_t deflection1 = 0;
    int32_t deflection2 = 0;
    float speed = 0.0f;
};
