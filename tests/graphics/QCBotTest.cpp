/*
 * Drives bots by hand and checks in which tick each one starts, moves its target and finishes. The
 * Tick helper writes the frame time into the global hooks and sends kTick; the answer is 0 while
 * the bot runs and kFinished in the tick it ends. A QCBot spends the tick in which its delay runs
 * out on starting and works from the next one on. Finish callbacks count into an int of the test,
 * so a missing or repeated call shows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/QCPropertyMap.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/QCBot.h"
#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QCTimer.h"
#include "engine/graphics/QS_TRANSFORM3.h"

namespace {
int32_t Tick(QC_BASE& bot, float dt) {
    QOR::gHooks.frameTime = dt;
    return bot.HandleMessage(QC_BASE::kTick, 0, 0, 0, 0);
}

int32_t Count(void* counter) {
    ++*static_cast<int*>(counter);
    return 0;
}

// Records when OnStart and Tick run.
class ProbeBot : public QCBot {
public:
    explicit ProbeBot(float delay) : QCBot(delay) {}
    void OnStart() override { starts.push_back(ticks); }
    int32_t Tick(float) override {
        runs.push_back(ticks);
        return 0;
    }
    // Set by the test's loop, so the vectors hold tick numbers and not just how often each method
    // ran.
    int ticks = 0;
    std::vector<int> starts;
    std::vector<int> runs;
};

class Bots : public ::testing::Test {
protected:
    // The Tick helper leaves its last frame time in the global, which would carry over into later
    // tests.
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }
};
}  // namespace

TEST_F(Bots, StartRunsInTheTickTheDelayEndsAndTheFirstTickOneFrameLater) {
    struct Case {
        float delay;
        float dt;
        int startTick;
    };
    // At 0.2 s a tick, a delay of 0.5 s is passed in the third tick (0.6 s), so the work begins in
    // the fourth.
    for (const Case& c : {Case{0.0f, 0.2f, 1}, Case{0.5f, 0.2f, 3}}) {
        ProbeBot bot(c.delay);
        for (bot.ticks = 1; bot.ticks <= 5; ++bot.ticks) EXPECT_EQ(Tick(bot, c.dt), 0);
        ASSERT_EQ(bot.starts.size(), 1u) << "delay " << c.delay;
        EXPECT_EQ(bot.starts[0], c.startTick);
        ASSERT_FALSE(bot.runs.empty());
        EXPECT_EQ(bot.runs[0], c.startTick + 1);
    }
}

TEST_F(Bots, TimerFiresOnceAndFinishNowMakesItDue) {
    int fired = 0;
    QCBotList list;
    list.Add(new QCTimer(0.5f, {&fired, &Count}));
    QOR::gHooks.frameTime = 0.2f;
    list.Update();
    list.Update();
    EXPECT_EQ(fired, 0);
    // The third update brings the time to 0.6 s, past the 0.5 s; the timer fires and leaves the
    // list.
    list.Update();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(list.Empty());

    QCTimer timer(100.0f, {&fired, &Count});
    timer.HandleMessage(QC_BASE::kFinishNow, 0, 0, 0, 0);
    EXPECT_EQ(Tick(timer, 0.0f), QC_BASE::kFinished);
    EXPECT_EQ(fired, 2);
    // Once ended, the timer answers 0 again and stays silent, even with more time.
    EXPECT_EQ(Tick(timer, 1.0f), 0);
    EXPECT_EQ(fired, 2);
}

TEST_F(Bots, MoveIsAQuarterOfTheWayPerQuarterSecondAndEndsOnTheFourthRunningTick) {
    QS_TRANSFORM3 transform;
    int finished = 0;
    QCBot_Move bot(&transform, {0, 0, 7}, {100, 200, 0}, 1.0f, 0.0f);
    bot.finishCallback = {&finished, &Count};
    EXPECT_EQ(transform.position.x, 0);
    EXPECT_EQ(Tick(bot, 0.25f), 0);  // start
    for (float share : {0.25f, 0.5f, 0.75f}) {
        EXPECT_EQ(Tick(bot, 0.25f), 0);
        EXPECT_FLOAT_EQ(transform.position.x, 100 * share);
        EXPECT_FLOAT_EQ(transform.position.y, 200 * share);
    }
    EXPECT_EQ(Tick(bot, 0.25f), QC_BASE::kFinished);
    EXPECT_EQ(transform.position.x, 100);
    EXPECT_EQ(transform.position.z, 0);
    EXPECT_EQ(finished, 1);
}

TEST_F(Bots, FactoriesReadTheirKeysAndMissingOnesAreZero) {
    QCPropertyMap properties;
    properties.SetString("delay", "0.5");
    properties.SetString("time", "2");
    properties.SetString("position_begin", "1 2 3");
    properties.SetString("position_end", "4 5 6");
    properties.SetString("delay_step", "0.25");
    QS_TRANSFORM3 transform;
    QCBot_Move* move = QCBot_Move::CreateFromProperties(properties, &transform);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->startDelay, 0.5f);
    EXPECT_EQ(move->time, 2.0f);
    EXPECT_EQ(move->end.y, 5.0f);
    // The factory has already put the transform on the begin position, before any tick.
    EXPECT_EQ(transform.position.x, 1.0f);
    delete move;
    QCBot_MoveLoop* loop = QCBot_MoveLoop::CreateFromProperties(properties, &transform);
    EXPECT_EQ(loop->legDelay, 0.25f);
    EXPECT_EQ(loop->legTime, 2.0f);
    EXPECT_EQ(loop->begin.z, 3.0f);
    delete loop;
    QCPropertyMap empty;
    QCBot_Move* bare = QCBot_Move::CreateFromProperties(empty, &transform);
    EXPECT_EQ(bare->time, 0.0f);
    EXPECT_EQ(bare->end.x, 0.0f);
    delete bare;
}

TEST_F(Bots, MoveLoopGoesOutPausesAndComesBackCallingItsFinishEachLeg) {
    QS_TRANSFORM3 transform;
    int legs = 0;
    QCBot_MoveLoop loop(&transform, {0, 0, 0}, {100, 0, 0}, 1.0f, 0.5f, 0.0f);
    loop.finishCallback = {&legs, &Count};
    std::vector<float> xs;
    for (int i = 0; i < 12; ++i) {
        // The end of a leg answers 0 as well, so the loop goes on until kFinishNow.
        EXPECT_EQ(Tick(loop, 0.25f), 0);
        xs.push_back(transform.position.x);
    }
    // The target reaches 100 in the fifth tick, rests in the sixth and is at 75 in the seventh.
    // The way back ends in the tenth, which makes two finish calls.
    const std::vector<float> expected = {0, 25, 50, 75, 100, 100, 75, 50, 25, 0, 0, 25};
    EXPECT_EQ(xs, expected);
    EXPECT_EQ(legs, 2);
    loop.HandleMessage(QC_BASE::kFinishNow, 0, 0, 0, 0);
    EXPECT_EQ(Tick(loop, 0.25f), QC_BASE::kFinished);
}

TEST_F(Bots, AnimationBotPlaysToTheEnd) {
    G_ANIMATION animation;
    animation.frameCount = 3;
    animation.loop = 0;
    animation.reverese = 1;
    animation.fps = 10.0f;
    QCBot_Animation bot(&animation, 0.0f);
    EXPECT_EQ(Tick(bot, 0.2f), 0);
    EXPECT_EQ(animation.playing, 1);
    EXPECT_EQ(animation.currentFrame, 0);
    // Counts the ticks that answer 0. Each moves on one frame, although 0.2 s is two frame times
    // at 10 fps. The cap of 10 ends the loop if the bot never finishes.
    int ticks = 0;
    while (Tick(bot, 0.2f) == 0 && ticks < 10) ++ticks;
    EXPECT_EQ(ticks, 2);  // frames 0, 1, 2 shown, then past the end: stop
    EXPECT_EQ(animation.playing, 0);
}

TEST_F(Bots, BlobPopsWithADyingSine) {
    QS_TRANSFORM3 transform;
    QCBot_Blob blob(1.0f, 0.5f, &transform, 2.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(blob.name, "QCBot_Blob");
    Tick(blob, 0.125f);  // start
    std::vector<float> scales;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Tick(blob, 0.125f), 0);
        scales.push_back(transform.scale.x);
    }
    // The first running tick still shows time 0, so scales[i] belongs to i * 0.125 s. The sine
    // makes two cycles in the second: it peaks at index 1 with 1 + 0.5 / e^0.785, about 1.228, and
    // is back at 1 at indexes 2, 4 and 8.
    EXPECT_FLOAT_EQ(scales[0], 1.0f);
    EXPECT_NEAR(scales[1], 1.0f + 0.5f / std::exp(3.14159265f / 4.0f), 1e-5);
    EXPECT_NEAR(scales[2], 1.0f, 1e-5);
    EXPECT_NEAR(scales[4], 1.0f, 1e-5);
    EXPECT_NEAR(scales[8], 1.0f, 1e-5);
    // The same peak one cycle later, lower because the sine dies away.
    EXPECT_LT(scales[5], scales[1]);
    EXPECT_EQ(Tick(blob, 0.125f), QC_BASE::kFinished);
}

TEST_F(Bots, TickBotAndColourLerp) {
    QCBot_Tick wait(0.5f, 0.0f);
    int done = 0;
    wait.finishCallback = {&done, &Count};
    Tick(wait, 0.25f);
    EXPECT_EQ(Tick(wait, 0.25f), 0);
    EXPECT_EQ(Tick(wait, 0.25f), QC_BASE::kFinished);
    EXPECT_EQ(done, 1);

    const QS_COLORf a{0, 0, 0, 0}, b{1, 0.5f, 0.25f, 1};
    // The share is clamped to 0..1: 1.5 gives b itself and -1 gives a.
    const QS_COLORf beyond = QOR::LerpColor(a, b, 1.5f);
    EXPECT_EQ(beyond.r, 1.0f);
    EXPECT_EQ(beyond.g, 0.5f);
    EXPECT_EQ(QOR::LerpColor(a, b, -1.0f).a, 0.0f);
    EXPECT_FLOAT_EQ(QOR::LerpColor(a, b, 0.5f).b, 0.125f);
}

TEST_F(Bots, UpdateEffectsErasesFinishedOnesAndStillUpdatesTheNext) {
    // Has no base class: UpdateEffects needs just an Update that answers true when finished.
    struct Effect {
        int* updates;
        bool done;
        bool Update() {
            ++*updates;
            return done;
        }
    };
    int updates = 0;
    // Erasing the first moves the second into its place; a walk that stepped on regardless would
    // skip it and count 2 updates.
    std::vector<Effect*> effects = {new Effect{&updates, true}, new Effect{&updates, false}, new Effect{&updates, true}};
    QOR::UpdateEffects(effects);
    EXPECT_EQ(updates, 3);
    ASSERT_EQ(effects.size(), 1u);
    QOR::DeleteEffects(effects);
    EXPECT_TRUE(effects.empty());
}
