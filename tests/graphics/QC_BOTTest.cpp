/*
 * Runs the engine's bots, small timed tasks that change a colour or a transform, by sending them
 * tick messages by hand and checking the value after each step. Tick() puts the step into the
 * global frame time before it sends the message, because the message itself carries no time. A bot
 * answers 0 while it runs and kFinished on its last tick, and a completion record given to it
 * bumps gFired. The kinds differ in whether they write on the first tick, and whether they snap to
 * the goal or only add steps, so the tick counts in these tests are part of the contract.
 */
#include <gtest/gtest.h>

#include "engine/core/QS_APP_HOOKS.h"
#include "engine/graphics/QCBotList.h"
#include "engine/graphics/QC_BOT.h"
#include "engine/graphics/QC_MESH.h"
#include "engine/graphics/QS_TRANSFORM3_AUTO.h"

namespace {
int32_t gFired = 0;
int32_t CountFire(intptr_t data) {
    // Completion() sets userData to 1, so the sum equals the number of times a completion fired.
    gFired += static_cast<int32_t>(data);
    return 0;
}

// Returns the bot's own answer, so a test can tell the tick on which it finished from those
// before.
int32_t Tick(QC_BASE& bot, float dt) {
    QOR::gHooks.frameTime = dt;
    return bot.HandleMessage(QC_BASE::kTick, 0, 0, 0, 0);
}

QS_DELEGATE Completion() {
    QS_DELEGATE record;
    record.userData = 1;
    record.function = &CountFire;
    return record;
}

class EngineBots : public ::testing::Test {
protected:
    void SetUp() override { gFired = 0; }
    // The frame time is global and would otherwise leak into later tests of the same program.
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }
};
}  // namespace

TEST_F(EngineBots, ColourFadeTruncatesEachStepAndWritesTheTargetOnlyWhenFinishing) {
    QS_VERTEX vertices[4] = {};
    for (QS_VERTEX& v : vertices) v.colour = 0xFF000000u;
    QC_MESH mesh;
    mesh.vertices = vertices;
    mesh.vertexCount = 4;
    QC_BOT_COLOR* bot = QOR::CreateColorBot(&mesh, 1.0f, 0.0f, 0xFFFFFFFFu);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->name, "bot_color");
    EXPECT_EQ(bot->priority, QC_BASE::kEnginePriority);
    EXPECT_EQ(bot->drawGroup, 0);
    const QS_DELEGATE record = Completion();
    // The record travels as an address in the last argument, so it has to be a named variable that
    // is still alive here, not a temporary.
    bot->HandleMessage(QC_BASE::kSetCompletion, 0, 0, 0, reinterpret_cast<intptr_t>(&record));
    // A tick writes the colour for the time elapsed before it, so the first one writes the start
    // colour again. Fractions are cut: 255 * 0.25 = 63.75 becomes 63, 127.5 becomes 127 and 191.25
    // becomes 191. Alpha stays at FF because both ends have it.
    for (uint32_t expected : {0u, 63u, 127u, 191u}) {
        EXPECT_EQ(Tick(*bot, 0.25f), 0);
        for (const QS_VERTEX& v : vertices) EXPECT_EQ(v.colour, 0xFF000000u | expected << 16 | expected << 8 | expected);
    }
    EXPECT_EQ(gFired, 0);
    // The fifth tick finds the full second elapsed, writes the target itself rather than an
    // interpolated value, and fires the completion once.
    EXPECT_EQ(Tick(*bot, 0.25f), QC_BASE::kFinished);
    EXPECT_EQ(vertices[3].colour, 0xFFFFFFFFu);
    EXPECT_EQ(gFired, 1);
    // This bot was never put in a list, so the test has to delete it.
    delete bot;
}

TEST_F(EngineBots, ColourFadeOnAVariableWaitsForItsDelayBeforeTakingTheStartColour) {
    uint32_t colour = 0x00000000u;
    QC_BOT_COLOR_QS bot(1.0f, &colour, 0xFF0000FFu, 0.5f);
    colour = 0x80000000u;  // changed during the delay: the fade starts from here
    EXPECT_EQ(Tick(bot, 0.25f), 0);
    EXPECT_EQ(Tick(bot, 0.25f), 0);  // the delay runs out: start captured, nothing written
    EXPECT_EQ(colour, 0x80000000u);
    EXPECT_EQ(Tick(bot, 0.5f), 0);  // elapsed 0: the start colour
    EXPECT_EQ(colour, 0x80000000u);
    EXPECT_EQ(Tick(bot, 0.5f), 0);  // elapsed 0.5
    // Each channel is blended on its own: alpha goes from 128 to 255, half way 191.5, cut to BF;
    // blue goes from 0 to 255, half way 127.5, cut to 7F.
    EXPECT_EQ(colour, 0xBF00007Fu);
    EXPECT_EQ(Tick(bot, 0.5f), QC_BASE::kFinished);
    EXPECT_EQ(colour, 0xFF0000FFu);
}

