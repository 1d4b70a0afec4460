#pragma once
#include "game/gameplay/gcGameEvents.h"

class G_ANIMATION;

// What the cell effect bots share.
// One run of the animation in seconds: its frames over its rate; 0 for a rate that is not
// above 0, so a malformed animation ends at once instead of never.
float gcAnimationDuration(const G_ANIMATION& animation);
// Every cell's effect animation stops where it stands.
void gcStopCellEffects(const gcCells& cells);
