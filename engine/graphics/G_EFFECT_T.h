#pragma once
#include <cstdint>
#include <deque>

#include "engine/core/Callback.h"
#include "engine/graphics/QCBotList.h"

// An effect sequence: a queue of steps, each a list of bots that run together. The front step
// runs until its bots are done; then it is taken off and the next one runs.
class G_EFFECT_BASE {
public:
    G_EFFECT_BASE() = default;
    G_EFFECT_BASE(const G_EFFECT_BASE&) = delete;
    G_EFFECT_BASE& operator=(const G_EFFECT_BASE&) = delete;
    // The steps delete the bots they still hold.
    virtual ~G_EFFECT_BASE() = default;

    // Runs the front step; true once the last step is done. A sequence without steps never ends
    // by itself: its owner drops it.
    virtual bool Update();
    // An empty step at the back; bots go into BackStep.
    virtual void AddStep();

    QCBotList& BackStep() { return steps.back(); }

protected:
    // The front step is done and has been taken off.
    virtual void OnStepDone() {}

    std::deque<QCBotList> steps;
};

// A sequence whose steps each carry a completion, called with the step's argument when the step
// is done.
template <typename Arg>
class G_EFFECT_T : public G_EFFECT_BASE {
public:
    using Completion = Callback<void(Arg argument)>;

    void AddStep() override { AddStepWithCompletion(Arg{}, Completion{}); }

    void AddStepWithCompletion(Arg argument, Completion completion) {
        G_EFFECT_BASE::AddStep();
        completions.push_back(completion);
        arguments.push_back(argument);
    }

    std::deque<Completion> completions;
    std::deque<Arg> arguments;

protected:
    // Taken off before it is called, so a completion may add steps or look at the sequence.
    void OnStepDone() override {
        const Completion completion = completions.front();
        const Arg argument = arguments.front();
        completions.pop_front();
        arguments.pop_front();
        completion(argument);
    }
};
