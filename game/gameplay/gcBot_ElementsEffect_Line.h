#pragma once
#include <cstdint>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCBot.h"
#include "game/gameplay/gcGameEvents.h"

class G_ANIMATION;

// Sweeps a diagonal line over the cells, from the first cell of the list past the last, and plays
// an animation on each cell as the line crosses it. The level's closing effect.
class gcBot_ElementsEffect_Line : public QCBot {
public:
    // A time of 0 or below sweeps for 5 seconds. The animation is not owned and must outlive the
    // bot; the cells are copied.
    gcBot_ElementsEffect_Line(float time, float startDelay, const gcCells& cells, const G_ANIMATION* animation);

    // Ends, with the finish function, when both ends of the line have arrived.
    int32_t Tick(float dt) override;

    const G_ANIMATION* animation = nullptr;
    QS_VECTOR2 end1;
    QS_VECTOR2 end2;
    float time = 0.0f;
    gcCells cells;  // the cells the line has not reached yet

private:
    bool Crosses(const gcElement& cell) const;
};
