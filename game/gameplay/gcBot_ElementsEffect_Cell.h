#pragma once
#include <cstdint>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/QCBot.h"
#include "game/gameplay/gcGameEvents.h"

// Plays an animation on a set of cells at once: once (mode above 0), or again and again with a
// pause between the runs until it is told to finish (mode 0 or below).
class gcBot_ElementsEffect_Cell : public QCBot {
public:
    // Cells that are null are left out; no animation (an unknown name) plays nothing.
    gcBot_ElementsEffect_Cell(float mode, float startDelay, float repeatPause, const gcCells& cells,
                              const G_ANIMATION* animation);

    void OnStart() override;
    int32_t Tick(float dt) override;
    // Every cell's animation stops; then the finish function.
    void Finish() override;

    G_ANIMATION animation;
    float duration = 0.0f;    // one run: frames over frames per second
    float repeatTime = 0.0f;  // from one start to the next while repeating
    float elapsed = 0.0f;
    uint8_t repeating = 0;
    uint8_t hasAnimation = 0;
    gcCells cells;
};
