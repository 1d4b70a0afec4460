/*
 * Shifts an emission area in place; both offsets are computed from the old edges before any of
 * them changes.
 */
#include "game/gameplay/gcMoveParticleArea.h"

#include "engine/graphics/QC_PARTICLE_SYSTEM.h"

void gcMoveParticleArea(QC_PARTICLE_SYSTEM& system, float x, float y) {
    const float dx = x - system.areaX0 + system.areaX1 / 2.0f;
    const float dy = y - system.areaY0 + system.areaY1 / 2.0f;
    system.areaX0 += dx;
    system.areaY0 += dy;
    if (system.areaX1 != 0.0f) system.areaX1 += dx;
    if (system.areaY1 != 0.0f) system.areaY1 += dy;
}
