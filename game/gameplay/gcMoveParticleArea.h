#pragma once

class QC_PARTICLE_SYSTEM;

// Moves a particle system's emission area to a point: its left and top move by
// (x - left + right / 2, y - top + bottom / 2), and so do its right and bottom where they are not
// 0. A circle area (right and bottom 0) is centred on the point.
void gcMoveParticleArea(QC_PARTICLE_SYSTEM& system, float x, float y);
