/*
 * Plays cells from the back of a shuffled order and refills it when it runs empty. Both
 * constructors end with list pointing at the source cells, so Shuffle and Finish need not know who
 * owns them.
 */
#include "game/gameplay/gcBot_ElementsEffect_Random.h"

#include <algorithm>

#include "engine/core/QORStdRandom.h"
#include "engine/graphics/G_ANIMATION.h"
#include "game/gameplay/gcCellEffects.h"
#include "game/gameplay/gcElement.h"

gcBot_ElementsEffect_Random::gcBot_ElementsEffect_Random(float limitSeconds, float delay, float step,
                                                         const gcCells* cells, const G_ANIMATION* source)
    : QCBot(delay), animation(source), list(cells), repeating(limitSeconds <= 0.0f ? 1 : 0), limit(limitSeconds),
      interval(step) {
    Shuffle();
}

gcBot_ElementsEffect_Random::gcBot_ElementsEffect_Random(float limitSeconds, float delay, float step,
                                                         const gcCells& cells, const G_ANIMATION* source)
    : QCBot(delay), animation(source), repeating(limitSeconds <= 0.0f ? 1 : 0), limit(limitSeconds),
      interval(step), ownCells(cells) {
    std::erase(ownCells, nullptr);
    list = &ownCells;
    Shuffle();
}

void gcBot_ElementsEffect_Random::Shuffle() {
    order.assign(list->begin(), list->end());
    QOR::StdRandShuffle(order);
}

int32_t gcBot_ElementsEffect_Random::Tick(float dt) {
    accumulator += dt;
    // At most one cell starts per tick, and time beyond the interval is not carried over to the
    // next one.
    if (accumulator >= interval) {
        // Time counts also when there is no cell to play, so an empty list still reaches its limit.
        total += accumulator;
        accumulator = 0.0f;
        if (!order.empty()) {
            if (animation != nullptr) order.back()->PlayEffect(*animation);
            order.pop_back();
        }
    }
    if (!order.empty()) return 0;
    // The limit is checked only between rounds, so a round is always played out: three cells at
    // 0.5 seconds with a limit of 2 end the first round at 1.5, play a second and finish at 3.
    if (repeating || total <= limit) {
        Shuffle();
        return 0;
    }
    Finish();
    return kFinished;
}

void gcBot_ElementsEffect_Random::Finish() {
    gcStopCellEffects(*list);
    FireFinish();
}
