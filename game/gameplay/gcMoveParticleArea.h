#pragma once

class QC_PARTICLE_SYSTEM;

// Moves a particle system's emission area towards a point by the offset of the effect data: a
// circle's centre lands on the point; a rectangle's left and top land half its right and bottom
// values beyond it, and its right and bottom move by the same offset.
void gcMoveParticleArea(QC_PARTICLE_SYSTEM& system, float x, float y);
