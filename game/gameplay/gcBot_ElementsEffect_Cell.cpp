/*
 * Starts one animation on all its cells together and measures its run by elapsed time. A single
 * run ends through Finish; a repeating one restarts through OnStart, which also resets the clock.
 */
#include "game/gameplay/gcBot_ElementsEffect_Cell.h"

#include <algorithm>

#include "game/gameplay/gcCellEffects.h"
#include "game/gameplay/gcElement.h"

gcBot_ElementsEffect_Cell::gcBot_ElementsEffect_Cell(float mode, float delay, float repeatPause, const gcCells& list,
                                                     const G_ANIMATION* source)
    : QCBot(delay), cells(list) {
    std::erase(cells, nullptr);
    if (source != nullptr) {
        animation = *source;
        hasAnimation = 1;
    }
    duration = gcAnimationDuration(animation);
    repeating = mode <= 0.0f ? 1 : 0;
    // The pause follows the full run: 0.5 seconds of animation and a pause of 1.5 restart every 2
    // seconds.
    if (repeating) repeatTime = duration + repeatPause;
}

void gcBot_ElementsEffect_Cell::OnStart() {
    if (hasAnimation)
        for (gcElement* cell : cells) cell->PlayEffect(animation);
    elapsed = 0.0f;
}

int32_t gcBot_ElementsEffect_Cell::Tick(float dt) {
    elapsed += dt;
    if (repeating) {
        if (elapsed >= repeatTime) OnStart();
        return 0;
    }
    if (elapsed < duration) return 0;
    Finish();
    return kFinished;
}

void gcBot_ElementsEffect_Cell::Finish() {
    // The cells stop before the finish function runs, so effects it starts are not cut off.
    gcStopCellEffects(cells);
    FireFinish();
}
