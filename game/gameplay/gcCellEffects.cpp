/*
 * Timing and stopping helpers for effect animations on cells.
 */
#include "game/gameplay/gcCellEffects.h"

#include "engine/graphics/G_ANIMATION.h"
#include "game/gameplay/gcElement.h"

float gcAnimationDuration(const G_ANIMATION& animation) {
    // The negated comparison also catches a NaN rate. With a valid rate, 30 frames at 15 per
    // second give 2 seconds.
    if (!(animation.fps > 0.0f)) return 0.0f;
    return static_cast<float>(animation.frameCount) / animation.fps;
}

void gcStopCellEffects(const gcCells& cells) {
    // Only the playing flag is cleared, and null entries are skipped.
    for (gcElement* cell : cells)
        if (cell != nullptr) cell->effectAnimation.playing = 0;
}
