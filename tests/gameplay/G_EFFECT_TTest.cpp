#include "engine/graphics/G_EFFECT_T.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCBot.h"

namespace {
using Journal = std::vector<std::string>;

void Note(intptr_t journal, const char* step) { reinterpret_cast<Journal*>(journal)->push_back(step); }

struct FrameTime {
    explicit FrameTime(float dt) { QOR::gHooks.frameTime = dt; }
    ~FrameTime() { QOR::gHooks.frameTime = 0.0f; }
};

TEST(G_EFFECT_T, StepsRunInTurnEachCompletingWithItsArgumentOnceItsBotsHaveFinished) {
    FrameTime frame(0.1f);
    Journal journal;
    G_EFFECT_T<const char*> effect;
    EXPECT_FALSE(effect.Update());  // an empty sequence waits for its owner
    effect.AddStepWithCompletion("first", reinterpret_cast<intptr_t>(&journal), Note);
    effect.BackStep().Add(new QCBot_Tick(0.25f, 0.0f));
    effect.AddStep();  // no bots, no completion
    effect.AddStepWithCompletion("third", reinterpret_cast<intptr_t>(&journal), Note);
    effect.BackStep().Add(new QCBot_Tick(0.15f, 0.0f));
    effect.BackStep().Add(new QCBot_Tick(0.05f, 0.0f));
    std::vector<bool> ended;
    Journal seen;
    for (int frameNumber = 0; frameNumber < 10; ++frameNumber) {
        ended.push_back(effect.Update());
        seen.push_back(journal.empty() ? "" : journal.back());
    }
    EXPECT_EQ(journal, (Journal{"first", "third"}));
    // A tick's first update runs out its start delay: the first step's 0.25 s end in update 4,
    // the empty step goes in update 5, the third step's longer bot starts in update 6 and ends
    // in update 8.
    EXPECT_EQ(seen, (Journal{"", "", "", "first", "first", "first", "first", "third", "third", "third"}));
    EXPECT_EQ(ended, (std::vector<bool>{false, false, false, false, false, false, false, true, false, false}));
    EXPECT_EQ(effect.StepCount(), 0u);
}

TEST(G_EFFECT_T, ACompletionMayStartTheNextSequenceOfItsOwner) {
    FrameTime frame(0.1f);
    struct Owner {
        std::vector<G_EFFECT_BASE*> effects;
        int completions = 0;
    } owner;
    auto chain = [](intptr_t data, int remaining) {
        auto* self = reinterpret_cast<Owner*>(data);
        ++self->completions;
        if (remaining == 0) return;
        auto* next = new G_EFFECT_T<int>;
        next->AddStepWithCompletion(remaining - 1, data, nullptr);
        next->BackStep().Add(new QCBot_Tick(1.0f, 0.0f));
        self->effects.push_back(next);
    };
    for (int i = 0; i < 3; ++i) {
        auto* effect = new G_EFFECT_T<int>;
        effect->AddStepWithCompletion(2, reinterpret_cast<intptr_t>(&owner), chain);
        owner.effects.push_back(effect);
    }
    // Each completion adds a sequence while the owner's vector is being walked.
    QOR::UpdateEffects(owner.effects);
    EXPECT_EQ(owner.completions, 3);
    EXPECT_EQ(owner.effects.size(), 3u);
    QOR::DeleteEffects(owner.effects);
}
}  // namespace
