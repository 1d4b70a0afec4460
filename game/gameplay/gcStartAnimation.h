#pragma once

class G_ANIMATION;

// Plays an animation from its first frame (its last without "reverese"), as the engine's
// animation bot starts one, for looks that their owner updates and draws itself.
void gcStartAnimation(G_ANIMATION& animation);
