/*
 * Starts an animation at once, without delay: of 12 frames, at frame 0 with "reverese" set, else
 * at 11.
 */
#include "game/gameplay/gcStartAnimation.h"

#include "engine/graphics/G_ANIMATION.h"

void gcStartAnimation(G_ANIMATION& animation) {
    animation.playing = 1;
    animation.direction = 1;
    animation.startDelay = 0.0f;
    animation.SetFrame(animation.reverese ? 0 : animation.frameCount - 1);
}
