#pragma once
#include <deque>

#include "engine/graphics/QCBotList.h"

// An effect sequence: a queue of steps, each a list of bots that run together; the next step
// starts when every bot of the front one has finished. Its owner keeps running sequences in a
// vector and updates them with QOR::UpdateEffects.
class G_EFFECT_BASE {
public:
    G_EFFECT_BASE() = default;
    G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
    G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;
    virtual ~G_EFFECT_BASE() = default;

    // True once the last step has completed; an empty sequence never ends by itself.
    virtual bool Update() = 0;
    // An empty step at the back, without completion.
    virtual void AddStep() = 0;

    // The step that bots are added to while the sequence is built; there must be one.
    QCBotList& BackStep() { return steps.back(); }
    size_t StepCount() const { return steps.size(); }

protected:
    std::deque<QCBotList> steps;
};
