/*
 * Runs queued steps strictly one after another, each starting on a later Update.
 */
#include "engine/graphics/G_EFFECT_T.h"

bool G_EFFECT_BASE::Update() {
    if (steps.empty()) return false;
    steps.front().Update();
    if (!steps.front().Empty()) return false;
    steps.pop_front();
    OnStepDone();
    // Asked after OnStepDone, because a completion may have added steps.
    return steps.empty();
}

void G_EFFECT_BASE::AddStep() { steps.emplace_back(); }