TEST_F(EngineBots, FinishNowWritesTheFinalStateAndFiresTheCompletion) {
    uint32_t colour = 0;
    QC_BOT_COLOR_QS fade(10.0f, &colour, 0xFFFFFFFFu, 0.0f);
    const QS_DELEGATE record = Completion();
    fade.HandleMessage(QC_BASE::kSetCompletion, 0, 0, 0, reinterpret_cast<intptr_t>(&record));
    // No tick has run yet, and the fade would last ten seconds; the message alone brings the end
    // colour.
    fade.HandleMessage(QC_BASE::kFinishNow, 0, 0, 0, 0);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
    EXPECT_EQ(gFired, 1);

    QS_TRANSFORM3 transform;
    QC_BOT_MOVE move(5.0f, 0.0f, &transform, 10, 20, 30, 0.0f);
    move.HandleMessage(QC_BASE::kSetCompletion, 0, 0, 0, reinterpret_cast<intptr_t>(&record));
    move.HandleMessage(QC_BASE::kFinishNow, 0, 0, 0, 0);
    EXPECT_EQ(transform.position.x, 10);
    EXPECT_EQ(transform.position.z, 30);
    // A finished move lets go of its transform.
    EXPECT_EQ(move.transform, nullptr);
    EXPECT_EQ(gFired, 2);
}

// With time and speed both 0 there is nothing to derive a duration from, so it falls back to 1.
// The move reaches 100 on the fifth tick but still answers 0; it takes a sixth to report the end,
// one more than a colour fade of the same length.
TEST_F(EngineBots, MoveWithoutTimeOrSpeedTakesOneSecond) {
    QS_TRANSFORM3 transform;
    QC_BOT_MOVE bot(0.0f, 0.0f, &transform, 100, 0, 0, 0.0f);
    EXPECT_EQ(bot.duration, 1.0f);
    const float expected[] = {0, 25, 50, 75, 100};
    for (float x : expected) {
        EXPECT_EQ(Tick(bot, 0.25f), 0);
        EXPECT_FLOAT_EQ(transform.position.x, x);
    }
    EXPECT_EQ(Tick(bot, 0.25f), QC_BASE::kFinished);
    EXPECT_EQ(transform.position.x, 100);
}

TEST_F(EngineBots, MoveTimeFromSpeedUsesTheStraightDistance) {
    QS_TRANSFORM3 transform;
    transform.position = {0, 0, 0};
    // The distance is sqrt(30 * 30 + 40 * 40) = 50, so speed 50 takes 1 second, and speed 10 below
    // takes 5.
    QC_BOT_MOVE bot(0.0f, 50.0f, &transform, 30, 40, 0, 0.0f);
    EXPECT_FLOAT_EQ(bot.duration, 1.0f);
    QC_BOT_MOVE_ON on(0.0f, 10.0f, &transform, 30, 40);
    EXPECT_FLOAT_EQ(on.duration, 5.0f);
    EXPECT_EQ(on.name, "nonamed");
    EXPECT_EQ(on.priority, 0.0f);
}

TEST_F(EngineBots, MoveOnAddsItsOffsetOverTheDuration) {
    QS_TRANSFORM3 transform;
    transform.position = {10, 10, 0};
    QC_BOT_MOVE_ON bot(1.0f, 0.0f, &transform, 40, -20);
    // Unlike QC_BOT_MOVE, this one already moves on its first tick, by a quarter of the offset
    // (10, -5). After four ticks the whole offset is added, and the fifth only reports the end.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Tick(bot, 0.25f), 0);
    EXPECT_FLOAT_EQ(transform.position.x, 50);
    EXPECT_FLOAT_EQ(transform.position.y, -10);
    EXPECT_EQ(Tick(bot, 0.25f), QC_BASE::kFinished);
    EXPECT_FLOAT_EQ(transform.position.x, 50);
}

TEST_F(EngineBots, SleepWithoutTimeFiresOnItsFirstTick) {
    const QS_DELEGATE record = Completion();
    QC_BOT_SLEEP bot(0.0f, &record);
    EXPECT_EQ(bot.name, "bot_sleep");
    EXPECT_EQ(Tick(bot, 0.016f), QC_BASE::kFinished);
    EXPECT_EQ(gFired, 1);
}

