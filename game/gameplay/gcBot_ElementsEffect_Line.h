#pragma once
#include <cstdint>

#include "engine/core/QS_VECTOR2.h"
#include "engine/graphics/QCBot.h"
#include "game/gameplay/gcGameEvents.h"

class G_ANIMATION;

// Sweeps a line across the board, square to the diagonal from the first cell to the last: each
// cell starts the animation when the line crosses its own diagonal. Two child bots move the
// line's ends over the time; cells not reached by then never start.
class gcBot_ElementsEffect_Line : public QCBot {
public:
    static constexpr float kDefaultTime = 5.0f;

    // A time of 0 or below becomes the default. Null cells are left out; no animation (an
    // unknown name) starts nothing.
    gcBot_ElementsEffect_Line(float time, float startDelay, const gcCells& cells, const G_ANIMATION* animation);

    int32_t Tick(float dt) override;
    // The line stands where it is; the cells keep playing.
    void Finish() override {}

    // Whether the segment p1-p2 and the segment d1-d2 cross strictly.
    static bool Crosses(const QS_VECTOR2& p1, const QS_VECTOR2& p2, const QS_VECTOR2& d1, const QS_VECTOR2& d2);

    const G_ANIMATION* animation = nullptr;
    QS_VECTOR2 p1;
    QS_VECTOR2 p2;
    float time = kDefaultTime;
    gcCells cells;  // those still to reach
};
