/*
 * Checks effect sequences: a step ends once its bots are done, its completion is called with the
 * argument stored beside it, and the next step follows. QOR::UpdateEffects drops finished
 * sequences from a vector; Update, called directly, answers true at the end. Time is the global
 * frameTime, set by the fixture, so the tests count updates.
 */
#include "engine/graphics/G_EFFECT_T.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QCBot_LerpT.h"
#include "engine/graphics/QC_BOT.h"

namespace {
struct Journal {
    std::vector<std::string> entries;
    int update = 0;
    void Done(int step) { entries.push_back("step " + std::to_string(step) + " at " + std::to_string(update)); }
};

class Sequences : public ::testing::Test {
protected:
    // A quarter is exact in binary, so frames add up to exactly 0.5 and 1.0; rounding could shift
    // an end by one update.
    void SetUp() override { QOR::gHooks.frameTime = 0.25f; }
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }
};

TEST_F(Sequences, StepsRunInTurnAndEachCompletionGetsItsArgumentWhenItsBotsAreDone) {
    Journal journal;
    const auto self = G_EFFECT_T<int>::Completion::Of<&Journal::Done>(&journal);
    auto* sequence = new G_EFFECT_T<int>;
    // Step 1 waits half a second, step 2 holds nothing, step 3 waits a second.
    sequence->AddStepWithCompletion(1, self);
    // BackStep is the step added last, so its bots must be added before the next AddStep.
    sequence->BackStep().Add(new QC_BOT_SLEEP(0.5f, nullptr));
    sequence->AddStepWithCompletion(2, self);
    sequence->AddStep();  // no completion
    sequence->AddStepWithCompletion(3, self);
    sequence->BackStep().Add(new QC_BOT_SLEEP(1.0f, nullptr));
    std::vector<G_EFFECT_T<int>*> running{sequence};
    // The counter rises after the update, so Done stamps the update it runs in, and the eighth and
    // last leaves 9. The limit of 10 ends the loop if the sequence never does.
    for (journal.update = 1; journal.update <= 10 && !running.empty(); ++journal.update) QOR::UpdateEffects(running);
    // The sleeper of step 1 ends in update 2; each step without bots takes one update; step 3's
    // sleeper runs from update 5 to 8, and the sequence ends with it.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"step 1 at 2", "step 2 at 3", "step 3 at 8"}));
    EXPECT_TRUE(running.empty());
    EXPECT_EQ(journal.update, 9);
}

TEST_F(Sequences, ASequenceWithoutStepsStaysUntilItsOwnerDropsIt) {
    std::vector<G_EFFECT_BASE*> running{new G_EFFECT_T<int>, new G_EFFECT_BASE};
    for (int i = 0; i < 100; ++i) QOR::UpdateEffects(running);
    EXPECT_EQ(running.size(), 2u);
    // One step without bots is done in one update, so this sequence ends while the stepless one
    // stays.
    running[1]->AddStep();
    QOR::UpdateEffects(running);
    EXPECT_EQ(running.size(), 1u);
    QOR::DeleteEffects(running);
}

TEST_F(Sequences, ACompletionMayAddTheNextStep) {
    struct Chain {
        G_EFFECT_T<int>* sequence;
        int calls = 0;
        void Next(int step) {
            ++calls;
            using Completion = G_EFFECT_T<int>::Completion;
            // Runs inside the sequence's own Update: steps 1 and 2 each add a successor, so two
            // updates answer false; step 3 adds none and the third answers true.
            if (step < 3) sequence->AddStepWithCompletion(step + 1, Completion::Of<&Chain::Next>(this));
        }
    };
    G_EFFECT_T<int> sequence;
    Chain chain{&sequence};
    sequence.AddStepWithCompletion(1, G_EFFECT_T<int>::Completion::Of<&Chain::Next>(&chain));
    EXPECT_FALSE(sequence.Update());
    EXPECT_FALSE(sequence.Update());
    EXPECT_TRUE(sequence.Update());
    EXPECT_EQ(chain.calls, 3);
}

TEST_F(Sequences, ALerpMovesItsTargetInExactStepsAndEndsOnTheEnd) {
    QS_VECTOR2 point{};
    int finished = 0;
    QCBot_LerpT<QS_VECTOR2> bot(&point, {0, 8}, {4, 0}, 1.0f);
    bot.finishCallback = {&finished, [](void* count) {
                              ++*static_cast<int*>(count);
                              return 0;
                          }};
    std::vector<std::string> path;
    int32_t answer = 0;
    while (answer != QC_BASE::kFinished) {
        answer = bot.HandleMessage(QC_BASE::kTick, 0, 0, 0, 0);
        // A quarter of the way is x = 4 * 0.25 = 1 and y = 8 - 8 * 0.25 = 6. The first entry is
        // the untouched zero point; a start value already written would read "0 8".
        path.push_back(std::to_string(int(point.x)) + " " + std::to_string(int(point.y)));
    }
    // The start delay runs out in the first tick; the value moves from the second on.
    EXPECT_EQ(path, (std::vector<std::string>{"0 0", "1 6", "2 4", "3 2", "4 0"}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(bot.elapsed, 1.0f);

    // No time: the end at the first step, without a division by it.
    QCBot_LerpT<QS_VECTOR2> instant(&point, {9, 9}, {5, 5}, 0.0f);
    QOR::gHooks.frameTime = 0.0f;
    instant.HandleMessage(QC_BASE::kTick, 0, 0, 0, 0);
    EXPECT_EQ(instant.HandleMessage(QC_BASE::kTick, 0, 0, 0, 0), QC_BASE::kFinished);
    EXPECT_EQ(point.x, 5.0f);
    EXPECT_EQ(point.y, 5.0f);
}

TEST_F(Sequences, ACompletionMayStartTheNextSequenceOfItsOwner) {
    struct Owner {
        std::vector<G_EFFECT_BASE*> effects;
        int completions = 0;
    } owner;
    auto chain = [](void* data, int remaining) {
        auto* self = static_cast<Owner*>(data);
        ++self->completions;
        if (remaining == 0) return;
        auto* next = new G_EFFECT_T<int>;
        next->AddStepWithCompletion(remaining - 1, {data, nullptr});
        // One second outlasts this pass, so the three followers remain when the three finished
        // sequences leave.
        next->BackStep().Add(new QCBot_Tick(1.0f, 0.0f));
        // This may reallocate the vector during the walk, so an iterator or reference held across
        // a completion would dangle.
        self->effects.push_back(next);
    };
    for (int i = 0; i < 3; ++i) {
        auto* effect = new G_EFFECT_T<int>;
        effect->AddStepWithCompletion(2, {&owner, chain});
        owner.effects.push_back(effect);
    }
    // Each completion adds a sequence while the owner's vector is being walked.
    QOR::UpdateEffects(owner.effects);
    EXPECT_EQ(owner.completions, 3);
    EXPECT_EQ(owner.effects.size(), 3u);
    QOR::DeleteEffects(owner.effects);
}
}  // namespace
