#pragma once
#include <cstdint>
#include <deque>

#include "game/gameplay/G_EFFECT_BASE.h"

// An effect sequence whose steps each carry a completion, called with the step's argument when
// the step is done.
template <typename Argument>
class G_EFFECT_T : public G_EFFECT_BASE {
public:
    using Function = void (*)(intptr_t userData, Argument argument);

    void AddStep() override { AddStepWithCompletion(Argument{}, 0, nullptr); }

    void AddStepWithCompletion(Argument argument, intptr_t userData, Function function) {
        steps.emplace_back();
        completions.push_back({userData, function});
        arguments.push_back(argument);
    }

    bool Update() override {
        if (steps.empty()) return false;
        steps.front().Update();
        if (!steps.front().Empty()) return false;
        // The step leaves before its completion runs: the completion may build on the sequence's
        // owner, and nothing of this object is touched after it.
        const Completion completion = completions.front();
        const Argument argument = arguments.front();
        const bool last = steps.size() == 1;
        steps.pop_front();
        completions.pop_front();
        arguments.pop_front();
        if (completion.function != nullptr) completion.function(completion.userData, argument);
        return last;
    }

private:
    struct Completion {
        intptr_t userData;
        Function function;
    };

    std::deque<Completion> completions;
    std::deque<Argument> arguments;
};