TEST_F(EngineBots, QuadraticBezierEndsExactlyAtItsEndPoint) {
    QS_TRANSFORM3 transform;
    QC_BOT_MOVE_QUADBEZIER bot(&transform, {50, 100, 0}, {100, 0, 0}, 1.0f, 0.0f, 0.0f);
    // With the start at the origin, Q(0.5) is half the control point plus a quarter of the end
    // point: x = 25 + 25 and y = 50 + 0.
    EXPECT_EQ(Tick(bot, 0.5f), 0);  // remaining 0.5: moved to Q(0.5)
    EXPECT_FLOAT_EQ(transform.position.x, 50);
    EXPECT_FLOAT_EQ(transform.position.y, 50);
    EXPECT_EQ(Tick(bot, 0.5f), QC_BASE::kFinished);
    EXPECT_EQ(transform.position.x, 100);
    EXPECT_EQ(transform.position.y, 0);
}

TEST_F(EngineBots, CubicBezierAddsItsStepsWithoutSnapping) {
    QS_TRANSFORM3 transform;
    QC_BOT_MOVE_CUBEBEZIER bot(&transform, {0, 100, 0}, {100, 100, 0}, {100, 0, 0}, 1.0f, 0.0f, 0.0f);
    // C(0.5) weighs both control points by 0.375 and the end point by 0.125: x = 37.5 + 12.5 = 50
    // and y = 37.5 + 37.5 = 75.
    EXPECT_EQ(Tick(bot, 0.5f), 0);
    EXPECT_FLOAT_EQ(transform.position.x, 50);
    EXPECT_FLOAT_EQ(transform.position.y, 75);
    transform.position.y += 1;  // another movement of the same transform still counts
    // The second step adds (50, -75) to the current position, so the extra 1 in y survives. A bot
    // that wrote curve points outright would erase it.
    EXPECT_EQ(Tick(bot, 0.5f), 0);
    EXPECT_FLOAT_EQ(transform.position.x, 100);
    EXPECT_FLOAT_EQ(transform.position.y, 1);
    EXPECT_EQ(Tick(bot, 0.5f), QC_BASE::kFinished);
}

TEST_F(EngineBots, TransformBotReachesTheGoalsWorldValues) {
    QS_TRANSFORM3 parent;
    parent.position = {100, 100, 0};
    QS_TRANSFORM3 goal;
    goal.position = {10, 0, 0};
    goal.scale = {2, 2, 1};
    goal.parent = &parent;
    QS_TRANSFORM3 target;
    // The goal is resolved through its parent: 100 + 10 = 110 in x and 100 in y. The target gets
    // these world values and stays without a parent.
    QC_BOT_TRANSFORM bot(1.0f, &target, goal, 0.0f);
    EXPECT_EQ(Tick(bot, 0.5f), 0);
    EXPECT_FLOAT_EQ(target.position.x, 55);
    EXPECT_FLOAT_EQ(target.scale.x, 1.5f);
    EXPECT_EQ(Tick(bot, 0.5f), 0);
    EXPECT_EQ(target.position.x, 110);
    EXPECT_EQ(Tick(bot, 0.5f), QC_BASE::kFinished);
    EXPECT_EQ(target.position.y, 100);
    EXPECT_EQ(target.parent, nullptr);
}

TEST_F(EngineBots, SleepTemplateCopiesTheWholeStoredTransformWhenItFires) {
    QS_TRANSFORM3_AUTO rest;
    rest.position = {512, 384, 0};
    // Lies outside the plain position, so it shows that the full QS_TRANSFORM3_AUTO is copied and
    // not just its base part.
    rest.auto_x = 0.5f;
    QS_TRANSFORM3_AUTO current;
    current.position = {-1000, -1000, 0};
    QCBotList list;
    auto* bot = new QT_BOT_SLEEP<QS_TRANSFORM3_AUTO>(&current, rest, 0.5f);
    EXPECT_EQ(bot->name, "bot_sleep_template");
    EXPECT_EQ(bot->priority, QC_BASE::kEnginePriority);
    const QS_DELEGATE record = Completion();
    bot->HandleMessage(QC_BASE::kSetCompletion, 0, 0, 0, reinterpret_cast<intptr_t>(&record));
    list.Add(bot);
    QOR::gHooks.frameTime = 0.25f;
    list.Update();
    EXPECT_EQ(current.position.x, -1000);
    // The second 0.25 uses up the 0.5 seconds: the stored value is copied, the completion fires
    // and the list drops the bot in this same update.
    list.Update();
    EXPECT_EQ(current.position.x, 512);
    EXPECT_EQ(current.auto_x, 0.5f);
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(gFired, 1);
}
